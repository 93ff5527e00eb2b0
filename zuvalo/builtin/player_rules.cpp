/*
 * Turns events into something the player does. A walk goes straight to the player's behaviours as
 * a temporary one, while taking, looking and the fallback answer are built as a polite script,
 * which goes to the game with the notification's context once its steps are complete. Every rule
 * here returns true, so an event counts as handled even when nothing had to be done.
 */
#include "zuvalo/builtin/player_rules.h"

#include "gellwin/random.h"
#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/builtin/rule_context.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/movement/say_behavior.h"
#include "zuvalo/movement/walk_behavior.h"
#include "zuvalo/steps/script_building.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuWalkRule)
PF_DEFINE_CLASS(ZuTakeItemRule)
PF_DEFINE_CLASS(ZuUnhandledUseEventsRule)
PF_DEFINE_CLASS(ZuLookAtItemRule)

namespace {

// Both key families, "unhandled.use.event." and "unhandled.use.with.event.", draw their number
// from this count, so raising it calls for another text in each of them.
constexpr int kFallbackLineCount = 3;

}  // namespace

pf::Array* ZuWalkRule::notificationNames() { return zuEventNames(names_, {kZuWalkToEvent}); }

bool ZuWalkRule::executeWithNotification(ZuNotification* notification) {
    ZuItem* player = zuPlayerOf(notification->context());
    auto walk = pf::make<ZuWalkBehavior>();
    walk->initWithDestinationSpeedScaleFactor(notification->point(), zuSpeedScaleFactorFor(*notification));
    player->Behavior()->enqueueTemporaryBehavior(walk);
    return true;
}

pf::Array* ZuTakeItemRule::notificationNames() { return zuEventNames(names_, {kZuTakeItemEvent}); }

bool ZuTakeItemRule::executeWithNotification(ZuNotification* notification) {
    ZuItem* item = notification->source();
    ZU_ASSERT(item, "take event %@ without an item to take", notification);
    // Taking something already carried builds no script but still counts as handled.
    if (zuIsInInventory(*item, notification->context())) return true;
    pf::Ref<ZuScript> script = zuMakePoliteScript();
    zuTakeItem(*script, item);
    zuExecuteScript(script, *notification);
    return true;
}

pf::Array* ZuUnhandledUseEventsRule::notificationNames() {
    return zuEventNames(names_, {kZuUseItemEvent, kZuUseItemWithEvent});
}

bool ZuUnhandledUseEventsRule::executeWithNotification(ZuNotification* notification) {
    const long n = gwRandom() % kFallbackLineCount;
    std::string line;
    if (notification->nameText() == kZuUseItemEvent) {
        line = zuLocalizedFormat(pf::format("unhandled.use.event.%d", n), zuMonikerOf(notification->target()));
    } else {
        // The source comes first and the target second, and the localised formats depend on this
        // order; a plain use passes the target alone. A missing item gives an empty moniker
        // instead of a failure.
        line = zuLocalizedFormat(pf::format("unhandled.use.with.event.%d", n), zuMonikerOf(notification->source()),
                                 zuMonikerOf(notification->target()));
    }
    ZuItem* player = zuPlayerOf(notification->context());
    auto say = pf::make<ZuSayBehavior>();
    say->init();
    say->setLocalizedText(pf::str(line));
    pf::Ref<ZuScript> script = zuMakePoliteScript();
    zuMakeDoBehavior(*script, player, say);
    zuExecuteScript(script, *notification);
    return true;
}

pf::Array* ZuLookAtItemRule::notificationNames() { return zuEventNames(names_, {kZuLookAtItemEvent}); }

bool ZuLookAtItemRule::executeWithNotification(ZuNotification* notification) {
    ZuItem* target = notification->target();
    ZU_ASSERT(target, "look-at event %@ without a target", notification);
    ZuItem* player = zuPlayerOf(notification->context());
    pf::Ref<ZuScript> script = zuMakePoliteScript();
    // A carried thing is looked at where the player stands: there is no place to walk to.
    if (!zuIsInInventory(*target, notification->context())) {
        zuMakeApproachItem(*script, player, target);
        zuMakeRotateToFaceItem(*script, player, target, pf::Number::withDouble(360));
    }
    // This step stands outside the condition, so a carried item gives a script of speech alone,
    // and another item one of three steps: approach, turn, say.
    zuMakeSay(*script, player, pf::str(target->localizedDescription()));
    zuExecuteScript(script, *notification);
    return true;
}
