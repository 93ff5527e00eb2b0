// Building the path finder's grid without testing every link against every edge.
//
// Every row of grid points, and every row of link midpoints between two grid rows, is a line that
// each polygon's edges cross at points found once (ZuPolygonRows), so each point test is a look-up
// that answers as the polygon's own test does. The grid squares that some edge, or some obstacle
// other than a polygon, comes near are marked, each with a list of what comes near it. A link lies
// in one square. In an unmarked square nothing crosses the link and both its ends lie in the same
// figures, so the link exists exactly when its ends are walkable. In a marked square the link gets
// the full line-of-sight test, with the edge tests limited to the edges near the square: an edge
// farther away than the margin never meets the link in the segment test's arithmetic either.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "zuvalo/pathfinding/path_finder.h"
#include "zuvalo/sprites/polygon_rows.h"
#include "zuvalo/sprites/segment_intersection.h"

namespace {

bool finite(pf::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// What comes near a grid square: an edge of figure `figure` (walkable polygons first, then the
// obstacles), a pair of vertices that only the point test joins (an unclosed ring), or an obstacle
// that is no polygon.
struct NearSquare {
    enum Kind { kEdge, kRingOnly, kFigure };
    pf::Point a, b;
    int figure;
    Kind kind;
};

// Per square (i, j), the square from grid point (i, j) to grid point (i + 1, j + 1), the list of
// what comes within `margin` of it.
class SquareIndex {
public:
    SquareIndex(int width, int height, double resolution, double margin)
        : width_(width), height_(height), resolution_(resolution), margin_(margin) {}

    // Two passes over the same entries: the first counts, the second files them. Square s's
    // count goes to start_[s + 2]; summed up, start_[s + 1] is where its entries begin, and
    // filing moves that on to where they end, so that they run from start_[s] to start_[s + 1].
    template <class Each>
    void build(Each&& eachEntry) {
        start_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) + 2, 0);
        eachEntry([&](const NearSquare& e) { visit(e, [&](std::size_t square) { ++start_[square + 2]; }); });
        for (std::size_t s = 2; s < start_.size(); ++s) start_[s] += start_[s - 1];
        entries_.resize(static_cast<std::size_t>(start_.back()));
        eachEntry([&](const NearSquare& e) {
            visit(e, [&](std::size_t square) { entries_[static_cast<std::size_t>(start_[square + 1]++)] = e; });
        });
    }

    std::span<const NearSquare> near(int i, int j) const {
        const std::size_t s = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(width_);
        return {entries_.data() + start_[s], entries_.data() + start_[s + 1]};
    }

private:
    int clampedIndex(double v, int size) const {
        if (!(v > 0)) return 0;
        if (v > size - 1) return size - 1;
        return static_cast<int>(v);
    }

    // Every square within the margin of the entry, and a few more: the rows of squares its
    // segment (or bounding box) passes, and in each row the columns of the part in that row.
    template <class Square>
    void visit(const NearSquare& e, Square&& square) const {
        const double ax = e.a.x, ay = e.a.y, bx = e.b.x, by = e.b.y, m = margin_, r = resolution_;
        const int j0 = clampedIndex(std::floor((std::min(ay, by) - m) / r) - 1, height_);
        const int j1 = clampedIndex(std::floor((std::max(ay, by) + m) / r), height_);
        for (int j = j0; j <= j1; ++j) {
            double xlo = std::min(ax, bx), xhi = std::max(ax, bx);
            if (e.kind != NearSquare::kFigure && ay != by) {
                double t0 = (j * r - m - ay) / (by - ay), t1 = ((j + 1) * r + m - ay) / (by - ay);
                if (t0 > t1) std::swap(t0, t1);
                t0 = std::max(t0, 0.0);
                t1 = std::min(t1, 1.0);
                if (t0 > t1) continue;
                xlo = std::min(ax + t0 * (bx - ax), ax + t1 * (bx - ax));
                xhi = std::max(ax + t0 * (bx - ax), ax + t1 * (bx - ax));
            }
            const int i0 = clampedIndex(std::floor((xlo - m) / r) - 1, width_);
            const int i1 = clampedIndex(std::floor((xhi + m) / r), width_);
            for (int i = i0; i <= i1; ++i)
                square(static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(width_));
        }
    }

    int width_, height_;
    double resolution_, margin_;
    std::vector<int> start_;
    std::vector<NearSquare> entries_;
};

bool crossesAnEdgeOf(std::span<const NearSquare> near, int figure, pf::Point from, pf::Point to) {
    for (const NearSquare& e : near)
        if (e.figure == figure && e.kind == NearSquare::kEdge && ZuLineSegmentsIntersect(from, to, e.a, e.b))
            return true;
    return false;
}

