/*
 * Checks the path finder on small hand-made rooms, from building its grid through line of sight,
 * solving, pruning and added obstacles to copying, drawing and access by name. Node (x, y) lies at
 * resolution times (x, y) and has the index x + y * gridWidth(). A neighbour slot holds the linked
 * node's index plus one, so that 0 can mean no link. Solved paths run backwards: the goal's end
 * comes first and the start's end last. A finder solves only once, so tests that need several
 * solves or a before and after work on copies of one built finder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/failures.h"
#include "platform/graphics/image.h"
#include "platform/layers/layer.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/string.h"
#include "tests/pathfinding/finder_fixtures.h"
#include "tests/pathfinding/grid_checks.h"
#include "zuvalo/pathfinding/register_pathfinding.h"
#include "zuvalo/sprites/circle_geom.h"

namespace {

using pf::Point;
using Path = std::vector<Point>;

TEST(PathFinderGrid, SizeFollowsTheRoomAndTheResolution) {
    struct Row {
        pf::Size room;
        float resolution;
        int width, height;
    };
    // Each side gets floor(side / resolution) + 1 nodes: 480 / 5 = 96 gives 97, and 482 / 5 = 96.4
    // gives 97 too. Even a room of size zero keeps the one node at its origin.
    const Row rows[] = {
        {{480, 320}, 5, 97, 65}, {{482, 320}, 5, 97, 65}, {{0, 0}, 5, 1, 1}, {{10, 7}, 2.5f, 5, 3},
    };
    for (const Row& r : rows) {
        auto f = buildFinder(r.room, r.resolution, {});
        EXPECT_EQ(f->gridWidth(), r.width) << r.room.width;
        EXPECT_EQ(f->gridHeight(), r.height) << r.room.height;
        EXPECT_EQ(f->vcount(), r.width * r.height);
        EXPECT_EQ(nodeAt(*f, r.width - 1, r.height - 1).point,
                  (Point{r.resolution * (r.width - 1), r.resolution * (r.height - 1)}));
    }
}

TEST(PathFinderGrid, RefusesAResolutionOfZeroOrLessAndAnImpossibleRoom) {
    // NAN is in the list because it compares false with everything, so a plain test for zero or
    // less would let it through.
    for (float resolution : {0.0f, -5.0f, NAN, INFINITY})
        EXPECT_NE(failureOf([&] { buildFinder({100, 100}, resolution, {}); })
                      .find("Path finder grid resolution must be positive"),
                  std::string::npos)
            << resolution;
    EXPECT_THROW(buildFinder({-10, 100}, 5, {}), pf::Failure);
    // At resolution 5 this room would need about 2e8 nodes a side, some 4e16 in all, far more than
    // an int index can count.
    EXPECT_THROW(buildFinder({1e9f, 1e9f}, 5, {}), pf::Failure);
}

TEST(PathFinderGrid, WalkableNodesLieInAPolygonAndOutsideEveryObstacle) {
    // Of the grid points only (30, 20), node (3, 2), falls inside the hole, which spans (25, 15)
    // to (35, 25).
    auto f = buildFinder({50, 40}, 10, {rectPolygon(10, 10, 30, 20)}, {rectPolygon(25, 15, 10, 10)});
    struct Row {
        int x, y;
        bool walkable;
    };
    // Points on the rectangle's top and left edges count as inside, those on its right and bottom
    // edges as outside: (20, 10) and (10, 20) are walkable, (40, 20) and (20, 30) are not.
    // Vertices count as inside wherever they are, so the corners (40, 10) and (40, 30) are
    // walkable.
    const Row rows[] = {
        {0, 0, false}, {1, 1, true},  {4, 1, true},  {2, 1, true},  {1, 2, true},
        {4, 2, false}, {2, 3, false}, {4, 3, true},  {3, 2, false}, {2, 2, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(nodeAt(*f, r.x, r.y).isWalkable, r.walkable) << r.x << ", " << r.y;
        // The query by point must agree with the flag stored in the node, on edges and corners
        // too.
        EXPECT_EQ(f->isWalkable(nodeAt(*f, r.x, r.y).point), r.walkable) << r.x << ", " << r.y;
    }
}

TEST(PathFinderGrid, LinksArePairedAndFollowLineOfSight) {
    BenchRoom room;
    expectLinksFollowLineOfSight(*buildFinder(room.size, 10, room.walkable, room.holes));
    auto rect = buildFinder({50, 40}, 10, {rectPolygon(10, 10, 30, 20)});
    // Both ends, (10, 10) and (20, 10), are walkable, yet there is no link, since a line running
    // along a polygon's edge is not held by it.
    EXPECT_EQ(nodeAt(*rect, 1, 1).neighbors[ZuPathFinder::kRight], 0) << "along the top edge";
    // The grid is 6 nodes wide, so node (2, 2) has index 14 and the slot holds 15. The slot back
    // from it holds 14, for node (1, 2) at index 13.
    EXPECT_EQ(nodeAt(*rect, 1, 2).neighbors[ZuPathFinder::kRight], 2 + 2 * 6 + 1);
    EXPECT_EQ(nodeAt(*rect, 2, 2).neighbors[ZuPathFinder::kLeft], 1 + 2 * 6 + 1);
}

TEST(PathFinderLineOfSight, NeedsOneWalkablePolygonHoldingTheWholeLineAndNoObstacleInTheWay) {
    auto hole = rectPolygon(40, 40, 20, 20);
    // The polygons overlap from x = 40 to x = 60 and together span the room. A line from x = 10 to
    // x = 90 therefore stays on walkable ground all the way and is still refused, because neither
    // polygon holds all of it.
    auto f = buildFinder({100, 100}, 10, {rectPolygon(0, 0, 60, 100), rectPolygon(40, 0, 60, 100)}, {hole});
    struct Row {
        const char* what;
        Point from, to;
        bool sees;
    };
    const Row rows[] = {
        {"equal points, even outside", {-50, -50}, {-50, -50}, true},
        {"inside the first polygon", {10, 10}, {50, 10}, true},
        {"inside the second polygon only", {70, 10}, {90, 90}, true},
        {"across both, held by neither", {10, 20}, {90, 20}, false},
        {"along the room's top edge", {10, 0}, {50, 0}, false},
        {"through the hole", {30, 50}, {55, 50}, false},
        {"through a vertex of the hole", {30, 50}, {50, 30}, false},
        {"along an edge of the hole", {40, 42}, {40, 58}, false},
        {"ending on an edge of the hole", {30, 50}, {40, 50}, true},
        {"leaving the room", {50, 50}, {50, 120}, false},
    };
    // Touching an obstacle is judged by where the line goes on: ending on the hole's edge at (40,
    // 50) is allowed, while passing through its vertex (40, 40) or running along its edge blocks
    // the view.
    for (const Row& r : rows) EXPECT_EQ(f->lineOfSightExistsFromPointToPoint(r.from, r.to), r.sees) << r.what;
}

TEST(PathFinderSolve, NoWalkablePolygonGivesAnEmptyPath) {
    EXPECT_EQ(buildFinder({100, 100}, 10, {})->solvePathWithStartPointEndPoint({10, 10}, {50, 50})->count(), 0u);
}

TEST(PathFinderSolve, StartOutsideStartsAtTheNearestWalkableGridPoint) {
    struct Row {
        const char* what;
        Point start;
        Path expected;
    };
    // Walkable (20, 20) to (80, 80); the goal (50, 50) sees every point of the square.
    const Row rows[] = {
        {"a walkable point of its own cell", {15, 15}, {{50, 50}, {20, 20}}},
        {"no walkable point in its cell: the nearest of the grid", {5, 95}, {{50, 50}, {20, 80}}},
    };
    for (const Row& r : rows) {
        // Every row needs a finder of its own, as each one solves only once. The starts lie
        // outside the square, so the path ends at the grid point chosen for them and leaves the
        // exact start out. (20, 80) qualifies as a vertex of the square, although the bottom edge
        // beside it is outside.
        auto f = buildFinder({100, 100}, 10, {rectPolygon(20, 20, 60, 60)});
        EXPECT_EQ(pointsOf(*f->solvePathWithStartPointEndPoint(r.start, {50, 50})), r.expected) << r.what;
    }
}

TEST(PathFinderSolve, GoalInsideAnObstacleEndsAtTheNearestWalkableGridPoint) {
    auto f = buildFinder({100, 100}, 10, {rectPolygon(0, 0, 100, 100)});
    f->addNegativeGeometric(rectPolygon(45, 45, 30, 30));
    // (60, 40) and (80, 60) are equally near the goal; the first in row order wins.
    const Path path = pointsOf(*f->solvePathWithStartPointEndPoint({10, 50}, {62, 58}));
    // Must stop the test here, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(path.empty());
    // The squared distance from (62, 58) is 4 + 324 = 328 to (60, 40) and 324 + 4 = 328 to (80,
    // 60). Row 4 comes before row 6, which settles the tie.
    EXPECT_EQ(path.front(), (Point{60, 40}));
    EXPECT_EQ(path.back(), (Point{10, 50}));
}

TEST(PathFinderSolve, StartAndGoalSharingTheirGridPoint) {
    auto f = buildFinder({100, 100}, 10, {rectPolygon(0, 0, 100, 100)});
    // Both points belong to grid point (50, 50), which drops out of the result because the exact
    // ends see each other.
    EXPECT_EQ(pointsOf(*f->solvePathWithStartPointEndPoint({51, 52}, {53, 51})), (Path{{53, 51}, {51, 52}}));
    auto g = buildFinder({100, 100}, 10, {rectPolygon(0, 0, 100, 100)});
    // Equal ends still give two entries, so a path that was found has a first and a last point
    // even when there is no way to go.
    EXPECT_EQ(pointsOf(*g->solvePathWithStartPointEndPoint({50, 50}, {50, 50})), (Path{{50, 50}, {50, 50}}));
}

TEST(PathFinderSolve, ExactEndsAreUsedWhereTheyCanBeSeen) {
    auto f = buildFinder({100, 100}, 10, {rectPolygon(0, 0, 100, 100)});
    // The nearest grid points, (90, 90) and (10, 10), do not appear: the exact ends take their
    // place and one straight line joins them.
    EXPECT_EQ(pointsOf(*f->solvePathWithStartPointEndPoint({12, 13}, {87, 86})), (Path{{87, 86}, {12, 13}}));
}

// A U whose arms embrace a separate island: a goal on the island cannot be reached, so the path ends
// at the reached grid point nearest to the goal's grid point, on the inner edge of the right arm
// (the left arm's inner edge lies outside by the even-odd rule).
TEST(PathFinderSolve, UnreachableGoalEndsAtTheNearestReachedPoint) {
    auto u = polygonOf({{5, 5}, {95, 5}, {95, 95}, {65, 95}, {65, 35}, {35, 35}, {35, 95}, {5, 95}});
    auto island = rectPolygon(45, 60, 10, 10);
    auto f = buildFinder({100, 100}, 5, {u, island});
    const Path path = pointsOf(*f->solvePathWithStartPointEndPoint({15, 80}, {50, 65}));
    ASSERT_GE(path.size(), 2u);
    // (65, 65) is 15 from the goal. The left arm's nearest walkable column is x = 30, which is 20
    // away, because x = 35 is a right edge and counts as outside.
    EXPECT_EQ(path.front(), (Point{65, 65}));
    EXPECT_EQ(path.back(), (Point{15, 80}));
    // Every leg must stay within the U, so the way to the right arm has to go round through the
    // bar at the top and not across the gap.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        EXPECT_TRUE(u->containsLineFromTo(path[i], path[i + 1])) << i;
}

TEST(PathFinderSolve, ASecondSolveIsRefusedWhateverItsStart) {
    // Two separate areas: the first solve never reaches the second, whose nodes stay unreached.
    auto f = buildFinder({100, 50}, 5, {rectPolygon(0, 0, 40, 50), rectPolygon(60, 0, 40, 50)});
    f->solvePathWithStartPointEndPoint({10, 10}, {30, 30});
    EXPECT_EQ(failureOf([&] { f->solvePathWithStartPointEndPoint({70, 10}, {90, 40}); }),
              "solvePath already invoked!");
    // With 21 nodes in a row, indexes 15 and 18 are (75, 0) and (90, 0) in the second area. The
    // search by grid index keeps the same rule as the one by points.
    EXPECT_EQ(failureOf([&] { f->solvePathFromGridToGrid(15, 18); }), "solvePath already invoked!");
    auto empty = buildFinder({100, 50}, 5, {});
    // A solve that finds nothing to walk on uses up the finder as well, so the next call must
    // throw and not return another empty path.
    empty->solvePathWithStartPointEndPoint({10, 10}, {30, 30});
    EXPECT_THROW(empty->solvePathWithStartPointEndPoint({10, 10}, {30, 30}), pf::Failure);
}

TEST(PathFinderSolve, GridSearchRefusesNodesOutsideTheGridOrNotWalkable) {
    auto f = buildFinder({50, 50}, 10, {rectPolygon(0, 0, 20, 50)});
    EXPECT_THROW(f->solvePathFromGridToGrid(-1, 3), pf::Failure);
    // The grid has 6 by 6 nodes, so 36 is the first index past the end. Copies are used so that a
    // refusal cannot come from the rule of one solve per finder.
    EXPECT_THROW(copyOf(*f)->solvePathFromGridToGrid(0, 36), pf::Failure);
    EXPECT_EQ(failureOf([&] { copyOf(*f)->solvePathFromGridToGrid(5, 0); }), "Opening non-walkable node at {50, 0}");
}

TEST(PathFinderSolve, FarOffAndNonNumericPointsAreHandled) {
    auto f = buildFinder({100, 100}, 10, {rectPolygon(0, 0, 100, 100)});
    // A start so far away that every node is equally far from it starts at the first walkable node.
    const Path far = pointsOf(*copyOf(*f)->solvePathWithStartPointEndPoint({-1e30f, 50}, {1e6f, 2e6f}));
    // Next to 1e30 the differences between grid points vanish in float arithmetic, so all
    // distances tie and the first node, (0, 0), is kept. The goal is near enough for distances to
    // differ, and the corner (100, 100) is the closest.
    EXPECT_EQ(far, (Path{{100, 100}, {0, 0}}));
    // A coordinate that is not a number gives an empty path at either end, not a failure.
    EXPECT_EQ(copyOf(*f)->solvePathWithStartPointEndPoint({NAN, 50}, {50, 50})->count(), 0u);
    EXPECT_EQ(copyOf(*f)->solvePathWithStartPointEndPoint({50, 50}, {50, NAN})->count(), 0u);
}

TEST(PathFinderPrune, DropsEveryPointThatAStraightLineSkips) {
    auto l = polygonOf({{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}});
    auto f = buildFinder({100, 100}, 10, {l});
    // Boxes the points as values in an array, the form in which prunePath takes a path.
    auto values = [](const Path& points) {
        auto a = pf::MutableArray::make();
        for (Point p : points) a->addObject(pf::Value::withPoint(p));
        return a;
    };
    // (15, 15) has to stay: the straight line from (90, 15) to (15, 50) is at about y = 43 when x
    // = 30, outside the L. The points at (50, 15) and (15, 50) lie on straight stretches and go.
    EXPECT_EQ(pointsOf(*f->prunePath(values({{90, 15}, {50, 15}, {15, 15}, {15, 50}, {15, 90}}))),
              (Path{{90, 15}, {15, 15}, {15, 90}}));
    // Equal points see each other and so do the first and last here, which makes the repeated
    // point one that can be skipped.
    EXPECT_EQ(pointsOf(*f->prunePath(values({{90, 15}, {90, 15}, {50, 15}}))), (Path{{90, 15}, {50, 15}}));
    auto two = values({{90, 15}, {90, 15}});
    // With two points there is nothing between the ends to drop, so the same array comes back, not
    // a copy, and the equal points both stay.
    EXPECT_EQ(f->prunePath(two).get(), two.get());
}

TEST(PathFinderObstacles, AddingOneCutsTheLinksThroughItAndIntoIt) {
    auto base = buildFinder({100, 60}, 5, {rectPolygon(0, 0, 100, 60)});
    auto f = copyOf(*base);
    auto obstacle = polygonOf({{40, 20}, {60, 22}, {55, 41}, {42, 38}});
    f->addNegativeGeometric(obstacle);
    expectLinksFollowLineOfSight(*f);
    int cut = 0;
    for (int i = 0; i < f->vcount(); ++i) {
        const ZuPPFNode &before = base->node(i), &after = f->node(i);
        EXPECT_EQ(after.isWalkable, before.isWalkable && !obstacle->containsPoint(after.point)) << i;
        for (int slot = 0; slot < 8; ++slot) {
            const int link = after.neighbors[slot];
            // Only walkable nodes are checked, because a covered node keeps its own slots and
            // these may still name other covered nodes.
            if (after.isWalkable && link) {
                EXPECT_TRUE(f->node(link - 1).isWalkable) << i;
            }
            // Counts the links that the obstacle removed. Without the check that some were, the
            // test would also pass if adding the obstacle left every link alone.
            cut += before.neighbors[slot] != 0 && link == 0;
        }
    }
    EXPECT_GT(cut, 0);
    EXPECT_EQ(f->negativeGeometrics()->count(), 1u);
    // The copy has an obstacle list of its own, so the finder it was made from must not see the
    // addition.
    EXPECT_EQ(base->negativeGeometrics()->count(), 0u);
}

TEST(PathFinderObstacles, CirclesCutTheLinksThroughThemAndIntoThem) {
    auto base = buildFinder({100, 60}, 5, {rectPolygon(0, 0, 100, 60)});
    const Point a{10, 30}, b{90, 30};
    // Shows that the view is open before the circles are added, so that its loss further down is
    // due to them.
    ASSERT_TRUE(base->lineOfSightExistsFromPointToPoint(a, b));
    auto f = copyOf(*base);
    // Between grid points: (50, 30) and (55, 30) stay outside, the link between them is cut.
    auto between = ZuCircleGeom::geomWithCircle({{52.5f, 30}, 2.4f});
    // Over grid points: (25, 30) and its four nearest neighbours lie inside.
    auto over = ZuCircleGeom::geomWithCircle({{25, 30}, 6});
    f->addNegativeGeometric(between);
    f->addNegativeGeometric(over);

    EXPECT_FALSE(f->lineOfSightExistsFromPointToPoint(a, b));
    EXPECT_TRUE(nodeAt(*f, 10, 6).isWalkable);
    EXPECT_TRUE(nodeAt(*f, 11, 6).isWalkable);
    // Columns 10 and 11 of row 6 are (50, 30) and (55, 30). The circle reaches from x = 50.1 to
    // 54.9, so it covers neither node and only the link between them can show it.
    EXPECT_NE(nodeAt(*base, 10, 6).neighbors[ZuPathFinder::kRight], 0);
    EXPECT_EQ(nodeAt(*f, 10, 6).neighbors[ZuPathFinder::kRight], 0);
    EXPECT_EQ(nodeAt(*f, 11, 6).neighbors[ZuPathFinder::kLeft], 0);
    EXPECT_FALSE(nodeAt(*f, 5, 6).isWalkable);
    EXPECT_FALSE(nodeAt(*f, 4, 6).isWalkable);
    // Node (3, 6) at (15, 30) lies outside the larger circle, which begins at x = 19, but its
    // right neighbour at (20, 30) is covered. The link must go although its own node stays
    // walkable.
    EXPECT_NE(nodeAt(*base, 3, 6).neighbors[ZuPathFinder::kRight], 0);
    EXPECT_EQ(nodeAt(*f, 3, 6).neighbors[ZuPathFinder::kRight], 0);
    expectLinksFollowLineOfSight(*f);
    for (int i = 0; i < f->vcount(); ++i) {
        const ZuPPFNode& node = f->node(i);
        EXPECT_EQ(node.isWalkable, base->node(i).isWalkable &&
                                       !over->containsPoint(node.point) && !between->containsPoint(node.point));
        for (int link : node.neighbors)
            if (node.isWalkable && link) {
                EXPECT_TRUE(f->node(link - 1).isWalkable) << i;
            }
    }

    // Solving comes last because it uses up the finder. The direct line is blocked, so the path
    // needs at least one point between its ends.
    const Path path = pointsOf(*f->solvePathWithStartPointEndPoint(a, b));
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front(), b);
    EXPECT_EQ(path.back(), a);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_FALSE(between->blocksLineFromTo(path[i], path[i + 1])) << i;
        EXPECT_FALSE(over->blocksLineFromTo(path[i], path[i + 1])) << i;
    }
}

TEST(PathFinderObstacles, OneReachingPastTheRoomsTopLeftChangesOnlyGridPointsInside) {
    auto base = buildFinder({100, 100}, 10, {rectPolygon(0, 0, 100, 100)});
    auto f = copyOf(*base);
    auto obstacle = rectPolygon(-30, -30, 50, 50);
    f->addNegativeGeometric(obstacle);
    for (int i = 0; i < f->vcount(); ++i) {
        const ZuPPFNode& node = f->node(i);
        EXPECT_EQ(node.isWalkable,
                  base->node(i).isWalkable && !obstacle->containsPoint(node.point))
            << i;
    }
    EXPECT_FALSE(nodeAt(*f, 0, 0).isWalkable);
    // (20, 20) is the obstacle's corner, and a vertex counts as inside it.
    EXPECT_FALSE(nodeAt(*f, 2, 2).isWalkable);
    EXPECT_TRUE(nodeAt(*f, 3, 3).isWalkable);
    expectLinksFollowLineOfSight(*f);

    // Obstacles beyond the grid, even absurdly far, change nothing.
    auto g = copyOf(*base);
    g->addNegativeGeometric(rectPolygon(500, 500, 10, 10));
    // Such coordinates do not fit an int, and converting an out-of-range float to int is undefined
    // in C++, so the finder has to limit the affected area before it turns it into grid indexes.
    g->addNegativeGeometric(rectPolygon(-1e30f, -1e30f, 1e30f, 10));
    for (int i = 0; i < g->vcount(); ++i)
        EXPECT_EQ(g->node(i).isWalkable, base->node(i).isWalkable);
}

TEST(PathFinderObstacles, AnEmptyOneBlocksNothing) {
    auto base = buildFinder({60, 60}, 10, {rectPolygon(0, 0, 60, 60)});
    auto f = copyOf(*base);
    // A polygon without points has no extent to derive an area from. Flags, links and line of
    // sight must all stay as they were.
    f->addNegativeGeometric(pf::make<ZuPolygon>());
    for (int i = 0; i < f->vcount(); ++i) {
        EXPECT_EQ(f->node(i).isWalkable, base->node(i).isWalkable);
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(f->node(i).neighbors[slot],
                      base->node(i).neighbors[slot]);
    }
    EXPECT_TRUE(f->lineOfSightExistsFromPointToPoint({10, 10}, {50, 50}));
}

TEST(PathFinderObstacles, OnlyGeometricFiguresAreObstacles) {
    auto f = buildFinder({60, 60}, 10, {rectPolygon(0, 0, 60, 60)});
    EXPECT_THROW(f->addNegativeGeometric(pf::str("wall")), pf::Failure);
    // The same rule holds for obstacles handed over when the finder is built, even where no
    // polygon is walkable.
    EXPECT_THROW(buildFinder({60, 60}, 10, {}, {pf::Ref<pf::Object>(pf::str("wall"))}), pf::Failure);
}

TEST(PathFinderCopy, SharesTheGridButSolvesAndChangesOnItsOwn) {
    BenchRoom room;
    auto base = buildFinder(room.size, 10, room.walkable, room.holes);
    const Point start{30, 120}, goal{450, 120};  // the first hole lies between them
    const Path first = pointsOf(*copyOf(*base)->solvePathWithStartPointEndPoint(start, goal));
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first.front(), goal);
    EXPECT_EQ(first.back(), start);
    // The search ran on a copy, so its open list and node states must not show in the finder that
    // the copy was made from.
    EXPECT_EQ(base->openListSize(), 0);
    for (int i = 0; i < base->vcount(); ++i) EXPECT_EQ(base->node(i).state, ZuPPFNode::kUnreached);

    auto blocked = copyOf(*base);
    // Covers the whole room. If copies shared their changes, the next copy of base could not find
    // the first path again.
    blocked->addNegativeGeometric(rectPolygon(0, 0, 480, 320));
    EXPECT_EQ(pointsOf(*copyOf(*base)->solvePathWithStartPointEndPoint(start, goal)), first);

    auto solved = copyOf(*base);
    solved->solvePathWithStartPointEndPoint(start, goal);
    // A copy of a finder that has already solved starts fresh: it may solve once itself, and the
    // earlier search does not affect its path.
    EXPECT_EQ(pointsOf(*copyOf(*solved)->solvePathWithStartPointEndPoint(start, goal)), first);
    // Compares addresses: the copy refers to the same polygon object and does not duplicate it.
    EXPECT_EQ(copyOf(*base)->positivePolygons()->objectAtIndex(0), room.walkable[0].get());
}

TEST(PathFinderDrawing, DrawsTheLinksOfEveryWalkableNodeAsAGridLayersDelegate) {
    // Nodes at 0, 20 and 40; the middle one sees its left neighbour but not its right one, which
    // lies on the square's right edge and so outside it.
    auto f = buildFinder({40, 40}, 20, {rectPolygon(0, 0, 40, 40)});
    ASSERT_NE(nodeAt(*f, 1, 1).neighbors[ZuPathFinder::kLeft], 0);
    ASSERT_EQ(nodeAt(*f, 1, 1).neighbors[ZuPathFinder::kRight], 0);
    auto layer = pf::make<pf::Layer>();
    layer->setBounds({{0, 0}, {40, 40}});
    layer->setDelegate(f);
    layer->setNeedsDisplay();
    layer->displayIfNeeded();
    ASSERT_NE(layer->contents(), nullptr);
    // The two pixels lie 7 to either side of the middle node at (20, 20), so they differ only in
    // which link would pass through them.
    EXPECT_GT(layer->contents()->pixel(13, 20).a, 0) << "the left link";
    EXPECT_EQ(layer->contents()->pixel(27, 20).a, 0) << "no right link";
}

TEST(PathFinderDrawing, ArrowHeadsPointBackAlongTheLink) {
    struct Row {
        float target, source, first, second;
    };
    // Along the link both values step back by 2 from the target towards the source. Where the
    // coordinates are equal they spread to both sides instead. For a link from (0, 5) to (10, 5)
    // this gives the head points (8, 3) and (8, 7).
    const Row rows[] = {{10, 0, 8, 8}, {0, 10, 2, 2}, {5, 5, 3, 7}};
    for (const Row& r : rows) {
        float a = 0, b = 0;
        ZuPathFinder::setArrow1Arrow2AmountBasedOnTargetCoordSourceCoord(a, b, 2, r.target, r.source);
        EXPECT_EQ(a, r.first);
        EXPECT_EQ(b, r.second);
    }
}

TEST(PathFinderObjectModel, OperationsByNameAndRegistration) {
    auto f = buildFinder({100, 100}, 10, {rectPolygon(0, 0, 100, 100)});
    // The text shows the plain index counted from zero, not the value plus one that the neighbour
    // slots hold.
    EXPECT_EQ(f->nodeString(5), "(Node 5: {50, 0})");
    // Calls by name take their arguments as objects, so the points go in boxed and the result has
    // to be cast back to an array.
    auto path = pf::perform(f, "solvePathWithStartPoint:endPoint:",
                            {pf::Value::withPoint({10, 10}).get(), pf::Value::withPoint({90, 90}).get()});
    EXPECT_EQ(pointsOf(*pf::as<pf::Array>(path.get())), (Path{{90, 90}, {10, 10}}));
    EXPECT_EQ(pf::as<pf::Value>(pf::valueForKey(f, "roomSize").get())->sizeValue(), (pf::Size{100, 100}));
    pf::ClassRegistry registry;
    zuRegisterPathFindingClasses(registry);
    ASSERT_NE(registry.classNamed("ZuPathFinder"), nullptr);
    // The class can be looked up by its name but is not registered as one that can be coded.
    EXPECT_FALSE(registry.isCodable(*registry.classNamed("ZuPathFinder")));
}

}  // namespace
