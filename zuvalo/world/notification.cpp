#include "zuvalo/world/notification.h"

#include "platform/runtime/builder.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuNotification)

void ZuNotification::initWithNameTarget(pf::String* name, ZuItem* target) {
    setName(name);
    setTarget(target);
}

void ZuNotification::initWithNameTargetSource(pf::String* name, ZuItem* target, ZuItem* source) {
    initWithNameTarget(name, target);
    setSource(source);
}

void ZuNotification::initWithNameTargetSourceContextInputEventPoint(pf::String* name, ZuItem* target, ZuItem* source,
                                                                    pf::Object* context, pf::Object* inputEvent,
                                                                    pf::Point point) {
    initWithNameTargetSource(name, target, source);
    setContext(context);
    setInputEvent(inputEvent);
    setPoint(point);
}

void ZuNotification::initWithNameTargetSourceOldPosition(pf::String* name, ZuItem* target, ZuItem* source,
                                                         pf::Point oldPosition) {
    setName(name);
    setTarget(target);
    setOldPosition(oldPosition);
    setSource(source);
}

void ZuNotification::initWithNameTargetDialogChoiceIdContext(pf::String* name, ZuItem* target,
                                                             pf::String* dialogChoiceId, pf::Object* context) {
    setName(name);
    setTarget(target);
    setDialogChoiceId(dialogChoiceId);
    setContext(context);
}

pf::Ref<ZuNotification> ZuNotification::create(const std::string& name, ZuItem* target, ZuItem* source) {
    auto n = pf::make<ZuNotification>();
    n->initWithNameTargetSource(pf::str(name), target, source);
    return n;
}

void ZuNotification::dispatch() {
    pf::Ref<ZuNotification> keep(this);
    for (pf::Ref<ZuItem> item(target_); item; item = item->nestedIn()) {
        ZuRuleAspect* rules = item->rule();
        if (rules && zuOfferNewestFirst(rules->installedRules(), this)) return;
    }
    if (ZuGame* game = ZuGame::game()) zuOfferNewestFirst(game->installedRules(), this);
}

pf::Ref<pf::Object> ZuNotification::copy() const {
    pf::Ref<pf::Object> made = objClass().alloc();
    auto* n = pf::as<ZuNotification>(made.get());
    n->initWithNameTargetSourceContextInputEventPoint(name_, target_, source_, context_, inputEvent_, point_);
    return made;
}

std::string ZuNotification::description() const { return pf::format("%@(%@,%@)", name_, target_, source_); }

void ZuNotification::describe(pf::ClassBuilder<ZuNotification>& c) {
    c.field("name", &ZuNotification::name_)
        .field("target", &ZuNotification::target_)
        .field("source", &ZuNotification::source_)
        .field("context", &ZuNotification::context_)
        .field("inputEvent", &ZuNotification::inputEvent_)
        .field("point", &ZuNotification::point_)
        .field("oldPosition", &ZuNotification::oldPosition_)
        .field("dialogChoiceId", &ZuNotification::dialogChoiceId_)
        .op("initWithName:target:", &ZuNotification::initWithNameTarget)
        .op("initWithName:target:source:", &ZuNotification::initWithNameTargetSource)
        .op("initWithName:target:source:context:inputEvent:point:",
            &ZuNotification::initWithNameTargetSourceContextInputEventPoint)
        .op("initWithName:target:source:oldPosition:", &ZuNotification::initWithNameTargetSourceOldPosition)
        .op("initWithName:target:dialogChoiceId:context:", &ZuNotification::initWithNameTargetDialogChoiceIdContext)
        .op("dispatch", &ZuNotification::dispatch)
        .op("name", &ZuNotification::name)
        .op("setName:", &ZuNotification::setName)
        .op("target", &ZuNotification::target)
        .op("setTarget:", &ZuNotification::setTarget)
        .op("source", &ZuNotification::source)
        .op("setSource:", &ZuNotification::setSource)
        .op("context", &ZuNotification::context)
        .op("setContext:", &ZuNotification::setContext)
        .op("inputEvent", &ZuNotification::inputEvent)
        .op("setInputEvent:", &ZuNotification::setInputEvent)
        .op("point", &ZuNotification::point)
        .op("setPoint:", &ZuNotification::setPoint)
        .op("oldPosition", &ZuNotification::oldPosition)
        .op("setOldPosition:", &ZuNotification::setOldPosition)
        .op("dialogChoiceId", &ZuNotification::dialogChoiceId)
        .op("setDialogChoiceId:", &ZuNotification::setDialogChoiceId);
}
