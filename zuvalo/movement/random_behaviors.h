#pragma once
// Behaviours that vary by chance: one picked from a list by percentages, and one started after a
// randomly varied waiting time.

#include "zuvalo/movement/composite_behavior.h"

class ZuPickRandomFromListBehavior final : public ZuBehavior {
    PF_OBJECT(ZuPickRandomFromListBehavior, ZuBehavior)
public:
    ZuPickRandomFromListBehavior() = default;

    // r = a random number modulo 100; the first pair whose running sum of percentages reaches r,
    // else the last pair; none for an empty list.
    ZuBehavior* pickBehavior() const;

    // Pairs [percentage, behaviour].
    pf::Array* behaviorsByProbability() const { return behaviorsByProbability_.get(); }
    void setBehaviorsByProbability(pf::Array* pairs) { behaviorsByProbability_ = pairs; }

private:
    pf::Ref<pf::Array> behaviorsByProbability_;
    static void describe(pf::ClassBuilder<ZuPickRandomFromListBehavior>& c);
};

class ZuActivePickRandomFromListBehavior final : public ZuActiveCompositeBehavior {
    PF_OBJECT(ZuActivePickRandomFromListBehavior, ZuActiveCompositeBehavior)
public:
    ZuActivePickRandomFromListBehavior() = default;

    // Ticks the picked behaviour, or picks and starts one.
    void tick(double time) override;
    // Whichever behaviour reports, the pick finishes.
    void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) override;
};

class ZuStartAfterRandomTimeBehavior final : public ZuBehavior {
    PF_OBJECT(ZuStartAfterRandomTimeBehavior, ZuBehavior)
public:
    ZuStartAfterRandomTimeBehavior() = default;

    // Waiting time 1.0 s.
    void init() override;

    double waitTime() const { return waitTime_; }
    void setWaitTime(double seconds) { waitTime_ = seconds; }
    // A fraction: 0.25 varies the waiting time by up to 25 %.
    double waitTimeRandomization() const { return waitTimeRandomization_; }
    void setWaitTimeRandomization(double fraction) { waitTimeRandomization_ = fraction; }
    ZuBehavior* behavior() const { return behavior_.get(); }
    void setBehavior(ZuBehavior* behavior) { behavior_ = behavior; }

private:
    double waitTime_ = 0;
    double waitTimeRandomization_ = 0;
    pf::Ref<ZuBehavior> behavior_;
    static void describe(pf::ClassBuilder<ZuStartAfterRandomTimeBehavior>& c);
};

class ZuActiveStartAfterRandomTimeBehavior final : public ZuActiveCompositeBehavior {
    PF_OBJECT(ZuActiveStartAfterRandomTimeBehavior, ZuActiveCompositeBehavior)
public:
    ZuActiveStartAfterRandomTimeBehavior() = default;

    // Draws this activation's waiting time.
    void activate() override;
    // Ticks the sub-behaviour, or starts it once the waiting time has passed.
    void tick(double time) override;
    void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) override;

    double randomizedWaitTime() const { return randomizedWaitTime_; }

private:
    double randomizedWaitTime_ = 0;
    static void describe(pf::ClassBuilder<ZuActiveStartAfterRandomTimeBehavior>& c);
};
