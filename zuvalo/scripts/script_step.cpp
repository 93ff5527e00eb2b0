#include "zuvalo/scripts/script_step.h"

#include "platform/runtime/builder.h"
#include "zuvalo/scripts/script.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuScriptStep)
PF_DEFINE_CLASS(ZuTickingScriptStep)

pf::Ref<pf::Object> ZuScriptStep::copy() const {
    auto step = pf::Ref<ZuScriptStep>(pf::as<ZuScriptStep>(objClass().alloc().get()));
    step->init();
    return step;
}

void ZuScriptStep::addAffectedItemsTo(pf::Set*) { ZU_ABSTRACT(); }
void ZuScriptStep::commit() { ZU_ABSTRACT(); }
void ZuScriptStep::cleanup() { ZU_ABSTRACT(); }

void ZuScriptStep::activate() {
    pf::Ref<ZuScriptStep> keep(this);
    commit();
    stepDidFinishNormally();
    cleanup();
}

void ZuScriptStep::skipRemaining() { cleanup(); }

void ZuScriptStep::skipOver() {
    commit();
    cleanup();
}

void ZuScriptStep::abort() { cleanup(); }

ZuScript* ZuScriptStep::script() const {
    ZuScriptStepComposed* parent = parent_.get();
    return parent ? parent->script() : nullptr;
}

void ZuScriptStep::stepDidFinishNormally() {
    pf::Ref<ZuScriptStep> keep(this);
    pf::Ref<ZuScriptStepComposed> parent = parent_.lock();
    if (parent) parent->substepDidFinishNormally(this);
    parent_ = nullptr;
}

bool ZuScriptStep::isAlive() const {
    ZuScript* owner = script();
    return owner && owner->isAlive();
}

void ZuScriptStep::describe(pf::ClassBuilder<ZuScriptStep>& c) {
    c.field("parent", &ZuScriptStep::parent_)
        .op("init", &ZuScriptStep::init)
        .op("addAffectedItemsTo:", &ZuScriptStep::addAffectedItemsTo)
        .op("commit", &ZuScriptStep::commit)
        .op("cleanup", &ZuScriptStep::cleanup)
        .op("activate", &ZuScriptStep::activate)
        .op("skipRemaining", &ZuScriptStep::skipRemaining)
        .op("skipOver", &ZuScriptStep::skipOver)
        .op("abort", &ZuScriptStep::abort)
        .op("script", &ZuScriptStep::script)
        .op("stepDidFinishNormally", &ZuScriptStep::stepDidFinishNormally)
        .op("isAlive", &ZuScriptStep::isAlive)
        .op("tick:", &ZuScriptStep::tick)
        .op("parent", &ZuScriptStep::parent)
        .op("setParent:", &ZuScriptStep::setParent);
}

pf::Ref<pf::Object> ZuTickingScriptStep::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStep::copy();
    pf::as<ZuTickingScriptStep>(copied.get())->activationTime_ = activationTime_;
    return copied;
}

void ZuTickingScriptStep::activate() {
    ZuGame* game = ZuGame::game();
    ZU_ASSERT(game, "%@ activated without a running game", this);
    activationTime_ = static_cast<float>(game->currentTime());
}

void ZuTickingScriptStep::stepDidFinishNormally() {
    activationTime_ = 0;
    ZuScriptStep::stepDidFinishNormally();
}

void ZuTickingScriptStep::describe(pf::ClassBuilder<ZuTickingScriptStep>& c) {
    c.field("activationTime", &ZuTickingScriptStep::activationTime_)
        .op("isActive", &ZuTickingScriptStep::isActive)
        .op("activationTime", &ZuTickingScriptStep::activationTime)
        .op("setActivationTime:", &ZuTickingScriptStep::setActivationTime);
}
