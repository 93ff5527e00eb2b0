#include "zuvalo/scripts/script_behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuScriptBehavior)
PF_DEFINE_CLASS(ZuActiveScriptBehavior)

namespace {

// A step that is no leaf step is a broken contract.
void finishLeaf(ZuScriptStep* leaf) {
    auto* step = dynamic_cast<ZuLeafStep*>(leaf);
    ZU_ASSERT(step, "%@ runs no leaf behaviour", leaf);
    step->behaviorDidFinishNormally();
}

}  // namespace

void ZuScriptBehavior::initWithScript(ZuScript* script) {
    init();
    script_ = script;
    setIsPolite(script && script->isPolite());
}

std::string ZuScriptBehavior::description() const {
    return pf::format("<%s %p %@>", objClass().name(), static_cast<const void*>(this), script_.get());
}

void ZuScriptBehavior::describe(pf::ClassBuilder<ZuScriptBehavior>& c) {
    c.field("script", &ZuScriptBehavior::script_)
        .op("initWithScript:", &ZuScriptBehavior::initWithScript)
        .op("script", &ZuScriptBehavior::script)
        .op("setScript:", &ZuScriptBehavior::setScript);
}

ZuScript* ZuActiveScriptBehavior::configuredScript() const {
    auto* behavior = pf::as<ZuScriptBehavior>(config());
    return behavior ? behavior->script() : nullptr;
}

void ZuActiveScriptBehavior::startLeafBehavior(ZuScriptStep* leaf, ZuBehavior* behavior) {
    pf::Ref<ZuActiveScriptBehavior> keep(this);
    if (currentBehavior_ && currentLeaf_.get() == leaf) {
        // A save can name the leaf as running before its turn came; the behaviour it names goes first.
        pf::log("%@ already runs %@ for %@ as it begins; that behaviour is let go first", this, currentBehavior_.get(),
                leaf);
        terminateLeaf(leaf);
    }
    ZU_ASSERT(!currentBehavior_, "Old behavior still active");
    pf::Ref<ZuActiveBehavior> running = behavior ? behavior->attachToRepeat(this, false) : nullptr;
    if (!running) {
        pf::log("%@ has no behaviour to run for %@ (%@); the step ends at once", item(), leaf, behavior);
        if (leaf) finishLeaf(leaf);
        return;
    }
    currentLeaf_ = leaf;
    currentBehavior_ = running;
    running->activate();
}

void ZuActiveScriptBehavior::terminateLeaf(ZuScriptStep* leaf) {
    pf::Ref<ZuActiveScriptBehavior> keep(this);
    ZU_ASSERT(leaf == currentLeaf_.get(), "currentLeaf is %@ not %@", currentLeaf_.get(), leaf);
    pf::Ref<ZuActiveBehavior> running = currentBehavior_;
    currentLeaf_ = nullptr;
    currentBehavior_ = nullptr;
    if (running) running->didDetachFrom(this);
}

void ZuActiveScriptBehavior::behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) {
    pf::Ref<ZuActiveScriptBehavior> keep(this);
    if (!behavior || behavior != currentBehavior_.get()) return;  // a leaf that was already let go
    pf::Ref<ZuScriptStep> leaf = currentLeaf_.lock();
    terminateLeaf(leaf);
    if (successful) {
        if (leaf) finishLeaf(leaf);
    } else if (pf::Ref<ZuScript> owner = configuredScript()) {
        owner->abort();
    }
}

pf::Object* ZuActiveScriptBehavior::contextForBehavior(ZuActiveBehavior* behavior) {
    ZuScriptStep* leaf = currentLeaf_.get();
    ZU_ASSERT(leaf && behavior == currentBehavior_.get(), "contextForBehavior: invoked when not attached");
    ZuScript* owner = leaf->script();
    return owner ? owner->context() : nullptr;
}

void ZuActiveScriptBehavior::didDetachFrom(pf::Object* owner) {
    pf::Ref<ZuActiveScriptBehavior> keep(this);
    ZuActiveBehavior::didDetachFrom(owner);
    pf::Ref<ZuActiveBehavior> running = currentBehavior_;
    currentBehavior_ = nullptr;
    currentLeaf_ = nullptr;
    if (running) running->didDetachFrom(this);
    if (pf::Ref<ZuScript> script = configuredScript()) script->stepDidFinishNormally();
}

void ZuActiveScriptBehavior::tick(double time) {
    pf::Ref<ZuActiveBehavior> running = currentBehavior_;
    if (running) running->tick(time);
}

void ZuActiveScriptBehavior::initWithCoder(pf::Coder& coder) {
    ZuActiveBehavior::initWithCoder(coder);
    zuCheckDecodedSubBehavior(currentBehavior_.get(), "currentBehavior", *this);
}

void ZuActiveScriptBehavior::describe(pf::ClassBuilder<ZuActiveScriptBehavior>& c) {
    c.field("currentLeaf", &ZuActiveScriptBehavior::currentLeaf_)
        .field("currentBehavior", &ZuActiveScriptBehavior::currentBehavior_)
        .op("startLeaf:behavior:", &ZuActiveScriptBehavior::startLeafBehavior)
        .op("terminateLeaf:", &ZuActiveScriptBehavior::terminateLeaf)
        .op("contextForBehavior:", &ZuActiveScriptBehavior::contextForBehavior)
        .op("currentBehavior", &ZuActiveScriptBehavior::currentBehavior)
        .op("setCurrentBehavior:", &ZuActiveScriptBehavior::setCurrentBehavior)
        .op("currentLeaf", &ZuActiveScriptBehavior::currentLeaf)
        .op("setCurrentLeaf:", &ZuActiveScriptBehavior::setCurrentLeaf);
}
