#pragma once
// The two behaviours the game ticks: showing a sprite (animating it while it stays on show) and
// waiting a while.

#include "apps/demo/engine/behavior.h"

namespace demo {

class ZuShowSpriteBehavior final : public ZuBehavior {
    PF_OBJECT(ZuShowSpriteBehavior, ZuBehavior)
public:
    ZuShowSpriteBehavior() = default;

    // The sprite "default" at its own pace.
    void init();
    // Description files: declared in an item state, it becomes the state's idle behaviour.
    void initWithStack(pf::MutableArray* stack);
    // Description files: the argument is the sprite's name.
    void setParserArgument(pf::Object* argument);

    pf::String* spriteName() const { return spriteName_.get(); }
    void setSpriteName(pf::String* name);
    double scaleFactor() const { return scaleFactor_; }
    // Refuses a factor that is not greater than 0 (refusal.h).
    void setScaleFactor(double factor);

private:
    pf::Ref<pf::String> spriteName_;
    double scaleFactor_ = 0;
    static void describe(pf::ClassBuilder<ZuShowSpriteBehavior>& c);
};

// Shows the sprite, ticks it while it is animated and gives way as soon as it is asked to.
class ZuActiveShowSpriteBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveShowSpriteBehavior, ZuActiveBehavior)
public:
    ZuActiveShowSpriteBehavior() = default;
    void activate() override;
    void ongoingTick(double time) override;

private:
    static void describe(pf::ClassBuilder<ZuActiveShowSpriteBehavior>& c);
};

class ZuWaitBehavior final : public ZuBehavior {
    PF_OBJECT(ZuWaitBehavior, ZuBehavior)
public:
    ZuWaitBehavior() = default;

    double duration() const { return duration_; }
    // Refuses a duration that is not greater than 0 (refusal.h).
    void setDuration(double seconds);
    // Description files: the argument is the duration.
    void setParserArgument(pf::Object* argument);

private:
    double duration_ = 0;
    static void describe(pf::ClassBuilder<ZuWaitBehavior>& c);
};

// Finishes on the first round later than its end time.
class ZuActiveWaitBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveWaitBehavior, ZuActiveBehavior)
public:
    ZuActiveWaitBehavior() = default;
    void activate() override;
    void ongoingTick(double time) override;
    double endTime() const { return endTime_; }

private:
    double endTime_ = 0;
    static void describe(pf::ClassBuilder<ZuActiveWaitBehavior>& c);
};

}  // namespace demo
