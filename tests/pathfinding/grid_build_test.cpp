// The finder's grid against the plain build on generated rooms made to hit the arithmetic's edge
// cases: vertices on grid points, edges along grid lines, circle rims through grid points.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/pathfinding/finder_fixtures.h"
#include "tests/pathfinding/reference_grid.h"
#include "tests/pathfinding/sorted_array_search.h"
#include "zuvalo/pathfinding/cost_units.h"
#include "zuvalo/sprites/circle_geom.h"

namespace {

using pf::Point;

class RoomGenerator {
public:
    RoomGenerator(unsigned seed, std::vector<float> resolutions) : rng_(seed), resolutions_(std::move(resolutions)) {}

    GeneratedRoom room() {
        GeneratedRoom room;
        room.resolution = resolutions_[rng_() % resolutions_.size()];
        // Odd sizes, now and then with a fraction.
        room.size = {static_cast<float>(41 + 2 * (rng_() % 90)) + (rng_() % 4 == 0 ? 0.5f : 0),
                     static_cast<float>(31 + 2 * (rng_() % 60))};
        res_ = room.resolution;
        size_ = room.size;
        room.walkable.push_back(rng_() % 3 == 0 ? gridRect(0.05f, 0.45f) : star({size_.width / 2, size_.height / 2}, 0.6f));
        if (rng_() % 3 == 0) room.walkable.push_back(rng_() % 2 ? gridRect(0.1f, 0.3f) : star(anywhere(), 0.3f));
        const int obstacles = static_cast<int>(rng_() % 6);
        for (int i = 0; i < obstacles; ++i) {
            switch (rng_() % 3) {
            case 0: room.holes.push_back(star(anywhere(), 0.15f)); break;
            case 1: room.holes.push_back(gridRect(0.1f, 0.2f)); break;
            default: room.holes.push_back(circle()); break;
            }
        }
        return room;
    }

private:
    float unit() { return std::uniform_real_distribution<float>(0, 1)(rng_); }
    float gridPoint(float extent) { return res_ * std::round(extent * unit() / res_); }
    Point anywhere() { return {size_.width * unit(), size_.height * unit()}; }
    float span() { return std::min(size_.width, size_.height); }

    // A star around a centre; its corners on grid points half the time.
    pf::Ref<ZuPolygon> star(Point centre, float reach) {
        const bool onGrid = rng_() % 2 == 0;
        const int corners = 3 + static_cast<int>(rng_() % 10);
        std::vector<Point> points;
        for (int i = 0; i < corners; ++i) {
            const double angle = 2 * M_PI * (i + 0.8 * unit()) / corners;
            const float r = span() * reach * (0.3f + 0.7f * unit());
            Point p{centre.x + r * static_cast<float>(std::cos(angle)), centre.y + r * static_cast<float>(std::sin(angle))};
            if (onGrid) p = {res_ * std::round(p.x / res_), res_ * std::round(p.y / res_)};
            points.push_back(p);
        }
        return polygonOf(points);
    }

    // A rectangle whose edges run along grid lines.
    pf::Ref<ZuPolygon> gridRect(float minSide, float maxSide) {
        const float w = res_ * std::max(1.0f, std::round(span() * (minSide + (maxSide - minSide) * unit()) / res_));
        const float h = res_ * std::max(1.0f, std::round(span() * (minSide + (maxSide - minSide) * unit()) / res_));
        return rectPolygon(gridPoint(size_.width - w), gridPoint(size_.height - h), w, h);
    }

    // A circle whose rim runs through grid points half the time, some reaching past the room.
    pf::Ref<pf::Object> circle() {
        if (rng_() % 2 == 0)
            return ZuCircleGeom::geomWithCircle({{gridPoint(size_.width), gridPoint(size_.height)},
                                                 res_ * static_cast<float>(1 + rng_() % 4)});
        return ZuCircleGeom::geomWithCircle(
            {{size_.width * (1.2f * unit() - 0.1f), size_.height * (1.2f * unit() - 0.1f)}, 2 + span() / 6 * unit()});
    }

