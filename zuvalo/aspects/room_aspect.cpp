/*
 * Each round sorts the contained items by depth, and the other queries walk that same list through
 * itemsOf. Path searches and step checks share one obstacle model: in a top-down room the other
 * items count as collision circles measured in the room layer, unless isTransparentItem exempts
 * them, and elsewhere they do not block. A search starts from a path finder built out of the
 * walkable areas and held in cachedPathFinder_. It works on a copy, so circles added for one mover
 * do not reach the next search.
 */
#include "zuvalo/aspects/room_aspect.h"

#include <vector>

#include "gellwin/log.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/sprites/circle_geom.h"
#include "zuvalo/sprites/layer_transformer.h"

PF_DEFINE_CLASS(ZuRoomAspect)

namespace {

// The listed items, each kept alive for the caller's walk.
std::vector<pf::Ref<ZuItem>> itemsOf(const ZuContainerAspect& container) {
    std::vector<pf::Ref<ZuItem>> items;
    pf::Ref<pf::Array> list = container.containedItems();
    // Entries that are not a ZuItem are dropped, so the result can be shorter than the list.
    for (const pf::Ref<pf::Object>& entry : list->items())
        if (auto* item = pf::as<ZuItem>(entry.get())) items.emplace_back(item);
    return items;
}

// Wraps the point in an object, since the log formats print it with %@.
pf::Ref<pf::Value> pointValue(pf::Point p) { return pf::Value::withPoint(p); }

}  // namespace

ZuRoomAspect* zuRoom(const ZuItem& item) { return item.aspect<ZuRoomAspect>(); }

ZuRoomAspect* zuAsRoom(ZuContainerAspect* container) {
    // Null passes through before the assertion, so only a container of another class breaks the
    // contract.
    if (!container) return nullptr;
    ZU_ASSERT(container->isMemberOf(ZuRoomAspect::staticClass()), "Not a room");
    return static_cast<ZuRoomAspect*>(container);
}

void ZuRoomAspect::init() {
    ZuContainerAspect::init();
    // Set after the base init, so that these defaults stand over whatever it leaves behind.
    setSoundKey(pf::str("normal"));
    setResolution(5.0f);
}

pf::Point ZuRoomAspect::viewOriginWithName(pf::String* name) const {
    // A missing dictionary, a null name, an unknown name and a stored object that is not a
    // pf::Value all end as a null origin, so the single assertion below covers them together with
    // a value that holds no point.
    auto* origin = viewOrigins_ && name ? pf::as<pf::Value>(viewOrigins_->objectForKey(name)) : nullptr;
    ZU_ASSERT(origin && origin->holdsPoint(), "No view point named %@", name);
    return origin->pointValue();
}

pf::Layer* ZuRoomAspect::roomLayer() const {
    ZuItem* room = item();
    // Null also while the room's sprite aspect has no layer, which it gets in didBecomeActive or
    // on loading.
    return room ? zuSpriteLayer(*room) : nullptr;
}

pf::Size ZuRoomAspect::roomSize() const {
    ZuItem* room = item();
    // The size is zero without an item, and also while the item shows no sprite, because
    // frameInItemLayer is then empty.
    return room ? ZuSpriteAspect::of(*room)->frameInItemLayer().size : pf::Size{};
}

ZuWalkableAreaAspect* ZuRoomAspect::topWalkableAreaAtPointHint(pf::Point p, ZuWalkableAreaAspect* hint) const {
    pf::Layer* layer = roomLayer();
    // The hint goes first so that an item standing where two areas overlap stays on the one it was
    // on, instead of switching to whichever is listed earlier. The container test turns down an
    // area remembered from another room.
    if (ZuItem* hinted = hint ? hint->item() : nullptr;
        hinted && zuContainerOf(*hinted) == this && ZuSpriteAspect::of(*hinted)->containsPointInLayer(p, layer))
        return hint;
    for (const pf::Ref<ZuItem>& item : itemsOf(*this)) {
        ZuWalkableAreaAspect* area = item->aspect<ZuWalkableAreaAspect>();
        if (area && ZuSpriteAspect::of(*item)->containsPointInLayer(p, layer)) return area;
    }
    return nullptr;
}

void ZuRoomAspect::tick(double time) {
    // Sorted first, so the base round starts from a list in depth order.
    sortByDepth();
    ZuContainerAspect::tick(time);
}

