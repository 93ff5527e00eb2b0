/*
 * Listens for the one dialog-choice event and compares the picked id with the rule's list. On a
 * match the script is run by the current game in the notification's context, and the rule reports
 * the event as handled; otherwise it reports false.
 */
#include "zuvalo/extra_rules/dialog_script_rule.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuDialogScriptRule)

pf::Array* ZuDialogScriptRule::notificationNames() {
    // Built on the first call and shared by all instances of the rule.
    static const pf::Ref<pf::Array> names = pf::Array::of({pf::str(kZuDialogChoiceEvent)});
    return names;
}

bool ZuDialogScriptRule::executeWithNotification(ZuNotification* notification) {
    pf::String* chosen = notification ? notification->dialogChoiceId() : nullptr;
    // With no list set nothing matches. Past this line the notification is known to exist, since a
    // null one gives no chosen id.
    if (!chosen || !whenChosen_ || !whenChosen_->containsObject(chosen)) return false;
    // The return value tells that the choice matched, not that a script ran: without a current
    // game the result is still true.
    if (ZuGame* game = ZuGame::game()) game->executeScriptContext(script_, notification->context());
    return true;
}

void ZuDialogScriptRule::describe(pf::ClassBuilder<ZuDialogScriptRule>& c) {
    c.field("whenChosen", &ZuDialogScriptRule::whenChosen_)
        .field("script", &ZuDialogScriptRule::script_)
        .op("whenChosen", &ZuDialogScriptRule::whenChosen)
        .op("setWhenChosen:", &ZuDialogScriptRule::setWhenChosen)
        .op("script", &ZuDialogScriptRule::script)
        .op("setScript:", &ZuDialogScriptRule::setScript);
}
