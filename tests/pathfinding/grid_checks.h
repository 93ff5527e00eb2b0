#pragma once
// Checks of a path finder's grid for the tests.

#include <gtest/gtest.h>

#include "zuvalo/pathfinding/path_finder.h"

inline ZuPPFNode nodeAt(const ZuPathFinder& f, int x, int y) {
    return f.node(x + y * f.gridWidth());
}

// Between walkable nodes, links come in pairs exactly where the nodes see each other. (A node that
// an added obstacle covers keeps its own slots, which no search follows; links into it are cut.)
inline void expectLinksFollowLineOfSight(const ZuPathFinder& f) {
    const int dx[] = {1, -1, 1, -1, 1, -1, 0, 0};
    const int dy[] = {-1, 1, 0, 0, 1, -1, 1, -1};
    for (int y = 0; y < f.gridHeight(); ++y)
        for (int x = 0; x < f.gridWidth(); ++x)
            for (int slot = 0; slot < 8; slot += 2) {
                const int x2 = x + dx[slot], y2 = y + dy[slot];
                if (!f.isValidXY(x2, y2)) {
                    EXPECT_EQ(nodeAt(f, x, y).neighbors[slot], 0);
                    continue;
                }
                const ZuPPFNode v = nodeAt(f, x, y), w = nodeAt(f, x2, y2);
                if (!v.isWalkable || !w.isWalkable) continue;
                const bool sees = f.lineOfSightExistsFromPointToPoint(v.point, w.point);
                EXPECT_EQ(v.neighbors[slot], sees ? x2 + y2 * f.gridWidth() + 1 : 0) << x << ", " << y << " slot " << slot;
                EXPECT_EQ(w.neighbors[slot + 1], sees ? x + y * f.gridWidth() + 1 : 0) << x << ", " << y << " slot " << slot;
            }
}
