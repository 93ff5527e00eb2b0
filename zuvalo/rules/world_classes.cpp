/*
 * Registers the world, behaviour and rule classes and joins the world classes to the operations
 * that depend on rules and behaviours. The classes are added first, then the extra operations are
 * attached to four of them. The last steps give the save coding its folder and name the operations
 * accepted for delayed sending. It is set up by one call to zuRegisterWorldClasses.
 */
#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/rules/conditional_rules.h"
#include "zuvalo/rules/execute_script_rule.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/notification.h"
#include "zuvalo/world/state_aspect.h"

void zuRegisterWorldClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls :
         {&ZuGame::staticClass(), &ZuPendingSend::staticClass(), &ZuRoundCounter::staticClass(),
          &ZuNotification::staticClass(), &ZuItem::staticClass(), &ZuAspect::staticClass(),
          &ZuItemState::staticClass(), &ZuStateAspect::staticClass(), &ZuItemSet::staticClass(),
          &ZuBehavior::staticClass(), &ZuActiveBehavior::staticClass(), &ZuBehaviorAspect::staticClass(),
          &ZuRule::staticClass(), &ZuRuleAspect::staticClass(), &ZuExecuteScriptRule::staticClass(),
          &ZuIfConditionRule::staticClass(), &ZuIfInStateRule::staticClass()})
        registry.add(*cls);
    // The world classes' operations that name the rules and behaviours or run the rules.
    pf::extend<ZuItem>()
        .op("Behavior", &ZuItem::Behavior)
        .op("rule", &ZuItem::rule)
        .op("Rule", &ZuItem::Rule)
        .op("_installRule:", &ZuItem::_installRule)
        .op("_uninstallRule:", &ZuItem::_uninstallRule);
    // The body of dispatch is defined with the rules, as it walks the rule aspects, so the
    // operation is attached here.
    pf::extend<ZuNotification>().op("dispatch", &ZuNotification::dispatch);
    pf::extend<ZuItemState>()
        .op("idleBehavior", &ZuItemState::idleBehavior)
        .op("setIdleBehavior:", &ZuItemState::setIdleBehavior);
    pf::extend<ZuGame>()
        .op("_installRule:", &ZuGame::_installRule)
        .op("_uninstallRule:", &ZuGame::_uninstallRule);
    // The function asks for the game each time it is called, so the folder follows the current
    // game; without a game it is empty.
    ZuDiffCoding::setSavedPathFolder([] { return ZuGame::game() ? ZuGame::game()->loadDirPath() : std::string(); });
    // Each line ties one operation to one kind of delay and one receiving class: "dispatch" is
    // listed by rounds, for instance, and not by time.
    zuAllowQueuedOperation(ZuSendDelay::ByTime, "perform:", "ZuRoundCounter");
    zuAllowQueuedOperation(ZuSendDelay::ByRounds, "dispatch", "ZuNotification");
    zuAllowQueuedOperation(ZuSendDelay::ByRounds, "internalPostNotification:", "ZuGame", "Notification");
}
