#pragma once
// Moves the item into the context's inventory, lets it run its current state's idle behaviour
// there as the leaf, then fades it in over `duration` seconds (no fade for 0). An item with a state
// "inInventory" takes it before the move, one with a state "inventory" after it.

#include "zuvalo/steps/script_step_item.h"

class ZuScriptStepAddItemToInventory final : public ZuScriptStepItem {
    PF_OBJECT(ZuScriptStepAddItemToInventory, ZuScriptStepItem)
public:
    ZuScriptStepAddItemToInventory() = default;

    pf::Ref<pf::Object> copy() const override;
    // Needs a context.
    void activate() override;
    void commit() override;
    // Full opacity, and no more fading.
    void cleanup() override;
    // Also detach the idle leaf while it is this step's, so it reports nothing later.
    void skipRemaining() override;
    void abort() override;
    // The idle leaf ended: the fade starts, or without one the step ends.
    void behaviorDidFinishNormally() override;
    void tick(double time) override;

    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    double activationTime() const { return activationTime_; }
    void setActivationTime(double time) { activationTime_ = time; }

private:
    void changeToOpacity(float opacity) const;
    void detachLeaf();

    double duration_ = 0;
    double activationTime_ = 0;  // game seconds; 0 while not fading
    static void describe(pf::ClassBuilder<ZuScriptStepAddItemToInventory>& c);
};
