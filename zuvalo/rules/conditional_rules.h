/*
 * Declares two rules that are rule owners as well, so other rules, including further conditional
 * ones, can be installed on them. Seen from outside each is a single rule with one list of event
 * names and one answer; inside, it holds its nested rules and offers them the event when its test
 * agrees with isTrue_.
 */
#pragma once
// Rules that pass events on to the rules nested in them, oldest first, while a condition holds: a
// condition has a truth value, or an item is (or is not) in a state.

#include "zuvalo/conditions/condition.h"
#include "zuvalo/rules/rule.h"
#include "zuvalo/world/item.h"

class ZuIfConditionRule final : public ZuRule, public ZuRuleOwner {
    PF_OBJECT(ZuIfConditionRule, ZuRule)
public:
    ZuIfConditionRule() = default;

    void init() override;
    // Unless set, the names of the nested rules, fixed at the first request.
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;
    // Called by the nested rule's installOn and uninstall, which also keep that rule's owner in
    // step; calling these directly changes only the list.
    void _installRule(ZuRule* rule) override;
    void _uninstallRule(ZuRule* rule) override;
    void setParserArgument(pf::Object* condition);

    ZuCondition* condition() const { return condition_.get(); }
    void setCondition(ZuCondition* condition) { condition_ = condition; }
    bool isActive() const { return isActive_; }
    void setIsActive(bool active) { isActive_ = active; }
    bool isTrue() const { return isTrue_; }
    void setIsTrue(bool value) { isTrue_ = value; }
    pf::MutableArray* rules() const { return rules_.get(); }
    void setRules(pf::MutableArray* rules) { rules_ = rules; }
    // A list set here replaces the gathered names; null makes the next request gather them again.
    void setNotificationNames(pf::Array* names) { notificationNames_ = names; }

private:
    pf::Ref<ZuCondition> condition_;
    bool isActive_ = false;
    // The result the test must give for events to pass. False until init() sets it to true.
    bool isTrue_ = false;
    // Null until the first nested rule is installed.
    pf::Ref<pf::MutableArray> rules_;
    pf::Ref<pf::Array> notificationNames_;
    static void describe(pf::ClassBuilder<ZuIfConditionRule>& c);
};

class ZuIfInStateRule final : public ZuRule, public ZuRuleOwner {
    PF_OBJECT(ZuIfInStateRule, ZuRule)
public:
    ZuIfInStateRule() = default;

    void init() override;
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;
    void _installRule(ZuRule* rule) override;
    void _uninstallRule(ZuRule* rule) override;
    void setParserArgument(pf::Object* item);

    ZuItem* item() const { return item_.get(); }
    void setItem(ZuItem* item) { item_ = item; }
    pf::String* state() const { return state_.get(); }
    void setState(pf::String* state) { state_ = state; }
    bool isTrue() const { return isTrue_; }
    void setIsTrue(bool value) { isTrue_ = value; }
    pf::MutableArray* rules() const { return rules_.get(); }
    void setRules(pf::MutableArray* rules) { rules_ = rules; }
    void setNotificationNames(pf::Array* names) { notificationNames_ = names; }

private:
    pf::Ref<ZuItem> item_;
    // Name of the state to compare with the item's current one; init() sets it to "default".
    pf::Ref<pf::String> state_;
    bool isTrue_ = false;
    pf::Ref<pf::MutableArray> rules_;
    pf::Ref<pf::Array> notificationNames_;
    static void describe(pf::ClassBuilder<ZuIfInStateRule>& c);
};
