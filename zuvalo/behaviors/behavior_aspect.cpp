#include "zuvalo/behaviors/behavior_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/item.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(ZuBehaviorAspect)

// Asked for every item in view each round: the class is reached only on first use.
ZuBehaviorAspect* ZuItem::Behavior() {
    ZuAspect* found = behaviorAspect_.get();
    return static_cast<ZuBehaviorAspect*>(found ? found : coreAspect(behaviorAspect_, ZuBehaviorAspect::staticClass()));
}

ZuBehavior* ZuBehaviorAspect::idleBehavior() const {
    ZuItem* owner = item();
    ZuItemState* state = owner ? owner->State()->current() : nullptr;
    return state ? state->idleBehavior() : nullptr;
}

void ZuBehaviorAspect::forceActiveBehaviorRepeat(ZuBehavior* behavior, bool repeat) {
    pf::Ref<ZuBehaviorAspect> keep(this);
    pf::Ref<ZuBehavior> wanted(behavior);
    pendingBehavior_ = nullptr;
    // Each slot is emptied before its behaviour hears that it is detached: a behaviour that finishes or
    // forces from its own detach then finds nothing to finish or replace a second time.
    while (pf::Ref<ZuActiveBehavior> old = std::exchange(activeBehavior_, nullptr)) old->didDetachFrom(this);
    pf::Ref<ZuActiveBehavior> fresh = wanted ? wanted->attachToRepeat(this, repeat) : nullptr;
    activeBehavior_ = fresh;
    if (fresh) fresh->activate();
}

void ZuBehaviorAspect::enqueueTemporaryBehavior(ZuBehavior* behavior) {
    pf::Ref<ZuActiveBehavior> running = activeBehavior_;
    if (!running) {
        forceActiveBehaviorRepeat(behavior, false);
        return;
    }
    pendingBehavior_ = behavior;
    running->considerFinishing();
}

void ZuBehaviorAspect::behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool) {
    // A behaviour that was replaced meanwhile reports to nobody.
    if (!behavior || behavior != activeBehavior_.get()) return;
    pf::Ref<ZuBehavior> next = pendingBehavior_;
    forceActiveBehaviorRepeat(next, false);
}

void ZuBehaviorAspect::didBecomeInactive() {
    pendingBehavior_ = nullptr;
    pf::Ref<ZuActiveBehavior> running = activeBehavior_;
    if (running) running->considerFinishing();
}

void ZuBehaviorAspect::tick(double time) {
    if (!activeBehavior_) {
        // The idle behaviour is looked for again only once a state has changed since none was found.
        const std::uint64_t stateChanges = ZuItemState::changeCount();
        ZuBehavior* idle = cachedNoIdleAt_ == stateChanges ? nullptr : idleBehavior();
        cachedNoIdleAt_ = idle ? 0 : stateChanges;
        // With no idle behaviour and nothing pending, forcing would change nothing.
        if (idle || pendingBehavior_) forceActiveBehaviorRepeat(idle, true);
    }
    pf::Ref<ZuActiveBehavior> running = activeBehavior_;
    if (running) running->tick(time);
}

void ZuBehaviorAspect::describe(pf::ClassBuilder<ZuBehaviorAspect>& c) {
    c.field("pendingBehavior", &ZuBehaviorAspect::pendingBehavior_)
        .field("activeBehavior", &ZuBehaviorAspect::activeBehavior_)
        .op("idleBehavior", &ZuBehaviorAspect::idleBehavior)
        .op("forceActiveBehavior:repeat:", &ZuBehaviorAspect::forceActiveBehaviorRepeat)
        .op("enqueueTemporaryBehavior:", &ZuBehaviorAspect::enqueueTemporaryBehavior)
        .op("behaviorDidFinish:successful:", &ZuBehaviorAspect::behaviorDidFinishSuccessful)
        .op("itemForBehavior:", &ZuBehaviorAspect::itemForBehavior)
        .op("pendingBehavior", &ZuBehaviorAspect::pendingBehavior)
        .op("setPendingBehavior:", &ZuBehaviorAspect::setPendingBehavior)
        .op("activeBehavior", &ZuBehaviorAspect::activeBehavior)
        .op("setActiveBehavior:", &ZuBehaviorAspect::setActiveBehavior);
}
