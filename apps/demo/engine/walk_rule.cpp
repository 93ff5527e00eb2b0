/*
 * Answers both walk events by building a walk description and queueing it on the player as a
 * temporary behaviour. The walk itself happens later, when the item runs that behaviour. Without a
 * player the event is left unhandled.
 */
#include "apps/demo/engine/walk_rule.h"

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/notification.h"
#include "apps/demo/engine/walk_behavior.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuWalkRule)

pf::Ref<pf::Array> ZuWalkRule::notificationNames() {
    return pf::Array::of({pf::str(kZuWalkToEvent), pf::str(kZuWalkQuicklyToEvent)});
}

bool ZuWalkRule::executeWithNotification(ZuNotification* n) {
    auto* context = pf::as<ZuContext>(n->context());
    ZuItem* player = context ? context->player() : nullptr;
    if (!player) return false;
    // At the walk's default speed of 100 points a second, a quick walk covers 200.
    double factor = n->nameText() == kZuWalkQuicklyToEvent ? 2.0 : 1.0;
    auto walk = pf::make<ZuWalkBehavior>();
    walk->initWithPathFinderDestinationSpeedScaleFactor(ZuPathFinder::defaultPathFinder(), n->point(), factor);
    player->enqueueTemporaryBehavior(walk);
    return true;
}

void ZuWalkRule::describe(pf::ClassBuilder<ZuWalkRule>&) {}

}  // namespace demo