bool isNear(std::span<const NearSquare> near, int figure) {
    for (const NearSquare& e : near)
        if (e.figure == figure) return true;
    return false;
}

// The figures of a room as the build sees them, walkable polygons first, then the obstacles:
// every polygon with its crossings on every line of grid points and of link midpoints.
struct Figures {
    std::vector<const ZuGeometric*> geometrics;
    std::vector<std::unique_ptr<ZuPolygonRows>> rows;  // null for an obstacle that is no polygon
    std::size_t walkable = 0;
    const std::uint8_t* nodeInPolygon = nullptr;      // per walkable polygon, per node
    std::size_t nodeCount = 0;

    bool nodeIn(int node, std::size_t polygon) const {
        return nodeInPolygon[polygon * nodeCount + static_cast<std::size_t>(node)] != 0;
    }

    // The finder's line of sight between nodes v and w with what comes near their square.
    bool see(std::span<const NearSquare> near, int v, int w, pf::Point from, pf::Point to, int midLine) const {
        if (from == to) return true;
        const float midX = (from.x + to.x) / 2;
        for (std::size_t k = 0; k < walkable; ++k) {
            if (!nodeIn(v, k) || !nodeIn(w, k) || crossesAnEdgeOf(near, static_cast<int>(k), from, to) ||
                !rows[k]->contains(midLine, midX))
                continue;
            for (std::size_t f = walkable; f < geometrics.size(); ++f) {
                const int obstacle = static_cast<int>(f);
                const bool blocks = rows[f] ? crossesAnEdgeOf(near, obstacle, from, to) || rows[f]->contains(midLine, midX)
                                            : isNear(near, obstacle) && geometrics[f]->blocksLineFromTo(from, to);
                if (blocks) return false;
            }
            return true;
        }
        return false;
    }
};

}  // namespace

