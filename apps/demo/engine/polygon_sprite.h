#pragma once
// A sprite whose content is a polygon with holes, drawn by the sprite as its layer's delegate and
// hit-tested geometrically. Walkable areas are usually polygon sprites.

#include "apps/demo/engine/outline.h"
#include "apps/demo/engine/sprite.h"

namespace demo {

class ZuPolygonSprite final : public ZuOutlined<ZuSprite> {
    PF_OBJECT(ZuPolygonSprite, ZuSprite)
public:
    ZuPolygonSprite() = default;

    void initWithName(pf::String* name) override;
    // Made on first request: anchored and placed at (0, 0), named after the sprite, drawn by it.
    pf::Layer* layer() override;
    void setRect(pf::Rect r) { polygon()->setRect(r); }
    void setVertices(pf::Array* points) { polygon()->setVertices(points); }
    pf::Rect contentBounds() override { return polygon()->bounds(); }
    // From the layer's origin to the far corner of the outline.
    pf::Rect bounds() const { return outlineLayerBounds(); }
    pf::Size size() const { return bounds().size; }
    bool containsOpaquePoint(pf::Point p) override;
    bool containsOpaqueLineFromTo(pf::Point from, pf::Point to) override;

private:
    pf::Point inLayer(pf::Point p);

    static void describe(pf::ClassBuilder<ZuPolygonSprite>& c);
};

}  // namespace demo
