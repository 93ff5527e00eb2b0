#pragma once
// Walks the player to the target of a before-approach event, then dispatches the plain event
// ("kZuUseItemBeforeApproachEvent" becomes "kZuUseItemEvent"). A target without an approach aspect
// or in the player's inventory is re-dispatched at once.

#include "zuvalo/rules/rule.h"

class ZuApproachRule final : public ZuRule {
    PF_OBJECT(ZuApproachRule, ZuRule)
public:
    ZuApproachRule() = default;

    void init() override;
    pf::Array* notificationNames() override;
    // YES when it starts the approach script; NO when it re-dispatches at once.
    bool executeWithNotification(ZuNotification* notification) override;
    // Dispatches a copy of the notification under the plain event's name.
    void fireEventAfterApproach(ZuNotification* notification);

    // Overrides the key chosen by the target's aspects ("talk", "use.portal", "use").
    pf::String* messageFormatKey() const { return messageFormatKey_.get(); }
    void setMessageFormatKey(pf::String* key) { messageFormatKey_ = key; }

private:
    pf::Ref<pf::String> messageFormatKey_;
    pf::Ref<pf::Array> names_;
    static void describe(pf::ClassBuilder<ZuApproachRule>& c);
};
