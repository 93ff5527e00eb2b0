#pragma once
// Behaviours come in pairs: a passive description (a ZuBehavior subclass, shared and reusable) and its
// running instance (a ZuActiveBehavior subclass named "ZuActive" + the description's name without
// its prefix), attached to an owner and ticked once a round until it finishes.

#include "platform/runtime/runtime.h"
#include "zuvalo/behaviors/behavior_owner.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/world/behavior_description.h"

class ZuActiveBehavior;

// The running class of a passive behaviour class by the naming rule ("ZuWalkBehavior" runs as
// "ZuActiveWalkBehavior"), from the program's class registry, when it derives from activeBase and
// can be made; else none.
pf::Class* zuActiveClassOf(const pf::Class& passive, const pf::Class& activeBase);

class ZuBehavior : public ZuBehaviorDescription {
    PF_OBJECT(ZuBehavior, ZuBehaviorDescription)
public:
    ZuBehavior() = default;

    virtual void init();
    // The running class by the naming rule, from the program's class registry; none if there is none.
    pf::Class* activeClass() const;
    // A new, not yet activated instance running this description for the owner; none without an active class.
    pf::Ref<ZuActiveBehavior> attachToRepeat(pf::Object* owner, bool repeat);

    bool isPolite() const { return isPolite_; }
    void setIsPolite(bool polite) { isPolite_ = polite; }

private:
    bool isPolite_ = false;
    static void describe(pf::ClassBuilder<ZuBehavior>& c);
};

// A saved sub-behaviour (a composite's, a walk's leg, a script's leaf) must run for its holder, so
// that the running behaviours form a tree; none passes.
void zuCheckDecodedSubBehavior(const ZuActiveBehavior* sub, const char* key, const pf::Object& holder);

class ZuActiveBehavior : public ZuCodingReflective {
    PF_OBJECT(ZuActiveBehavior, ZuCodingReflective)
public:
    ZuActiveBehavior() = default;

    virtual void initWithConfigOwnerRepeat(pf::Object* config, pf::Object* owner, bool repeat);
    // A saved running behaviour must hold a description of the class it runs and an owner.
    void initWithCoder(pf::Coder& coder) override;
    // Takes the start time; every override runs its superclass's version.
    virtual void activate();
    virtual void reset() { activate(); }
    ZuItem* item();
    virtual void didDetachFrom(pf::Object*) {}
    // A polite behaviour gives way at once (finishing unsuccessfully); any other keeps running.
    void considerFinishing();
    void didFinishUnlessRepeat(bool successful);
    // Reports the end to the owner.
    virtual void didFinish(bool successful);
    virtual void tick(double time);
    void detachAndReleaseSubBehavior(pf::Ref<ZuActiveBehavior>& subBehavior);

    pf::Object* config() const { return config_.get(); }
    void setConfig(pf::Object* config) { config_ = config; }
    pf::Object* owner() const { return owner_.get(); }
    void setOwner(pf::Object* owner) { owner_ = owner; }
    double startTime() const { return startTime_; }
    bool repeat() const { return repeat_; }

private:
    ZuBehaviorOwner* ownerRole() const;

    pf::Ref<pf::Object> config_;
    pf::Weak<pf::Object> owner_;
    double startTime_ = 0;
    bool repeat_ = false;
    static void describe(pf::ClassBuilder<ZuActiveBehavior>& c);
};
