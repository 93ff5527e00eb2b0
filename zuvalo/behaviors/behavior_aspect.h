#pragma once
// The behaviour owner of an item: one active and one pending behaviour, falling back to the idle
// behaviour of the item's current state when nothing else runs.

#include <cstdint>

#include "zuvalo/behaviors/behavior.h"
#include "zuvalo/world/aspect.h"

class ZuBehaviorAspect final : public ZuAspect, public ZuBehaviorOwner {
    PF_OBJECT(ZuBehaviorAspect, ZuAspect)
public:
    ZuBehaviorAspect() = default;

    // The idle behaviour of the item's current state, read anew at each call.
    ZuBehavior* idleBehavior() const;
    // Replaces whatever runs.
    void forceActiveBehaviorRepeat(ZuBehavior* behavior, bool repeat);
    // Runs the behaviour as soon as the item is free: at once, or when the active one gives way or ends.
    void enqueueTemporaryBehavior(ZuBehavior* behavior);
    void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) override;
    void didBecomeInactive() override;
    ZuItem* itemForBehavior(ZuActiveBehavior*) override { return item(); }
    void tick(double time) override;

    ZuBehavior* pendingBehavior() const { return pendingBehavior_.get(); }
    void setPendingBehavior(ZuBehavior* behavior) { pendingBehavior_ = behavior; }
    ZuActiveBehavior* activeBehavior() const { return activeBehavior_.get(); }
    void setActiveBehavior(ZuActiveBehavior* behavior) { activeBehavior_ = behavior; }

private:
    pf::Ref<ZuBehavior> pendingBehavior_;
    pf::Ref<ZuActiveBehavior> activeBehavior_;
    // The item states' change count at which the aspect last found no idle behaviour, or 0; never saved.
    std::uint64_t cachedNoIdleAt_ = 0;
    static void describe(pf::ClassBuilder<ZuBehaviorAspect>& c);
};
