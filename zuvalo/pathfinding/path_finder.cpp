/*
 * Lays a grid of points over a room and finds paths across it. Setup stores the obstacles and
 * polygons before the grid is built, and each cell then holds a walkable flag and eight link bits,
 * which a later obstacle updates in place. A solve picks walkable grid points near both ends,
 * searches between them, puts the exact ends in where they can be seen, and prunes points that can
 * be skipped. Copies share their cells until one of them writes, and a finder takes one solve per
 * setup.
 */
#include "zuvalo/pathfinding/path_finder.h"

#include <cmath>
#include <limits>

#include "platform/graphics/canvas.h"
#include "platform/layers/layer.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/value.h"
#include "zuvalo/foundation/point_math.h"

PF_DEFINE_CLASS(ZuPathFinder)

namespace {

// Bounds the grid so that a mistaken room size or resolution is refused rather than exhausting
// memory: 16.7 million points, a gigabyte of nodes.
constexpr double kMaxNodes = 1 << 24;

pf::Point pointAt(const pf::Array& path, std::size_t i) {
    auto* value = pf::as<pf::Value>(path[i]);
    ZU_ASSERT(value, "Path entry %@ is not a point", path[i]);
    return value->pointValue();
}

// A grid coordinate from a point's coordinate divided by the resolution, truncated towards zero.
// Values far outside the grid are clamped first, so that no conversion overflows; the clamped
// values answer the same neighbours (none of them valid).
int truncatedGridCoordinate(float v, int size) {
    // Written as a negation so that NaN gives -2 as well. The caller also tries the next
    // coordinate, and -2 and -1 are both off the grid, whereas -1.5 gives -1 and so still tries
    // column 0.
    if (!(v > -2)) return -2;
    if (v > static_cast<float>(size)) return size;
    return static_cast<int>(v);
}

// A grid coordinate bound of an obstacle, clamped into lo ... hi before the conversion.
int clampedGridBound(double v, int lo, int hi) {
    // NaN gives lo. For an obstacle whose bounds are NaN the range then runs from 0 to -1, which
    // is empty.
    if (!(v >= lo)) return lo;
    if (v > hi) return hi;
    return static_cast<int>(v);
}

}  // namespace

void ZuPathFinder::describe(pf::ClassBuilder<ZuPathFinder>& c) {
    c.op("initWithRoomSize:gridResolution:negativeGeometrics:positivePolygons:",
         &ZuPathFinder::initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons)
        .op("addNegativeGeometric:", &ZuPathFinder::addNegativeGeometric)
        .op("solvePathWithStartPoint:endPoint:", &ZuPathFinder::solvePathWithStartPointEndPoint)
        .op("solvePathFromGrid:toGrid:", &ZuPathFinder::solvePathFromGridToGrid)
        .op("isWalkable:", &ZuPathFinder::isWalkable)
        .op("lineOfSightExistsFromPoint:toPoint:", &ZuPathFinder::lineOfSightExistsFromPointToPoint)
        .op("isValidX:y:", &ZuPathFinder::isValidXY)
        .op("weightFrom:to:", &ZuPathFinder::weightFromTo)
        .op("closestWalkableGridPoint:", &ZuPathFinder::closestWalkableGridPoint)
        .op("prunePath:", &ZuPathFinder::prunePath)
        .op("nodeString:", &ZuPathFinder::nodeString)
        .fn("drawLayer:inContext:",
            [](const ZuPathFinder& f, pf::Layer* layer, pf::Canvas* canvas) {
                ZU_ASSERT(layer && canvas, "Drawing the path finder needs a layer and a canvas");
                f.drawLayerInContext(*layer, *canvas);
            })
        .op("resolution", &ZuPathFinder::resolution)
        .op("roomSize", &ZuPathFinder::roomSize)
        .op("gridWidth", &ZuPathFinder::gridWidth)
        .op("gridHeight", &ZuPathFinder::gridHeight)
        .op("vcount", &ZuPathFinder::vcount)
        .op("openListSize", &ZuPathFinder::openListSize)
        .op("negativeGeometrics", &ZuPathFinder::negativeGeometrics)
        .op("setNegativeGeometrics:", &ZuPathFinder::setNegativeGeometrics)
        .op("positivePolygons", &ZuPathFinder::positivePolygons)
        .op("setPositivePolygons:", &ZuPathFinder::setPositivePolygons);
}