void ZuPathFinder::buildGrid() {
    const int w = gridWidth_, h = gridHeight_;
    std::vector<Cell>& cells = ownCells();
    const std::size_t count = cells.size();
    auto point = [&](int x, int y) { return pointOf(indexOf(x, y)); };

    Figures figures;
    figures.walkable = positivePolygons_.size();
    for (const auto& p : positivePolygons_) figures.geometrics.push_back(p.get());
    for (const Obstacle& o : negativeGeometrics_) figures.geometrics.push_back(o.geometric);

    // Far from the origin the tests' arithmetic is coarser, and the margin grows with it.
    double extent = std::max(roomSize_.width, roomSize_.height);
    for (const ZuGeometric* g : figures.geometrics) {
        const pf::Rect b = g->bounds();
        if (!finite(b.origin) || !std::isfinite(b.size.width) || !std::isfinite(b.size.height))
            return buildGridPointByPoint();
        if (auto* polygon = dynamic_cast<const ZuPolygon*>(g))
            for (const pf::Point& p : polygon->vertices()) {
                if (!finite(p)) return buildGridPointByPoint();
                extent = std::max({extent, std::fabs(static_cast<double>(p.x)), std::fabs(static_cast<double>(p.y))});
            }
    }
    const double margin = std::max(0.5, extent / (1 << 14));

    // Grid row y is line 2y; the midpoints of links between rows y and y + 1 lie on line 2y + 1.
    std::vector<float> lineYs(static_cast<std::size_t>(2 * h - 1));
    for (int y = 0; y < h; ++y) lineYs[static_cast<std::size_t>(2 * y)] = point(0, y).y;
    for (int y = 0; y + 1 < h; ++y) lineYs[static_cast<std::size_t>(2 * y + 1)] = (point(0, y).y + point(0, y + 1).y) / 2;
    for (const ZuGeometric* g : figures.geometrics) {
        auto* polygon = dynamic_cast<const ZuPolygon*>(g);
        figures.rows.push_back(polygon ? std::make_unique<ZuPolygonRows>(*polygon, lineYs) : nullptr);
    }

    // Walkable flags, row by row.
    auto located = std::make_shared<std::vector<std::uint8_t>>(figures.walkable * count, 0);
    figures.nodeInPolygon = located->data();
    figures.nodeCount = count;
    std::vector<float> xs(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) xs[static_cast<std::size_t>(x)] = point(x, 0).x;
    std::vector<std::uint8_t> walkable(xs.size()), inside(xs.size());
    for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(indexOf(0, y));
        std::fill(walkable.begin(), walkable.end(), 0);
        for (std::size_t k = 0; k < figures.walkable; ++k) {
            std::uint8_t* in = &(*located)[k * count + row];
            figures.rows[k]->containsRun(2 * y, xs, in);
            for (std::size_t x = 0; x < xs.size(); ++x) walkable[x] |= in[x];
        }
        for (std::size_t f = figures.walkable; f < figures.geometrics.size(); ++f) {
            if (figures.rows[f]) {
                figures.rows[f]->containsRun(2 * y, xs, inside.data());
            } else {
                for (std::size_t x = 0; x < xs.size(); ++x)
                    inside[x] = walkable[x] && figures.geometrics[f]->containsPoint(pointOf(static_cast<int>(row + x)));
            }
            for (std::size_t x = 0; x < xs.size(); ++x) walkable[x] &= !inside[x];
        }
        for (std::size_t x = 0; x < xs.size(); ++x) cells[row + x].isWalkable = walkable[x] != 0;
    }
    nodeInPolygon_ = std::move(located);

    SquareIndex squares(w, h, resolution_, margin);
    squares.build([&](auto&& file) {
        for (std::size_t f = 0; f < figures.geometrics.size(); ++f) {
            const int figure = static_cast<int>(f);
            auto* polygon = dynamic_cast<const ZuPolygon*>(figures.geometrics[f]);
            if (!polygon) {
                const pf::Rect b = figures.geometrics[f]->bounds();
                file(NearSquare{{b.minX(), b.minY()}, {b.maxX(), b.maxY()}, figure, NearSquare::kFigure});
                continue;
            }
            const std::span<const pf::Point> v = polygon->vertices();
            for (std::size_t i = 0; i + 1 < v.size(); ++i) file(NearSquare{v[i], v[i + 1], figure, NearSquare::kEdge});
            if (!v.empty() && (v.size() == 1 || !(v.front() == v.back())))
                file(NearSquare{v.back(), v.front(), figure, NearSquare::kRingOnly});
        }
    });

    // Per forward slot: the neighbour's offset, the row of the square the link lies in and the
    // line of its midpoint, both relative to the node's own.
    struct Link {
        int slot, dx, dy, squareDy, lineDy;
    };
    static constexpr Link kLinks[] = {
        {kUpRight, 1, -1, -1, -1}, {kRight, 1, 0, 0, 0}, {kDownRight, 1, 1, 0, 1}, {kDown, 0, 1, 0, 1}};
    // On a grid fine enough for neighbouring points to fall together, every link is tested.
    bool distinctPoints = std::adjacent_find(xs.begin(), xs.end(), std::greater_equal<>()) == xs.end();
    for (int y = 0; y + 1 < h; ++y) distinctPoints = distinctPoints && point(0, y).y < point(0, y + 1).y;
    // Each node's forward links (its even slots) first, then the links back.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = indexOf(x, y);
            std::uint8_t forward = 0;
            for (const Link& link : kLinks)
                if (isValidXY(x + link.dx, y + link.dy)) forward |= static_cast<std::uint8_t>(1u << link.slot);
            const bool nothingNear = squares.near(x, y).empty() && (y == 0 || squares.near(x, y - 1).empty());
            if (!(nothingNear && distinctPoints)) {
                for (const Link& link : kLinks) {
                    if (!(forward & (1u << link.slot))) continue;
                    const int to = indexOf(x + link.dx, y + link.dy);
                    const std::span<const NearSquare> near = squares.near(x, y + link.squareDy);
                    const bool sees = near.empty() && distinctPoints
                                          ? cells[static_cast<std::size_t>(v)].isWalkable
                                          : figures.see(near, v, to, pointOf(v), pointOf(to), 2 * y + link.lineDy);
                    if (!sees) forward &= static_cast<std::uint8_t>(~(1u << link.slot));
                }
            } else if (!cells[static_cast<std::size_t>(v)].isWalkable) {
                forward = 0;
            }
            cells[static_cast<std::size_t>(v)].links = forward;
        }
    for (int v = 0; v < vcount(); ++v)
        for (const Link& link : kLinks)
            if (cells[static_cast<std::size_t>(v)].links & (1u << link.slot))
                cells[static_cast<std::size_t>(neighborOf(v, link.slot))].links |= static_cast<std::uint8_t>(1u << (link.slot + 1));
}

void ZuPathFinder::buildGridPointByPoint() {
    locateNodesInPolygons();
    for (int v = 0; v < vcount(); ++v) {
        bool inside = false;
        for (std::size_t k = 0; k < positivePolygons_.size() && !inside; ++k) inside = nodeInPolygon(v, k);
        ownCells()[static_cast<std::size_t>(v)].isWalkable = inside && !anyObstacleContains(pointOf(v));
    }
    for (int y = 0; y < gridHeight_; ++y)
        for (int x = 0; x < gridWidth_; ++x) testNeighborsOfNodeAtXAtY(indexOf(x, y), x, y);
}
