/*
 * Turns clicks and drags over one container item into typed steps for a state table. Both paths
 * convert the point to the item's coordinates, find the topmost usable child there and hand over
 * to driveClick or driveDrag. A drag spans several calls: dragging_ remembers that it began here,
 * while the dictionary from dragUserdata carries the old and current target from step to step.
 */
#include "apps/demo/engine/input/base_input_handler.h"

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/notification.h"
#include "zuvalo/world/event_names.h"

namespace demo {

PF_DEFINE_CLASS(ZuBaseInputHandler)

bool ZuBaseInputHandler::isUsableItem(ZuItem* item) { return item && item->usableRole(); }

bool ZuBaseInputHandler::isDraggableItem(ZuItem* item) {
    return isUsableItem(item) && item->usableRole()->draggable();
}

void ZuBaseInputHandler::initWithContext(pf::Object* context) { setContext(context); }

// With no item, or an item without a layer, the point comes back unconverted, in root coordinates.
pf::Point ZuBaseInputHandler::pointInItem(pf::Point rootPoint) const {
    ZuWrapLayer* layer = item_ ? item_->layer() : nullptr;
    if (!layer) return rootPoint;
    return layer->convertPointFromLayer(rootPoint, rootLayer());
}

void ZuBaseInputHandler::postObjectDictPointEvent(const std::string& name, ZuItem* object, pf::Dictionary* dict,
                                                  pf::Point point, ZuInputEvent* event) {
    auto notification = pf::make<ZuNotification>();
    notification->initWithNameTargetSourceContextInputEventPoint(pf::str(name), object, role(dict, kZuSrcKey),
                                                                 context(), event, point);
    notification->dispatch();
}

bool ZuBaseInputHandler::clickEvent(ZuClickEvent* event) {
    if (!item_) return false;
    pf::Point point = pointInItem(event->point());
    driveClick(event, item_->topUsableChildItemAtPoint(point), point);
    return true;
}

int ZuBaseInputHandler::dragEventType(ZuDragEvent* event) {
    switch (event->state()) {
    case ZuDragEvent::kMoving:
        // A moving event without a predecessor opens the drag. This is the one place that sets
        // dragging_, and it needs an item; the other cases only test the flag.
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
    // The target has to be copied to the old key before it is overwritten. Moving over A, then B,
    // then empty floor gives target A with no old one, then old A and target B, then old B and no
    // target.
    if (pf::Ref<pf::Object> target = roles->objectForKey(kZuTargetKey)) roles->setObjectForKey(target, kZuOldKey);
    else roles->removeObjectForKey(kZuOldKey);
    if (under) roles->setObjectForKey(under, kZuTargetKey);
    else roles->removeObjectForKey(kZuTargetKey);
}

bool ZuBaseInputHandler::dragEvent(ZuDragEvent* event) {
    int type = dragEventType(event);
    pf::Ref<pf::MutableDictionary> roles = dragUserdata();
    if (type == kZuIgnoreEvent || !roles || !item_) return false;
    // Cleared before the actions run, so an event that arrives during them no longer counts as
    // part of this drag.
    if (type == kZuDrop || type == kZuDragCancelled) dragging_ = false;
    pf::Point point = pointInItem(event->point());
    updateDragRoles(roles, item_->topUsableChildItemAtPoint(point));
    driveDrag(type, roles, point, event);
    return true;
}

void ZuBaseInputHandler::describe(pf::ClassBuilder<ZuBaseInputHandler>& c) {
    describeActions(c);
    c.field("item", &ZuBaseInputHandler::item_)
        .op("initWithContext:", &ZuBaseInputHandler::initWithContext)
        .op("item", &ZuBaseInputHandler::item)
        .op("setItem:", &ZuBaseInputHandler::setItem);
}

}  // namespace demo
