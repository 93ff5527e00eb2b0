#include "zuvalo/world/notification.h"

#include "platform/runtime/builder.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuNotification)

void ZuNotification::dispatch() {
    pf::Ref<ZuNotification> keep(this);
    for (pf::Ref<ZuItem> item(target()); item; item = item->nestedIn()) {
        ZuRuleAspect* rules = item->rule();
        if (rules && zuOfferToRulesNewestFirst<ZuRule>(rules->installedRules(), this)) return;
    }
    if (ZuGame* game = ZuGame::game()) zuOfferToRulesNewestFirst<ZuRule>(game->installedRules(), this);
}

pf::Ref<pf::Object> ZuNotification::copy() const {
    pf::Ref<pf::Object> made = objClass().alloc();
    auto* n = pf::as<ZuNotification>(made.get());
    n->initWithNameTargetSourceContextInputEventPoint(name(), target(), source(), context(), inputEvent(), point());
    return made;
}

void ZuNotification::describe(pf::ClassBuilder<ZuNotification>& c) {
    describeRecord(c);
    c.op("initWithName:target:", &ZuNotification::initWithNameTarget)
        .op("dispatch", &ZuNotification::dispatch)
        .op("setName:", &ZuNotification::setName)
        .op("setTarget:", &ZuNotification::setTarget)
        .op("setSource:", &ZuNotification::setSource)
        .op("setContext:", &ZuNotification::setContext)
        .op("setInputEvent:", &ZuNotification::setInputEvent)
        .op("setPoint:", &ZuNotification::setPoint)
        .op("setOldPosition:", &ZuNotification::setOldPosition)
        .op("setDialogChoiceId:", &ZuNotification::setDialogChoiceId);
}
