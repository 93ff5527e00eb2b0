#pragma once
// Turns an item into a room: a container of characters, objects, walkable areas, hot spots and
// portals that keeps its items in depth order while active, names its view origins, tells which
// walkable area lies under a point, and finds paths and allows steps for the items that move in it.

#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/walkable_area_aspect.h"
#include "zuvalo/pathfinding/path_finder.h"

class ZuRoomAspect final : public ZuContainerAspect {
    PF_OBJECT(ZuRoomAspect, ZuContainerAspect)
public:
    ZuRoomAspect() = default;

    // Sound key "normal", grid resolution 5.
    void init() override;

    // The point stored under the name; a name without one is a broken contract.
    pf::Point viewOriginWithName(pf::String* name) const;
    pf::String* soundKey() const override { return soundKey_.get(); }
    ZuItem* soundItem() const override { return item(); }
    // The size of the room item's current sprite frame.
    pf::Size roomSize() const;
    // The hint when it lies in this room and under the point, else the first listed walkable area
    // under the point, else none. The point is in the room layer.
    ZuWalkableAreaAspect* topWalkableAreaAtPointHint(pf::Point p, ZuWalkableAreaAspect* hint) const;
    // Sorts the items by depth (stable), then the base round.
    void tick(double time) override;

    // Walkable areas, hot spots and portals are never obstacles.
    static bool isTransparentItem(const ZuItem& item);
    // A copy of the room's path finder, built from the walkable areas once and then cached.
    pf::Ref<ZuPathFinder> copyBasePathFinder();
    // The path finder's answer from start to end; in a top-down room the other items stand in the
    // way as circles grown by the mover's radius. includeAll changes nothing.
    pf::Ref<pf::MutableArray> findPathForItemFromToIncludeAll(ZuItem* mover, pf::Point start, pf::Point end,
                                                             bool includeAll);
    // In a top-down room an item may not step into another item's circle, nor closer to one it
    // already overlaps; elsewhere every step is allowed.
    bool itemShouldMoveTo(ZuItem* mover, pf::Point proposed) const;

    pf::Dictionary* viewOrigins() const { return viewOrigins_.get(); }
    void setViewOrigins(pf::Dictionary* origins) { viewOrigins_ = origins; }
    void setSoundKey(pf::String* key) { soundKey_ = key; }
    bool topDown() const { return topDown_; }
    void setTopDown(bool topDown) { topDown_ = topDown; }
    float resolution() const { return resolution_; }
    void setResolution(float resolution) { resolution_ = resolution; }
    ZuPathFinder* cachedPathFinder() const { return cachedPathFinder_.get(); }
    void setCachedPathFinder(ZuPathFinder* finder) { cachedPathFinder_ = finder; }

private:
    // The layer of the room item's sprite aspect: the coordinates of the room's contents.
    pf::Layer* roomLayer() const;
    void sortByDepth();

    pf::Ref<pf::Dictionary> viewOrigins_;
    pf::Ref<pf::String> soundKey_;
    bool topDown_ = false;
    float resolution_ = 0;
    pf::Ref<ZuPathFinder> cachedPathFinder_;
    static void describe(pf::ClassBuilder<ZuRoomAspect>& c);
};

// The item's room aspect, or none.
ZuRoomAspect* zuRoom(const ZuItem& item);
// The container when it is exactly a room; anything else is a broken contract ("Not a room").
ZuRoomAspect* zuAsRoom(ZuContainerAspect* container);
