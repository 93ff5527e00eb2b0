#include "zuvalo/presentation/input_handler.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuBaseInputHandler)

namespace {

bool answersYes(const pf::Ref<pf::Object>& answer) {
    auto* n = pf::as<pf::Number>(answer.get());
    return n && n->boolValue();
}

bool isDraggable(ZuItem* item) { return item && answersYes(pf::perform(item, "isDraggable")); }

}  // namespace

bool zuIsUsable(ZuItem* item) { return item && answersYes(pf::perform(item, "isUsable")); }

ZuItem* zuRoleItem(const pf::Dictionary* dict, const char* key) {
    return dict ? pf::as<ZuItem>(dict->objectForKey(std::string(key))) : nullptr;
}

void ZuBaseInputHandler::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("wraplayer"));
}

void ZuBaseInputHandler::initWithContext(pf::Object* context) {
    context_ = context;
    createLayers();
}

void ZuBaseInputHandler::createLayers() {
    wraplayer_ = pf::make<ZuWrapLayer>();
    wraplayer_->setAnchorPoint({0, 0});
    wraplayer_->setValueForKey(pf::str("superlayer"), "ZuName");
}

void ZuBaseInputHandler::awakeFromCoder() {
    ZuCodingReflective::awakeFromCoder();
    createLayers();
}

ZuItem* ZuBaseInputHandler::item() const { return container_ ? container_->item() : nullptr; }

void ZuBaseInputHandler::changeToContainer(ZuContainerAspect* container) { container_ = container; }

pf::Layer* ZuBaseInputHandler::containerLayer() const {
    ZuItem* owner = item();
    return owner ? zuSpriteLayer(*owner) : nullptr;
}

// The context keeps its root layer and its drag user data, so both outlive the answer's reference.
pf::Layer* ZuBaseInputHandler::rootLayer() const {
    pf::Object* ctx = context_.get();
    return ctx ? pf::as<pf::Layer>(pf::perform(ctx, "rootLayer").get()) : nullptr;
}

pf::Point ZuBaseInputHandler::convertPointToRoomLayer(pf::Point p) const {
    pf::Layer* layer = containerLayer();
    return layer ? layer->convertPointFromLayer(p, rootLayer()) : p;
}

void ZuBaseInputHandler::tick(double) {
    pf::Layer* shown = containerLayer();
    if (wraplayer_->wrappedLayer() == shown) return;
    wraplayer_->removeWrappedLayer();
    if (shown) wraplayer_->transitionWrappedLayer(shown);
}

bool ZuBaseInputHandler::containerItemContainsPointInLayer(pf::Point p, const pf::Layer* layer) const {
    ZuItem* owner = item();
    if (!owner || !zuSpriteLayer(*owner)) return false;
    return ZuSpriteAspect::of(*owner)->containsPointInLayer(p, layer);
}

ZuItem* ZuBaseInputHandler::topUsableChildItemAtPointInLayer(pf::Point p, const pf::Layer* layer) const {
    if (!containerLayer()) return nullptr;
    pf::Ref<pf::Array> items = container_->containedItems();
    for (auto it = items->items().rbegin(); it != items->items().rend(); ++it) {
        auto* child = pf::as<ZuItem>(it->get());
        if (!child || !zuIsUsable(child)) continue;
        // An item that shows nothing cannot be touched.
        auto* sprite = child->aspect<ZuSpriteAspect>();
        if (sprite && sprite->layer() && sprite->containsPointInLayer(p, layer)) return child;
    }
    return nullptr;
}

void ZuBaseInputHandler::postObjectDictPointEvent(const std::string& name, ZuItem*, pf::Dictionary* dict,
                                                  pf::Point point, ZuInputEvent* event) {
    auto notification = pf::make<ZuNotification>();
    notification->initWithNameTargetSourceContextInputEventPoint(pf::str(name), zuRoleItem(dict, kZuTargetKey),
                                                                 zuRoleItem(dict, kZuSrcKey), context_.get(), event,
                                                                 point);
    notification->dispatch();
}

void ZuBaseInputHandler::driveStateMachineWithEventTypeDictPointEvent(int, pf::MutableDictionary*, pf::Point,
                                                                      ZuInputEvent*) {
    ZU_ABSTRACT();
}

