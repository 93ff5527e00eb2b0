#pragma once
// The earlier generation's rule: it names the events it answers, installs itself on its items when
// activated and handles an event when offered one. Its puzzle or the game decides when it is active.

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuNotification;

class ZuRule : public ZuCodingReflective {
    PF_OBJECT(ZuRule, ZuCodingReflective)
public:
    ZuRule() = default;

    // Abstract.
    virtual pf::Ref<pf::Array> notificationNames();
    // Abstract; answers whether the rule handled the event.
    virtual bool executeWithNotification(ZuNotification* notification);
    bool executeWithNotificationIfApplicable(ZuNotification* notification);
    // Installs the rule on every item of installOn, or on the current game when it names none;
    // deactivate uninstalls it.
    virtual void activate();
    virtual void deactivate();

    pf::Array* installOn() const { return installOn_.get(); }
    void setInstallOn(pf::Array* items);

private:
    pf::Ref<pf::Array> installOn_;
    static void describe(pf::ClassBuilder<ZuRule>& c);
};

}  // namespace demo