    std::mt19937 rng_;
    std::vector<float> resolutions_;
    float res_ = 5;
    pf::Size size_;
};

void expectGridsEqual(const ZuPathFinder& finder, const ReferenceGrid& reference, const std::string& room) {
    ASSERT_EQ(finder.gridWidth(), reference.width) << room;
    ASSERT_EQ(finder.gridHeight(), reference.height) << room;
    for (int i = 0; i < finder.vcount(); ++i) {
        const ZuPPFNode built = finder.node(i), &plain = reference.nodes[static_cast<std::size_t>(i)];
        ASSERT_EQ(built.point, plain.point) << room << ", node " << i;
        ASSERT_EQ(built.isWalkable, plain.isWalkable) << room << ", node " << i;
        for (int slot = 0; slot < 8; ++slot)
            ASSERT_EQ(built.neighbors[slot], plain.neighbors[slot]) << room << ", node " << i << " slot " << slot;
    }
}

TEST(PathFinderGridBuild, EqualsThePlainBuildInTheBenchmarkRooms) {
    for (const BenchRoom& room : {BenchRoom(), BenchRoom(4, 3.375f)}) {
        std::vector<pf::Ref<ZuPolygon>> walkable = room.walkable;
        walkable.push_back(room.island);
        auto finder = buildFinder(room.size, 5, walkable, room.holes);
        const ReferenceGrid reference = referenceGrid(room.size, 5, walkable, room.holes);
        expectGridsEqual(*finder, reference, std::to_string(room.size.width));
        // Towards the island from all over the room, where the search stops before it has taken
        // every node it can reach.
        const int end = finder->closestWalkableGridPoint(room.goalOnIsland);
        for (pf::Point from : {room.start, room.at(20, 290), room.at(300, 60), room.at(370, 140), room.at(460, 300)}) {
            const int start = finder->closestWalkableGridPoint(from);
            EXPECT_EQ(pointsOf(*copyOf(*finder)->solvePathFromGridToGrid(start, end)),
                      searchNodeRecords<ZuOpenList>(reference.nodes, start, end))
                << room.size.width << " from " << start;
        }
    }
}

// Every node and link of the generated rooms against the plain build, and paths between random
// pairs against the search over the plain build's records with the open list as a sorted array.
// wholeUnits: whether the rooms' searches count their costs in whole units or take the heap.
void expectPlainBuildAndSearch(RoomGenerator generate, int rooms, bool wholeUnits) {
    std::mt19937 pick(7);
    for (int r = 0; r < rooms; ++r) {
        const GeneratedRoom room = generate.room();
        const ReferenceGrid reference = referenceGrid(room.size, room.resolution, room.walkable, room.holes);
        auto finder = buildFinder(room.size, room.resolution, room.walkable, room.holes);
        expectGridsEqual(*finder, reference, "room " + std::to_string(r));
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(wholeCostUnits(room.resolution, finder->gridWidth(), finder->gridHeight()).keyCount > 0, wholeUnits)
            << "room " << r << " at " << room.resolution;
        std::vector<int> walkable;
        for (int i = 0; i < finder->vcount(); ++i)
            if (reference.nodes[static_cast<std::size_t>(i)].isWalkable) walkable.push_back(i);
        if (walkable.size() < 2) continue;
        // Random pairs: some goals lie in another part of the room and get the best effort.
        for (int k = 0; k < 4; ++k) {
            const int start = walkable[pick() % walkable.size()], end = walkable[pick() % walkable.size()];
            ASSERT_EQ(pointsOf(*copyOf(*finder)->solvePathFromGridToGrid(start, end)),
                      sortedArraySearch(reference.nodes, start, end))
                << "room " << r << ", " << start << " to " << end;
        }
    }
}

TEST(PathFinderGridBuild, EqualsThePlainBuildOnEveryNodeAndLinkAndGivesTheSamePaths) {
    expectPlainBuildAndSearch(RoomGenerator(23, {4, 5, 6.25f, 8, 10}), 250, true);
}

TEST(PathFinderGridBuild, EqualsThePlainBuildAndGivesTheSamePathsAtResolutionsOutsideWholeCostUnits) {
    expectPlainBuildAndSearch(RoomGenerator(29, {4.7f, 5.3f, 7.1f}), 120, false);
}

// The connected parts of a grid's walkable nodes, by their links, from the node records.
std::vector<int> partsOf(const std::vector<ZuPPFNode>& nodes) {
    std::vector<int> part(nodes.size(), -1);
    int next = 0;
    for (std::size_t first = 0; first < nodes.size(); ++first) {
        if (!nodes[first].isWalkable || part[first] >= 0) continue;
        std::vector<std::size_t> pending{first};
        part[first] = next;
        while (!pending.empty()) {
            const std::size_t n = pending.back();
            pending.pop_back();
            for (int link : nodes[n].neighbors) {
                const auto m = static_cast<std::size_t>(link - 1);
                if (link == 0 || !nodes[m].isWalkable || part[m] >= 0) continue;
                part[m] = next;
                pending.push_back(m);
            }
        }
        ++next;
    }
    return part;
}

std::vector<ZuPPFNode> nodesOf(const ZuPathFinder& finder) {
    std::vector<ZuPPFNode> nodes;
    for (int i = 0; i < finder.vcount(); ++i) nodes.push_back(finder.node(i));
    return nodes;
}

// Goals in another part of the room than the start: the answer is the route to the reached node
// nearest to the goal, as the search over the node records finds it after taking every node it
// can reach; on the built grid and on a copy with circles added.
TEST(PathFinderGridBuild, GoalsInAnotherPartGetTheSameBestEffortAsTheSearchOverAllReachableNodes) {
    RoomGenerator generate(31, {4, 5, 6.25f, 8, 10});
    std::mt19937 pick(3);
    int unreachable = 0;
    for (int r = 0; r < 200; ++r) {
        const GeneratedRoom room = generate.room();
        auto base = buildFinder(room.size, room.resolution, room.walkable, room.holes);
        auto withCircles = copyOf(*base);
        for (int c = 0; c < 2; ++c)
            withCircles->addNegativeGeometric(ZuCircleGeom::geomWithCircle(
                {{room.size.width * static_cast<float>(pick() % 100) / 100, room.size.height * static_cast<float>(pick() % 100) / 100},
                 room.resolution * static_cast<float>(1 + pick() % 3)}));
        for (const ZuPathFinder* finder : {base.get(), withCircles.get()}) {
            const std::vector<ZuPPFNode> nodes = nodesOf(*finder);
            const std::vector<int> parts = partsOf(nodes);
            // Starts in the largest part, where the search has most to do, goals anywhere else.
            std::vector<int> size(nodes.size() + 1, 0);
            for (int part : parts) ++size[static_cast<std::size_t>(part + 1)];
            const int largest = static_cast<int>(std::max_element(size.begin() + 1, size.end()) - size.begin()) - 1;
            std::vector<int> starts, ends;
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (parts[i] >= 0) (parts[i] == largest ? starts : ends).push_back(static_cast<int>(i));
            if (starts.empty() || ends.empty()) continue;
            for (int k = 0; k < 4; ++k) {
                const int start = starts[pick() % starts.size()], end = ends[pick() % ends.size()];
                ++unreachable;
                ASSERT_EQ(pointsOf(*copyOf(*finder)->solvePathFromGridToGrid(start, end)), sortedArraySearch(nodes, start, end))
                    << "room " << r << ", " << start << " to " << end;
            }
        }
    }
    // The rooms hold enough separate parts for the case to be met often.
    EXPECT_GT(unreachable, 300);
}

}  // namespace
