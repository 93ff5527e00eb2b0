/*
 * Runs the shared path search and move test on a current-engine room aspect. Each call wraps the
 * room in a short-lived AspectRoomSite, which turns the contained items into frames and flags in
 * the coordinates of the room item's sprite layer, and hands it to the search. Of all this, only
 * the path finder cached in search_ outlasts the call. The room is held weakly, and the two
 * operations differ once it is gone: a path search asserts, while a move is allowed.
 */
#include "apps/demo/engine/room_path_search.h"

#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/aspects/walkable_area_aspect.h"
#include "zuvalo/sprites/layer_transformer.h"

namespace demo {
namespace {

// The room aspect's items through their sprite aspects, in the room item's sprite layer.
class AspectRoomSite final : public ZuRoomSearchSite {
public:
    // The leading :: picks the engine's room aspect, since the plain name means demo's own class
    // here. The site keeps a reference and a raw layer pointer, so it must not outlive the room.
    explicit AspectRoomSite(::ZuRoomAspect& room) : room_(room), layer_(zuSpriteLayer(*room.item())) {}

    bool topDown() const override { return room_.topDown(); }
    pf::Size roomSize() const override { return room_.roomSize(); }
    float resolution() const override { return room_.resolution(); }
    std::vector<ZuRoomSearchItem> searchItems() const override {
        std::vector<ZuRoomSearchItem> items;
        pf::Ref<pf::Array> list = room_.containedItems();
        for (const pf::Ref<pf::Object>& entry : list->items()) {
            auto* item = pf::as<ZuItem>(entry.get());
            if (!item) continue;
            items.push_back({item, frameOf(item), item->aspect<ZuHotSpotAspect>() != nullptr,
                             item->aspect<ZuPortalAspect>() != nullptr,
                             item->aspect<ZuWalkableAreaAspect>() != nullptr});
        }
        return items;
    }
    pf::Rect frameOf(pf::Object* item) const override {
        return ZuSpriteAspect::of(*pf::as<ZuItem>(item))->frameInLayer(layer_);
    }
    pf::Point positionOf(pf::Object* item) const override { return zuPosition(*pf::as<ZuItem>(item))->point(); }
    void addAreaPolygons(pf::Object* area, pf::MutableArray& positives, pf::MutableArray& negatives) const override {
        auto& item = *pf::as<ZuItem>(area);
        auto transformer = pf::make<ZuCALayerTransformer>();
        // Maps from the area's own sprite layer to the room's, so that the polygons line up with
        // the rectangles from frameOf.
        transformer->initWithFromLayerToLayer(zuSpriteLayer(item), layer_);
        ZuSpriteAspect::of(item)->addPositivePolygonsToNegativePolygonsToTransformedBy(positives, &negatives,
                                                                                      *transformer);
    }

private:
    ::ZuRoomAspect& room_;
    pf::Layer* layer_;
};

::ZuRoomAspect& roomOf(const pf::Weak<::ZuRoomAspect>& room) {
    ZU_ASSERT(room.get(), "the room of the path search is gone");
    return *room.get();
}

}  // namespace

// Has to agree with the flags set in searchItems, which are what the search itself reads.
bool ZuRoomAspect::isTransparentItem(const ZuItem& item) {
    return item.aspect<ZuHotSpotAspect>() || item.aspect<ZuPortalAspect>();
}

pf::Ref<pf::MutableArray> ZuRoomAspect::findPathForItemFromToIncludeAll(ZuItem* mover, pf::Point start,
                                                                        pf::Point end, bool includeAll) {
    return search_.findPath(AspectRoomSite(roomOf(room_)), mover, start, end, includeAll);
}

bool ZuRoomAspect::itemShouldMoveTo(ZuItem* mover, pf::Point proposed) const {
    if (!room_.get()) return true;
    return ZuRoomPathSearch::itemShouldMoveTo(AspectRoomSite(*room_.get()), mover, proposed);
}

}  // namespace demo
