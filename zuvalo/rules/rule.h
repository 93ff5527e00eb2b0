#pragma once
// A rule reacts to in-world events: it names the events it answers and handles one when offered.

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/world/rule_owner.h"

class ZuNotification;

class ZuRule : public ZuCodingReflective {
    PF_OBJECT(ZuRule, ZuCodingReflective)
public:
    ZuRule() = default;

    virtual void init() {}
    virtual pf::Array* notificationNames();
    // Sets the owner and installs the rule on it.
    void installOn(pf::Object* owner);
    void uninstall();
    // Answers whether the rule handled the event.
    virtual bool executeWithNotification(ZuNotification* notification);
    // Executes only when the rule names the event.
    bool executeWithNotificationIfApplicable(ZuNotification* notification);

    pf::Object* owner() const { return owner_.get(); }
    void setOwner(pf::Object* owner) { owner_ = owner; }

private:
    pf::Weak<pf::Object> owner_;
    static void describe(pf::ClassBuilder<ZuRule>& c);
};

// The rule-owner role of an object, or a failure naming it.
ZuRuleOwner& zuRuleOwnerOf(pf::Object* owner);
