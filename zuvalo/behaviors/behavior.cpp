/*
 * Makes running behaviours from passive descriptions and carries them from attachment to their
 * end. attachToRepeat finds the running class by name, allocates it and gives it its description,
 * owner and repeat flag; the owner must activate it before ticking it. Every ending goes through
 * didFinish, which tells the owner, and the owner decides what runs next. The owner is held weakly
 * and the description strongly, so a running behaviour does not keep its owner alive.
 */
#include "zuvalo/behaviors/behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/item_state.h"

PF_DEFINE_CLASS(ZuBehavior)
PF_DEFINE_CLASS(ZuActiveBehavior)

void ZuBehavior::init() { isPolite_ = true; }

pf::Class* zuActiveClassOf(const pf::Class& passive, const pf::Class& activeBase) {
    const std::string& name = passive.name();
    // substr(2) throws on a name shorter than two characters, so such names leave here.
    if (name.size() < 2) return nullptr;
    pf::Class* cls = pf::ClassRegistry::current().classNamed("ZuActive" + name.substr(2));
    return cls && cls->isSubclassOf(activeBase) && cls->canAlloc() ? cls : nullptr;
}

pf::Class* ZuBehavior::activeClass() const { return zuActiveClassOf(objClass(), ZuActiveBehavior::staticClass()); }

pf::Ref<ZuActiveBehavior> ZuBehavior::attachToRepeat(pf::Object* owner, bool repeat) {
    pf::Class* cls = activeClass();
    if (!cls) return nullptr;
    pf::Ref<pf::Object> made = cls->alloc();
    // The cast relies on activeClass, which answers only classes derived from ZuActiveBehavior.
    pf::Ref<ZuActiveBehavior> active(pf::as<ZuActiveBehavior>(made.get()));
    active->initWithConfigOwnerRepeat(this, owner, repeat);
    return active;
}

// ZuBehavior is the one subclass of the description the state holds.
ZuBehavior* ZuItemState::idleBehavior() const { return static_cast<ZuBehavior*>(idleBehavior_.get()); }

void ZuItemState::setIdleBehavior(ZuBehavior* behavior) { replaceIdleBehavior(behavior); }

void ZuBehavior::describe(pf::ClassBuilder<ZuBehavior>& c) {
    c.field("isPolite", &ZuBehavior::isPolite_)
        .op("init", &ZuBehavior::init)
        .op("activeClass", &ZuBehavior::activeClass)
        .op("attachTo:repeat:", &ZuBehavior::attachToRepeat)
        .op("isPolite", &ZuBehavior::isPolite)
        .op("setIsPolite:", &ZuBehavior::setIsPolite);
}

void ZuActiveBehavior::initWithConfigOwnerRepeat(pf::Object* config, pf::Object* owner, bool repeat) {
    setConfig(config);
    setOwner(owner);
    repeat_ = repeat;
}

void ZuActiveBehavior::initWithCoder(pf::Coder& coder) {
    // The superclass restores the fields first, because the checks below read config_ and owner_.
    ZuCodingReflective::initWithCoder(coder);
    ZuCheckDecodedBehaviorConfig(*this, config_);
    // It runs for an owner, not itself, that tells it its item.
    if (!ownerRole() || owner_.get() == this)
        pf::fail(pf::format("the saved \"owner\" holds %s, not the owner of a behaviour",
                            owner_ ? owner_->objClass().name() : std::string("no object")));
}

void zuCheckDecodedSubBehavior(const ZuActiveBehavior* sub, const char* key, const pf::Object& holder) {
    // Owners are compared by address, so a sub-behaviour whose weak owner is empty fails as well.
    if (sub && sub->owner() != &holder)
        pf::fail(pf::format("the saved \"%s\" %s runs for another owner than the %s holding it", key,
                            sub->objClass().name(), holder.objClass().name()));
}

// The default reset comes through here too, so a repeated run counts its time from its own start.
// Without a game the start time is 0.
void ZuActiveBehavior::activate() {
    ZuGame* game = ZuGame::game();
    startTime_ = game ? game->currentTime() : 0;
}

// ZuBehaviorOwner is a plain C++ interface outside the runtime's class tree, hence dynamic_cast
// instead of pf::as. The answer is null both for an owner that is gone and for one without the
// interface.
ZuBehaviorOwner* ZuActiveBehavior::ownerRole() const { return dynamic_cast<ZuBehaviorOwner*>(owner_.get()); }

ZuItem* ZuActiveBehavior::item() {
    ZuBehaviorOwner* owner = ownerRole();
    return owner ? owner->itemForBehavior(this) : nullptr;
}

// Calls didFinish directly, so even a repeating behaviour ends here instead of starting over. With
// a ZuBehaviorAspect as owner, this is how a pending behaviour gets its turn. A config that is not
// a ZuBehavior counts as impolite.
void ZuActiveBehavior::considerFinishing() {
    auto* description = pf::as<ZuBehavior>(config_.get());
    if (description && description->isPolite()) didFinish(false);
}

// While repeating, the result is dropped and the owner hears nothing.
void ZuActiveBehavior::didFinishUnlessRepeat(bool successful) {
    if (repeat_) reset();
    else didFinish(successful);
}

void ZuActiveBehavior::didFinish(bool successful) {
    // The owner may drop its reference to this behaviour during the call, as ZuBehaviorAspect does
    // when it empties its slot, and the owner itself is only weakly held. These two references
    // keep both alive until the call returns.
    pf::Ref<ZuActiveBehavior> keep(this);
    pf::Ref<pf::Object> holder = owner_.lock();
    if (ZuBehaviorOwner* owner = ownerRole()) owner->behaviorDidFinishSuccessful(this, successful);
}

void ZuActiveBehavior::tick(double) { ZU_ABSTRACT(); }

void ZuActiveBehavior::detachAndReleaseSubBehavior(pf::Ref<ZuActiveBehavior>& subBehavior) {
    // The slot is emptied before the sub-behaviour hears of it, so a nested call from
    // didDetachFrom finds nothing to detach twice. The local reference keeps the sub-behaviour
    // alive meanwhile.
    pf::Ref<ZuActiveBehavior> sub = std::exchange(subBehavior, nullptr);
    if (sub) sub->didDetachFrom(this);
}

void ZuActiveBehavior::describe(pf::ClassBuilder<ZuActiveBehavior>& c) {
    c.field("config", &ZuActiveBehavior::config_)
        .field("owner", &ZuActiveBehavior::owner_)
        .field("startTime", &ZuActiveBehavior::startTime_)
        .field("repeat", &ZuActiveBehavior::repeat_)
        .op("initWithConfig:owner:repeat:", &ZuActiveBehavior::initWithConfigOwnerRepeat)
        .op("activate", &ZuActiveBehavior::activate)
        .op("reset", &ZuActiveBehavior::reset)
        .op("item", &ZuActiveBehavior::item)
        .op("didDetachFrom:", &ZuActiveBehavior::didDetachFrom)
        .op("considerFinishing", &ZuActiveBehavior::considerFinishing)
        .op("didFinishUnlessRepeat:", &ZuActiveBehavior::didFinishUnlessRepeat)
        .op("didFinish:", &ZuActiveBehavior::didFinish)
        .op("tick:", &ZuActiveBehavior::tick)
        .op("config", &ZuActiveBehavior::config)
        .op("setConfig:", &ZuActiveBehavior::setConfig)
        .op("owner", &ZuActiveBehavior::owner)
        .op("setOwner:", &ZuActiveBehavior::setOwner);
}
