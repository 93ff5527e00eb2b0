/*
 * Turns a behaviour's description into a running instance and sees it through to its end. attachTo
 * binds the instance to its description and owner, activate stamps the start, and tickEveryRound
 * puts it on the game's list of ticking behaviours. It can end through didFinish, which also tells
 * the owner, or through didDetachFrom, which does not. Both set the same finished flag, so
 * whichever comes first silences a later didFinish.
 */
#include "apps/demo/engine/behavior.h"

#include "apps/demo/engine/game.h"
#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior.h"
#include "zuvalo/foundation/checked_decode.h"

namespace demo {

PF_DEFINE_CLASS(ZuBehavior)
PF_DEFINE_CLASS(ZuActiveBehavior)

pf::Class* ZuBehavior::activeClass() const { return zuActiveClassOf(objClass(), ZuActiveBehavior::staticClass()); }

pf::Ref<ZuActiveBehavior> ZuBehavior::attachTo(pf::Object* owner) {
    pf::Class* cls = activeClass();
    // The running class is looked up at run time, so renaming one class of a pair still compiles
    // and only shows up here.
    ZU_ASSERT(cls, "No running class for behavior %@", this);
    pf::Ref<pf::Object> made = cls->alloc();
    pf::Ref<ZuActiveBehavior> active(pf::as<ZuActiveBehavior>(made.get()));
    active->initWithConfigOwner(this, owner);
    return active;
}

void ZuBehavior::describe(pf::ClassBuilder<ZuBehavior>& c) {
    c.field("isPolite", &ZuBehavior::isPolite_)
        .op("attachTo:", &ZuBehavior::attachTo)
        .op("isPolite", &ZuBehavior::isPolite)
        .op("setIsPolite:", &ZuBehavior::setIsPolite);
}

void ZuActiveBehavior::initWithConfigOwner(ZuBehavior* config, pf::Object* owner) {
    // The description is held strongly but the owner weakly, so an owner that holds its behaviour
    // forms no cycle with it.
    config_ = config;
    owner_ = owner;
}

void ZuActiveBehavior::initWithCoder(pf::Coder& coder) {
    // The fields must be decoded first, since the check below reads the description just loaded.
    ZuCodingReflective::initWithCoder(coder);
    ZuCheckDecodedBehaviorConfig(*this, config_);
}

void ZuActiveBehavior::activate() {
    ZuGame* game = ZuGame::game();
    startTime_ = game ? game->currentTime() : 0;
}

void ZuActiveBehavior::tickEveryRound() {
    if (ZuGame* game = ZuGame::game()) game->addOngoingActiveBehavior(this);
}

void ZuActiveBehavior::didDetachFrom(pf::Object*) {
    finished_ = true;
    if (ZuGame* game = ZuGame::game()) game->removeOngoingActiveBehavior(this);
}

void ZuActiveBehavior::considerFinishing() {
    if (shouldFinish_ || (config_ && config_->isPolite())) didFinish(true);
}

void ZuActiveBehavior::didFinish(bool successful) {
    if (finished_) return;
    // Leaving the game's list or the owner's callback may drop the last other reference to this
    // behaviour, so it holds itself until the end of the method.
    pf::Ref<ZuActiveBehavior> keep(this);
    // Set before the calls out, so an owner that calls didFinish again from its callback stops at
    // the guard above.
    finished_ = true;
    if (ZuGame* game = ZuGame::game()) game->removeOngoingActiveBehavior(this);
    // The owner is only weakly held; this reference keeps it alive while it handles the report.
    pf::Ref<pf::Object> holder = owner_.lock();
    if (ZuBehaviorOwner* owner = ownerRole()) owner->behaviorDidFinishSuccessful(this, successful);
}

void ZuActiveBehavior::ongoingTick(double) {}

// Gives null both for an owner that is gone and for one that does not take the owner role, so
// callers need a single check.
ZuBehaviorOwner* ZuActiveBehavior::ownerRole() const { return dynamic_cast<ZuBehaviorOwner*>(owner_.get()); }

ZuItem* ZuActiveBehavior::item() {
    ZuBehaviorOwner* owner = ownerRole();
    return owner ? owner->itemForBehavior(this) : nullptr;
}

void ZuActiveBehavior::describe(pf::ClassBuilder<ZuActiveBehavior>& c) {
    c.field("config", &ZuActiveBehavior::config_)
        .field("owner", &ZuActiveBehavior::owner_)
        .field("startTime", &ZuActiveBehavior::startTime_)
        .field("shouldFinish", &ZuActiveBehavior::shouldFinish_)
        .field("finished", &ZuActiveBehavior::finished_)
        .op("activate", &ZuActiveBehavior::activate)
        .op("didDetachFrom:", &ZuActiveBehavior::didDetachFrom)
        .op("considerFinishing", &ZuActiveBehavior::considerFinishing)
        .op("shouldFinish:", &ZuActiveBehavior::shouldFinish)
        .op("didFinish:", &ZuActiveBehavior::didFinish)
        .op("ongoingTick:", &ZuActiveBehavior::ongoingTick)
        .op("item", &ZuActiveBehavior::item)
        .op("config", &ZuActiveBehavior::config)
        .op("startTime", &ZuActiveBehavior::startTime);
}

}  // namespace demo
