#pragma once
// Behaviours of the earlier generation come in pairs: a passive description (ZuBehavior) and its
// running instance (a ZuActiveBehavior subclass named "ZuActive" + the description's name without its
// prefix), attached to an owner. A running behaviour that needs time registers with the game, which
// sends it ongoingTick: every round until it finishes.

#include "platform/runtime/runtime.h"
#include "zuvalo/behaviors/behavior_owner.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuItem;
class ZuActiveBehavior;

// Whatever holds a running behaviour: the item, or a behaviour that runs others.
using ZuBehaviorOwner = ::ZuBehaviorOwnerOf<ZuActiveBehavior, ZuItem>;

class ZuBehavior : public ZuCodingReflective {
    PF_OBJECT(ZuBehavior, ZuCodingReflective)
public:
    ZuBehavior() = default;

    // The running class by the naming rule, from the program's class registry; none if there is none.
    pf::Class* activeClass() const;
    // A new, not yet activated instance running this description for the owner. Fails when the
    // description has no running class.
    pf::Ref<ZuActiveBehavior> attachTo(pf::Object* owner);

    bool isPolite() const { return isPolite_; }
    void setIsPolite(bool polite) { isPolite_ = polite; }

private:
    bool isPolite_ = false;
    static void describe(pf::ClassBuilder<ZuBehavior>& c);
};

class ZuActiveBehavior : public ZuCodingReflective {
    PF_OBJECT(ZuActiveBehavior, ZuCodingReflective)
public:
    ZuActiveBehavior() = default;

    void initWithConfigOwner(ZuBehavior* config, pf::Object* owner);
    // A saved running behaviour must hold a description of the class it runs.
    void initWithCoder(pf::Coder& coder) override;
    // Stamps the start time with the game's time; every override runs its superclass's version first.
    virtual void activate();
    // The owner let go of the behaviour: it stops ticking and reports nothing more.
    virtual void didDetachFrom(pf::Object* owner);
    // Asks the behaviour to end soon. A polite behaviour, or one that said it should finish, ends at
    // once (successfully); any other ends on its own.
    virtual void considerFinishing();
    // Whether the behaviour ends as soon as it is asked to.
    void shouldFinish(bool finish) { shouldFinish_ = finish; }
    // Stops ticking and reports the end to the owner, once.
    virtual void didFinish(bool successful);
    // Sent every round by the game while the behaviour is registered with it.
    virtual void ongoingTick(double time);

    ZuItem* item();
    ZuBehavior* config() const { return config_.get(); }
    void setConfig(ZuBehavior* config) { config_ = config; }
    pf::Object* owner() const { return owner_.get(); }
    void setOwner(pf::Object* owner) { owner_ = owner; }
    double startTime() const { return startTime_; }
    bool isFinished() const { return finished_; }
    bool wantsToFinish() const { return shouldFinish_; }

protected:
    // Registers with the current game for ongoingTick:.
    void tickEveryRound();

private:
    ZuBehaviorOwner* ownerRole() const;

    pf::Ref<ZuBehavior> config_;
    pf::Weak<pf::Object> owner_;
    double startTime_ = 0;
    bool shouldFinish_ = false;
    bool finished_ = false;
    static void describe(pf::ClassBuilder<ZuActiveBehavior>& c);
};

}  // namespace demo