// The raw pointer from the cast stays valid through the reference stored beside it, so the two
// must be kept together. A null object gives a null cast and is refused like one of the wrong
// type.
ZuPathFinder::Obstacle ZuPathFinder::obstacleOf(pf::Object* object) {
    auto* geometric = dynamic_cast<const ZuGeometric*>(object);
    ZU_ASSERT(geometric, "%@ is no geometric figure", object);
    return {pf::Ref<pf::Object>(object), geometric};
}

void ZuPathFinder::initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(
    pf::Size roomSize, float resolution, const pf::Array* negativeGeometrics, const pf::Array* positivePolygons) {
    ZU_ASSERT(resolution > 0 && std::isfinite(resolution), "Path finder grid resolution must be positive, not %g",
              resolution);
    ZU_ASSERT(roomSize.width >= 0 && roomSize.height >= 0 && std::isfinite(roomSize.width) &&
                  std::isfinite(roomSize.height),
              "Path finder room size %@ is not a size", pf::Value::withSize(roomSize));
    // Points lie on both edges where the size is a multiple of the resolution: a width of 95 at
    // resolution 10 gives 10 columns, at 0 to 90, and a width of 100 gives 11. A room of width 0
    // still has one column.
    const double columns = 1 + std::floor(static_cast<double>(roomSize.width / resolution));
    const double rows = 1 + std::floor(static_cast<double>(roomSize.height / resolution));
    // Checked in doubles before the conversions to int, so a quotient that overflowed to infinity
    // is refused too, and below the limit the int products and node indices cannot overflow.
    ZU_ASSERT(columns * rows <= kMaxNodes, "A path finder grid of %g x %g points is too large", columns, rows);

    resolution_ = resolution;
    setNegativeGeometrics(negativeGeometrics);
    roomSize_ = roomSize;
    gridWidth_ = static_cast<int>(columns);
    gridHeight_ = static_cast<int>(rows);
    // The step in node index that leads to each neighbour: in a grid 10 wide, one right and one
    // down is 1 + 10 = 11. It depends on the width, so it must follow gridWidth_.
    for (int slot = 0; slot < 8; ++slot) slotOffset_[slot] = kSlotDx[slot] + kSlotDy[slot] * gridWidth_;
    grid_ = std::make_shared<std::vector<Cell>>(static_cast<std::size_t>(gridWidth_ * gridHeight_));
    // Results of an earlier search are indexed by the old grid's nodes, so they go before the new
    // grid is used.
    unitVisits_.reset();
    visits_.reset();
    openList_ = ZuOpenList();
    solved_ = false;

    auto points = std::make_shared<std::vector<pf::Point>>(cells().size());
    for (int y = 0; y < gridHeight_; ++y)
        for (int x = 0; x < gridWidth_; ++x)
            (*points)[static_cast<std::size_t>(indexOf(x, y))] = {resolution_ * static_cast<float>(x),
                                                                  resolution_ * static_cast<float>(y)};
    points_ = std::move(points);
    storePositivePolygons(positivePolygons);
    buildGrid();
    // Made after the grid is built, because ownCells() sets parts_ to null each time cells are
    // handed out for writing.
    parts_ = std::make_shared<RoomParts>();
}

