#include "zuvalo/scripts/script_step_composed.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuScriptStepComposed)
PF_DEFINE_CLASS(ZuScriptStepSeq)
PF_DEFINE_CLASS(ZuScriptStepPar)

namespace {

// The steps of a list, held for the length of a walk that may change the list.
std::vector<pf::Ref<ZuScriptStep>> stepsOf(const pf::Array* list) {
    std::vector<pf::Ref<ZuScriptStep>> steps;
    if (!list) return steps;
    steps.reserve(list->count());
    for (const pf::Ref<pf::Object>& entry : *list)
        if (auto* step = pf::as<ZuScriptStep>(entry.get())) steps.emplace_back(step);
    return steps;
}

}  // namespace

// Composed

void ZuScriptStepComposed::init() {
    ZuScriptStep::init();
    substeps_ = pf::MutableArray::make();
}

pf::Ref<pf::Object> ZuScriptStepComposed::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStep::copy();
    auto* composed = pf::as<ZuScriptStepComposed>(copied.get());
    composed->substeps_ = pf::MutableArray::make();
    composed->substeps_->mutableItems().reserve(substepCount());
    for (const pf::Ref<ZuScriptStep>& substep : stepsOf(substeps_))
        composed->addSubstep(pf::as<ZuScriptStep>(substep->copy().get()));
    return copied;
}

void ZuScriptStepComposed::awakeFromCoder() {
    std::vector<pf::Ref<ZuScriptStep>> steps = stepsOf(substeps_);
    for (const pf::Ref<ZuScriptStep>& substep : steps) substep->setParent(this);
    ZuScriptStep::awakeFromCoder();
    for (const pf::Ref<ZuScriptStep>& substep : steps) substep->awakeFromCoder();
}

void ZuScriptStepComposed::skipOver() {
    for (const pf::Ref<ZuScriptStep>& substep : stepsOf(substeps_)) substep->skipOver();
}

void ZuScriptStepComposed::tick(double time) {
    // Runs every round for every step of every script: no copy of the list unless it changes.
    for (std::size_t i = 0; i < substepCount(); ++i) {
        pf::Ref<ZuScriptStep> substep = substepAt(i);
        if (substep) substep->tick(time);
    }
}

void ZuScriptStepComposed::substepDidFinishNormally(ZuScriptStep*) { ZU_ABSTRACT(); }

void ZuScriptStepComposed::addSubstep(ZuScriptStep* substep) {
    ZU_ASSERT(substep, "no substep to add to %@", this);
    if (!substeps_) substeps_ = pf::MutableArray::make();
    substep->setParent(this);
    substeps_->addObject(substep);
}

void ZuScriptStepComposed::addAffectedItemsTo(pf::Set* items) {
    for (const pf::Ref<ZuScriptStep>& substep : stepsOf(substeps_)) substep->addAffectedItemsTo(items);
}

void ZuScriptStepComposed::forEachStepBelow(const std::function<void(ZuScriptStep*)>& visit) const {
    for (const pf::Ref<ZuScriptStep>& substep : stepsOf(substeps_)) {
        visit(substep);
        if (auto* composed = pf::as<ZuScriptStepComposed>(substep.get())) composed->forEachStepBelow(visit);
    }
}

ZuScriptStep* ZuScriptStepComposed::substepAt(std::size_t index) const {
    return index < substepCount() ? pf::as<ZuScriptStep>(substeps_->objectAtIndex(index)) : nullptr;
}

void ZuScriptStepComposed::describe(pf::ClassBuilder<ZuScriptStepComposed>& c) {
    c.field("substeps", &ZuScriptStepComposed::substeps_)
        .op("substepDidFinishNormally:", &ZuScriptStepComposed::substepDidFinishNormally)
        .op("addSubstep:", &ZuScriptStepComposed::addSubstep)
        .op("substeps", &ZuScriptStepComposed::substeps)
        .op("setSubsteps:", &ZuScriptStepComposed::setSubsteps);
}

// Sequence

void ZuScriptStepSeq::activate() {
    pf::Ref<ZuScriptStep> keep(this);
    counter_ = 0;
    if (substepCount() == 0) {
        stepDidFinishNormally();
        return;
    }
    pf::Ref<ZuScriptStep>(substepAt(0))->activate();
}

