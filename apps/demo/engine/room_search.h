#pragma once
// The earlier room's path search and move test over a small view of a room, so that one algorithm
// serves the current engine's room aspect and the Demo's room item alike. A path finder is built
// for each search that avoids other items, those items stand in the way as their frames grown by
// half the smaller side of the mover's frame, and the base path finder (no other items) is cached
// until the room becomes inactive. A move may not enter another item's circle, nor come closer to
// one the mover already overlaps.

#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/runtime/array.h"
#include "zuvalo/pathfinding/path_finder.h"

namespace demo {

// The rectangle grown by the margin on every side.
pf::Rect expand(pf::Rect r, float margin);

// One contained item as the search sees it.
struct ZuRoomSearchItem {
    pf::Object* item = nullptr;
    pf::Rect frame;  // its sprite frame in the room's layer
    bool isHotSpot = false;
    bool isPortal = false;
    bool isWalkableArea = false;

    // Hot spots and portals stand in no way.
    bool isTransparent() const { return isHotSpot || isPortal; }
};

// The room a search runs in; coordinates are those of the room's layer.
class ZuRoomSearchSite {
public:
    virtual ~ZuRoomSearchSite() = default;
    virtual bool topDown() const = 0;
    virtual pf::Size roomSize() const = 0;
    virtual float resolution() const = 0;
    // The contained items in list order.
    virtual std::vector<ZuRoomSearchItem> searchItems() const = 0;
    virtual pf::Rect frameOf(pf::Object* item) const = 0;
    virtual pf::Point positionOf(pf::Object* item) const = 0;
    // Adds a walkable area's outline polygons and its holes, in the room's layer.
    virtual void addAreaPolygons(pf::Object* area, pf::MutableArray& positives, pf::MutableArray& negatives) const = 0;
};

class ZuRoomPathSearch {
public:
    // The room became inactive: the next search without other items builds the base finder anew.
    void dropCachedPathFinder() { cachedPathFinder_ = nullptr; }
    ::ZuPathFinder* cachedPathFinder() const { return cachedPathFinder_.get(); }

    // Points from the goal back to the start; includeAll decides whether the other items are
    // obstacles (in a top-down room; no room has obstacles otherwise).
    pf::Ref<pf::MutableArray> findPath(const ZuRoomSearchSite& room, pf::Object* mover, pf::Point start,
                                       pf::Point end, bool includeAll);
    // Whether the mover may stand at the proposed position; logs what refuses it.
    static bool itemShouldMoveTo(const ZuRoomSearchSite& room, pf::Object* mover, pf::Point proposed);

private:
    pf::Ref<::ZuPathFinder> cachedPathFinder_;
};

}  // namespace demo
