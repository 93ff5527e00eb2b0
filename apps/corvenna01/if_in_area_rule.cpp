/*
 * Tests the player's position against the area when an event arrives and hands the chosen script,
 * with the event's context, to the current game.
 */
#include "apps/corvenna01/if_in_area_rule.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(IfInAreaRule)

bool IfInAreaRule::executeWithNotification(ZuNotification* notification) {
    auto* context = pf::as<ZuContext>(notification->context());
    // The position is read from the player on the next line, so a context with a player is a
    // precondition.
    ZU_ASSERT(context && context->player(), "%@ needs a context with a player", this);
    const pf::Point where = zuPosition(*context->player())->point();
    // With no area set the player counts as outside, so elseScript is chosen.
    pf::Object* script = area_ && area_->containsPoint(where) ? thenScript_.get() : elseScript_.get();
    ZuGame* game = ZuGame::game();
    // Without a current game nothing runs, yet the event still counts as handled.
    if (script && game) game->executeScriptContext(script, context);
    return true;
}

void IfInAreaRule::setNotificationNames(pf::Array* names) {
    // Keeps a copy, so later changes to the caller's array do not alter the rule; null clears the
    // names.
    notificationNames_ = names ? pf::Ref<pf::Array>(pf::as<pf::Array>(names->copy().get())) : nullptr;
}

void IfInAreaRule::describe(pf::ClassBuilder<IfInAreaRule>& c) {
    c.field("notificationNames", &IfInAreaRule::notificationNames_)
        .field("area", &IfInAreaRule::area_)
        .field("thenScript", &IfInAreaRule::thenScript_)
        .field("elseScript", &IfInAreaRule::elseScript_)
        .op("setNotificationNames:", &IfInAreaRule::setNotificationNames)
        .op("area", &IfInAreaRule::area)
        .op("setArea:", &IfInAreaRule::setArea)
        .op("thenScript", &IfInAreaRule::thenScript)
        .op("setThenScript:", &IfInAreaRule::setThenScript)
        .op("elseScript", &IfInAreaRule::elseScript)
        .op("setElseScript:", &IfInAreaRule::setElseScript);
}
