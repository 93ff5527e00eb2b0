#pragma once
// The running behaviours that run one sub-behaviour at a time on their own item: complex idle, pick
// random from list and start after random time.

#include "zuvalo/behaviors/behavior.h"

class ZuActiveCompositeBehavior : public ZuActiveBehavior, public ZuBehaviorOwner {
    PF_OBJECT(ZuActiveCompositeBehavior, ZuActiveBehavior)
public:
    ZuActiveCompositeBehavior() = default;
    // Its saved sub-behaviour runs for it.
    void initWithCoder(pf::Coder& coder) override;

    ZuItem* itemForBehavior(ZuActiveBehavior*) override { return item(); }
    // Releases the running sub-behaviour first.
    void didDetachFrom(pf::Object* owner) override;

    ZuActiveBehavior* activeBehavior() const { return activeBehavior_.get(); }
    void setActiveBehavior(ZuActiveBehavior* behavior) { activeBehavior_ = behavior; }

protected:
    // Ticks the running sub-behaviour; false when none runs.
    bool tickSubBehavior(double time);
    // Attaches the description to this behaviour (not repeating), holds it and activates it; a
    // description that is none, or has no running class, leaves nothing running.
    void startSubBehavior(ZuBehavior* behavior);
    void releaseSubBehavior() { detachAndReleaseSubBehavior(activeBehavior_); }
    // The running sub-behaviour has finished: releases it and finishes (or, repeating, restarts). A
    // report from another behaviour is a broken contract, except while none runs: a sub-behaviour
    // that was released may still report from its own detach.
    void finishWithSubBehavior(ZuActiveBehavior* behavior);

private:
    pf::Ref<ZuActiveBehavior> activeBehavior_;
    static void describe(pf::ClassBuilder<ZuActiveCompositeBehavior>& c);
};
