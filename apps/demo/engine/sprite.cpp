/*
 * Keeps a sprite's name, layer and display settings, with neutral answers for a sprite that has no
 * content of its own. A sprite declared in a description file is named first and then added to the
 * item on top of the parser's stack. Subclasses supply the layer through setLayer and override the
 * hit tests and bounds.
 */
#include "apps/demo/engine/sprite.h"

#include "apps/demo/engine/item.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuSprite)

void ZuSprite::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    // Taken out after the base class has adjusted the list, so the layer's key is gone even if the
    // base put it there.
    keys->removeObject(pf::str("layer"));
}

// Builds a string from the text instead of keeping the caller's object, as setName does. A null
// name clears the field.
void ZuSprite::initWithName(pf::String* name) { name_ = name ? pf::str(name->str()) : nullptr; }

// A null stack, or a top object that is not a ZuItem, leaves item null and fails the assertion.
// The name is set before that, so the message can be traced to a declaration and the item receives
// a sprite that is already named.
void ZuSprite::initWithNameStack(pf::String* name, pf::MutableArray* stack) {
    initWithName(name);
    auto* item = stack ? pf::as<ZuItem>(stack->lastObject()) : nullptr;
    ZU_ASSERT(item, "Sprite %@ is not declared in an item", name);
    item->addSprite(this);
}

// Returns null until a subclass has called setLayer; nothing is created here.
pf::Layer* ZuSprite::layer() { return layer_.get(); }
bool ZuSprite::containsOpaquePoint(pf::Point) { return false; }
bool ZuSprite::containsOpaqueLineFromTo(pf::Point, pf::Point) { return false; }
pf::Rect ZuSprite::contentBounds() { return {}; }

void ZuSprite::describe(pf::ClassBuilder<ZuSprite>& c) {
    c.field("name", &ZuSprite::name_)
        .field("layer", &ZuSprite::layer_)
        .field("anchorPoint", &ZuSprite::anchorPoint_)
        .field("shouldScale", &ZuSprite::shouldScale_)
        .field("zOrderingYOffset", &ZuSprite::zOrderingYOffset_)
        .field("pixelsMovedPerSecond", &ZuSprite::pixelsMovedPerSecond_)
        .classOp("adjustEncodeKeyList:", &ZuSprite::adjustEncodeKeyList)
        .op("initWithName:", &ZuSprite::initWithName)
        .op("initWithName:stack:", &ZuSprite::initWithNameStack)
        .op("name", &ZuSprite::name)
        .op("layer", &ZuSprite::layer)
        .op("anchorPoint", &ZuSprite::anchorPoint)
        .op("setAnchorPoint:", &ZuSprite::setAnchorPoint)
        .op("shouldScale", &ZuSprite::shouldScale)
        .op("setShouldScale:", &ZuSprite::setShouldScale)
        .op("zOrderingYOffset", &ZuSprite::zOrderingYOffset)
        .op("setZOrderingYOffset:", &ZuSprite::setZOrderingYOffset)
        .op("pixelsMovedPerSecond", &ZuSprite::pixelsMovedPerSecond)
        .op("setPixelsMovedPerSecond:", &ZuSprite::setPixelsMovedPerSecond)
        .op("containsOpaquePoint:", &ZuSprite::containsOpaquePoint)
        .op("containsOpaqueLineFrom:to:", &ZuSprite::containsOpaqueLineFromTo)
        .op("contentBounds", &ZuSprite::contentBounds)
        .op("isAnimated", &ZuSprite::isAnimated)
        .op("animationTickAfterTimeElapsed:", &ZuSprite::animationTickAfterTimeElapsed);
}

}  // namespace demo
