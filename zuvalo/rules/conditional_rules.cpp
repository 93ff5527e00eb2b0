/*
 * Passes an event on to nested rules when a test gives the result that isTrue_ asks for. Nested
 * rules arrive through _installRule, and notificationNames() gathers their event names, which
 * ZuRule checks before it calls executeWithNotification. Each nested rule then checks the name
 * again for itself, since the gathered list mixes the names of them all. The first nested rule
 * that handles the event ends the pass, and its answer becomes the answer of the conditional rule.
 * Both classes share the helpers below and differ in the test.
 */
#include "zuvalo/rules/conditional_rules.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/notification.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(ZuIfConditionRule)
PF_DEFINE_CLASS(ZuIfInStateRule)

namespace {

// The list is made with the first nested rule, so the other helpers must accept a null list.
void appendNested(pf::Ref<pf::MutableArray>& rules, ZuRule* rule) {
    if (!rule) return;
    if (!rules) rules = pf::MutableArray::make();
    rules->addObject(rule);
}

void removeNested(pf::MutableArray* rules, ZuRule* rule) {
    if (rules) rules->removeObject(rule);
}

// The names of the nested rules, in order and with repeats, fixed at the first request.
pf::Array* namesOfNested(pf::Ref<pf::Array>& names, const pf::MutableArray* rules) {
    if (names) return names;
    // Nested rules that name a, b and then a give the list a, b, a. Without nested rules the
    // result is an empty list, not null, and it is kept just the same.
    auto collected = pf::MutableArray::make();
    if (rules)
        for (const pf::Ref<pf::Object>& o : rules->items())
            if (auto* rule = pf::as<ZuRule>(o.get()))
                if (pf::Array* own = rule->notificationNames()) collected->addObjectsFromArray(own);
    names = collected;
    return names;
}

// Nested rules are offered the event oldest first.
bool offerOldestFirst(const pf::MutableArray* rules, ZuNotification* notification) {
    if (!rules) return false;
    // A nested rule may install or uninstall rules while it runs, which would upset a loop over
    // the live list. The copy also holds a reference to each rule, so one removed during the pass
    // stays alive and is still offered the event.
    std::vector<pf::Ref<pf::Object>> snapshot(rules->begin(), rules->end());
    for (const pf::Ref<pf::Object>& o : snapshot)
        if (auto* rule = pf::as<ZuRule>(o.get()); rule && rule->executeWithNotificationIfApplicable(notification))
            return true;
    return false;
}

}  // namespace

// By default the rule passes events on while its condition is true.
void ZuIfConditionRule::init() {
    isActive_ = true;
    isTrue_ = true;
}

pf::Array* ZuIfConditionRule::notificationNames() { return namesOfNested(notificationNames_, rules_); }

bool ZuIfConditionRule::executeWithNotification(ZuNotification* notification) {
    // A missing condition counts as false. With isTrue_ set to false, a false or missing condition
    // therefore lets the event through, and a true one stops it.
    bool value = condition_ && condition_->isTrue();
    // Answering false leaves the event unhandled, so the caller goes on to other rules.
    if (value != isTrue_) return false;
    return offerOldestFirst(rules_, notification);
}

void ZuIfConditionRule::_installRule(ZuRule* rule) { appendNested(rules_, rule); }
void ZuIfConditionRule::_uninstallRule(ZuRule* rule) { removeNested(rules_, rule); }

void ZuIfConditionRule::setParserArgument(pf::Object* condition) {
    auto* c = pf::as<ZuCondition>(condition);
    // Null is accepted and clears the condition; an object of another class fails here rather than
    // at the first event.
    ZU_ASSERT(c || !condition, "IfConditionRule needs a condition, not %@", condition);
    condition_ = c;
}

void ZuIfConditionRule::describe(pf::ClassBuilder<ZuIfConditionRule>& c) {
    c.field("condition", &ZuIfConditionRule::condition_)
        .field("isActive", &ZuIfConditionRule::isActive_)
        .field("isTrue", &ZuIfConditionRule::isTrue_)
        .field("rules", &ZuIfConditionRule::rules_)
        .field("notificationNames", &ZuIfConditionRule::notificationNames_)
        .op("_installRule:", &ZuIfConditionRule::_installRule)
        .op("_uninstallRule:", &ZuIfConditionRule::_uninstallRule)
        .op("setParserArgument:", &ZuIfConditionRule::setParserArgument)
        .op("condition", &ZuIfConditionRule::condition)
        .op("setCondition:", &ZuIfConditionRule::setCondition)
        .op("isActive", &ZuIfConditionRule::isActive)
        .op("setIsActive:", &ZuIfConditionRule::setIsActive)
        .op("isTrue", &ZuIfConditionRule::isTrue)
        .op("setIsTrue:", &ZuIfConditionRule::setIsTrue)
        .op("rules", &ZuIfConditionRule::rules)
        .op("setRules:", &ZuIfConditionRule::setRules)
        .op("setNotificationNames:", &ZuIfConditionRule::setNotificationNames);
}

// Unless told otherwise, the rule waits for its item to be in the state named "default".
void ZuIfInStateRule::init() {
    state_ = pf::str("default");
    isTrue_ = true;
}

pf::Array* ZuIfInStateRule::notificationNames() { return namesOfNested(notificationNames_, rules_); }

bool ZuIfInStateRule::executeWithNotification(ZuNotification* notification) {
    // Unlike a missing condition, a missing item is an error, since there is no state to compare.
    ZU_ASSERT(item_, "no item given for IfInStateRule");
    ZuItemState* current = item_->State()->current();
    // States are compared by name. An item without a current state, a state without a name and a
    // rule without a state all count as no match, which lets the event through when isTrue_ is
    // false.
    bool matches = current && current->name() && state_ && current->name()->isEqual(state_);
    if (matches != isTrue_) return false;
    return offerOldestFirst(rules_, notification);
}

void ZuIfInStateRule::_installRule(ZuRule* rule) { appendNested(rules_, rule); }
void ZuIfInStateRule::_uninstallRule(ZuRule* rule) { removeNested(rules_, rule); }

// Takes the item only; the state keeps its default until setState changes it. Null clears the
// item, and the next event then fails.
void ZuIfInStateRule::setParserArgument(pf::Object* item) {
    auto* i = pf::as<ZuItem>(item);
    ZU_ASSERT(i || !item, "IfInStateRule needs an item, not %@", item);
    item_ = i;
}

void ZuIfInStateRule::describe(pf::ClassBuilder<ZuIfInStateRule>& c) {
    c.field("item", &ZuIfInStateRule::item_)
        .field("state", &ZuIfInStateRule::state_)
        .field("isTrue", &ZuIfInStateRule::isTrue_)
        .field("rules", &ZuIfInStateRule::rules_)
        .field("notificationNames", &ZuIfInStateRule::notificationNames_)
        .op("_installRule:", &ZuIfInStateRule::_installRule)
        .op("_uninstallRule:", &ZuIfInStateRule::_uninstallRule)
        .op("setParserArgument:", &ZuIfInStateRule::setParserArgument)
        .op("item", &ZuIfInStateRule::item)
        .op("setItem:", &ZuIfInStateRule::setItem)
        .op("state", &ZuIfInStateRule::state)
        .op("setState:", &ZuIfInStateRule::setState)
        .op("isTrue", &ZuIfInStateRule::isTrue)
        .op("setIsTrue:", &ZuIfInStateRule::setIsTrue)
        .op("rules", &ZuIfInStateRule::rules)
        .op("setRules:", &ZuIfInStateRule::setRules)
        .op("setNotificationNames:", &ZuIfInStateRule::setNotificationNames);
}
