#pragma once
// ZuShape: a polygon outline with holes. A layer draws it as lines with the shape as delegate;
// a point is inside when the outline holds it and no hole holds it strictly.

#include "platform/layers/layer.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sprites/polygon.h"

namespace pf {
class Canvas;
}

class ZuShape final : public ZuCodingReflective {
    PF_OBJECT(ZuShape, ZuCodingReflective)
public:
    ZuShape() = default;

    // An empty polygon and no holes.
    void init();
    // Parse time: the shape of the object whose body declares it.
    void initWithStack(pf::MutableArray* stack);
    // Parse time: a polygon becomes the outline; a list of points (as the tracing tool prints it)
    // or a rectangle becomes a new outline of those vertices or corners.
    void setParserArgument(pf::Object* argument);

    // The outline's bounds.
    pf::Rect frame() const;
    // The shape becomes the layer's delegate; the layer reaches from (0, 0) to the outline's far
    // corner and redraws.
    void attachToLayer(pf::Layer* layer);
    void detachFromLayer(pf::Layer* layer);
    // The outline, then each hole in list order.
    void drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas);
    // The outline contains the point (its vertices count) and no hole has it strictly inside
    // (a hole's vertex does not exclude the point).
    bool containsShapePoint(pf::Point p) const;

    ZuPolygon* polygon() const { return polygon_; }
    void setPolygon(ZuPolygon* polygon) { polygon_ = polygon; }
    // The holes; each entry must be a ZuPolygon.
    pf::Array* negativePolygons() const { return negativePolygons_; }
    void setNegativePolygons(pf::Array* polygons);

    // The outline's description.
    std::string description() const override;

private:
    pf::Ref<ZuPolygon> polygon_;
    pf::Ref<pf::Array> negativePolygons_;

    static void describe(pf::ClassBuilder<ZuShape>& c);
};
