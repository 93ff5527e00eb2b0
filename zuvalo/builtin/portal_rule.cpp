/*
 * Moves the player to another room when a portal is used: the portal names the destination, the
 * game finds or loads that room, and the player changes container. The room and its container are
 * checked before the player is touched, so a bad destination shows up while the player still
 * stands in the old place. The arrival event is only scheduled here and dispatched later.
 */
#include "zuvalo/builtin/portal_rule.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/builtin/rule_context.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuPortalRule)

namespace {

constexpr int kRoundsUntilEnteredRoom = 5;

}  // namespace

pf::Array* ZuPortalRule::notificationNames() { return zuEventNames(names_, {kZuUseItemEvent}); }

bool ZuPortalRule::executeWithNotification(ZuNotification* notification) {
    ZuItem* target = notification->target();
    auto* portal = target ? target->aspect<ZuPortalAspect>() : nullptr;
    // Returning false leaves the use event to other rules.
    if (!portal || !portal->enabled()) return false;

    ZuGame* game = ZuGame::game();
    ZU_ASSERT(game, "a portal needs a started game");
    pf::String* destinationName = portal->destinationName();
    ZuItem* room = destinationName ? game->getOrLoadItemWithName(destinationName->str()) : nullptr;
    ZuContainerAspect* roomContainer = room ? zuContainer(*room) : nullptr;
    ZU_ASSERT(roomContainer, "Portal linked to invalid room: %@", destinationName);

    pf::Object* context = notification->context();
    ZuItem* player = zuPlayerOf(context);
    // The old container is left before the new one is entered, so the player isn't held by both; a
    // player in no container skips this.
    if (ZuContainedAspect* contained = zuContained(*player)) contained->removeFromContainer();
    zuPosition(*player)->setPoint(portal->destinationPoint());
    roomContainer->addContainedItem(player);

    auto entered = ZuNotification::create(kZuItemEnteredRoomEvent, room, player);
    // The arrival carries the use event's context, from which its rules can reach the player
    // again.
    entered->setContext(context);
    game->sendToReceiverSelectorWithObjectAfterRounds(entered, pf::sel("dispatch"), nullptr, kRoundsUntilEnteredRoom);
    return true;
}
