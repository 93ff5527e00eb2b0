/*
 * Draws rooms from a seeded generator and checks the path finder on them in two ways: against a
 * plain second search that must return the same path, and against properties that hold for a path
 * in whatever room comes up. Both tests build a base finder, search on a copy of it and judge the
 * result against the base. Room, circles and end points come from one stream of random numbers, so
 * a draw added or moved changes whatever is drawn after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/pathfinding/finder_fixtures.h"
#include "tests/pathfinding/grid_checks.h"
#include "tests/pathfinding/sorted_array_search.h"
#include "zuvalo/sprites/circle_geom.h"

namespace {

using pf::Point;

// A star-shaped polygon around a centre; on whole numbers half the time, so that grid points fall
// on edges and vertices.
pf::Ref<ZuPolygon> randomStar(std::mt19937& rng, Point centre, float radius) {
    std::uniform_real_distribution<float> unit(0, 1);
    const bool whole = rng() % 2 == 0;
    const int corners = 4 + static_cast<int>(rng() % 9);
    std::vector<Point> points;
    for (int i = 0; i < corners; ++i) {
        // Each corner keeps to the first 80% of its own sector, so the angles rise and the outline
        // does not cross itself. With 4 corners, corner 1 lies between 90 and 162 degrees, and
        // neighbours are at most 162 degrees apart, which keeps the centre inside before rounding.
        const double angle = 2 * M_PI * (i + 0.8 * unit(rng)) / corners;
        const float r = radius * (0.35f + 0.65f * unit(rng));
        Point p{centre.x + r * static_cast<float>(std::cos(angle)), centre.y + r * static_cast<float>(std::sin(angle))};
        if (whole) p = {std::round(p.x), std::round(p.y)};
        points.push_back(p);
    }
    return polygonOf(points);
}

GeneratedRoom randomRoom(std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0, 1);
    const float resolutions[] = {3, 4, 5, 6.5f};
    GeneratedRoom room;
    // Braces evaluate from left to right, so the first draw is always the width.
    room.size = {60 + 100 * unit(rng), 40 + 80 * unit(rng)};
    room.resolution = resolutions[rng() % 4];
    const Point middle{room.size.width / 2, room.size.height / 2};
    const float extent = std::min(room.size.width, room.size.height) / 2;
    // The main polygon may reach past the room: at 100 by 60 the extent is 30 and a corner can lie
    // 33 from the middle.
    room.walkable.push_back(randomStar(rng, middle, extent * 1.1f));
    // One room in three gets a second polygon centred anywhere, so the walkable area may fall into
    // separate parts.
    if (rng() % 3 == 0)
        room.walkable.push_back(randomStar(rng, {room.size.width * unit(rng), room.size.height * unit(rng)}, extent / 2));
    const int holes = static_cast<int>(rng() % 4);
    for (int i = 0; i < holes; ++i)
        room.holes.push_back(randomStar(
            rng, {middle.x + extent * (unit(rng) - 0.5f), middle.y + extent * (unit(rng) - 0.5f)}, extent / 4));
    return room;
}

std::vector<int> walkableNodes(const ZuPathFinder& f) {
    std::vector<int> nodes;
    for (int i = 0; i < f.vcount(); ++i)
        if (f.node(i).isWalkable) nodes.push_back(i);
    return nodes;
}

// Circles added as a room adds its other items, some reaching past the room's edges.
void addRandomCircles(std::mt19937& rng, const GeneratedRoom& room, ZuPathFinder& finder) {
    std::uniform_real_distribution<float> unit(0, 1);
    const int circles = static_cast<int>(rng() % 4);
    // Centres run from a tenth of the room before its edge to a tenth past it: -10 to 110 in a
    // room 100 wide.
    for (int i = 0; i < circles; ++i)
        finder.addNegativeGeometric(ZuCircleGeom::geomWithCircle(
            {{room.size.width * (1.2f * unit(rng) - 0.1f), room.size.height * (1.2f * unit(rng) - 0.1f)},
             2 + 15 * unit(rng)}));
}

TEST(PathFinderGeneratedRooms, SearchExpandsExactlyAsWithTheSortedArray) {
    std::mt19937 rng(11);
    for (int r = 0; r < 300; ++r) {
        const GeneratedRoom room = randomRoom(rng);
        auto base = buildFinder(room.size, room.resolution, room.walkable, room.holes);
        addRandomCircles(rng, room, *base);
        // Checked once the circles are in, so that these are the links the searches follow.
        expectLinksFollowLineOfSight(*base);
        const std::vector<int> walkable = walkableNodes(*base);
        // An empty list would make the remainders below divide by zero.
        if (walkable.size() < 2) continue;
        for (int k = 0; k < 3; ++k) {
            const int start = walkable[rng() % walkable.size()], end = walkable[rng() % walkable.size()];
            const auto path = pointsOf(*copyOf(*base)->solvePathFromGridToGrid(start, end));
            // The whole list is compared, so handling equal costs in another order can show up as
            // a different path.
            ASSERT_EQ(path, sortedArraySearch(*base, start, end)) << "room " << r << ", " << start << " to " << end;
        }
    }
}

TEST(PathFinderGeneratedRooms, PathsRunThroughWalkablePointsInSightOfEachOtherAndClearOfHoles) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int r = 0; r < 200; ++r) {
        const GeneratedRoom room = randomRoom(rng);
        auto base = buildFinder(room.size, room.resolution, room.walkable, room.holes);
        const Point start{room.size.width * unit(rng), room.size.height * unit(rng)};
        const Point goal{room.size.width * unit(rng), room.size.height * unit(rng)};
        auto finder = copyOf(*base);
        const auto path = pointsOf(*finder->solvePathWithStartPointEndPoint(start, goal));
        // Without a walkable point there is nothing to route through, and the length check below
        // would not hold.
        if (walkableNodes(*base).empty()) {
            EXPECT_TRUE(path.empty());
            continue;
        }
        ASSERT_GE(path.size(), 2u) << "room " << r;
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_TRUE(base->isWalkable(path[i])) << "room " << r << ", point " << i;
            // The last point starts no leg, and path[i + 1] would run past the end.
            if (i + 1 == path.size()) break;
            EXPECT_TRUE(base->lineOfSightExistsFromPointToPoint(path[i], path[i + 1])) << "room " << r << ", leg " << i;
            for (const auto& hole : room.holes)
                EXPECT_FALSE(pf::as<ZuPolygon>(hole.get())->blocksLineFromTo(path[i], path[i + 1]))
                    << "room " << r << ", leg " << i;
        }
        // The path is listed from goal to start, so a start that was kept is the last point.
        if (base->isWalkable(start) && start != path.back()) {
            // The start itself is left out only when its grid point cannot see it.
            const int grid = base->closestWalkableGridPoint(start);
            EXPECT_FALSE(base->lineOfSightExistsFromPointToPoint(base->node(grid).point, start))
                << "room " << r;
        }
    }
}

}  // namespace
