/*
 * Joins a sprite to a polygon outline: the layer is made when first asked for, with the sprite as
 * the delegate that draws it, and points are tested against the outline's geometry instead of
 * pixels.
 */
#include "apps/demo/engine/polygon_sprite.h"

#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuPolygonSprite)

void ZuPolygonSprite::initWithName(pf::String* name) {
    ZuSprite::initWithName(name);
    // setRect, setVertices and contentBounds use the polygon without a null check, so it has to
    // exist from here on.
    makeEmptyOutline();
}

pf::Layer* ZuPolygonSprite::layer() {
    if (!existingLayer()) {
        auto layer = pf::make<pf::Layer>();
        layer->setValueForKey(name(), "ZuName");
        layer->setAnchorPoint({0, 0});
        layer->setPosition({0, 0});
        layer->setDelegate(this);
        // Read from the outline at this moment: content at (10,5) sized 30 by 25 gives a layer of
        // 40 by 30.
        layer->setBounds(bounds());
        layer->setNeedsDisplay();
        setLayer(layer);
    }
    return existingLayer();
}

pf::Point ZuPolygonSprite::inLayer(pf::Point p) {
    // Asking for the layer may create it. A layer without a superlayer takes the point as it is.
    pf::Layer* own = layer();
    return own->superlayer() ? own->convertPointFromLayer(p, own->superlayer()) : p;
}

bool ZuPolygonSprite::containsOpaquePoint(pf::Point p) {
    return outlineHoldsPoint(inLayer(p));
}

bool ZuPolygonSprite::containsOpaqueLineFromTo(pf::Point from, pf::Point to) {
    // The ends are tested as opaque points, and the outlines with the ends as given.
    return containsOpaquePoint(from) && containsOpaquePoint(to) &&
           !lineCrossesOutline(from, to);
}

void ZuPolygonSprite::describe(pf::ClassBuilder<ZuPolygonSprite>& c) {
    describeOutline(c);
    c.op("setRect:", &ZuPolygonSprite::setRect)
        .fn("setVertices:", [](ZuPolygonSprite& s, pf::Array* points) { s.setVertices(points); })
        .op("bounds", &ZuPolygonSprite::bounds)
        .op("size", &ZuPolygonSprite::size);
}

}  // namespace demo
