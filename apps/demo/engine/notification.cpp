#include "apps/demo/engine/notification.h"

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/rule.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuNotification)

void ZuNotification::initWithNameTargetSource(pf::String* name, ZuItem* target, ZuItem* source) {
    name_ = name;
    target_ = target;
    source_ = source;
}

void ZuNotification::initWithNameTargetSourceContextInputEventPoint(pf::String* name, ZuItem* target, ZuItem* source,
                                                                    pf::Object* context, pf::Object* inputEvent,
                                                                    pf::Point point) {
    initWithNameTargetSource(name, target, source);
    context_ = context;
    inputEvent_ = inputEvent;
    point_ = point;
}

void ZuNotification::initWithNameTargetSourceOldPosition(pf::String* name, ZuItem* target, ZuItem* source,
                                                         pf::Point oldPosition) {
    initWithNameTargetSource(name, target, source);
    oldPosition_ = oldPosition;
}

void ZuNotification::initWithNameTargetDialogChoiceIdContext(pf::String* name, ZuItem* target,
                                                             pf::String* dialogChoiceId, pf::Object* context) {
    initWithNameTargetSource(name, target, nullptr);
    dialogChoiceId_ = dialogChoiceId;
    context_ = context;
}

pf::Ref<ZuNotification> ZuNotification::create(const std::string& name, ZuItem* target, ZuItem* source) {
    auto n = pf::make<ZuNotification>();
    n->initWithNameTargetSource(pf::str(name), target, source);
    return n;
}

bool zuOfferNewestFirst(pf::Array* rules, ZuNotification* notification) {
    if (!rules) return false;
    // A rule may install or uninstall rules while it runs: offer the list as it was.
    std::vector<pf::Ref<pf::Object>> list = rules->items();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto* rule = pf::as<ZuRule>(it->get()); rule && rule->executeWithNotificationIfApplicable(notification))
            return true;
    return false;
}

bool ZuNotification::dispatch() {
    pf::Ref<ZuNotification> keep(this);
    for (pf::Ref<ZuItem> item(target_); item; item = item->containerItem())
        if (zuOfferNewestFirst(item->installedRules(), this)) return true;
    ZuGame* game = ZuGame::game();
    return game && zuOfferNewestFirst(game->installedRules(), this);
}

std::string ZuNotification::description() const {
    return pf::format("%@(%@,%@)", name_.get(), target_.get(), source_.get());
}

void ZuNotification::describe(pf::ClassBuilder<ZuNotification>& c) {
    c.field("name", &ZuNotification::name_)
        .field("target", &ZuNotification::target_)
        .field("source", &ZuNotification::source_)
        .field("context", &ZuNotification::context_)
        .field("inputEvent", &ZuNotification::inputEvent_)
        .field("point", &ZuNotification::point_)
        .field("oldPosition", &ZuNotification::oldPosition_)
        .field("dialogChoiceId", &ZuNotification::dialogChoiceId_)
        .op("initWithName:target:source:", &ZuNotification::initWithNameTargetSource)
        .op("initWithName:target:source:context:inputEvent:point:",
            &ZuNotification::initWithNameTargetSourceContextInputEventPoint)
        .op("initWithName:target:source:oldPosition:", &ZuNotification::initWithNameTargetSourceOldPosition)
        .op("initWithName:target:dialogChoiceId:context:", &ZuNotification::initWithNameTargetDialogChoiceIdContext)
        .op("dispatch", &ZuNotification::dispatch)
        .op("name", &ZuNotification::name)
        .op("target", &ZuNotification::target)
        .op("source", &ZuNotification::source)
        .op("context", &ZuNotification::context)
        .op("inputEvent", &ZuNotification::inputEvent)
        .op("point", &ZuNotification::point)
        .op("oldPosition", &ZuNotification::oldPosition)
        .op("dialogChoiceId", &ZuNotification::dialogChoiceId);
}

}  // namespace demo
