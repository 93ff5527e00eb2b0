/*
 * Runs one sub-behaviour for a running behaviour that also acts as its owner. Starting attaches
 * and stores it, ticks are passed on, and its finish report releases it before this behaviour
 * finishes in turn. The stored reference shows whether one is running.
 */
#include "zuvalo/movement/composite_behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuActiveCompositeBehavior)

void ZuActiveCompositeBehavior::didDetachFrom(pf::Object* owner) {
    releaseSubBehavior();
    ZuActiveBehavior::didDetachFrom(owner);
}

bool ZuActiveCompositeBehavior::tickSubBehavior(double time) {
    // The tick may end in finishWithSubBehavior, which clears the field, so a local reference
    // keeps the object alive.
    pf::Ref<ZuActiveBehavior> running = activeBehavior_;
    if (!running) return false;
    running->tick(time);
    return true;
}

void ZuActiveCompositeBehavior::startSubBehavior(ZuBehavior* behavior) {
    // Finishing within the activation may release this object.
    pf::Ref<ZuActiveCompositeBehavior> keep(this);
    pf::Ref<ZuActiveBehavior> sub = behavior ? behavior->attachToRepeat(this, false) : nullptr;
    // Stored before activation: finishWithSubBehavior ignores reports while the field is empty, so
    // an immediate finish would be lost.
    activeBehavior_ = sub;
    // A sub-behaviour may finish within its activation; this behaviour then reacts at once.
    if (sub) sub->activate();
}

void ZuActiveCompositeBehavior::finishWithSubBehavior(ZuActiveBehavior* behavior) {
    if (!activeBehavior_) return;
    ZU_ASSERT(behavior == activeBehavior_.get(), "should be the same");
    releaseSubBehavior();
    didFinishUnlessRepeat(true);
}

void ZuActiveCompositeBehavior::initWithCoder(pf::Coder& coder) {
    ZuActiveBehavior::initWithCoder(coder);
    zuCheckDecodedSubBehavior(activeBehavior_.get(), "activeBehavior", *this);
}

void ZuActiveCompositeBehavior::describe(pf::ClassBuilder<ZuActiveCompositeBehavior>& c) {
    c.field("activeBehavior", &ZuActiveCompositeBehavior::activeBehavior_)
        .op("behaviorDidFinish:successful:", &ZuActiveCompositeBehavior::behaviorDidFinishSuccessful)
        .op("itemForBehavior:", &ZuActiveCompositeBehavior::itemForBehavior)
        .op("activeBehavior", &ZuActiveCompositeBehavior::activeBehavior)
        .op("setActiveBehavior:", &ZuActiveCompositeBehavior::setActiveBehavior);
}
