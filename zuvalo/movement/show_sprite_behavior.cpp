#include "zuvalo/movement/show_sprite_behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/movement/behavior_config.h"

PF_DEFINE_CLASS(ZuShowSpriteBehavior)
PF_DEFINE_CLASS(ZuActiveShowSpriteBehavior)

void ZuShowSpriteBehavior::init() {
    ZuBehavior::init();
    spriteName_ = pf::str("default");
    scaleFactor_ = 1.0f;
}

void ZuShowSpriteBehavior::describe(pf::ClassBuilder<ZuShowSpriteBehavior>& c) {
    c.field("spriteName", &ZuShowSpriteBehavior::spriteName_)
        .field("scaleFactor", &ZuShowSpriteBehavior::scaleFactor_)
        .op("spriteName", &ZuShowSpriteBehavior::spriteName)
        .op("setSpriteName:", &ZuShowSpriteBehavior::setSpriteName)
        .op("scaleFactor", &ZuShowSpriteBehavior::scaleFactor)
        .op("setScaleFactor:", &ZuShowSpriteBehavior::setScaleFactor);
}

void ZuActiveShowSpriteBehavior::tick(double) {
    const auto& config = zuConfigOf<ZuShowSpriteBehavior>(*this);
    ZuSpriteAspect* sprite = ZuSpriteAspect::of(zuItemOf(*this));
    ZuSprite* shown = sprite->currentSprite();
    bool showing = shown && shown->name() && shown->name()->isEqual(config.spriteName()) &&
                   sprite->scaleFactor() == config.scaleFactor();
    if (!showing) sprite->changeToSpriteWithNameScaleFactor(config.spriteName(), config.scaleFactor());
    didFinishUnlessRepeat(true);
}
