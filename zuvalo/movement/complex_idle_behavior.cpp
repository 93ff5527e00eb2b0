/*
 * Shows an item's idle sprite and then hands the time to one sub-behaviour. Activation changes the
 * sprite, the first tick starts the configured sub-behaviour and later ticks go to it. Its finish
 * report comes back here and ends the round through the shared composite code.
 */
#include "zuvalo/movement/complex_idle_behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/movement/behavior_config.h"

PF_DEFINE_CLASS(ZuComplexIdleBehavior)
PF_DEFINE_CLASS(ZuActiveComplexIdleBehavior)

void ZuComplexIdleBehavior::init() {
    ZuBehavior::init();
    spriteName_ = pf::str("default");
    scaleFactor_ = 1.0f;
}

void ZuComplexIdleBehavior::describe(pf::ClassBuilder<ZuComplexIdleBehavior>& c) {
    c.field("spriteName", &ZuComplexIdleBehavior::spriteName_)
        .field("scaleFactor", &ZuComplexIdleBehavior::scaleFactor_)
        .field("behavior", &ZuComplexIdleBehavior::behavior_)
        .op("spriteName", &ZuComplexIdleBehavior::spriteName)
        .op("setSpriteName:", &ZuComplexIdleBehavior::setSpriteName)
        .op("scaleFactor", &ZuComplexIdleBehavior::scaleFactor)
        .op("setScaleFactor:", &ZuComplexIdleBehavior::setScaleFactor)
        .op("behavior", &ZuComplexIdleBehavior::behavior)
        .op("setBehavior:", &ZuComplexIdleBehavior::setBehavior);
}

void ZuActiveComplexIdleBehavior::activate() {
    ZuActiveBehavior::activate();
    const auto& config = zuConfigOf<ZuComplexIdleBehavior>(*this);
    ZuSpriteAspect::of(zuItemOf(*this))->changeToSpriteWithNameScaleFactor(config.spriteName(), config.scaleFactor());
}

void ZuActiveComplexIdleBehavior::tick(double time) {
    // True also when the sub-behaviour finishes within this very tick, so the next one starts a
    // tick later at the earliest.
    if (tickSubBehavior(time)) return;
    startSubBehavior(zuConfigOf<ZuComplexIdleBehavior>(*this).behavior());
}

void ZuActiveComplexIdleBehavior::behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool) {
    // Whether the sub-behaviour succeeded is ignored; the idle counts as successful.
    finishWithSubBehavior(behavior);
}
