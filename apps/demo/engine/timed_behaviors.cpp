/*
 * Pairs two descriptions, which hold settings and check them, with the active behaviours that
 * carry them out. An active behaviour reads its description through config(), starts on activate
 * and, if it asked for ticks, continues in ongoingTick. Both measure from startTime(): the sprite
 * to find its animation time, the wait to find its end.
 */
#include "apps/demo/engine/timed_behaviors.h"

#include "apps/demo/engine/item.h"
#include "apps/demo/engine/refusal.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuShowSpriteBehavior)
PF_DEFINE_CLASS(ZuActiveShowSpriteBehavior)
PF_DEFINE_CLASS(ZuWaitBehavior)
PF_DEFINE_CLASS(ZuActiveWaitBehavior)

void ZuShowSpriteBehavior::init() {
    // Without init the name is null and the factor 0, which would show nothing and hold an
    // animation at time 0.
    spriteName_ = pf::str("default");
    scaleFactor_ = 1.0;
}

// Defaults are set before the state gets the behaviour. When the top of the stack is not an item
// state, the behaviour is set up but attached to nothing.
void ZuShowSpriteBehavior::initWithStack(pf::MutableArray* stack) {
    init();
    if (auto* state = stack ? pf::as<ZuItemState>(stack->lastObject()) : nullptr) state->setIdleBehavior(this);
}

void ZuShowSpriteBehavior::setParserArgument(pf::Object* argument) {
    auto* name = pf::as<pf::String>(argument);
    ZU_ASSERT(name, "A sprite is shown by its name, not %@", argument);
    setSpriteName(name);
}

void ZuShowSpriteBehavior::setSpriteName(pf::String* name) { spriteName_ = name ? pf::str(name->str()) : nullptr; }

void ZuShowSpriteBehavior::setScaleFactor(double factor) {
    // Checked before the store, so a refused factor leaves the old one in place.
    zuRequirePositive(factor, "scaleFactor");
    scaleFactor_ = factor;
}

void ZuShowSpriteBehavior::describe(pf::ClassBuilder<ZuShowSpriteBehavior>& c) {
    c.field("spriteName", &ZuShowSpriteBehavior::spriteName_)
        .field("scaleFactor", &ZuShowSpriteBehavior::scaleFactor_)
        .op("init", &ZuShowSpriteBehavior::init)
        .op("initWithStack:", &ZuShowSpriteBehavior::initWithStack)
        .op("setParserArgument:", &ZuShowSpriteBehavior::setParserArgument)
        .op("spriteName", &ZuShowSpriteBehavior::spriteName)
        .op("setSpriteName:", &ZuShowSpriteBehavior::setSpriteName)
        .op("scaleFactor", &ZuShowSpriteBehavior::scaleFactor)
        .op("setScaleFactor:", &ZuShowSpriteBehavior::setScaleFactor);
}

void ZuActiveShowSpriteBehavior::activate() {
    ZuActiveBehavior::activate();
    auto* show = pf::as<ZuShowSpriteBehavior>(config());
    ZuItem* shown = item();
    if (show && shown && show->spriteName()) {
        shown->changeToSpriteWithName(show->spriteName()->str());
        // Ticks are requested after the change of sprite, because it is the new sprite that
        // decides whether there is anything to animate.
        if (shown->currentSprite() && shown->currentSprite()->isAnimated()) tickEveryRound();
    }
    shouldFinish(true);
}

void ZuActiveShowSpriteBehavior::ongoingTick(double time) {
    auto* show = pf::as<ZuShowSpriteBehavior>(config());
    ZuItem* shown = item();
    ZuSprite* sprite = shown ? shown->currentSprite() : nullptr;
    // The item may have been given another sprite since activation; that one must not be driven by
    // this behaviour's clock.
    if (!show || !sprite || !show->spriteName() || sprite->nameText() != show->spriteName()->str()) return;
    // The sprite gets the whole time since the start, not the time since the last tick. With a
    // factor of 2, a tick 0.5 seconds after the start passes 1.0.
    sprite->animationTickAfterTimeElapsed((time - startTime()) * show->scaleFactor());
}

void ZuActiveShowSpriteBehavior::describe(pf::ClassBuilder<ZuActiveShowSpriteBehavior>&) {}

void ZuWaitBehavior::setDuration(double seconds) {
    zuRequirePositive(seconds, "duration");
    duration_ = seconds;
}

void ZuWaitBehavior::setParserArgument(pf::Object* argument) {
    auto* seconds = pf::as<pf::Number>(argument);
    ZU_ASSERT(seconds, "A wait lasts a number of seconds, not %@", argument);
    setDuration(seconds->doubleValue());
}

void ZuWaitBehavior::describe(pf::ClassBuilder<ZuWaitBehavior>& c) {
    c.field("duration", &ZuWaitBehavior::duration_)
        .op("duration", &ZuWaitBehavior::duration)
        .op("setDuration:", &ZuWaitBehavior::setDuration)
        .op("setParserArgument:", &ZuWaitBehavior::setParserArgument);
}

void ZuActiveWaitBehavior::activate() {
    ZuActiveBehavior::activate();
    auto* wait = pf::as<ZuWaitBehavior>(config());
    // A start at 10 with a duration of 2.5 gives an end time of 12.5. Without a wait description
    // the end is the start itself.
    endTime_ = startTime() + (wait ? wait->duration() : 0);
    tickEveryRound();
}

void ZuActiveWaitBehavior::ongoingTick(double time) {
    // The comparison is strict: with an end time of 12.5, a tick at exactly 12.5 goes on waiting
    // and the next later one finishes.
    if (endTime_ < time) didFinish(true);
}

void ZuActiveWaitBehavior::describe(pf::ClassBuilder<ZuActiveWaitBehavior>& c) {
    c.field("endTime", &ZuActiveWaitBehavior::endTime_).op("endTime", &ZuActiveWaitBehavior::endTime);
}

}  // namespace demo
