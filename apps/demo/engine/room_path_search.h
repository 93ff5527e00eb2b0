#pragma once
// The earlier room's path search and move test, kept beside a current-engine room aspect: a path
// finder is built for each search that avoids other items, those items stand in the way as their
// frames grown by the mover's size, and the base path finder is cached only while the room is active.

#include "apps/demo/engine/room_search.h"
#include "zuvalo/aspects/room_aspect.h"

namespace demo {

class ZuRoomAspect {
public:
    explicit ZuRoomAspect(::ZuRoomAspect* room) : room_(room) {}

    // To be called when the room becomes inactive: drops the cached path finder.
    void didBecomeInactive() { search_.dropCachedPathFinder(); }
    // Hot spots and portals; walkable areas are skipped by the operations themselves.
    static bool isTransparentItem(const ZuItem& item);
    // includeAll decides whether the other items are obstacles.
    pf::Ref<pf::MutableArray> findPathForItemFromToIncludeAll(ZuItem* mover, pf::Point start, pf::Point end,
                                                             bool includeAll);
    bool itemShouldMoveTo(ZuItem* mover, pf::Point proposed) const;

    ::ZuRoomAspect* room() const { return room_.get(); }
    ::ZuPathFinder* cachedPathFinder() const { return search_.cachedPathFinder(); }

private:
    pf::Weak<::ZuRoomAspect> room_;
    ZuRoomPathSearch search_;
};

}  // namespace demo
