#pragma once
// Steps that arrange other steps: a sequence runs its substeps one after another, a parallel block
// runs them together and ends when all of them have ended.

#include <functional>

#include "zuvalo/scripts/script_step.h"

class ZuScriptStepComposed : public ZuScriptStep {
    PF_OBJECT(ZuScriptStepComposed, ZuScriptStep)
public:
    ZuScriptStepComposed() = default;

    void init() override;
    // A deep copy: every substep is copied and appended to the copy.
    pf::Ref<pf::Object> copy() const override;
    // Re-links the substeps to this step and wakes the whole tree.
    void awakeFromCoder() override;
    void skipOver() override;
    void tick(double time) override;
    // A substep has ended.
    virtual void substepDidFinishNormally(ZuScriptStep* substep);
    void addSubstep(ZuScriptStep* substep);
    void addAffectedItemsTo(pf::Set* items) override;
    // Every step below this one, depth first, in list order.
    void forEachStepBelow(const std::function<void(ZuScriptStep*)>& visit) const;

    pf::MutableArray* substeps() const { return substeps_.get(); }
    void setSubsteps(pf::MutableArray* substeps) { substeps_ = substeps; }
    std::size_t substepCount() const { return substeps_ ? substeps_->count() : 0; }
    ZuScriptStep* substepAt(std::size_t index) const;

private:
    pf::Ref<pf::MutableArray> substeps_;
    static void describe(pf::ClassBuilder<ZuScriptStepComposed>& c);
};

class ZuScriptStepSeq : public ZuScriptStepComposed {
    PF_OBJECT(ZuScriptStepSeq, ZuScriptStepComposed)
public:
    ZuScriptStepSeq() = default;

    void activate() override;
    // The current substep is told skipRemaining, the later ones skipOver.
    void skipRemaining() override;
    void skipOver() override;
    // The current substep and every later one are told abort.
    void abort() override;
    // Starts the next substep, or reports the end after the last; a late report does nothing.
    void substepDidFinishNormally(ZuScriptStep* substep) override;

    int counter() const { return counter_; }
    void setCounter(int counter) { counter_ = counter; }

protected:
    // Skipped or aborted: no later report moves the sequence on.
    void markComplete() { counter_ = static_cast<int>(substepCount()); }

private:
    int counter_ = 0;  // index of the current substep
    static void describe(pf::ClassBuilder<ZuScriptStepSeq>& c);
};

class ZuScriptStepPar final : public ZuScriptStepComposed {
    PF_OBJECT(ZuScriptStepPar, ZuScriptStepComposed)
public:
    ZuScriptStepPar() = default;

    void activate() override;
    void skipRemaining() override;
    void skipOver() override;
    void abort() override;
    // Reports the block's end once the last remaining substep has reported.
    void substepDidFinishNormally(ZuScriptStep* substep) override;

    pf::MutableArray* remainingSubsteps() const { return remainingSubsteps_.get(); }
    void setRemainingSubsteps(pf::MutableArray* remaining) { remainingSubsteps_ = remaining; }

private:
    // The substeps that have not reported; none before activation and once the block is over.
    pf::Ref<pf::MutableArray> remainingSubsteps_;
    static void describe(pf::ClassBuilder<ZuScriptStepPar>& c);
};