// Shares the cells, points, polygon table and parts instead of duplicating them; ownCells()
// separates the cells at the first write. Visits, open list and the solved_ mark are not carried
// over, so a finder that has been solved does not pass its search on to the copy.
pf::Ref<pf::Object> ZuPathFinder::copy() const {
    pf::Ref<pf::Object> object = objClass().alloc();
    auto* c = pf::as<ZuPathFinder>(object.get());
    c->resolution_ = resolution_;
    c->roomSize_ = roomSize_;
    c->gridWidth_ = gridWidth_;
    c->gridHeight_ = gridHeight_;
    c->negativeGeometrics_ = negativeGeometrics_;
    c->positivePolygons_ = positivePolygons_;
    c->points_ = points_;
    std::copy(std::begin(slotOffset_), std::end(slotOffset_), std::begin(c->slotOffset_));
    c->grid_ = grid_;
    c->nodeInPolygon_ = nodeInPolygon_;
    c->parts_ = parts_;
    return object;
}

pf::Ref<pf::Array> ZuPathFinder::negativeGeometrics() const {
    std::vector<pf::Ref<pf::Object>> items;
    items.reserve(negativeGeometrics_.size());
    for (const Obstacle& o : negativeGeometrics_) items.push_back(o.object);
    return pf::Array::withVector(std::move(items));
}

// Replaces the list alone: the walkable flags and links in the cells keep their values. To add an
// obstacle to a built grid together with its effect on the cells, addNegativeGeometric is the way.
void ZuPathFinder::setNegativeGeometrics(const pf::Array* geometrics) {
    negativeGeometrics_.clear();
    if (geometrics)
        for (const auto& g : *geometrics) negativeGeometrics_.push_back(obstacleOf(g.get()));
}

pf::Ref<pf::Array> ZuPathFinder::positivePolygons() const {
    return pf::Array::withVector({positivePolygons_.begin(), positivePolygons_.end()});
}

// The table of nodes per polygon is indexed by position in positivePolygons_, so it has to be
// redone whenever the list changes. The links between nodes are not tested again here.
void ZuPathFinder::setPositivePolygons(const pf::Array* polygons) {
    storePositivePolygons(polygons);
    locateNodesInPolygons();
}

void ZuPathFinder::storePositivePolygons(const pf::Array* polygons) {
    // Clearing comes first, so null leaves no polygons at all, and isWalkable then answers false
    // everywhere.
    positivePolygons_.clear();
    if (!polygons) return;
    for (const auto& p : *polygons) {
        auto* polygon = pf::as<ZuPolygon>(p.get());
        ZU_ASSERT(polygon, "Walkable area %@ is not a polygon", p);
        positivePolygons_.emplace_back(polygon);
    }
}

void ZuPathFinder::locateNodesInPolygons() {
    const std::size_t count = cells().size();
    // One byte per polygon and node, polygon after polygon: with 100 nodes, node 7 in polygon 2 is
    // at 2 x 100 + 7 = 207. A new table is filled and swapped in, since copies may still hold the
    // old one.
    auto located = std::make_shared<std::vector<std::uint8_t>>(positivePolygons_.size() * count, 0);
    for (std::size_t k = 0; k < positivePolygons_.size(); ++k)
        for (std::size_t v = 0; v < count; ++v)
            (*located)[k * count + v] = positivePolygons_[k]->containsPoint(pointOf(static_cast<int>(v)));
    nodeInPolygon_ = std::move(located);
}

ZuPPFNode ZuPathFinder::node(int index) const {
    ZU_ASSERT(index >= 0 && index < vcount(), "No grid node %d in %d", index, vcount());
    const Cell& cell = cells()[static_cast<std::size_t>(index)];
    ZuPPFNode record;
    record.isWalkable = cell.isWalkable;
    record.point = pointOf(index);
    // Neighbours are recorded as index plus one, so node 0 appears as 1; slots without a link are
    // left untouched.
    for (int slot = 0; slot < 8; ++slot)
        if (cell.links & (1u << slot)) record.neighbors[slot] = neighborOf(index, slot) + 1;
    // Whichever visit array exists tells how the search counted. Whole units are multiplied back
    // into a cost here, so callers see the same scale either way; with neither array the record
    // keeps its initial state.
    if (unitVisits_) {
        const UnitVisit& visit = unitVisits_[static_cast<std::size_t>(index)];
        record.state = visit.state();
        if (record.state != ZuPPFNode::kUnreached) record.costFromStart = costUnit_ * visit.cost();
    } else if (visits_) {
        const Visit& visit = visits_[static_cast<std::size_t>(index)];
        record.state = visit.state;
        if (record.state != ZuPPFNode::kUnreached) record.costFromStart = visit.costFromStart;
    }
    if (record.state != ZuPPFNode::kUnreached) record.parent = parentOf(index);
    return record;
}

