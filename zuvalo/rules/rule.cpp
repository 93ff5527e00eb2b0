/*
 * Connects rules to their owners and decides whether a rule gets to handle an event. installOn and
 * uninstall work through the ZuRuleOwner role, so items, the game and conditional rules are
 * treated alike. Callers offer events through executeWithNotificationIfApplicable, which filters
 * by name before the subclass's executeWithNotification runs.
 */
#include "zuvalo/rules/rule.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuRule)

ZuRuleOwner& zuRuleOwnerOf(pf::Object* owner) {
    auto* role = dynamic_cast<ZuRuleOwner*>(owner);
    ZU_ASSERT(role, "%@ cannot hold rules", owner);
    return *role;
}

pf::Array* ZuRule::notificationNames() { ZU_ABSTRACT(); }

void ZuRule::installOn(pf::Object* owner) {
    // The role is looked up first, so an owner that cannot hold rules fails before anything
    // changes.
    ZuRuleOwner& role = zuRuleOwnerOf(owner);
    owner_ = owner;
    role._installRule(this);
}

void ZuRule::uninstall() {
    // The owner's list may hold the last reference; without this one the rule could be gone before
    // its owner is cleared below.
    pf::Ref<ZuRule> keep(this);
    if (pf::Object* owner = owner_.get()) zuRuleOwnerOf(owner)._uninstallRule(this);
    owner_ = nullptr;
}

bool ZuRule::executeWithNotification(ZuNotification*) { ZU_ABSTRACT(); }

bool ZuRule::executeWithNotificationIfApplicable(ZuNotification* notification) {
    // The rule may uninstall itself while it executes.
    pf::Ref<ZuRule> keep(this);
    pf::Array* names = notificationNames();
    // A rule that names no events handles none.
    if (!notification || !names || !names->containsObject(notification->name())) return false;
    return executeWithNotification(notification);
}

// The rules installed on the game.

void ZuGame::_installRule(ZuRule* rule) {
    if (rule) installedRules()->addObject(rule);
}

void ZuGame::_uninstallRule(ZuRule* rule) { installedRules()->removeObject(rule); }

void ZuRule::describe(pf::ClassBuilder<ZuRule>& c) {
    c.field("owner", &ZuRule::owner_)
        .op("init", &ZuRule::init)
        .op("notificationNames", &ZuRule::notificationNames)
        .op("installOn:", &ZuRule::installOn)
        .op("uninstall", &ZuRule::uninstall)
        .op("executeWithNotification:", &ZuRule::executeWithNotification)
        .op("executeWithNotificationIfApplicable:", &ZuRule::executeWithNotificationIfApplicable)
        .op("owner", &ZuRule::owner)
        .op("setOwner:", &ZuRule::setOwner);
}
