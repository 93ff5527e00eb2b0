/*
 * Turns a room's items into polygons for a path finder, and tests single moves by comparing
 * circles. A path search either copies the cached base finder or builds one from the site's items,
 * then solves on it. The move test needs no finder: it shifts the mover's circle to the proposed
 * position and checks it against the other items. In both, the mover, hot spots and portals do not
 * count as obstacles.
 */
#include "apps/demo/engine/room_search.h"

#include <algorithm>

#include "gellwin/log.h"
#include "platform/runtime/value.h"
#include "zuvalo/foundation/circle.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/sprites/polygon.h"

namespace demo {
namespace {

pf::Ref<::ZuPathFinder> copyOf(const ::ZuPathFinder& finder) {
    return pf::Ref<::ZuPathFinder>(pf::as<::ZuPathFinder>(finder.copy().get()));
}

pf::Ref<::ZuPathFinder> buildPathFinder(const ZuRoomSearchSite& room, pf::Object* mover, bool includeAll) {
    auto positives = pf::MutableArray::make();
    auto negatives = pf::MutableArray::make();
    bool obstacles = room.topDown() && includeAll;
    // Growing the obstacles by this margin lets the mover be treated as a point. A 40 by 100 mover
    // gives 20, so an obstacle at (100, 50) sized 60 by 30 becomes (80, 30) sized 100 by 70.
    float margin = obstacles && mover ? ZuSmallInscribingCircle(room.frameOf(mover)).radius : 0;
    for (const ZuRoomSearchItem& entry : room.searchItems()) {
        if (entry.item == mover) continue;
        // Comes before the area test, so in a top-down room a hot spot that is also a walkable
        // area adds no polygons.
        if (room.topDown() && entry.isHotSpot) continue;
        if (entry.isWalkableArea) room.addAreaPolygons(entry.item, *positives, *negatives);
        else if (obstacles && !entry.isTransparent())
            negatives->addObject(ZuPolygon::polygonWithRect(expand(entry.frame, margin)).get());
    }
    auto finder = pf::make<::ZuPathFinder>();
    finder->initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(room.roomSize(), room.resolution(),
                                                                            negatives, positives);
    return finder;
}

// Shifts by the difference between positions, as the circle's centre need not be the item's
// position.
ZuCircle moved(ZuCircle c, pf::Point from, pf::Point to) {
    return {{c.origin.x + to.x - from.x, c.origin.y + to.y - from.y}, c.radius};
}

}  // namespace

pf::Rect expand(pf::Rect r, float m) {
    return {{r.origin.x - m, r.origin.y - m}, {r.size.width + 2 * m, r.size.height + 2 * m}};
}

pf::Ref<pf::MutableArray> ZuRoomPathSearch::findPath(const ZuRoomSearchSite& room, pf::Object* mover,
                                                     pf::Point start, pf::Point end, bool includeAll) {
    pf::Ref<::ZuPathFinder> finder;
    if (!includeAll && cachedPathFinder_) {
        finder = copyOf(*cachedPathFinder_);
    } else {
        finder = buildPathFinder(room, mover, includeAll);
        // Stored before solving, so the cache holds the finder as built. Later changes to the
        // areas or room size count only after dropCachedPathFinder.
        if (!includeAll) cachedPathFinder_ = copyOf(*finder);
    }
    return finder->solvePathWithStartPointEndPoint(start, end);
}

bool ZuRoomPathSearch::itemShouldMoveTo(const ZuRoomSearchSite& room, pf::Object* mover, pf::Point proposed) {
    if (!room.topDown() || !mover) return true;
    pf::Rect frame = room.frameOf(mover);
    ZuCircle current = ZuSmallInscribingCircle(frame);
    ZuCircle next = moved(current, room.positionOf(mover), proposed);
    for (const ZuRoomSearchItem& entry : room.searchItems()) {
        if (entry.item == mover || entry.isWalkableArea || entry.isTransparent()) continue;
        ZuCircle other = ZuSmallInscribingCircle(entry.frame);
        if (!ZuCircleIntersectsCircle(next, other)) continue;
        GW_LOG("item:shouldMoveTo: itemFrame = %@", pf::Value::withRect(frame).get());
        GW_LOG("... currentItemCircle = (%@, %f), proposedItemCircle = (%@, %f), containedItemCircle = (%@, %f)",
               pf::Value::withPoint(current.origin), current.radius, pf::Value::withPoint(next.origin), next.radius,
               pf::Value::withPoint(other.origin), other.radius);
        GW_LOG("Item %@ cannot move to %@ because it would collide with %@", mover, pf::Value::withPoint(proposed),
               entry.item);
        if (!ZuCircleIntersectsCircle(current, other)) return false;
        // A mover that already overlaps may keep its distance or back off: with both radii 10 and
        // centres 12 apart, a move to 15 passes and one to 8 is refused.
        if (ZuGetDistance(next.origin, other.origin) < ZuGetDistance(current.origin, other.origin)) return false;
    }
    return true;
}

}  // namespace demo
