#pragma once
// Runs one behaviour on the item as its script behaviour's leaf: `behavior`, or the idle behaviour
// of the item's current state when there is none. A successful end of the leaf ends the step; a
// failure aborts the script.

#include "zuvalo/steps/script_step_item.h"

class ZuScriptStepInstallBehavior final : public ZuScriptStepItem {
    PF_OBJECT(ZuScriptStepInstallBehavior, ZuScriptStepItem)
public:
    ZuScriptStepInstallBehavior() = default;

    pf::Ref<pf::Object> copy() const override;
    void activate() override;
    // Detaches the running leaf, which must be this step's.
    void skipRemaining() override;
    // The behaviour never runs.
    void skipOver() override {}
    // Detaches the leaf only when it is this step's.
    void abort() override;

    ZuBehavior* behavior() const { return behavior_.get(); }
    void setBehavior(ZuBehavior* behavior) { behavior_ = behavior; }

private:
    pf::Ref<ZuBehavior> behavior_;
    static void describe(pf::ClassBuilder<ZuScriptStepInstallBehavior>& c);
};
