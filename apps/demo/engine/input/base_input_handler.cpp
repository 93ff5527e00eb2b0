#include "apps/demo/engine/input/base_input_handler.h"

#include "apps/demo/engine/notification.h"
#include "zuvalo/world/event_names.h"

namespace demo {

PF_DEFINE_CLASS(ZuBaseInputHandler)

namespace {

bool isUsable(const ZuItem* item) { return item && item->usableRole(); }
bool isDraggable(const ZuItem* item) { return isUsable(item) && item->usableRole()->draggable(); }

}  // namespace

ZuItem* zuDemoRoleItem(const pf::Dictionary* dict, const char* key) {
    return dict ? pf::as<ZuItem>(dict->objectForKey(std::string(key))) : nullptr;
}

void ZuBaseInputHandler::initWithContext(pf::Object* context) { context_ = context; }

pf::Point ZuBaseInputHandler::pointInItem(pf::Point rootPoint) const {
    pf::Object* ctx = context_.get();
    pf::Ref<pf::Object> root = ctx ? pf::perform(ctx, "rootLayer") : nullptr;
    ZuWrapLayer* layer = item_ ? item_->layer() : nullptr;
    if (!layer) return rootPoint;
    return layer->convertPointFromLayer(rootPoint, pf::as<pf::Layer>(root.get()));
}

// The context keeps its drag user data, so it outlives the answer's reference.
pf::MutableDictionary* ZuBaseInputHandler::dragUserdata() const {
    pf::Object* ctx = context_.get();
    return ctx ? pf::as<pf::MutableDictionary>(pf::perform(ctx, "dragUserdata").get()) : nullptr;
}

void ZuBaseInputHandler::postObjectDictPointEvent(const std::string& name, ZuItem* object, pf::Dictionary* dict,
                                                  pf::Point point, ZuInputEvent* event) {
    auto notification = pf::make<ZuNotification>();
    notification->initWithNameTargetSourceContextInputEventPoint(pf::str(name), object,
                                                                 zuDemoRoleItem(dict, kZuSrcKey), context_.get(),
                                                                 event, point);
    notification->dispatch();
}

void ZuBaseInputHandler::postAll(const ZuActionPosts& posts, pf::Dictionary* dict, pf::Point point,
                                 ZuInputEvent* event) {
    for (const ZuActionPost& post : posts)
        postObjectDictPointEvent(post.event, static_cast<ZuItem*>(post.about), dict, point, event);
}

void ZuBaseInputHandler::driveStateMachineEventTypeDictPointEvent(const ZuInputStateTable& table, int type,
                                                                  pf::MutableDictionary* dict, pf::Point point,
                                                                  ZuInputEvent* event) {
    const char* action = zuStateTableAction(table, type, dict);
    if (!action) return;
    pf::perform(this, action, {dict, pf::Value::withPoint(point).get(), event});
}

void ZuBaseInputHandler::driveStateMachineWithEventTypeDictPointEvent(int, pf::MutableDictionary*, pf::Point,
                                                                      ZuInputEvent*) {
    ZU_ABSTRACT();
}

bool ZuBaseInputHandler::clickEvent(ZuClickEvent* event) {
    if (!item_) return false;
    pf::Point point = pointInItem(event->point());
    auto dict = pf::MutableDictionary::make();
    if (ZuItem* target = item_->topUsableChildItemAtPoint(point)) dict->setObjectForKey(target, kZuTargetKey);
    driveStateMachineWithEventTypeDictPointEvent(event->clickCount() == 1 ? kZuSingleClick : kZuDoubleClick, dict,
                                                 point, event);
    return true;
}

int ZuBaseInputHandler::dragEventType(ZuDragEvent* event) {
    switch (event->state()) {
    case ZuDragEvent::kMoving:
        if (!event->previousDragEvent()) {
            if (!item_) return kZuIgnoreEvent;
            dragging_ = true;
            if (pf::MutableDictionary* roles = dragUserdata()) roles->removeAllObjects();
            return kZuDragStart;
        }
        return dragging_ ? kZuDragMove : kZuIgnoreEvent;
    case ZuDragEvent::kEnded: return dragging_ ? kZuDrop : kZuIgnoreEvent;
    case ZuDragEvent::kCancelled: return dragging_ ? kZuDragCancelled : kZuIgnoreEvent;
    }
    ZU_FAIL("Unknown input event state: %d (%@)", event->state(), event);
}

void ZuBaseInputHandler::updateDragRoles(pf::MutableDictionary* roles, ZuItem* under) const {
    if (pf::Ref<pf::Object> target = roles->objectForKey(kZuTargetKey)) roles->setObjectForKey(target, kZuOldKey);
    else roles->removeObjectForKey(kZuOldKey);
    if (under) roles->setObjectForKey(under, kZuTargetKey);
    else roles->removeObjectForKey(kZuTargetKey);
}

bool ZuBaseInputHandler::dragEvent(ZuDragEvent* event) {
    int type = dragEventType(event);
    pf::Ref<pf::MutableDictionary> roles = dragUserdata();
    if (type == kZuIgnoreEvent || !roles || !item_) return false;
    if (type == kZuDrop || type == kZuDragCancelled) dragging_ = false;
    pf::Point point = pointInItem(event->point());
    updateDragRoles(roles, item_->topUsableChildItemAtPoint(point));
    pf::Ref<ZuItem> source = zuDemoRoleItem(roles, kZuSrcKey);
    if (type == kZuDragMove && source) postObjectDictPointEvent(kZuDraggingEvent, source, roles, point, event);
    driveStateMachineWithEventTypeDictPointEvent(type, roles, point, event);
    if ((type == kZuDrop || type == kZuDragCancelled) && source)
        postObjectDictPointEvent(kZuEndDragEvent, source, roles, point, event);
    return true;
}

void ZuBaseInputHandler::look(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postObjectDictPointEvent(kZuLookAtItemEvent, zuDemoRoleItem(dict, kZuTargetKey), dict, point, event);
}

void ZuBaseInputHandler::use(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    ZuItem* target = zuDemoRoleItem(dict, kZuTargetKey);
    if (isUsable(target)) postObjectDictPointEvent(kZuUseItemBeforeApproachEvent, target, dict, point, event);
}

void ZuBaseInputHandler::startDrag(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    ZuItem* target = zuDemoRoleItem(dict, kZuTargetKey);
    if (!isDraggable(target)) {
        describeItem(dict, point, event);
        return;
    }
    dict->setObjectForKey(target, kZuSrcKey);
    postObjectDictPointEvent(kZuStartDragEvent, target, dict, point, event);
}

void ZuBaseInputHandler::describeItem(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuDescribePosts(zuDemoRoleItem(dict, kZuTargetKey), zuDemoRoleItem(dict, kZuOldKey)), dict, point, event);
}

