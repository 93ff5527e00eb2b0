#pragma once
// The intermediate revision's shape: a polygon outline with holes that draws into the layer it is
// attached to and answers point and line tests.

#include "platform/layers/layer.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sprites/polygon.h"

namespace demo {

class ZuShape final : public ZuCodingReflective {
    PF_OBJECT(ZuShape, ZuCodingReflective)
public:
    ZuShape() = default;

    // An empty polygon and no holes.
    void init();
    pf::Size size() const { return polygon_ ? polygon_->bounds().size : pf::Size{}; }
    // The shape draws the layer, which reaches from (0, 0) to the outline's far corner.
    void attachToLayer(pf::Layer* layer);
    void detachFromLayer(pf::Layer* layer);
    void drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas);
    bool containsShapePoint(pf::Point p) const;
    bool containsShapeLineFromTo(pf::Point from, pf::Point to) const;
    std::string description() const override { return polygon_ ? polygon_->description() : "Polygon()"; }

    ZuPolygon* polygon() const { return polygon_.get(); }
    void setPolygon(ZuPolygon* polygon) { polygon_ = polygon; }
    pf::Array* negativePolygons() const { return negativePolygons_.get(); }
    void setNegativePolygons(pf::Array* holes) { negativePolygons_ = holes; }

private:
    pf::Ref<ZuPolygon> polygon_;
    pf::Ref<pf::Array> negativePolygons_;
    static void describe(pf::ClassBuilder<ZuShape>& c);
};

}  // namespace demo
