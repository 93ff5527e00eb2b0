#pragma once
// The behaviour an item runs while a script acts on it. Its running instance owns the one leaf
// behaviour (walk, say, rotate, ...) that an item step has started on the item, ticks it, and turns
// its end into the step's end. Giving the script behaviour up ends the script as finished.

#include "zuvalo/behaviors/behavior.h"
#include "zuvalo/scripts/script.h"

// A step that runs a behaviour as its item's leaf (the item steps, in a library built on this one):
// it hears when the leaf ends well.
class ZuLeafStep {
public:
    virtual void behaviorDidFinishNormally() = 0;

protected:
    ~ZuLeafStep() = default;
};

class ZuScriptBehavior final : public ZuBehavior {
    PF_OBJECT(ZuScriptBehavior, ZuBehavior)
public:
    ZuScriptBehavior() = default;

    // Polite exactly when the script is.
    void initWithScript(ZuScript* script);
    std::string description() const override;

    ZuScript* script() const { return script_.get(); }
    void setScript(ZuScript* script) { script_ = script; }

private:
    pf::Weak<ZuScript> script_;  // the running copy; it owns this behaviour's running instance
    static void describe(pf::ClassBuilder<ZuScriptBehavior>& c);
};

class ZuActiveScriptBehavior final : public ZuActiveBehavior, public ZuBehaviorOwner {
    PF_OBJECT(ZuActiveScriptBehavior, ZuActiveBehavior)
public:
    ZuActiveScriptBehavior() = default;
    // Its saved sub-behaviour runs for it.
    void initWithCoder(pf::Coder& coder) override;

    // Runs the passive behaviour as the item's leaf for the item step, a ZuLeafStep. A leaf with
    // nothing to run (no behaviour, or one without a running class) ends the step at once.
    void startLeafBehavior(ZuScriptStep* leaf, ZuBehavior* behavior);
    // Stops the current leaf, which must be the given step.
    void terminateLeaf(ZuScriptStep* leaf);
    ZuItem* itemForBehavior(ZuActiveBehavior*) override { return item(); }
    // The leaf ended: a success ends its step, a failure aborts the script.
    void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) override;
    // The context of the current leaf's script.
    pf::Object* contextForBehavior(ZuActiveBehavior* behavior);
    // Given up by the item: the leaf is dropped and the script ends as finished.
    void didDetachFrom(pf::Object* owner) override;
    void tick(double time) override;

    ZuActiveBehavior* currentBehavior() const { return currentBehavior_.get(); }
    void setCurrentBehavior(ZuActiveBehavior* behavior) { currentBehavior_ = behavior; }
    ZuScriptStep* currentLeaf() const { return currentLeaf_.get(); }
    void setCurrentLeaf(ZuScriptStep* leaf) { currentLeaf_ = leaf; }

private:
    ZuScript* configuredScript() const;

    pf::Weak<ZuScriptStep> currentLeaf_;          // the item step whose leaf runs; the script owns it
    pf::Ref<ZuActiveBehavior> currentBehavior_;   // the running leaf, owned
    static void describe(pf::ClassBuilder<ZuActiveScriptBehavior>& c);
};