void ZuBaseInputHandler::driveStateMachineEventTypeDictPointEvent(const ZuInputStateTable& table, int type,
                                                                  pf::MutableDictionary* dict, pf::Point point,
                                                                  ZuInputEvent* event) {
    const char* action = zuStateTableAction(table, type, dict);
    if (!action) return;
    pf::perform(this, action, {dict, pf::Value::withPoint(point).get(), event});
}

void ZuBaseInputHandler::postAll(const ZuActionPosts& posts, pf::Dictionary* dict, pf::Point point,
                                 ZuInputEvent* event) {
    for (const ZuActionPost& post : posts)
        postObjectDictPointEvent(post.event, static_cast<ZuItem*>(post.about), dict, point, event);
}

int ZuBaseInputHandler::convertDragEvent(ZuDragEvent* event) const {
    pf::Object* ctx = context_.get();
    if (!ctx) return kZuIgnoreEvent;
    pf::Ref<pf::Object> answer = pf::perform(ctx, "convertDragEventToMidEventAndUpdateDragUserdata:", {event});
    auto* type = pf::as<pf::Number>(answer.get());
    return type ? type->intValue() : kZuIgnoreEvent;
}

void ZuBaseInputHandler::updateDragUserdataWithTarget(ZuItem* target) const {
    if (pf::Object* ctx = context_.get()) pf::perform(ctx, "updateDragUserdataWithTarget:", {target});
}

pf::MutableDictionary* ZuBaseInputHandler::dragUserdata() const {
    pf::Object* ctx = context_.get();
    return ctx ? pf::as<pf::MutableDictionary>(pf::perform(ctx, "dragUserdata").get()) : nullptr;
}

bool ZuBaseInputHandler::clickEvent(ZuClickEvent* event) {
    pf::Point at = event->point();
    ZuItem* target = topUsableChildItemAtPointInLayer(at, rootLayer());
    pf::Point point = convertPointToRoomLayer(at);
    int type = event->clickCount() == 1 ? kZuSingleClick : kZuDoubleClick;
    auto dict = pf::MutableDictionary::make();
    if (target) dict->setObjectForKey(target, kZuTargetKey);
    driveStateMachineWithEventTypeDictPointEvent(type, dict, point, event);
    return true;
}

bool ZuBaseInputHandler::dragEvent(ZuDragEvent* event) {
    int type = convertDragEvent(event);
    if (type == kZuIgnoreEvent) return false;
    pf::Point at = event->point();
    ZuItem* under = topUsableChildItemAtPointInLayer(at, rootLayer());
    pf::Point point = convertPointToRoomLayer(at);
    updateDragUserdataWithTarget(under);
    pf::Ref<pf::MutableDictionary> dict = dragUserdata();
    if (!dict) return false;
    pf::Ref<ZuItem> source = zuRoleItem(dict, kZuSrcKey);
    if (type == kZuDragMove && source) postObjectDictPointEvent(kZuDraggingEvent, source, dict, point, event);
    driveStateMachineWithEventTypeDictPointEvent(type, dict, point, event);
    if ((type == kZuDrop || type == kZuDragCancelled) && source)
        postObjectDictPointEvent(kZuEndDragEvent, source, dict, point, event);
    return true;
}

void ZuBaseInputHandler::look(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postObjectDictPointEvent(kZuLookAtItemEvent, zuRoleItem(dict, kZuTargetKey), dict, point, event);
}

void ZuBaseInputHandler::use(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    ZuItem* target = zuRoleItem(dict, kZuTargetKey);
    if (zuIsUsable(target)) postObjectDictPointEvent(kZuUseItemBeforeApproachEvent, target, dict, point, event);
}

void ZuBaseInputHandler::startDrag(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    ZuItem* target = zuRoleItem(dict, kZuTargetKey);
    if (!isDraggable(target)) {
        describeItem(dict, point, event);
        return;
    }
    dict->setObjectForKey(target, kZuSrcKey);
    postObjectDictPointEvent(kZuStartDragEvent, target, dict, point, event);
}

