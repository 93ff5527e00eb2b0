/*
 * Offers an event to the rules of its target, then to those of each enclosing item outward, and
 * last to the game's, until one handles it.
 */
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"

void ZuNotification::dispatch() {
    // A rule may drop the last other reference to the event while handling it.
    pf::Ref<ZuNotification> keep(this);
    for (pf::Ref<ZuItem> item(target()); item; item = item->nestedIn()) {
        ZuRuleAspect* rules = item->rule();
        if (rules && zuOfferToRulesNewestFirst<ZuRule>(rules->installedRules(), this)) return;
    }
    if (ZuGame* game = ZuGame::game()) zuOfferToRulesNewestFirst<ZuRule>(game->installedRules(), this);
}
