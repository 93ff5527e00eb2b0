#pragma once
// Rooms for the path finder's tests and benchmarks.

#include <vector>

#include "platform/runtime/array.h"
#include "platform/runtime/value.h"
#include "zuvalo/pathfinding/path_finder.h"
#include "zuvalo/sprites/polygon.h"

inline pf::Ref<ZuPolygon> polygonOf(const std::vector<pf::Point>& points) {
    auto p = pf::make<ZuPolygon>();
    p->setVertices(points);
    return p;
}

inline pf::Ref<ZuPolygon> rectPolygon(float x, float y, float w, float h) {
    return ZuPolygon::polygonWithRect({{x, y}, {w, h}});
}

template <class T>
pf::Ref<pf::Array> arrayOf(const std::vector<pf::Ref<T>>& items) {
    return pf::Array::withVector({items.begin(), items.end()});
}

inline pf::Ref<ZuPathFinder> buildFinder(pf::Size room, float resolution,
                                         const std::vector<pf::Ref<ZuPolygon>>& walkable,
                                         const std::vector<pf::Ref<pf::Object>>& obstacles = {}) {
    auto finder = pf::make<ZuPathFinder>();
    finder->initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(room, resolution, arrayOf(obstacles),
                                                                            arrayOf(walkable));
    return finder;
}

inline pf::Ref<ZuPathFinder> copyOf(const ZuPathFinder& finder) {
    return pf::Ref<ZuPathFinder>(pf::as<ZuPathFinder>(finder.copy().get()));
}

inline std::vector<pf::Point> pointsOf(const pf::Array& path) {
    std::vector<pf::Point> points;
    for (const auto& v : path) points.push_back(pf::as<pf::Value>(v.get())->pointValue());
    return points;
}

// A room made up by a test: its size, grid resolution, walkable areas and obstacles.
struct GeneratedRoom {
    pf::Size size;
    float resolution;
    std::vector<pf::Ref<ZuPolygon>> walkable;
    std::vector<pf::Ref<pf::Object>> holes;
};

// A 480 x 320 room, stretched by the factors: a walkable area with a bay cut into its right side
// and two holes, a pillar and a table. Across the room from `start` to `goal` the way leads
// around the table. The `island` in the bay is walkable but cannot be reached from the rest.
struct BenchRoom {
    explicit BenchRoom(float sx = 1, float sy = 1) : sx(sx), sy(sy) {}
    float sx, sy;
    pf::Point at(float x, float y) const { return {x * sx, y * sy}; }
    pf::Ref<ZuPolygon> polygon(const std::vector<pf::Point>& points) const {
        std::vector<pf::Point> scaled;
        for (pf::Point p : points) scaled.push_back(at(p.x, p.y));
        return polygonOf(scaled);
    }

    pf::Size size{480 * sx, 320 * sy};
    std::vector<pf::Ref<ZuPolygon>> walkable{
        polygon({{10, 40}, {470, 30}, {470, 140}, {380, 150}, {380, 200}, {470, 210}, {470, 310}, {10, 300}})};
    std::vector<pf::Ref<pf::Object>> holes{polygon({{150, 100}, {190, 90}, {200, 140}, {160, 170}, {140, 130}}),
                                           polygon({{260, 180}, {340, 170}, {350, 250}, {300, 270}, {250, 240}})};
    pf::Ref<ZuPolygon> island = polygon({{400, 160}, {460, 160}, {460, 190}, {400, 190}});
    pf::Point start = at(30, 150);
    pf::Point goal = at(460, 250);
    pf::Point goalOnIsland = at(430, 175);
};