void ZuPathFinder::addNegativeGeometric(pf::Object* geometric) {
    const Obstacle obstacle = obstacleOf(geometric);
    // The obstacle must be in the list before the cells are visited, because the link tests below
    // go through the whole list.
    negativeGeometrics_.push_back(obstacle);

    const pf::Rect b = obstacle.geometric->bounds();
    // The range is widened outwards to whole grid steps so that it holds both ends of every link
    // passing through the bounds: at resolution 10, an obstacle from 25 to 47 covers columns 2 to
    // 5. Lower bounds may clamp to the grid size and upper ones to -1, which leaves the loop empty
    // for an obstacle off the grid.
    const int x0 = clampedGridBound(std::floor(b.minX() / resolution_), 0, gridWidth_);
    const int y0 = clampedGridBound(std::floor(b.minY() / resolution_), 0, gridHeight_);
    const int xN = clampedGridBound(std::ceil(b.maxX() / resolution_), -1, gridWidth_ - 1);
    const int yN = clampedGridBound(std::ceil(b.maxY() / resolution_), -1, gridHeight_ - 1);
    for (int y = y0; y <= yN; ++y)
        for (int x = x0; x <= xN; ++x) {
            const int v = indexOf(x, y);
            // Read through cells() first, since ownCells() would copy a shared grid and drop
            // parts_ even if nothing then changed.
            if (!cells()[static_cast<std::size_t>(v)].isWalkable) continue;
            Cell& cell = ownCells()[static_cast<std::size_t>(v)];
            if (!cell.isWalkable) continue;
            if (obstacle.geometric->containsPoint(pointOf(v))) {
                cell.isWalkable = false;
                // Each of the eight neighbours loses its link towards this node, hence the
                // opposite direction in each call: the node to the left drops its right link. The
                // cell's own outgoing links are left as they are.
                clearNeighborAtXAtY(kRight, x - 1, y);
                clearNeighborAtXAtY(kDownRight, x - 1, y - 1);
                clearNeighborAtXAtY(kUpRight, x - 1, y + 1);
                clearNeighborAtXAtY(kLeft, x + 1, y);
                clearNeighborAtXAtY(kDownLeft, x + 1, y - 1);
                clearNeighborAtXAtY(kUpLeft, x + 1, y + 1);
                clearNeighborAtXAtY(kDown, x, y - 1);
                clearNeighborAtXAtY(kUp, x, y + 1);
            } else {
                testNeighborsOfNodeAtXAtY(v, x, y);
            }
        }
}

bool ZuPathFinder::isWalkable(pf::Point p) const {
    for (const auto& polygon : positivePolygons_)
        if (polygon->containsPoint(p)) return !anyObstacleContains(p);
    return false;
}

bool ZuPathFinder::anyObstacleContains(pf::Point p) const {
    for (const Obstacle& o : negativeGeometrics_)
        if (o.geometric->containsPoint(p)) return true;
    return false;
}

bool ZuPathFinder::lineOfSightExistsFromPointToPoint(pf::Point from, pf::Point to) const {
    // Equal points see each other without any test, even outside the polygons or inside an
    // obstacle.
    if (from == to) return true;
    for (const auto& polygon : positivePolygons_) {
        // Polygons are asked one at a time and not joined, so a line that runs from one into
        // another counts only if a single polygon accepts all of it.
        if (polygon->containsLineFromTo(from, to)) return !anyObstacleBlocks(from, to);
    }
    return false;
}

