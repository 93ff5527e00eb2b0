/*
 * Hands its script and the event's context to the current game when an event it names arrives from
 * a fitting source.
 */
#include "zuvalo/rules/execute_script_rule.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuExecuteScriptRule)

bool ZuExecuteScriptRule::executeWithNotification(ZuNotification* notification) {
    // Without a source any event fits. With one, the very same item must have caused the event;
    // otherwise it stays unhandled and other rules may take it.
    if (source_ && source_.get() != notification->source()) return false;
    if (ZuGame* game = ZuGame::game()) game->executeScriptContext(script_, notification->context());
    return true;
}

void ZuExecuteScriptRule::setNotificationNames(pf::Array* names) {
    // Keeps a copy, so that later changes to the caller's list do not change which events the rule
    // answers.
    notificationNames_ = names ? pf::Ref<pf::Array>(pf::as<pf::Array>(names->copy().get())) : nullptr;
}

void ZuExecuteScriptRule::describe(pf::ClassBuilder<ZuExecuteScriptRule>& c) {
    c.field("notificationNames", &ZuExecuteScriptRule::notificationNames_)
        .field("script", &ZuExecuteScriptRule::script_)
        .field("source", &ZuExecuteScriptRule::source_)
        .op("setNotificationNames:", &ZuExecuteScriptRule::setNotificationNames)
        .op("script", &ZuExecuteScriptRule::script)
        .op("setScript:", &ZuExecuteScriptRule::setScript)
        .op("source", &ZuExecuteScriptRule::source)
        .op("setSource:", &ZuExecuteScriptRule::setSource);
}
