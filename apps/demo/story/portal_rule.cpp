/*
 * Moves the player item into another room when it comes to rest on a portal. All checks come
 * first, so a rejected notification changes nothing. After that the order matters: the item
 * changes container, the context switches rooms, and only then is the entry notification
 * dispatched, so its receivers find the player already in place.
 */
#include "apps/demo/story/portal_rule.h"

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/game.h"
#include "apps/demo/engine/notification.h"
#include "apps/demo/engine/roles.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuPortalRule)

pf::Ref<pf::Array> ZuPortalRule::notificationNames() { return pf::Array::of({pf::str(kZuCollideWhenStoppedOnEvent)}); }

bool ZuPortalRule::executeWithNotification(ZuNotification* n) {
    ZuPortalRole* portal = n->target() ? n->target()->portalRole() : nullptr;
    ZuGame* game = ZuGame::game();
    pf::Ref<ZuContext> context = game ? game->context() : nullptr;
    pf::Ref<ZuItem> player = n->source();
    if (!portal || !portal->enabled() || !context || player != context->player()) return false;
    ZU_ASSERT(portal->destinationName(), "Portal %@ has no destination", n->target());
    pf::Ref<ZuItem> room = game->getOrLoadItemWithName(portal->destinationName()->str());
    // The reference held in player keeps the item while it belongs to no container, between
    // removal and insertion.
    player->removeFromContainerItem();
    room->addContainedItemAtPosition(player, portal->destinationPoint());
    context->changeToRoom(room, portal->destinationViewOriginName());
    ZuNotification::create(kZuItemEnteredRoomEvent, room, player)->dispatch();
    return true;
}

void ZuPortalRule::describe(pf::ClassBuilder<ZuPortalRule>&) {}

}  // namespace demo
