#pragma once
// The Demo's path finder: the way an item walks through its room, over the room's walkable areas.
// A straight line that one walkable area holds opaquely (a bitmap area too) is taken as it is;
// otherwise the room's path search finds the way over the walkable areas' polygons (in the room's
// coordinates), around the other items of a top-down room when asked to include them. The answer
// is a chain of path nodes, the goal last.

#include <vector>

#include "apps/demo/engine/item.h"
#include "apps/demo/engine/path_node.h"

namespace demo {

class ZuPathFinder final : public ZuCodingReflective {
    PF_OBJECT(ZuPathFinder, ZuCodingReflective)
public:
    static constexpr float kDefaultResolution = 10;

    ZuPathFinder() = default;

    // The finder walk rules share.
    static ZuPathFinder* defaultPathFinder();

    // The nodes from the start to the goal, both in the room's layer coordinates; empty when the
    // room has no walkable area at the start or no way to the goal is found. includeAll makes the
    // other items of a top-down room obstacles.
    std::vector<pf::Ref<ZuPathNode>> findPathInRoomForItemFromTo(ZuItem* room, ZuItem* mover, pf::Point start,
                                                                 pf::Point end, bool includeAll = false) const;
    // Whether the room lets the item stand at the point: in a top-down room it may not step into
    // another item, nor closer to one it overlaps.
    static bool roomLetsItemMoveTo(ZuItem* room, ZuItem* mover, pf::Point p);

    float resolution() const { return resolution_; }
    // Refuses a resolution that is not greater than 0.
    void setResolution(float resolution);

private:
    float resolution_ = kDefaultResolution;
    static void describe(pf::ClassBuilder<ZuPathFinder>& c);
};

}  // namespace demo
