/*
 * Makes the world's classes known to the registry, then sets up what saving and delayed sends need
 * from them.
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
    // The folder is looked up when the callback runs, not at registration, so it follows whichever
    // game is current then; with no game the path is empty.
    ZuDiffCoding::setSavedPathFolder([] { return ZuGame::game() ? ZuGame::game()->loadDirPath() : std::string(); });
    // Each permission ties an operation and a class to one kind of delay: the round counter's is
    // allowed by time, the other two by rounds.
    zuAllowQueuedOperation(ZuSendDelay::ByTime, "perform:", "ZuRoundCounter");
    zuAllowQueuedOperation(ZuSendDelay::ByRounds, "dispatch", "ZuNotification");
    zuAllowQueuedOperation(ZuSendDelay::ByRounds, "internalPostNotification:", "ZuGame", "Notification");
}