void ZuBaseInputHandler::describeItem(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuDescribePosts(zuRoleItem(dict, kZuTargetKey), zuRoleItem(dict, kZuOldKey)), dict, point, event);
}

void ZuBaseInputHandler::offDescribe(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuOffDescribePosts(zuRoleItem(dict, kZuTargetKey), zuRoleItem(dict, kZuOldKey)), dict, point, event);
}

void ZuBaseInputHandler::aboutUseW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuAboutUseWithPosts(zuRoleItem(dict, kZuTargetKey), zuRoleItem(dict, kZuOldKey), zuRoleItem(dict, kZuSrcKey)),
            dict, point, event);
}

void ZuBaseInputHandler::useW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuUseWithPosts(zuRoleItem(dict, kZuTargetKey), zuRoleItem(dict, kZuOldKey), zuRoleItem(dict, kZuSrcKey)),
            dict, point, event);
}

void ZuBaseInputHandler::offUseW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postAll(zuOffUseWithPosts(zuRoleItem(dict, kZuTargetKey), zuRoleItem(dict, kZuOldKey), zuRoleItem(dict, kZuSrcKey)),
            dict, point, event);
}

void ZuBaseInputHandler::notApplicable(pf::MutableDictionary*, pf::Point, ZuInputEvent*) { ZU_ABSTRACT(); }

void ZuBaseInputHandler::describe(pf::ClassBuilder<ZuBaseInputHandler>& c) {
    c.field("context", &ZuBaseInputHandler::context_)
        .field("container", &ZuBaseInputHandler::container_)
        .field("wraplayer", &ZuBaseInputHandler::wraplayer_)
        .classOp("adjustEncodeKeyList:", &ZuBaseInputHandler::adjustEncodeKeyList)
        .op("superlayer", &ZuBaseInputHandler::superlayer)
        .op("item", &ZuBaseInputHandler::item)
        .op("createLayers", &ZuBaseInputHandler::createLayers)
        .op("initWithContext:", &ZuBaseInputHandler::initWithContext)
        .op("convertPointToRoomLayer:", &ZuBaseInputHandler::convertPointToRoomLayer)
        .op("changeToContainer:", &ZuBaseInputHandler::changeToContainer)
        .op("tick:", &ZuBaseInputHandler::tick)
        .fn("post:object:dict:point:event:",
            [](ZuBaseInputHandler& h, std::string name, ZuItem* item, pf::Dictionary* dict, pf::Point point,
               ZuInputEvent* event) { h.postObjectDictPointEvent(name, item, dict, point, event); })
        .op("driveStateMachineWithEventType:dict:point:event:",
            &ZuBaseInputHandler::driveStateMachineWithEventTypeDictPointEvent)
        .op("topUsableChildItemAtPoint:inLayer:", &ZuBaseInputHandler::topUsableChildItemAtPointInLayer)
        .op("clickEvent:", &ZuBaseInputHandler::clickEvent)
        .op("dragEvent:", &ZuBaseInputHandler::dragEvent)
        .op("look:point:event:", &ZuBaseInputHandler::look)
        .op("use:point:event:", &ZuBaseInputHandler::use)
        .op("describe:point:event:", &ZuBaseInputHandler::describeItem)
        .op("offDescribe:point:event:", &ZuBaseInputHandler::offDescribe)
        .op("useW:point:event:", &ZuBaseInputHandler::useW)
        .op("offUseW:point:event:", &ZuBaseInputHandler::offUseW)
        .op("aboutUseW:point:event:", &ZuBaseInputHandler::aboutUseW)
        .op("startDrag:point:event:", &ZuBaseInputHandler::startDrag)
        .op("notApplicable:point:event:", &ZuBaseInputHandler::notApplicable)
        .op("context", &ZuBaseInputHandler::context)
        .op("setContext:", &ZuBaseInputHandler::setContext)
        .op("container", &ZuBaseInputHandler::container)
        .op("setContainer:", &ZuBaseInputHandler::setContainer)
        .op("wraplayer", &ZuBaseInputHandler::wraplayer)
        .op("setWraplayer:", &ZuBaseInputHandler::setWraplayer);
}
