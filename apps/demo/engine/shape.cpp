#include "apps/demo/engine/shape.h"

#include "apps/demo/engine/outline.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuShape)

void ZuShape::init() {
    polygon_ = pf::make<ZuPolygon>();
    negativePolygons_ = pf::Array::of({});
}

void ZuShape::attachToLayer(pf::Layer* layer) {
    if (!layer) return;
    layer->setDelegate(this);
    layer->setBounds(zuBoundsFromOrigin(polygon_ ? polygon_->bounds() : pf::Rect{}));
    layer->setNeedsDisplay();
}

void ZuShape::detachFromLayer(pf::Layer* layer) {
    if (layer) layer->setDelegate(nullptr);
}

void ZuShape::drawLayerInContext(pf::Layer*, pf::Canvas* canvas) {
    if (canvas) zuDrawOutline(polygon_, negativePolygons_, *canvas);
}

bool ZuShape::containsShapePoint(pf::Point p) const { return zuOutlineHoldsPoint(polygon_, negativePolygons_, p); }

bool ZuShape::containsShapeLineFromTo(pf::Point from, pf::Point to) const {
    return containsShapePoint(from) && containsShapePoint(to) &&
           !zuLineCrossesOutline(polygon_, negativePolygons_, from, to);
}

void ZuShape::describe(pf::ClassBuilder<ZuShape>& c) {
    c.field("polygon", &ZuShape::polygon_)
        .field("negativePolygons", &ZuShape::negativePolygons_)
        .op("init", &ZuShape::init)
        .op("size", &ZuShape::size)
        .op("attachToLayer:", &ZuShape::attachToLayer)
        .op("detachFromLayer:", &ZuShape::detachFromLayer)
        .op("drawLayer:inContext:", &ZuShape::drawLayerInContext)
        .op("containsShapePoint:", &ZuShape::containsShapePoint)
        .op("containsShapeLineFrom:to:", &ZuShape::containsShapeLineFromTo)
        .op("polygon", &ZuShape::polygon)
        .op("setPolygon:", &ZuShape::setPolygon)
        .op("negativePolygons", &ZuShape::negativePolygons)
        .op("setNegativePolygons:", &ZuShape::setNegativePolygons);
}

}  // namespace demo
