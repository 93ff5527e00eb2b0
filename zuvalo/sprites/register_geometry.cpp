/*
 * Hands the classes for plane geometry to the runtime's registry, with only the polygon flagged as
 * codable.
 */
#include "zuvalo/sprites/register_geometry.h"

#include "zuvalo/sprites/circle_geom.h"
#include "zuvalo/sprites/layer_transformer.h"
#include "zuvalo/sprites/polygon.h"

void zuRegisterGeometryClasses(pf::ClassRegistry& registry) {
    registry.add(ZuPolygon::staticClass(), true);
    registry.add(ZuCircleGeom::staticClass(), false);
    registry.add(ZuCALayerTransformer::staticClass(), false);
}