bool ZuPathFinder::nodesSeeEachOther(int v, int w) const {
    const pf::Point from = pointOf(v), to = pointOf(w);
    if (from == to) return true;
    for (std::size_t k = 0; k < positivePolygons_.size(); ++k) {
        // The same answer for grid nodes, but whether the ends lie inside comes from the table
        // instead of being tested for each line. The table must therefore match the current
        // polygons.
        if (nodeInPolygon(v, k) && nodeInPolygon(w, k) &&
            positivePolygons_[k]->containsLineWithContainedEndsFromTo(from, to))
            return !anyObstacleBlocks(from, to);
    }
    return false;
}

bool ZuPathFinder::anyObstacleBlocks(pf::Point from, pf::Point to) const {
    for (const Obstacle& o : negativeGeometrics_)
        if (o.geometric->blocksLineFromTo(from, to)) return true;
    return false;
}

void ZuPathFinder::testNeighborNumberOfNodeAtXAtY(int slot, int node, int x2, int y2) {
    if (!isValidXY(x2, y2)) {
        // Off the grid there is no node to hold a link back, so only this node's bit is cleared.
        ownCells()[static_cast<std::size_t>(node)].links &= static_cast<std::uint8_t>(~(1u << slot));
        return;
    }
    const int w = indexOf(x2, y2);
    setNeighborLink(slot, node, w, nodesSeeEachOther(node, w));
}

void ZuPathFinder::setNeighborLink(int slot, int v, int w, bool linked) {
    auto set = [linked](std::uint8_t& links, int bit) {
        links = static_cast<std::uint8_t>(linked ? links | (1u << bit) : links & ~(1u << bit));
    };
    std::vector<Cell>& cells = ownCells();
    set(cells[static_cast<std::size_t>(v)].links, slot);
    set(cells[static_cast<std::size_t>(w)].links, slot + 1);
}

// Four directions are enough, because each test also writes the link back. The other four links of
// this node are written when its neighbours on those sides are tested.
void ZuPathFinder::testNeighborsOfNodeAtXAtY(int node, int x, int y) {
    testNeighborNumberOfNodeAtXAtY(kUpRight, node, x + 1, y - 1);
    testNeighborNumberOfNodeAtXAtY(kRight, node, x + 1, y);
    testNeighborNumberOfNodeAtXAtY(kDownRight, node, x + 1, y + 1);
    testNeighborNumberOfNodeAtXAtY(kDown, node, x, y + 1);
}

void ZuPathFinder::clearNeighborAtXAtY(int slot, int x, int y) {
    if (isValidXY(x, y)) ownCells()[static_cast<std::size_t>(indexOf(x, y))].links &= static_cast<std::uint8_t>(~(1u << slot));
}

int ZuPathFinder::openListSize() const { return unitVisits_ ? openListSize_ : openList_.size(); }

// Hands out the cells for writing. A grid shared with a copy is duplicated first, so that the
// other finder keeps its cells; a reference obtained from cells() before this call may then still
// point to the shared one. Use cells() for reading, which leaves parts_ in place.
std::vector<ZuPathFinder::Cell>& ZuPathFinder::ownCells() {
    if (grid_.use_count() > 1) grid_ = std::make_shared<std::vector<Cell>>(*grid_);
    parts_ = nullptr;
    return *grid_;
}

void ZuPathFinder::markSolved() {
    ZU_ASSERT(!solved_, "solvePath already invoked!");
    solved_ = true;
}

pf::Ref<pf::MutableArray> ZuPathFinder::solvePathFromGridToGrid(int start, int end) {
    ZU_ASSERT(start >= 0 && start < vcount() && end >= 0 && end < vcount(), "No grid nodes %d and %d in %d", start,
              end, vcount());
    markSolved();
    return searchGrid(start, end);
}

void ZuPathFinder::compareClosestToXYBestBestDistance(pf::Point p, int x, int y, int& best,
                                                      double& bestDistance) const {
    if (!isValidXY(x, y)) return;
    const int index = indexOf(x, y);
    if (!cells()[static_cast<std::size_t>(index)].isWalkable) return;
    const double d = ZuGetSquaredDistance(pointOf(index), p);
    // Strictly less, so the first of several equally near nodes wins, and a distance that is NaN
    // never does.
    if (d < bestDistance) {
        best = index;
        bestDistance = d;
    }
}

