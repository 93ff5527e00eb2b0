/*
 * Combines an optional bitmap and an optional shape under one name and forwards layer, geometry
 * and animation calls to them. Display asks the bitmap first, whereas geometry asks the shape
 * first, so a sprite with both can be drawn from one and hit-tested by the other. With neither,
 * geometry falls back to an empty rectangle and hit tests fail.
 */
#include "zuvalo/sprites/sprite.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuSprite)

void ZuSprite::initWithName(pf::String* name) {
    name_ = name;
    anchorPoint_ = {0, 0};
    // The member initializer is 0, so a sprite that skips this initializer has speed 0 instead of
    // 1.
    pixelsMovedPerSecond_ = 1.0f;
}

void ZuSprite::attachToLayer(pf::Layer* layer) {
    if (!layer) return;
    layer->setAnchorPoint(anchorPoint_);
    if (bitmap_) bitmap_->attachToLayer(layer);
    else if (shape_) shape_->attachToLayer(layer);
}

// Repeats the choice made by attachToLayer. Keep the bitmap and shape unchanged between the two
// calls so that the same visual is attached and detached.
void ZuSprite::detachFromLayer(pf::Layer* layer) {
    if (bitmap_) bitmap_->detachFromLayer(layer);
    else if (shape_) shape_->detachFromLayer(layer);
}

pf::Rect ZuSprite::shapeFrame() const {
    if (shape_) return shape_->frame();
    return bitmap_ ? bitmap_->mainImageFrame() : pf::Rect{};
}

// Positives and negatives are only appended to, so a caller can gather several sprites in the same
// arrays.
void ZuSprite::addPositivePolygonsToNegativePolygonsToTransformedBy(pf::MutableArray& positives,
                                                                   pf::MutableArray* negatives,
                                                                   const ZuPointTransformer& transformer) {
    // A shape settles the matter even when its outline is null: no bitmap rectangle is added then.
    if (shape_) {
        if (ZuPolygon* outline = shape_->polygon()) positives.addObject(outline->polygonTransformedBy(transformer));
        if (negatives && shape_->negativePolygons())
            for (const auto& hole : *shape_->negativePolygons())
                negatives->addObject(static_cast<ZuPolygon&>(*hole).polygonTransformedBy(transformer));
        return;
    }
    // Without a bitmap this is the polygon of an empty rectangle, so one positive is still added.
    pf::Ref<ZuPolygon> frame = ZuPolygon::polygonWithRect(shapeFrame());
    positives.addObject(frame->polygonTransformedBy(transformer));
}

bool ZuSprite::containsSpritePoint(pf::Point p) const {
    if (shape_) return shape_->containsShapePoint(p);
    return bitmap_ && bitmap_->containsShapePoint(p);
}

int ZuSprite::frameAfterTimeElapsed(double t) const { return bitmap_ ? bitmap_->frameAfterTimeElapsed(t) : 0; }

void ZuSprite::animationTickForFrame(int frame, pf::Layer* layer) {
    if (bitmap_) bitmap_->animationTickForFrame(frame, layer);
}

std::string ZuSprite::description() const { return pf::format("%s(%@)", objClass().name(), name_.get()); }

void ZuSprite::describe(pf::ClassBuilder<ZuSprite>& c) {
    c.field("name", &ZuSprite::name_)
        .field("bitmap", &ZuSprite::bitmap_)
        .field("shape", &ZuSprite::shape_)
        .field("anchorPoint", &ZuSprite::anchorPoint_)
        .field("zOrderingYOffset", &ZuSprite::zOrderingYOffset_)
        .field("pixelsMovedPerSecond", &ZuSprite::pixelsMovedPerSecond_)
        .op("initWithName:", &ZuSprite::initWithName)
        .op("attachToLayer:", &ZuSprite::attachToLayer)
        .op("detachFromLayer:", &ZuSprite::detachFromLayer)
        .op("shapeFrame", &ZuSprite::shapeFrame)
        .fn("addPositivePolygonsTo:negativePolygonsTo:transformedBy:",
            [](ZuSprite& s, pf::MutableArray* positives, pf::MutableArray* negatives, pf::Object* transformer) {
                // A null object or one that is not a point transformer gives null here and fails
                // the assertion below. Negatives are left out of that check because they may be
                // null.
                auto* t = dynamic_cast<const ZuPointTransformer*>(transformer);
                ZU_ASSERT(positives && t, "polygons of %@ go to a list through a point transformer, not %@ and %@", &s,
                          positives, transformer);
                s.addPositivePolygonsToNegativePolygonsToTransformedBy(*positives, negatives, *t);
            })
        .op("containsSpritePoint:", &ZuSprite::containsSpritePoint)
        .op("frameAfterTimeElapsed:", &ZuSprite::frameAfterTimeElapsed)
        .op("animationTickForFrame:onLayer:", &ZuSprite::animationTickForFrame);
}
