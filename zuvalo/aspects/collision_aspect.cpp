/*
 * Compares the hot spots under the item now with those found at the last check, and dispatches
 * events for the difference. tick() waits for the position to change, collects the new list, and
 * sends both lists through dispatchFor() twice, with their roles swapped. The new list and point
 * are stored only after that, because the events carry the old point.
 */
#include "zuvalo/aspects/collision_aspect.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/angles.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuCollisionAspect)

namespace {

// The items of a list; entries of a saved list that are no items are left out.
std::vector<pf::Ref<ZuItem>> itemsIn(const pf::Array* list) {
    // A null list, as before the first check, gives an empty result. The references keep the items
    // alive while events are dispatched.
    std::vector<pf::Ref<ZuItem>> items;
    if (list)
        for (const pf::Ref<pf::Object>& entry : list->items())
            if (auto* item = pf::as<ZuItem>(entry.get())) items.emplace_back(item);
    return items;
}

bool holds(const std::vector<pf::Ref<ZuItem>>& items, const ZuItem* item) {
    // Compares by identity, so two different items do not match even if their contents are equal.
    return std::any_of(items.begin(), items.end(), [item](const pf::Ref<ZuItem>& i) { return i.get() == item; });
}

}  // namespace

ZuCollisionAspect* zuCollision(const ZuItem& item) { return item.aspect<ZuCollisionAspect>(); }

void ZuCollisionAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    // The key has to be spelled like the field name in describe(), or the stamp would stay in the
    // list.
    keys->removeObject(pf::str("PositionObserved"));
}

void ZuCollisionAspect::tick(double) {
    // Event handlers may drop the last outside reference to this aspect or its item, so both are
    // held until the end.
    pf::Ref<ZuCollisionAspect> keep(this);
    pf::Ref<ZuItem> owner(item());
    if (!owner) return;
    ZuPositionAspect* position = zuPosition(*owner);
    if (!ifChangedFunc(position, PositionObserved_)) return;
    pf::Point point = position->point();
    pf::Ref<pf::MutableArray> found = findCurrentCollisionsAt(point);
    std::vector<pf::Ref<ZuItem>> now = itemsIn(found);
    std::vector<pf::Ref<ZuItem>> before = itemsIn(currentPassThroughCollisions_);
    // Has to be taken while currentPoint_ still holds the previous point. Entries and exits of one
    // move share this heading.
    int heading = ZuGetAngleInDegrees(currentPoint_, point);
    // With A and B before and B and C now, this call enters C and the next one exits A; B, in both
    // lists, gets no event.
    dispatchFor(now, before, true, heading);
    dispatchFor(before, now, false, heading);
    currentPassThroughCollisions_ = found;
    currentPoint_ = point;
}

void ZuCollisionAspect::dispatchFor(const std::vector<pf::Ref<ZuItem>>& items,
                                    const std::vector<pf::Ref<ZuItem>>& others, bool entering, int heading) {
    for (const pf::Ref<ZuItem>& spot : items) {
        ZuHotSpotAspect* hotSpot = zuHotSpot(*spot);
        // An item from the earlier list may have lost its hot spot since then, so it is looked up
        // again and skipped if gone.
        if (!hotSpot || holds(others, spot)) continue;
        pf::Ref<pf::String> name =
            entering ? hotSpot->enterEventForAngle(heading) : hotSpot->exitEventForAngle(heading);
        auto event = pf::make<ZuNotification>();
        event->initWithNameTargetSourceOldPosition(name, spot, item(), currentPoint_);
        event->dispatch();
    }
}

pf::Ref<pf::MutableArray> ZuCollisionAspect::findCurrentCollisionsAt(pf::Point p) const {
    auto found = pf::MutableArray::make();
    ZuItem* owner = item();
    ZuContainerAspect* container = owner ? zuContainerOf(*owner) : nullptr;
    ZuItem* containerItem = container ? container->item() : nullptr;
    // An item outside a container touches nothing. The empty list makes tick() exit the spots it
    // was in before.
    if (!containerItem) return found;
    pf::Layer* layer = zuSpriteLayer(*containerItem);
    pf::Ref<pf::Array> list = container->containedItems();
    for (const pf::Ref<pf::Object>& entry : list->items()) {
        auto* other = pf::as<ZuItem>(entry.get());
        // The hot-spot test comes first, so sprites are only asked about items that can take part.
        if (!other || other == owner || !zuHotSpot(*other)) continue;
        if (ZuSpriteAspect::of(*other)->containsPointInLayer(p, layer)) found->addObject(other);
    }
    return found;
}

void ZuCollisionAspect::describe(pf::ClassBuilder<ZuCollisionAspect>& c) {
    c.field("PositionObserved", &ZuCollisionAspect::PositionObserved_)
        .field("currentPassThroughCollisions", &ZuCollisionAspect::currentPassThroughCollisions_)
        .field("currentPoint", &ZuCollisionAspect::currentPoint_)
        .classOp("adjustEncodeKeyList:", &ZuCollisionAspect::adjustEncodeKeyList)
        .op("findCurrentCollisionsAt:", &ZuCollisionAspect::findCurrentCollisionsAt)
        .op("currentPassThroughCollisions", &ZuCollisionAspect::currentPassThroughCollisions)
        .op("setCurrentPassThroughCollisions:", &ZuCollisionAspect::setCurrentPassThroughCollisions)
        .op("currentPoint", &ZuCollisionAspect::currentPoint)
        .op("setCurrentPoint:", &ZuCollisionAspect::setCurrentPoint);
}