int ZuPathFinder::closestWalkableGridPoint(pf::Point p) const {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    // The corners of the grid square around the point are tried first. At resolution 10, (27, 12)
    // gives column 2 and row 1, and of the four corners (30, 10) wins with a squared distance of 9
    // + 4 = 13. Only if no corner is walkable is the whole grid scanned.
    const int x = truncatedGridCoordinate(p.x / resolution_, gridWidth_);
    const int y = truncatedGridCoordinate(p.y / resolution_, gridHeight_);
    compareClosestToXYBestBestDistance(p, x, y, best, bestDistance);
    compareClosestToXYBestBestDistance(p, x + 1, y, best, bestDistance);
    compareClosestToXYBestBestDistance(p, x, y + 1, best, bestDistance);
    compareClosestToXYBestBestDistance(p, x + 1, y + 1, best, bestDistance);
    if (best < 0)
        for (int gy = 0; gy < gridHeight_; ++gy)
            for (int gx = 0; gx < gridWidth_; ++gx) compareClosestToXYBestBestDistance(p, gx, gy, best, bestDistance);
    return best;
}

pf::Ref<pf::MutableArray> ZuPathFinder::solvePathWithStartPointEndPoint(pf::Point start, pf::Point end) {
    // Marked before the ends are looked up, so even a call that returns an empty path uses up the
    // finder. The search is then called directly, as solvePathFromGridToGrid would mark a second
    // time and fail.
    markSolved();
    const int startGrid = closestWalkableGridPoint(start);
    if (startGrid < 0) return pf::MutableArray::make();
    const int endGrid = closestWalkableGridPoint(end);
    if (endGrid < 0) return pf::MutableArray::make();  // only for a goal that is no number
    auto path = searchGrid(startGrid, endGrid);

    // The path runs from goal to start, so entry 0 is its goal end. The exact goal takes that
    // entry's place, while the exact start is added behind the grid point, which pruning may then
    // drop.
    const pf::Point finalPoint = pointAt(*path, 0);
    if (end != finalPoint && isWalkable(end) && lineOfSightExistsFromPointToPoint(finalPoint, end))
        path->replaceObjectAtIndex(0, pf::Value::withPoint(end));
    const pf::Point startGridPoint = pointOf(startGrid);
    if (start != startGridPoint && isWalkable(start) && lineOfSightExistsFromPointToPoint(startGridPoint, start))
        path->addObject(pf::Value::withPoint(start));
    return prunePath(path);
}

// Keeps a point only where the last kept one cannot see past it. For A, B, C, D where A sees C but
// not D, B is skipped, C is kept when D fails, and the result is A, C, D. Neighbouring points are
// assumed to see each other and are not tested. A path of up to two points comes back as the same
// array, not a copy.
pf::Ref<pf::MutableArray> ZuPathFinder::prunePath(pf::MutableArray* path) const {
    ZU_ASSERT(path, "No path to prune");
    if (path->count() <= 2) return pf::Ref<pf::MutableArray>(path);
    auto pruned = pf::MutableArray::make();
    pruned->addObject(path->objectAtIndex(0));
    pf::Point confirmed = pointAt(*path, 0);
    std::size_t considering = 1;
    for (std::size_t next = 2; next < path->count(); ++next) {
        if (!lineOfSightExistsFromPointToPoint(confirmed, pointAt(*path, next))) {
            pruned->addObject(path->objectAtIndex(considering));
            confirmed = pointAt(*path, considering);
        }
        considering = next;
    }
    // The last point is never added inside the loop, so the far end of the path is put in here.
    pruned->addObject(path->objectAtIndex(considering));
    return pruned;
}

std::string ZuPathFinder::nodeString(int index) const {
    ZU_ASSERT(index >= 0 && index < vcount(), "No grid node %d in %d", index, vcount());
    return pf::format("(Node %d: %@)", index, pf::Value::withPoint(pointOf(index)));
}
