#pragma once
// A complex idle: shows an idle sprite, then runs a sub-behaviour from the next round on, and starts
// over when it has finished.

#include "zuvalo/movement/composite_behavior.h"

class ZuComplexIdleBehavior final : public ZuBehavior {
    PF_OBJECT(ZuComplexIdleBehavior, ZuBehavior)
public:
    ZuComplexIdleBehavior() = default;

    // The sprite "default" at scale 1.0.
    void init() override;

    pf::String* spriteName() const { return spriteName_.get(); }
    void setSpriteName(pf::String* name) { spriteName_ = name; }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor) { scaleFactor_ = factor; }
    ZuBehavior* behavior() const { return behavior_.get(); }
    void setBehavior(ZuBehavior* behavior) { behavior_ = behavior; }

private:
    pf::Ref<pf::String> spriteName_;
    float scaleFactor_ = 0;
    pf::Ref<ZuBehavior> behavior_;
    static void describe(pf::ClassBuilder<ZuComplexIdleBehavior>& c);
};

class ZuActiveComplexIdleBehavior final : public ZuActiveCompositeBehavior {
    PF_OBJECT(ZuActiveComplexIdleBehavior, ZuActiveCompositeBehavior)
public:
    ZuActiveComplexIdleBehavior() = default;

    // Shows the idle sprite.
    void activate() override;
    // Ticks the sub-behaviour, or starts it.
    void tick(double time) override;
    void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) override;
};
