#include "apps/demo/engine/polygon_sprite.h"

#include "apps/demo/engine/outline.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuPolygonSprite)

void ZuPolygonSprite::initWithName(pf::String* name) {
    ZuSprite::initWithName(name);
    polygon_ = pf::make<ZuPolygon>();
    negativePolygons_ = pf::Array::of({});
}

pf::Layer* ZuPolygonSprite::layer() {
    if (!existingLayer()) {
        auto layer = pf::make<pf::Layer>();
        layer->setValueForKey(name(), "ZuName");
        layer->setAnchorPoint({0, 0});
        layer->setPosition({0, 0});
        layer->setDelegate(this);
        layer->setBounds(bounds());
        layer->setNeedsDisplay();
        setLayer(layer);
    }
    return existingLayer();
}

pf::Rect ZuPolygonSprite::bounds() const { return zuBoundsFromOrigin(polygon_ ? polygon_->bounds() : pf::Rect{}); }

void ZuPolygonSprite::drawLayerInContext(pf::Layer*, pf::Canvas* canvas) {
    if (canvas) zuDrawOutline(polygon_, negativePolygons_, *canvas);
}

pf::Point ZuPolygonSprite::inLayer(pf::Point p) {
    pf::Layer* own = layer();
    return own->superlayer() ? own->convertPointFromLayer(p, own->superlayer()) : p;
}

bool ZuPolygonSprite::containsOpaquePoint(pf::Point p) {
    return zuOutlineHoldsPoint(polygon_, negativePolygons_, inLayer(p));
}

bool ZuPolygonSprite::containsOpaqueLineFromTo(pf::Point from, pf::Point to) {
    // The ends are tested as opaque points, and the outlines with the ends as given.
    return containsOpaquePoint(from) && containsOpaquePoint(to) &&
           !zuLineCrossesOutline(polygon_, negativePolygons_, from, to);
}

void ZuPolygonSprite::describe(pf::ClassBuilder<ZuPolygonSprite>& c) {
    c.field("polygon", &ZuPolygonSprite::polygon_)
        .field("negativePolygons", &ZuPolygonSprite::negativePolygons_)
        .op("setRect:", &ZuPolygonSprite::setRect)
        .fn("setVertices:", [](ZuPolygonSprite& s, pf::Array* points) { s.setVertices(points); })
        .op("bounds", &ZuPolygonSprite::bounds)
        .op("size", &ZuPolygonSprite::size)
        .op("drawLayer:inContext:", &ZuPolygonSprite::drawLayerInContext)
        .op("polygon", &ZuPolygonSprite::polygon)
        .op("setPolygon:", &ZuPolygonSprite::setPolygon)
        .op("negativePolygons", &ZuPolygonSprite::negativePolygons)
        .op("setNegativePolygons:", &ZuPolygonSprite::setNegativePolygons);
}

}  // namespace demo
