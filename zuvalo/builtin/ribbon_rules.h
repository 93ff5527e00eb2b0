#pragma once
// Rules that only talk to the ribbon: the hint while the player drags one item over another, and the
// description of a looked-at item.

#include "zuvalo/rules/rule.h"

// Shows the localised format under `messageFormatKey` with the source's and the target's monikers on
// the activate event and clears the ribbon on the off event; it handles both.
class ZuAboutToRule : public ZuRule {
    PF_OBJECT(ZuAboutToRule, ZuRule)
public:
    ZuAboutToRule() = default;

    void initWithMessageFormatKeyActivateEventNameOffEventName(pf::String* key, pf::String* activate,
                                                               pf::String* off);
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

    pf::String* messageFormatKey() const { return messageFormatKey_.get(); }
    void setMessageFormatKey(pf::String* key) { messageFormatKey_ = key; }
    pf::String* activateEventName() const { return activateEventName_.get(); }
    void setActivateEventName(pf::String* name) { activateEventName_ = name; }
    pf::String* offEventName() const { return offEventName_.get(); }
    void setOffEventName(pf::String* name) { offEventName_ = name; }

private:
    pf::Ref<pf::String> messageFormatKey_;
    pf::Ref<pf::String> activateEventName_;
    pf::Ref<pf::String> offEventName_;
    pf::Ref<pf::Array> names_;  // the answer of notificationNames, kept while the rule lives
    static void describe(pf::ClassBuilder<ZuAboutToRule>& c);
};

class ZuAboutToTakeItemRule final : public ZuAboutToRule {
    PF_OBJECT(ZuAboutToTakeItemRule, ZuAboutToRule)
public:
    ZuAboutToTakeItemRule() = default;
    void init() override;
};

class ZuAboutToUseItemWithRule final : public ZuAboutToRule {
    PF_OBJECT(ZuAboutToUseItemWithRule, ZuAboutToRule)
public:
    ZuAboutToUseItemWithRule() = default;
    void init() override;
};

// Shows the target's description when it has a name; the off event clears the ribbon.
class ZuDescribeItemRule final : public ZuRule {
    PF_OBJECT(ZuDescribeItemRule, ZuRule)
public:
    ZuDescribeItemRule() = default;
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

private:
    pf::Ref<pf::Array> names_;
};