void ZuBaseInputHandler::offDescribe(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuOffDescribePosts(zuDemoRoleItem(dict, kZuTargetKey), zuDemoRoleItem(dict, kZuOldKey)), dict, point,
            event);
}

void ZuBaseInputHandler::aboutUseW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuAboutUseWithPosts(zuDemoRoleItem(dict, kZuTargetKey), zuDemoRoleItem(dict, kZuOldKey),
                                zuDemoRoleItem(dict, kZuSrcKey)),
            dict, point, event);
}

void ZuBaseInputHandler::useW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuUseWithPosts(zuDemoRoleItem(dict, kZuTargetKey), zuDemoRoleItem(dict, kZuOldKey),
                           zuDemoRoleItem(dict, kZuSrcKey)),
            dict, point, event);
}

void ZuBaseInputHandler::offUseW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuOffUseWithPosts(zuDemoRoleItem(dict, kZuTargetKey), zuDemoRoleItem(dict, kZuOldKey),
                              zuDemoRoleItem(dict, kZuSrcKey)),
            dict, point, event);
}

void ZuBaseInputHandler::notApplicable(pf::MutableDictionary*, pf::Point, ZuInputEvent*) { ZU_ABSTRACT(); }

void ZuBaseInputHandler::describe(pf::ClassBuilder<ZuBaseInputHandler>& c) {
    c.field("context", &ZuBaseInputHandler::context_)
        .field("item", &ZuBaseInputHandler::item_)
        .op("initWithContext:", &ZuBaseInputHandler::initWithContext)
        .fn("post:object:dict:point:event:",
            [](ZuBaseInputHandler& h, std::string name, ZuItem* item, pf::Dictionary* dict, pf::Point point,
               ZuInputEvent* event) { h.postObjectDictPointEvent(name, item, dict, point, event); })
        .op("driveStateMachineWithEventType:dict:point:event:",
            &ZuBaseInputHandler::driveStateMachineWithEventTypeDictPointEvent)
        .op("clickEvent:", &ZuBaseInputHandler::clickEvent)
        .op("dragEvent:", &ZuBaseInputHandler::dragEvent)
        .op("look:point:event:", &ZuBaseInputHandler::look)
        .op("use:point:event:", &ZuBaseInputHandler::use)
        .op("startDrag:point:event:", &ZuBaseInputHandler::startDrag)
        .op("describe:point:event:", &ZuBaseInputHandler::describeItem)
        .op("offDescribe:point:event:", &ZuBaseInputHandler::offDescribe)
        .op("aboutUseW:point:event:", &ZuBaseInputHandler::aboutUseW)
        .op("useW:point:event:", &ZuBaseInputHandler::useW)
        .op("offUseW:point:event:", &ZuBaseInputHandler::offUseW)
        .op("notApplicable:point:event:", &ZuBaseInputHandler::notApplicable)
        .op("context", &ZuBaseInputHandler::context)
        .op("setContext:", &ZuBaseInputHandler::setContext)
        .op("item", &ZuBaseInputHandler::item)
        .op("setItem:", &ZuBaseInputHandler::setItem);
}

}  // namespace demo
