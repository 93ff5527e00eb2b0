/*
 * Turns a start and an end in a room into a chain of nodes, trying a cheap straight line before a
 * full search. The search sees the room only through a small adapter, which picks the children
 * that matter and gives frames, positions and area polygons in the room layer's coordinates.
 * Whichever stage answers, the points pass through one helper that links each node to the one
 * before and adds up the cost. The check whether an item may step to a point uses the same adapter
 * without building nodes.
 */
#include "apps/demo/engine/path_finder.h"

#include <algorithm>

#include "apps/demo/engine/polygon_sprite.h"
#include "apps/demo/engine/refusal.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/sprites/layer_transformer.h"

namespace demo {

PF_DEFINE_CLASS(ZuPathFinder)

ZuPathFinder* ZuPathFinder::defaultPathFinder() {
    // Made on the first call and kept until the program ends. Its resolution is shared too:
    // setting it here changes it for every user of the shared finder.
    static pf::Ref<ZuPathFinder> shared = pf::make<ZuPathFinder>();
    return shared.get();
}

void ZuPathFinder::setResolution(float resolution) {
    // Checked before the assignment, so a refused value does not replace the old one. NaN is
    // refused like 0, because NaN > 0 is false.
    zuRequirePositive(resolution, "resolution");
    resolution_ = resolution;
}

namespace {

// The room item's children with a sprite, in the room item's layer.
class ItemRoomSite final : public ZuRoomSearchSite {
public:
    // Keeps a reference to the room, so a site must not outlive it; both users below make one for
    // a single call.
    ItemRoomSite(ZuItem& room, float resolution) : room_(room), resolution_(resolution) {}

    bool topDown() const override { return room_.roomRole() && room_.roomRole()->topDown(); }
    pf::Size roomSize() const override { return room_.layer()->bounds().size; }
    float resolution() const override { return resolution_; }
    std::vector<ZuRoomSearchItem> searchItems() const override {
        std::vector<ZuRoomSearchItem> items;
        for (const pf::Ref<ZuItem>& child : room_.children()) {
            // A child without a current sprite or a layer is left out of the search altogether.
            if (!child->currentSprite() || !child->layer()) continue;
            ZuCollisionRole* collision = child->collisionRole();
            bool hotSpot =
                collision && (collision->collideWhenEnteringOrExiting() || collision->collideWhenStoppedOn());
            items.push_back({child.get(), frameOf(child.get()), hotSpot, child->portalRole() != nullptr,
                             child->walkableAreaRole() != nullptr});
        }
        return items;
    }
    // The sprite's layer is preferred to the item's. With neither, the frame is an empty rect at
    // the item's position.
    pf::Rect frameOf(pf::Object* object) const override {
        auto* item = pf::as<ZuItem>(object);
        ZuSprite* sprite = item->currentSprite();
        pf::Layer* layer = sprite && sprite->layer() ? sprite->layer() : item->layer();
        if (!layer) return {item->position(), {0, 0}};
        return room_.layer()->convertRectFromLayer(layer->bounds(), layer);
    }
    pf::Point positionOf(pf::Object* item) const override { return pf::as<ZuItem>(item)->position(); }
    // Only an enabled area drawn as a polygon has polygons to add.
    void addAreaPolygons(pf::Object* object, pf::MutableArray& positives, pf::MutableArray& negatives) const override {
        auto* area = pf::as<ZuItem>(object);
        auto* sprite = pf::as<ZuPolygonSprite>(area->currentSprite());
        if (!area->isEnabled() || !sprite) return;
        // An area's polygons are in its own layer's coordinates. Moving outline and holes into the
        // room's lets several areas be searched together.
        auto transformer = pf::make<ZuCALayerTransformer>();
        transformer->initWithFromLayerToLayer(area->layer(), room_.layer());
        positives.addObject(sprite->polygon()->polygonTransformedBy(*transformer));
        if (!sprite->negativePolygons()) return;
        for (const pf::Ref<pf::Object>& o : sprite->negativePolygons()->items())
            if (auto* hole = pf::as<ZuPolygon>(o.get())) negatives.addObject(hole->polygonTransformedBy(*transformer));
    }

private:
    ZuItem& room_;
    float resolution_;
};

}  // namespace

std::vector<pf::Ref<ZuPathNode>> ZuPathFinder::findPathInRoomForItemFromTo(ZuItem* room, ZuItem* mover,
                                                                           pf::Point start, pf::Point end,
                                                                           bool includeAll) const {
    std::vector<pf::Ref<ZuPathNode>> nodes;
    if (!room || !room->layer()) return nodes;
    ZuWalkableAreaRole* startArea = room->topWalkableAreaAtPointHint(start, mover ? mover->currentWalkableArea() : nullptr);
    if (!startArea) return nodes;
    // The cost grows by the distance from the previous node, and the estimate is the straight
    // distance to the end. Points (0,0), (3,4), (3,10) get costs 0, 5, 11 and estimates of about
    // 10.4, 6, 0. A point with no area under it gets the start area, so a node's area is not null.
    auto add = [&](pf::Point p) {
        ZuPathNode* parent = nodes.empty() ? nullptr : nodes.back().get();
        double cost = parent ? parent->costToNode() + parent->distanceTo(p) : 0;
        ZuWalkableAreaRole* area = room->topWalkableAreaAtPointHint(p, parent ? parent->walkableAreaRole() : startArea);
        nodes.push_back(ZuPathNode::nodeAt(p, cost, ZuGetDistance(p, end), parent, area ? area : startArea));
    };
    ZuItem* areaItem = startArea->item();
    pf::Point from = areaItem->layer()->convertPointFromLayer(start, room->layer());
    pf::Point to = areaItem->layer()->convertPointFromLayer(end, room->layer());
    // The straight line knows nothing of other items, so it is skipped when they are to be
    // included.
    if (!includeAll && startArea->containsOpaqueLineFromTo(from, to)) {
        add(start);
        add(end);
        return nodes;
    }
    ItemRoomSite site(*room, resolution_);
    ZuRoomPathSearch uncached;
    // A room with a role lends its own search object, which outlasts this call; without one, the
    // local object serves just once.
    ZuRoomPathSearch& search = room->roomRole() ? room->roomRole()->pathSearch() : uncached;
    pf::Ref<pf::MutableArray> way = search.findPath(site, mover, start, end, includeAll);
    // The way comes goal first. Reading it backwards puts the start first, so that each added
    // point finds its predecessor at the back.
    for (auto it = way->items().rbegin(); it != way->items().rend(); ++it)
        if (auto* point = pf::as<pf::Value>(it->get())) add(point->pointValue());
    return nodes;
}

bool ZuPathFinder::roomLetsItemMoveTo(ZuItem* room, ZuItem* mover, pf::Point p) {
    // With no room, layer or mover there is nothing to check against, and the move is allowed.
    if (!room || !room->layer() || !mover) return true;
    return ZuRoomPathSearch::itemShouldMoveTo(ItemRoomSite(*room, kDefaultResolution), mover, p);
}

void ZuPathFinder::describe(pf::ClassBuilder<ZuPathFinder>& c) {
    c.field("resolution", &ZuPathFinder::resolution_)
        .classOp("defaultPathFinder", [](const pf::Class&) { return ZuPathFinder::defaultPathFinder(); })
        .op("resolution", &ZuPathFinder::resolution)
        .op("setResolution:", &ZuPathFinder::setResolution);
}

}  // namespace demo
