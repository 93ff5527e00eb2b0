/*
 * Holds an outline polygon and a list of hole polygons, and uses both for drawing and for hit
 * tests. While attached, the shape is the layer's delegate and draws in the polygon's own
 * coordinates. Either member may be null, which the queries treat as no outline or no holes.
 */
#include "zuvalo/sprites/shape.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/kvc.h"

PF_DEFINE_CLASS(ZuShape)

void ZuShape::init() {
    polygon_ = pf::make<ZuPolygon>();
    negativePolygons_ = pf::make<pf::Array>();
}

void ZuShape::initWithStack(pf::MutableArray* stack) {
    init();
    // Key-value coding stores the shape under the owner's "shape" key, so the owner's class need
    // not be known here. A null stack or last object skips this.
    if (pf::Object* owner = stack ? stack->lastObject() : nullptr) pf::setValueForKey(owner, this, "shape");
}

void ZuShape::setParserArgument(pf::Object* argument) {
    // A ready polygon is shared, not rebuilt; other arguments are left to the new polygon's own
    // parser.
    if (auto* polygon = pf::as<ZuPolygon>(argument)) {
        setPolygon(polygon);
        return;
    }
    auto outline = pf::make<ZuPolygon>();
    outline->setParserArgument(argument);
    setPolygon(outline);
}

pf::Rect ZuShape::frame() const { return polygon_ ? polygon_->bounds() : pf::Rect{}; }

void ZuShape::attachToLayer(pf::Layer* layer) {
    if (!layer) return;
    layer->setDelegate(this);
    const pf::Rect outline = frame();
    // The size uses the far corner, not the outline's width and height, so undisplaced polygon
    // coordinates fit. An outline spanning x 10 to 50 and y 20 to 80 gives bounds of 50 by 80.
    layer->setBounds({{0, 0}, {outline.maxX(), outline.maxY()}});
    layer->setNeedsDisplay();
}

void ZuShape::detachFromLayer(pf::Layer* layer) {
    if (layer) layer->setDelegate(nullptr);
}

void ZuShape::drawLayerInContext(pf::Layer*, pf::Canvas* canvas) {
    if (polygon_) polygon_->drawInContext(*canvas);
    if (!negativePolygons_) return;
    // The unchecked cast rests on the entry test in setNegativePolygons.
    for (const auto& hole : *negativePolygons_) static_cast<const ZuPolygon&>(*hole).drawInContext(*canvas);
}

bool ZuShape::containsShapePoint(pf::Point p) const {
    if (!polygon_ || !polygon_->containsPoint(p)) return false;
    if (!negativePolygons_) return true;
    for (const auto& hole : *negativePolygons_)
        if (static_cast<const ZuPolygon&>(*hole).categorizePoint(p) == ZuPolygon::kInside) return false;
    return true;
}

// Null is accepted and means no holes.
void ZuShape::setNegativePolygons(pf::Array* polygons) {
    if (polygons)
        for (const auto& hole : *polygons)
            ZU_ASSERT(pf::as<ZuPolygon>(hole.get()), "The holes of a shape must be polygons, not %@", hole.get());
    negativePolygons_ = polygons;
}

std::string ZuShape::description() const { return polygon_ ? polygon_->description() : "(null)"; }

void ZuShape::describe(pf::ClassBuilder<ZuShape>& c) {
    c.field("polygon", &ZuShape::polygon_)
        .field("negativePolygons", &ZuShape::negativePolygons_)
        .op("init", &ZuShape::init)
        .op("initWithStack:", &ZuShape::initWithStack)
        .op("setParserArgument:", &ZuShape::setParserArgument)
        .op("frame", &ZuShape::frame)
        .op("attachToLayer:", &ZuShape::attachToLayer)
        .op("detachFromLayer:", &ZuShape::detachFromLayer)
        .op("drawLayer:inContext:", &ZuShape::drawLayerInContext)
        .op("containsShapePoint:", &ZuShape::containsShapePoint)
        .op("setNegativePolygons:", &ZuShape::setNegativePolygons);
}