void ZuRoomAspect::sortByDepth() {
    pf::MutableArray* list = mutableContainedItems();
    if (!list) return;
    std::vector<pf::Ref<pf::Object>>& items = list->mutableItems();
    // Each item's depth once, moved along with the item.
    std::vector<float> depths;
    depths.reserve(items.size());
    for (const pf::Ref<pf::Object>& entry : items) {
        auto* item = pf::as<ZuItem>(entry.get());
        depths.push_back(item ? zuPosition(*item)->z() : 0.0f);
    }
    bool swapped = true;
    // Swaps neighbours until a pass changes nothing. Depths 3, 1, 2 become 1, 3, 2 and then 1, 2,
    // 3 in the first pass, and the second pass finds nothing to do. A list still in order from the
    // last round costs one pass.
    while (swapped) {
        swapped = false;
        for (std::size_t i = 1; i < items.size(); ++i) {
            // The strict comparison leaves equal depths in their order. With >= two equal
            // neighbours would swap on every pass and the loop would not end.
            if (!(depths[i - 1] > depths[i])) continue;
            std::swap(items[i - 1], items[i]);
            std::swap(depths[i - 1], depths[i]);
            swapped = true;
            // Reached only on a swap, so a round that finds the list in order does not mark the
            // room as changed.
            setDirty();
        }
    }
}

bool ZuRoomAspect::isTransparentItem(const ZuItem& item) {
    return item.aspect<ZuWalkableAreaAspect>() || item.aspect<ZuHotSpotAspect>() || item.aspect<ZuPortalAspect>();
}

pf::Ref<ZuPathFinder> ZuRoomAspect::copyBasePathFinder() {
    // Later changes to the resolution, the room size or the areas do not touch a cached finder.
    // After setCachedPathFinder with null, the next call builds a new one from the current state.
    if (!cachedPathFinder_) {
        pf::Layer* layer = roomLayer();
        auto positives = pf::MutableArray::make();
        auto negatives = pf::MutableArray::make();
        for (const pf::Ref<ZuItem>& item : itemsOf(*this)) {
            if (!item->aspect<ZuWalkableAreaAspect>()) continue;
            // Each area's polygons are in its own layer's coordinates, so each needs its own
            // transformer into the room layer before they can share the two lists.
            auto transformer = pf::make<ZuCALayerTransformer>();
            transformer->initWithFromLayerToLayer(zuSpriteLayer(*item), layer);
            ZuSpriteAspect::of(*item)->addPositivePolygonsToNegativePolygonsToTransformedBy(*positives, negatives,
                                                                                          *transformer);
        }
        auto finder = pf::make<ZuPathFinder>();
        finder->initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(roomSize(), resolution_, negatives,
                                                                                positives);
        cachedPathFinder_ = finder;
    }
    // The caller gets a copy because findPathForItemFromToIncludeAll adds obstacles to it. Added
    // to the cached finder, they would pile up from search to search.
    pf::Ref<pf::Object> copy = cachedPathFinder_->copy();
    return pf::Ref<ZuPathFinder>(pf::as<ZuPathFinder>(copy.get()));
}

pf::Ref<pf::MutableArray> ZuRoomAspect::findPathForItemFromToIncludeAll(ZuItem* mover, pf::Point start,
                                                                        pf::Point end, bool) {
    // Read before copyBasePathFinder fills the cache, so the message below appears when the finder
    // is built and not on every search.
    const bool firstSearch = !cachedPathFinder_;
    pf::Ref<ZuPathFinder> finder = copyBasePathFinder();
    if (firstSearch && finder->positivePolygons()->count() == 0)
        GW_LOG("Room %@ has no walkable area with a polygon, so %@ has nowhere to walk", item() ? item()->name() : nullptr,
               mover ? mover->name() : nullptr);
    if (topDown_) {
        pf::Layer* layer = roomLayer();
        float moverRadius = mover ? ZuSpriteAspect::of(*mover)->collisionRadiusInLayer(layer) : 0.0f;
        for (const pf::Ref<ZuItem>& item : itemsOf(*this)) {
            if (item.get() == mover || isTransparentItem(*item)) continue;
            ZuCircle circle = ZuSpriteAspect::of(*item)->collisionCircleInLayer(layer);
            // Growing the obstacle lets the finder treat the mover as a single point. With an
            // obstacle of radius 10 and a mover of radius 4 the circle becomes 14, and a mover
            // centred on its edge just touches the obstacle.
            circle.radius += moverRadius;
            finder->addNegativeGeometric(ZuCircleGeom::geomWithCircle(circle));
        }
    }
    return finder->solvePathWithStartPointEndPoint(start, end);
}

