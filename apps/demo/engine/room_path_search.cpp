#include "apps/demo/engine/room_path_search.h"

#include <algorithm>
#include <vector>

#include "gellwin/log.h"
#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/circle.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/sprites/layer_transformer.h"
#include "zuvalo/sprites/polygon.h"

namespace demo {
namespace {

std::vector<pf::Ref<ZuItem>> itemsOf(const ::ZuRoomAspect& room) {
    std::vector<pf::Ref<ZuItem>> items;
    pf::Ref<pf::Array> list = room.containedItems();
    for (const pf::Ref<pf::Object>& entry : list->items())
        if (auto* item = pf::as<ZuItem>(entry.get())) items.emplace_back(item);
    return items;
}

// The circle inscribed in the item's sprite frame: at the frame's middle, half its smaller side.
ZuCircle inscribedCircle(ZuItem& item, const pf::Layer* layer) {
    pf::Rect f = ZuSpriteAspect::of(item)->frameInLayer(layer);
    return {{f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2},
            std::min(f.size.width, f.size.height) / 2};
}

pf::Ref<pf::Value> pointValue(pf::Point p) { return pf::Value::withPoint(p); }

}  // namespace

pf::Rect expand(pf::Rect r, float m) {
    return {{r.origin.x - m, r.origin.y - m}, {r.size.width + 2 * m, r.size.height + 2 * m}};
}

bool ZuRoomAspect::isTransparentItem(const ZuItem& item) {
    return item.aspect<ZuHotSpotAspect>() || item.aspect<ZuPortalAspect>();
}

pf::Ref<ZuPathFinder> ZuRoomAspect::buildPathFinder(ZuItem* mover, bool includeAll) const {
    ::ZuRoomAspect* room = room_.get();
    ZU_ASSERT(room, "the room of the path search is gone");
    pf::Layer* layer = zuSpriteLayer(*room->item());
    auto positives = pf::MutableArray::make();
    auto negatives = pf::MutableArray::make();
    float margin = 0;
    if (room->topDown() && includeAll && mover) margin = inscribedCircle(*mover, layer).radius;
    for (const pf::Ref<ZuItem>& item : itemsOf(*room)) {
        if (item.get() == mover) continue;
        if (item->aspect<ZuWalkableAreaAspect>()) {
            auto transformer = pf::make<ZuCALayerTransformer>();
            transformer->initWithFromLayerToLayer(zuSpriteLayer(*item), layer);
            ZuSpriteAspect::of(*item)->addPositivePolygonsToNegativePolygonsToTransformedBy(*positives, negatives,
                                                                                          *transformer);
        } else if (room->topDown() && includeAll && !isTransparentItem(*item)) {
            pf::Rect frame = ZuSpriteAspect::of(*item)->frameInLayer(layer);
            negatives->addObject(ZuPolygon::polygonWithRect(expand(frame, margin)).get());
        }
    }
    auto finder = pf::make<ZuPathFinder>();
    finder->initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(room->roomSize(), room->resolution(),
                                                                            negatives, positives);
    return finder;
}

pf::Ref<pf::MutableArray> ZuRoomAspect::findPathForItemFromToIncludeAll(ZuItem* mover, pf::Point start,
                                                                        pf::Point end, bool includeAll) {
    pf::Ref<ZuPathFinder> finder;
    if (!includeAll && cachedPathFinder_) {
        finder = pf::Ref<ZuPathFinder>(pf::as<ZuPathFinder>(cachedPathFinder_->copy().get()));
    } else {
        finder = buildPathFinder(mover, includeAll);
        if (!includeAll) cachedPathFinder_ = pf::Ref<ZuPathFinder>(pf::as<ZuPathFinder>(finder->copy().get()));
    }
    return finder->solvePathWithStartPointEndPoint(start, end);
}

bool ZuRoomAspect::itemShouldMoveTo(ZuItem* mover, pf::Point proposed) const {
    ::ZuRoomAspect* room = room_.get();
    if (!room || !room->topDown() || !mover) return true;
    pf::Layer* layer = zuSpriteLayer(*room->item());
    pf::Point current = zuPosition(*mover)->point();
    ZuCircle currentCircle = inscribedCircle(*mover, layer);
    ZuCircle proposedCircle{{currentCircle.origin.x + proposed.x - current.x,
                             currentCircle.origin.y + proposed.y - current.y},
                            currentCircle.radius};
    for (const pf::Ref<ZuItem>& item : itemsOf(*room)) {
        if (item.get() == mover || item->aspect<ZuWalkableAreaAspect>() || isTransparentItem(*item)) continue;
        ZuCircle circle = inscribedCircle(*item, layer);
        if (!ZuCircleIntersectsCircle(proposedCircle, circle)) continue;
        GW_LOG("item:shouldMoveTo: itemFrame = %@",
               pf::Value::withRect(ZuSpriteAspect::of(*mover)->frameInLayer(layer)).get());
        GW_LOG("... currentItemCircle = (%@, %f), proposedItemCircle = (%@, %f), containedItemCircle = (%@, %f)",
               pointValue(currentCircle.origin), currentCircle.radius, pointValue(proposedCircle.origin),
               proposedCircle.radius, pointValue(circle.origin), circle.radius);
        GW_LOG("Item %@ cannot move to %@ because it would collide with %@", mover, pointValue(proposed), item.get());
        if (!ZuCircleIntersectsCircle(currentCircle, circle)) return false;
        if (ZuGetDistance(proposedCircle.origin, circle.origin) < ZuGetDistance(currentCircle.origin, circle.origin))
            return false;
    }
    return true;
}

}  // namespace demo
