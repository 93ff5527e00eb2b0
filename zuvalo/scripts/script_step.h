#pragma once
// A script is a tree of steps that runs across rounds. Every step follows one protocol: its parent
// starts it (activate), and it reports its own end to the parent (stepDidFinishNormally); skipping
// and aborting never report an end. Steps are built once as templates and deep-copied for each run.

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

class ZuScript;
class ZuScriptStepComposed;

class ZuScriptStep : public ZuCodingReflective {
    PF_OBJECT(ZuScriptStep, ZuCodingReflective)
public:
    ZuScriptStep() = default;

    virtual void init() {}
    // A fresh instance of the actual class made with init and without a parent; subclasses copy their
    // own fields after calling it.
    pf::Ref<pf::Object> copy() const override;

    // Adds every item the step acts on to the set.
    virtual void addAffectedItemsTo(pf::Set* items);
    // Applies the step's lasting effect at once.
    virtual void commit();
    // Removes what the step shows or holds while it runs.
    virtual void cleanup();
    // Starts the step. An instant step reports its end before returning: commit, report, cleanup.
    virtual void activate();
    // The step runs and its block is skipped: stop and tidy up, without reporting.
    virtual void skipRemaining();
    // The step has not started and its block is skipped: apply the lasting effect, tidy up, no report.
    virtual void skipOver();
    // The script is aborted while the step is current or still to come: tidy up, no report.
    virtual void abort();

    // The script the step belongs to, up the parent chain; none without a parent.
    virtual ZuScript* script() const;
    // Reports the end to the parent, then leaves it.
    virtual void stepDidFinishNormally();
    // Whether the step's script runs; delayed sends to a step that is not alive are dropped.
    virtual bool isAlive() const;
    virtual void tick(double) {}

    ZuScriptStepComposed* parent() const { return parent_.get(); }
    void setParent(ZuScriptStepComposed* parent) { parent_ = parent; }

private:
    pf::Weak<ZuScriptStepComposed> parent_;  // the composed step owns this one
    static void describe(pf::ClassBuilder<ZuScriptStep>& c);
};

// A step driven by the round's ticks. A subclass overrides tick:, acts only while isActive, and calls
// stepDidFinishNormally when it is done.
class ZuTickingScriptStep : public ZuScriptStep {
    PF_OBJECT(ZuTickingScriptStep, ZuScriptStep)
public:
    ZuTickingScriptStep() = default;

    void init() override { activationTime_ = 0; }
    pf::Ref<pf::Object> copy() const override;
    bool isActive() const { return activationTime_ != 0; }
    // Takes the game time as activation time; the end comes from a later tick.
    void activate() override;
    void stepDidFinishNormally() override;
    void commit() override {}
    // Also ends the activation, so a step that was skipped or aborted does not act on later ticks.
    void cleanup() override { activationTime_ = 0; }

    float activationTime() const { return activationTime_; }
    void setActivationTime(float time) { activationTime_ = time; }

private:
    float activationTime_ = 0;  // game seconds; 0 when not active (game time starts at 1)
    static void describe(pf::ClassBuilder<ZuTickingScriptStep>& c);
};
