/*
 * Lays points over a room, marks the walkable ones and links neighbours that see each other. The
 * order matters: points are set before any containment test, and the table of which polygon holds
 * which point is filled before the walkable flags and the links, which both read it. Nodes are
 * stored row by row, at x + y * width.
 */
#pragma once
// The path finder's grid built the plain way, as the finder first built it: every grid point tested
// against every figure, every link against every edge. Tests hold the finder's own build against it
// and benchmarks time the two side by side.

#include <cmath>
#include <vector>

#include "zuvalo/pathfinding/path_finder.h"
#include "zuvalo/sprites/polygon.h"

struct ReferenceGrid {
    int width = 0, height = 0;
    std::vector<ZuPPFNode> nodes;
};

inline ReferenceGrid referenceGrid(pf::Size room, float resolution, const std::vector<pf::Ref<ZuPolygon>>& walkable,
                                   const std::vector<pf::Ref<pf::Object>>& obstacles) {
    // These pointers are borrowed; the obstacles list keeps the figures alive during the call.
    std::vector<const ZuGeometric*> figures;
    for (const auto& o : obstacles) figures.push_back(dynamic_cast<const ZuGeometric*>(o.get()));
    ReferenceGrid grid;
    // The extra one counts the point at 0: a width of 100 at resolution 6.5 gives 16 columns, from
    // 0 to 97.5.
    grid.width = static_cast<int>(1 + std::floor(static_cast<double>(room.width / resolution)));
    grid.height = static_cast<int>(1 + std::floor(static_cast<double>(room.height / resolution)));
    const std::size_t count = static_cast<std::size_t>(grid.width * grid.height);
    grid.nodes.assign(count, ZuPPFNode{});
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            grid.nodes[static_cast<std::size_t>(x + y * grid.width)].point = {resolution * static_cast<float>(x),
                                                                              resolution * static_cast<float>(y)};
    std::vector<std::uint8_t> inPolygon(walkable.size() * count);
    for (std::size_t k = 0; k < walkable.size(); ++k)
        for (std::size_t v = 0; v < count; ++v) inPolygon[k * count + v] = walkable[k]->containsPoint(grid.nodes[v].point);
    for (std::size_t v = 0; v < count; ++v) {
        bool inside = false;
        for (std::size_t k = 0; k < walkable.size() && !inside; ++k) inside = inPolygon[k * count + v];
        for (const ZuGeometric* o : figures) inside = inside && !o->containsPoint(grid.nodes[v].point);
        grid.nodes[v].isWalkable = inside;
    }
    auto sees = [&](std::size_t v, std::size_t w) {
        const pf::Point from = grid.nodes[v].point, to = grid.nodes[w].point;
        if (from == to) return true;
        for (std::size_t k = 0; k < walkable.size(); ++k) {
            // One polygon must hold both ends and the whole line; a line that only two overlapping
            // polygons cover together is not seen. The obstacles do not depend on the polygon, so
            // the first one that fits settles the answer.
            if (inPolygon[k * count + v] && inPolygon[k * count + w] &&
                walkable[k]->containsLineWithContainedEndsFromTo(from, to)) {
                for (const ZuGeometric* o : figures)
                    if (o->blocksLineFromTo(from, to)) return false;
                return true;
            }
        }
        return false;
    };
    // Four directions reach each neighbouring pair once, and the way back goes into the slot
    // after. In a grid 4 wide, node 5 linked to node 6 on its right gets neighbors[2] = 7, and
    // node 6 gets neighbors[3] = 6.
    const int dx[] = {1, 1, 1, 0}, dy[] = {-1, 0, 1, 1}, slot[] = {0, 2, 4, 6};
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            for (int d = 0; d < 4; ++d) {
                const int x2 = x + dx[d], y2 = y + dy[d];
                if (x2 < 0 || x2 >= grid.width || y2 < 0 || y2 >= grid.height) continue;
                const std::size_t v = static_cast<std::size_t>(x + y * grid.width);
                const std::size_t w = static_cast<std::size_t>(x2 + y2 * grid.width);
                const bool linked = sees(v, w);
                // Links hold the node number plus one, so that 0 can mean no link even though node
                // 0 exists.
                grid.nodes[v].neighbors[slot[d]] = linked ? static_cast<int>(w) + 1 : 0;
                grid.nodes[w].neighbors[slot[d] + 1] = linked ? static_cast<int>(v) + 1 : 0;
            }
    return grid;
}