void ZuScriptStepSeq::skipRemaining() {
    pf::Ref<ZuScriptStep> keep(this);
    std::vector<pf::Ref<ZuScriptStep>> steps = stepsOf(substeps());
    if (counter_ >= 0 && static_cast<std::size_t>(counter_) < steps.size()) steps[counter_]->skipRemaining();
    for (std::size_t i = static_cast<std::size_t>(std::max(counter_ + 1, 0)); i < steps.size(); ++i)
        steps[i]->skipOver();
    markComplete();
}

void ZuScriptStepSeq::skipOver() {
    ZuScriptStepComposed::skipOver();
    markComplete();
}

void ZuScriptStepSeq::abort() {
    pf::Ref<ZuScriptStep> keep(this);
    std::vector<pf::Ref<ZuScriptStep>> steps = stepsOf(substeps());
    for (std::size_t i = static_cast<std::size_t>(std::max(counter_, 0)); i < steps.size(); ++i) steps[i]->abort();
    markComplete();
}

void ZuScriptStepSeq::substepDidFinishNormally(ZuScriptStep*) {
    pf::Ref<ZuScriptStep> keep(this);
    const int count = static_cast<int>(substepCount());
    if (counter_ >= count) return;  // a late report after a skip or an abort
    ++counter_;
    if (counter_ == count) stepDidFinishNormally();
    else pf::Ref<ZuScriptStep>(substepAt(counter_))->activate();
}

void ZuScriptStepSeq::describe(pf::ClassBuilder<ZuScriptStepSeq>& c) {
    c.field("counter", &ZuScriptStepSeq::counter_)
        .op("counter", &ZuScriptStepSeq::counter)
        .op("setCounter:", &ZuScriptStepSeq::setCounter);
}

// Parallel block

void ZuScriptStepPar::activate() {
    pf::Ref<ZuScriptStep> keep(this);
    std::vector<pf::Ref<ZuScriptStep>> steps = stepsOf(substeps());
    remainingSubsteps_ = pf::MutableArray::make();
    for (const pf::Ref<ZuScriptStep>& step : steps) remainingSubsteps_->addObject(step);
    if (steps.empty()) {
        remainingSubsteps_ = nullptr;
        stepDidFinishNormally();
        return;
    }
    // Substeps that end during their own activation leave the remaining list at once, so the walk
    // goes over the fixed list. It stops when the block was skipped or aborted meanwhile.
    for (const pf::Ref<ZuScriptStep>& step : steps) {
        if (!remainingSubsteps_) break;
        step->activate();
    }
}

void ZuScriptStepPar::skipRemaining() {
    pf::Ref<ZuScriptStep> keep(this);
    std::vector<pf::Ref<ZuScriptStep>> remaining = stepsOf(remainingSubsteps_);
    remainingSubsteps_ = nullptr;
    for (const pf::Ref<ZuScriptStep>& step : remaining) step->skipRemaining();
}

void ZuScriptStepPar::skipOver() {
    remainingSubsteps_ = nullptr;
    ZuScriptStepComposed::skipOver();
}

void ZuScriptStepPar::abort() {
    pf::Ref<ZuScriptStep> keep(this);
    std::vector<pf::Ref<ZuScriptStep>> remaining = stepsOf(remainingSubsteps_);
    remainingSubsteps_ = nullptr;
    for (const pf::Ref<ZuScriptStep>& step : remaining) step->abort();
}

void ZuScriptStepPar::substepDidFinishNormally(ZuScriptStep* substep) {
    pf::Ref<ZuScriptStep> keep(this);
    if (!remainingSubsteps_) return;  // a late report
    remainingSubsteps_->removeObjectIdenticalTo(substep);
    if (!remainingSubsteps_->empty()) return;
    remainingSubsteps_ = nullptr;
    stepDidFinishNormally();
}

void ZuScriptStepPar::describe(pf::ClassBuilder<ZuScriptStepPar>& c) {
    c.field("remainingSubsteps", &ZuScriptStepPar::remainingSubsteps_)
        .op("remainingSubsteps", &ZuScriptStepPar::remainingSubsteps)
        .op("setRemainingSubsteps:", &ZuScriptStepPar::setRemainingSubsteps);
}
