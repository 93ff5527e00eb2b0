#pragma once
// A sprite whose content is a polygon with holes, drawn by the sprite as its layer's delegate and
// hit-tested geometrically. Walkable areas are usually polygon sprites.

#include "apps/demo/engine/sprite.h"
#include "platform/graphics/canvas.h"
#include "zuvalo/sprites/polygon.h"

namespace demo {

class ZuPolygonSprite final : public ZuSprite {
    PF_OBJECT(ZuPolygonSprite, ZuSprite)
public:
    ZuPolygonSprite() = default;

    void initWithName(pf::String* name) override;
    // Made on first request: anchored and placed at (0, 0), named after the sprite, drawn by it.
    pf::Layer* layer() override;
    void setRect(pf::Rect r) { polygon_->setRect(r); }
    void setVertices(pf::Array* points) { polygon_->setVertices(points); }
    pf::Rect contentBounds() override { return polygon_->bounds(); }
    // From the layer's origin to the far corner of the outline.
    pf::Rect bounds() const;
    pf::Size size() const { return bounds().size; }
    void drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas);
    bool containsOpaquePoint(pf::Point p) override;
    bool containsOpaqueLineFromTo(pf::Point from, pf::Point to) override;
    std::string description() const override { return polygon_ ? polygon_->description() : "Polygon()"; }

    ZuPolygon* polygon() const { return polygon_.get(); }
    void setPolygon(ZuPolygon* polygon) { polygon_ = polygon; }
    pf::Array* negativePolygons() const { return negativePolygons_.get(); }
    void setNegativePolygons(pf::Array* holes) { negativePolygons_ = holes; }

private:
    pf::Point inLayer(pf::Point p);

    pf::Ref<ZuPolygon> polygon_;
    pf::Ref<pf::Array> negativePolygons_;
    static void describe(pf::ClassBuilder<ZuPolygonSprite>& c);
};

}  // namespace demo