bool ZuRoomAspect::itemShouldMoveTo(ZuItem* mover, pf::Point proposed) const {
    if (!topDown_ || !mover) return true;
    pf::Layer* layer = roomLayer();
    pf::Point current = zuPosition(*mover)->point();
    ZuCircle currentCircle = ZuSpriteAspect::of(*mover)->collisionCircleInLayer(layer);
    // Shifts the circle by the step, not onto the proposed point, because its centre need not lie
    // at the item's position. From position (10, 10) to (13, 10), a circle centred at (10, 4) goes
    // to (13, 4).
    ZuCircle proposedCircle{CGPointAdd(currentCircle.origin, CGPointSub(proposed, current)), currentCircle.radius};
    for (const pf::Ref<ZuItem>& item : itemsOf(*this)) {
        if (item.get() == mover || isTransparentItem(*item)) continue;
        ZuCircle circle = ZuSpriteAspect::of(*item)->collisionCircleInLayer(layer);
        if (!ZuCircleIntersectsCircle(proposedCircle, circle)) continue;
        GW_LOG("item:shouldMoveTo: containedItem = %@", item.get());
        GW_LOG("... currentItemCircle = (%@, %f), proposedItemCircle = (%@, %f), containedItemCircle = (%@, %f)",
               pointValue(currentCircle.origin), currentCircle.radius, pointValue(proposedCircle.origin),
               proposedCircle.radius, pointValue(circle.origin), circle.radius);
        // The circles were apart and the step would make them meet, so it is refused.
        if (!ZuCircleIntersectsCircle(currentCircle, circle)) {
            GW_LOG("... cannot move to %@ because it would collide with %@", pointValue(proposed), item.get());
            return false;
        }
        double currentDistance = ZuGetDistance(currentCircle.origin, circle.origin);
        double proposedDistance = ZuGetDistance(proposedCircle.origin, circle.origin);
        // The two overlap already, and refusing every step would leave the mover stuck. With both
        // radii 5 and centres 8 apart, a step to 9 or one that stays at 8 passes this item, while
        // a step to 7 is refused.
        if (proposedDistance < currentDistance) {
            GW_LOG("... cannot move to %@ because it would approach %@ (currentDistance = %f, proposedDistance = %f)",
                   pointValue(proposed), item.get(), currentDistance, proposedDistance);
            return false;
        }
    }
    return true;
}

void ZuRoomAspect::describe(pf::ClassBuilder<ZuRoomAspect>& c) {
    c.field("viewOrigins", &ZuRoomAspect::viewOrigins_)
        .field("soundKey", &ZuRoomAspect::soundKey_)
        .field("topDown", &ZuRoomAspect::topDown_)
        .field("resolution", &ZuRoomAspect::resolution_)
        .field("cachedPathFinder", &ZuRoomAspect::cachedPathFinder_)
        .op("viewOriginWithName:", &ZuRoomAspect::viewOriginWithName)
        .op("roomSize", &ZuRoomAspect::roomSize)
        .op("topWalkableAreaAtPoint:hint:", &ZuRoomAspect::topWalkableAreaAtPointHint)
        .fn("isTransparentItem:", [](const ZuRoomAspect&, ZuItem* item) {
            // Takes a pointer where the static method takes a reference, and answers false for a
            // null item.
            return item && ZuRoomAspect::isTransparentItem(*item);
        })
        .op("copyBasePathFinder", &ZuRoomAspect::copyBasePathFinder)
        .op("findPathForItem:from:to:includeAll:", &ZuRoomAspect::findPathForItemFromToIncludeAll)
        .op("item:shouldMoveTo:", &ZuRoomAspect::itemShouldMoveTo)
        .op("viewOrigins", &ZuRoomAspect::viewOrigins)
        .op("setViewOrigins:", &ZuRoomAspect::setViewOrigins)
        .op("setSoundKey:", &ZuRoomAspect::setSoundKey)
        .op("topDown", &ZuRoomAspect::topDown)
        .op("setTopDown:", &ZuRoomAspect::setTopDown)
        .op("resolution", &ZuRoomAspect::resolution)
        .op("setResolution:", &ZuRoomAspect::setResolution)
        .op("cachedPathFinder", &ZuRoomAspect::cachedPathFinder)
        .op("setCachedPathFinder:", &ZuRoomAspect::setCachedPathFinder);
}
