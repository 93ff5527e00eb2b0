/*
 * Hands the item over to a single behaviour: activate() starts it as the leaf and returns, and the
 * step stays open until the base class hears of the leaf's success.
 */
#include "zuvalo/steps/script_step_install_behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior_aspect.h"

PF_DEFINE_CLASS(ZuScriptStepInstallBehavior)

pf::Ref<pf::Object> ZuScriptStepInstallBehavior::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepItem::copy();
    // The copy refers to the same behaviour object as the original.
    pf::as<ZuScriptStepInstallBehavior>(copied.get())->behavior_ = behavior_;
    return copied;
}

void ZuScriptStepInstallBehavior::activate() {
    pf::Ref<ZuScriptStepInstallBehavior> keep(this);
    ZuActiveScriptBehavior* running = scriptBehavior();
    running->startLeafBehavior(this, behavior_ ? behavior_.get() : idleBehavior());
}

void ZuScriptStepInstallBehavior::skipRemaining() { scriptBehavior()->terminateLeaf(this); }

void ZuScriptStepInstallBehavior::abort() {
    // Unlike skipRemaining(), an abort accepts a step with no item or an item whose script
    // behaviour is not running, so it avoids scriptBehavior(), which would fail.
    if (!item()) return;
    auto* running = pf::as<ZuActiveScriptBehavior>(item()->Behavior()->activeBehavior());
    if (running && running->currentLeaf() == this) running->terminateLeaf(this);
}

void ZuScriptStepInstallBehavior::describe(pf::ClassBuilder<ZuScriptStepInstallBehavior>& c) {
    c.field("behavior", &ZuScriptStepInstallBehavior::behavior_)
        .op("behavior", &ZuScriptStepInstallBehavior::behavior)
        .op("setBehavior:", &ZuScriptStepInstallBehavior::setBehavior);
}
