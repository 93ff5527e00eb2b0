/*
 * Offers an event to the rules of its target, then outwards through the containing items and last
 * to the game, stopping at the first rule that handles it.
 */
#include "apps/demo/engine/notification.h"

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/rule.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuNotification)

bool ZuNotification::dispatch() {
    // A rule may drop the last outside reference to this notification while handling it, so it
    // holds itself until dispatch ends.
    pf::Ref<ZuNotification> keep(this);
    for (pf::Ref<ZuItem> item(target()); item; item = item->containerItem())
        if (zuOfferToRulesNewestFirst<ZuRule>(item->installedRules(), this)) return true;
    ZuGame* game = ZuGame::game();
    return game && zuOfferToRulesNewestFirst<ZuRule>(game->installedRules(), this);
}

void ZuNotification::describe(pf::ClassBuilder<ZuNotification>& c) {
    describeRecord(c);
    c.op("dispatch", &ZuNotification::dispatch);
}

}  // namespace demo
