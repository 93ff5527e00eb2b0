/*
 * Turns a click or drag into one action on the items of a single container. A click is hit-tested,
 * converted and run with a fresh role dictionary, while a drag runs with the context's dictionary,
 * so its roles last from one step to the next. Either way the action comes back through
 * postObjectDictPointEvent, which reads the roles from that dictionary. Separately, tick keeps the
 * wrap layer around whatever layer the container's item shows. The wrap layer must exist before
 * the first tick, so initWithContext or awakeFromCoder has to run first.
 */
#include "zuvalo/presentation/input_handler.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/aspects/usable_aspect.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuBaseInputHandler)

bool ZuBaseInputHandler::isUsableItem(ZuItem* item) { return item && zuIsUsable(*item); }

bool ZuBaseInputHandler::isDraggableItem(ZuItem* item) { return item && zuIsDraggable(*item); }

void ZuBaseInputHandler::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    // The string has to stay equal to the field name registered in describe, which is what ties
    // this removal to the wrap layer.
    keys->removeObject(pf::str("wraplayer"));
}

void ZuBaseInputHandler::initWithContext(pf::Object* context) {
    setContext(context);
    // Virtual: a subclass's createLayers runs here, before the rest of that subclass's own
    // initWithContext.
    createLayers();
}

void ZuBaseInputHandler::createLayers() {
    wraplayer_ = pf::make<ZuWrapLayer>();
    wraplayer_->setAnchorPoint({0, 0});
    wraplayer_->setValueForKey(pf::str("superlayer"), "ZuName");
}

void ZuBaseInputHandler::awakeFromCoder() {
    ZuCodingReflective::awakeFromCoder();
    // Comes after the base call because an override may read restored fields, as the inventory's
    // does with its closed position.
    createLayers();
}

ZuItem* ZuBaseInputHandler::item() const { return container_ ? container_->item() : nullptr; }

void ZuBaseInputHandler::changeToContainer(ZuContainerAspect* container) { container_ = container; }

pf::Layer* ZuBaseInputHandler::containerLayer() const {
    ZuItem* owner = item();
    return owner ? zuSpriteLayer(*owner) : nullptr;
}

// With no container layer the point comes back unchanged, still in root layer coordinates.
pf::Point ZuBaseInputHandler::convertPointToRoomLayer(pf::Point p) const {
    pf::Layer* layer = containerLayer();
    return layer ? layer->convertPointFromLayer(p, rootLayer()) : p;
}

void ZuBaseInputHandler::tick(double) {
    pf::Layer* shown = containerLayer();
    // Compared by identity, so an unchanged layer costs nothing and a transition starts only when
    // the container or its item's layer has changed.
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
    // Also guards the next line: a container layer can only be found through a container, so
    // container_ is set from here on.
    if (!containerLayer()) return nullptr;
    pf::Ref<pf::Array> items = container_->containedItems();
    // Walks from the back because the last contained item counts as frontmost. With overlapping
    // items A, B, C in that order, C is tested first and wins.
    for (auto it = items->items().rbegin(); it != items->items().rend(); ++it) {
        auto* child = pf::as<ZuItem>(it->get());
        if (!child || !isUsableItem(child)) continue;
        // An item that shows nothing cannot be touched.
        auto* sprite = child->aspect<ZuSpriteAspect>();
        if (sprite && sprite->layer() && sprite->containsPointInLayer(p, layer)) return child;
    }
    return nullptr;
}

// The roles are read at the moment of posting, so an action that changes a role must write it into
// the dictionary first, as startDrag does with the source. A role that is absent is passed as
// null.
void ZuBaseInputHandler::postObjectDictPointEvent(const std::string& name, ZuItem*, pf::Dictionary* dict,
                                                  pf::Point point, ZuInputEvent* event) {
    auto notification = pf::make<ZuNotification>();
    notification->initWithNameTargetSourceContextInputEventPoint(pf::str(name), role(dict, kZuTargetKey),
                                                                 role(dict, kZuSrcKey), context(), event, point);
    notification->dispatch();
}

int ZuBaseInputHandler::convertDragEvent(ZuDragEvent* event) const {
    ZuContext* ctx = typedContext();
    // Without a context every drag is ignored, which makes dragEvent answer false.
    return ctx ? ctx->convertDragEventToMidEventAndUpdateDragUserdata(event) : kZuIgnoreEvent;
}

void ZuBaseInputHandler::updateDragUserdataWithTarget(ZuItem* target) const {
    if (ZuContext* ctx = typedContext()) ctx->updateDragUserdataWithTarget(target);
}

bool ZuBaseInputHandler::clickEvent(ZuClickEvent* event) {
    pf::Point at = event->point();
    // The hit test takes the point in root layer coordinates; only the action receives the
    // converted one. A null target is still driven, since the table has a column for a click on
    // nothing.
    ZuItem* target = topUsableChildItemAtPointInLayer(at, rootLayer());
    driveClick(event, target, convertPointToRoomLayer(at));
    return true;
}

bool ZuBaseInputHandler::dragEvent(ZuDragEvent* event) {
    int type = convertDragEvent(event);
    if (type == kZuIgnoreEvent) return false;
    pf::Point at = event->point();
    ZuItem* under = topUsableChildItemAtPointInLayer(at, rootLayer());
    pf::Point point = convertPointToRoomLayer(at);
    // Has to precede the table lookup, which picks its column by the roles filled at that time.
    updateDragUserdataWithTarget(under);
    // Held by a reference so that the dictionary outlives the events dispatched during the step.
    pf::Ref<pf::MutableDictionary> dict = dragUserdata();
    if (!dict) return false;
    driveDrag(type, dict, point, event);
    return true;
}

void ZuBaseInputHandler::describe(pf::ClassBuilder<ZuBaseInputHandler>& c) {
    // Registers the shared actions under the names by which the state tables perform them.
    describeActions(c);
    c.field("container", &ZuBaseInputHandler::container_)
        .field("wraplayer", &ZuBaseInputHandler::wraplayer_)
        .classOp("adjustEncodeKeyList:", &ZuBaseInputHandler::adjustEncodeKeyList)
        .op("superlayer", &ZuBaseInputHandler::superlayer)
        .op("item", &ZuBaseInputHandler::item)
        .op("createLayers", &ZuBaseInputHandler::createLayers)
        .op("initWithContext:", &ZuBaseInputHandler::initWithContext)
        .op("convertPointToRoomLayer:", &ZuBaseInputHandler::convertPointToRoomLayer)
        .op("changeToContainer:", &ZuBaseInputHandler::changeToContainer)
        .op("tick:", &ZuBaseInputHandler::tick)
        .op("topUsableChildItemAtPoint:inLayer:", &ZuBaseInputHandler::topUsableChildItemAtPointInLayer)
        .op("container", &ZuBaseInputHandler::container)
        .op("setContainer:", &ZuBaseInputHandler::setContainer)
        .op("wraplayer", &ZuBaseInputHandler::wraplayer)
        .op("setWraplayer:", &ZuBaseInputHandler::setWraplayer);
}
