/*
 * Base for rules that subclasses complete by overriding notificationNames and
 * executeWithNotification. Activation installs the rule on its listed items, or on the current
 * game when the list is null or empty. An offered notification is executed only if its name is
 * among the rule's names.
 */
#include "apps/demo/engine/rule.h"

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/item.h"
#include "apps/demo/engine/notification.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuRule)

pf::Ref<pf::Array> ZuRule::notificationNames() {
    ZU_ASSERT(0, "%s is abstract in %@", __func__, pf::str(objClass().name()).get());
    return nullptr;
}

bool ZuRule::executeWithNotification(ZuNotification*) {
    ZU_ASSERT(0, "%s is abstract in %@", __func__, pf::str(objClass().name()).get());
    return false;
}

bool ZuRule::executeWithNotificationIfApplicable(ZuNotification* notification) {
    // Asked anew for each notification. False covers null names, an unnamed or unlisted
    // notification, and a handler that declined.
    pf::Ref<pf::Array> names = notificationNames();
    return names && notification->name() && names->containsObject(notification->name()) &&
           executeWithNotification(notification);
}

void ZuRule::activate() {
    if (!installOn_ || installOn_->empty()) {
        if (ZuGame* game = ZuGame::game()) game->installRule(this);
        return;
    }
    for (const pf::Ref<pf::Object>& o : installOn_->items())
        if (auto* item = pf::as<ZuItem>(o.get())) item->installRule(this);
}

// Reads installOn_ and the current game afresh, so neither may change between activate and
// deactivate, or the rule stays installed where it was.
void ZuRule::deactivate() {
    if (!installOn_ || installOn_->empty()) {
        if (ZuGame* game = ZuGame::game()) game->uninstallRule(this);
        return;
    }
    for (const pf::Ref<pf::Object>& o : installOn_->items())
        if (auto* item = pf::as<ZuItem>(o.get())) item->uninstallRule(this);
}

void ZuRule::setInstallOn(pf::Array* items) {
    // Keeps a copy, so that later edits to the caller's array do not change where the rule is
    // uninstalled.
    installOn_ = items ? pf::Ref<pf::Array>(pf::as<pf::Array>(items->copy().get())) : nullptr;
}

void ZuRule::describe(pf::ClassBuilder<ZuRule>& c) {
    c.field("installOn", &ZuRule::installOn_)
        .op("notificationNames", &ZuRule::notificationNames)
        .op("executeWithNotification:", &ZuRule::executeWithNotification)
        .op("executeWithNotificationIfApplicable:", &ZuRule::executeWithNotificationIfApplicable)
        .op("activate", &ZuRule::activate)
        .op("deactivate", &ZuRule::deactivate)
        .op("installOn", &ZuRule::installOn)
        .op("setInstallOn:", &ZuRule::setInstallOn);
}

}  // namespace demo
