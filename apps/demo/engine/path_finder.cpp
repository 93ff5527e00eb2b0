#include "apps/demo/engine/path_finder.h"

#include <algorithm>

#include "apps/demo/engine/polygon_sprite.h"
#include "apps/demo/engine/refusal.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/pathfinding/path_finder.h"
#include "zuvalo/sprites/layer_transformer.h"

namespace demo {

PF_DEFINE_CLASS(ZuPathFinder)

ZuPathFinder* ZuPathFinder::defaultPathFinder() {
    static pf::Ref<ZuPathFinder> shared = pf::make<ZuPathFinder>();
    return shared.get();
}

void ZuPathFinder::setResolution(float resolution) {
    zuRequirePositive(resolution, "resolution");
    resolution_ = resolution;
}

namespace {

// The walkable-area polygons of the room's children as positives and their holes as negatives, in
// the room's layer coordinates.
void collectAreas(ZuItem& room, pf::MutableArray& positives, pf::MutableArray& negatives) {
    for (const pf::Ref<ZuItem>& child : room.children()) {
        auto* sprite = pf::as<ZuPolygonSprite>(child->currentSprite());
        if (!child->isEnabled() || !child->walkableAreaRole() || !sprite || !child->layer()) continue;
        auto transformer = pf::make<ZuCALayerTransformer>();
        transformer->initWithFromLayerToLayer(child->layer(), room.layer());
        positives.addObject(sprite->polygon()->polygonTransformedBy(*transformer));
        if (!sprite->negativePolygons()) continue;
        for (const pf::Ref<pf::Object>& o : sprite->negativePolygons()->items())
            if (auto* hole = pf::as<ZuPolygon>(o.get())) negatives.addObject(hole->polygonTransformedBy(*transformer));
    }
}

}  // namespace

std::vector<pf::Ref<ZuPathNode>> ZuPathFinder::findPathInRoomForItemFromTo(ZuItem* room, ZuItem* mover,
                                                                           pf::Point start, pf::Point end) const {
    std::vector<pf::Ref<ZuPathNode>> nodes;
    if (!room || !room->layer()) return nodes;
    ZuWalkableAreaRole* startArea = room->topWalkableAreaAtPointHint(start, mover ? mover->currentWalkableArea() : nullptr);
    if (!startArea) return nodes;
    auto add = [&](pf::Point p) {
        ZuPathNode* parent = nodes.empty() ? nullptr : nodes.back().get();
        double cost = parent ? parent->costToNode() + parent->distanceTo(p) : 0;
        ZuWalkableAreaRole* area = room->topWalkableAreaAtPointHint(p, parent ? parent->walkableAreaRole() : startArea);
        nodes.push_back(ZuPathNode::nodeAt(p, cost, ZuGetDistance(p, end), parent, area ? area : startArea));
    };
    ZuItem* areaItem = startArea->item();
    pf::Point from = areaItem->layer()->convertPointFromLayer(start, room->layer());
    pf::Point to = areaItem->layer()->convertPointFromLayer(end, room->layer());
    if (startArea->containsOpaqueLineFromTo(from, to)) {
        add(start);
        add(end);
        return nodes;
    }
    auto positives = pf::MutableArray::make();
    auto negatives = pf::MutableArray::make();
    collectAreas(*room, *positives, *negatives);
    if (positives->empty()) return nodes;
    auto grid = pf::make<::ZuPathFinder>();
    grid->initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(room->layer()->bounds().size, resolution_,
                                                                          negatives, positives);
    pf::Ref<pf::MutableArray> way = grid->solvePathWithStartPointEndPoint(start, end);
    for (auto it = way->items().rbegin(); it != way->items().rend(); ++it)
        if (auto* point = pf::as<pf::Value>(it->get())) add(point->pointValue());
    return nodes;
}

void ZuPathFinder::describe(pf::ClassBuilder<ZuPathFinder>& c) {
    c.field("resolution", &ZuPathFinder::resolution_)
        .classOp("defaultPathFinder", [](const pf::Class&) { return ZuPathFinder::defaultPathFinder(); })
        .op("resolution", &ZuPathFinder::resolution)
        .op("setResolution:", &ZuPathFinder::setResolution);
}

}  // namespace demo
