// The path finder's grid search: best first by the cost so far plus the squared distance to the
// end, equal totals in the order opened; an unreachable end settles for the reached node nearest
// to it.

#include <bit>
#include <cstdlib>
#include <limits>

#include "platform/runtime/value.h"
#include "zuvalo/pathfinding/cost_buckets.h"
#include "zuvalo/pathfinding/cost_units.h"
#include "zuvalo/pathfinding/path_finder.h"

namespace {

// In whole units a straight step costs one unit and a diagonal one two.
constexpr std::uint32_t kSlotUnits[8] = {2, 2, 1, 1, 2, 2, 1, 1};
// Nodes searched before the search towards an end in another part first looks whether it can stop.
constexpr int kFirstLook = 16;

// ZuGetSquaredDistance, to the bit, where the search's inner loop can inline it.
inline double squaredDistance(pf::Point from, pf::Point to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    return static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
}

}  // namespace

double ZuPathFinder::weightFromTo(int from, int to) const { return squaredDistance(pointOf(from), pointOf(to)); }

const std::vector<int>* ZuPathFinder::roomParts() const {
    if (!parts_) return nullptr;
    std::call_once(parts_->found, [this] {
        const std::vector<Cell>& grid = cells();
        std::vector<int>& part = parts_->part;
        part.assign(grid.size(), -1);
        std::vector<int> toVisit;
        for (std::size_t first = 0; first < grid.size(); ++first) {
            if (!grid[first].isWalkable || part[first] >= 0) continue;
            part[first] = static_cast<int>(first);
            toVisit.push_back(static_cast<int>(first));
            while (!toVisit.empty()) {
                const int n = toVisit.back();
                toVisit.pop_back();
                for (unsigned links = grid[static_cast<std::size_t>(n)].links; links != 0; links &= links - 1) {
                    const int m = neighborOf(n, std::countr_zero(links));
                    if (part[static_cast<std::size_t>(m)] >= 0) continue;
                    part[static_cast<std::size_t>(m)] = static_cast<int>(first);
                    toVisit.push_back(m);
                }
            }
        }
    });
    return &parts_->part;
}

int ZuPathFinder::bestEffortNodeFor(int start, int end) const {
    const std::vector<int>* parts = roomParts();
    if (!parts) return -1;
    const int startPart = (*parts)[static_cast<std::size_t>(start)];
    if ((*parts)[static_cast<std::size_t>(end)] == startPart) return -1;
    const int ex = end % gridWidth_, ey = end / gridWidth_;
    int best = -1;
    long bestEstimate = 0;
    // No node of the part comes before its first.
    for (int y = startPart / gridWidth_; y < gridHeight_; ++y) {
        const long dy = y - ey;
        const int* row = parts->data() + indexOf(0, y);
        for (int x = 0; x < gridWidth_; ++x) {
            if (row[x] != startPart) continue;
            const long dx = x - ex;
            if (best < 0 || dx * dx + dy * dy < bestEstimate) {
                best = indexOf(x, y);
                bestEstimate = dx * dx + dy * dy;
            }
        }
    }
    return best;
}

// A node's cost changes only when a linked neighbour is searched with a cheaper route to offer, and
// a neighbour's route costs at least its distance from the start in straight steps (a diagonal step
// costs as much as the two straight ones it stands for); a searched neighbour is not searched again,
// and one that is not walkable never.
bool ZuPathFinder::wayBackIsSettled(int node, int start, int& looked) const {
    static constexpr std::uint32_t kStateBits = UnitVisit::kStateBits, kClosed = UnitVisit::kClosed;
    const UnitVisit* const visits = unitVisits_.get();
    if ((visits[node].word & kStateBits) == 0) return false;
    const int sx = start % gridWidth_, sy = start / gridWidth_;
    const std::vector<Cell>& grid = cells();
    for (int v = node; v != start; v = parentOf(v)) {
        ++looked;
        const std::uint32_t cost = visits[v].cost();
        const int vx = v % gridWidth_, vy = v / gridWidth_;
        for (unsigned links = grid[static_cast<std::size_t>(v)].links; links != 0; links &= links - 1) {
            const int slot = std::countr_zero(links);
            // A node not walkable (all of its word zero) is never searched.
            const std::uint32_t word = visits[neighborOf(v, slot)].word;
            if ((word & kStateBits) == kClosed || word == 0) continue;
            const auto straightSteps =
                static_cast<std::uint32_t>(std::abs(vx + kSlotDx[slot] - sx) + std::abs(vy + kSlotDy[slot] - sy));
            if (straightSteps + kSlotUnits[slot] < cost) return false;
        }
    }
    return true;
}

pf::Ref<pf::MutableArray> ZuPathFinder::searchGrid(int start, int end) {
    ZU_ASSERT(cells()[static_cast<std::size_t>(start)].isWalkable, "Opening non-walkable node at %@",
              pf::Value::withPoint(pointOf(start)));
    searchStart_ = start;
    if (const ZuCostUnits units = wholeCostUnits(resolution_, gridWidth_, gridHeight_); units.keyCount > 0) {
        costUnit_ = units.unit;
        return searchInUnits(start, end, units.keyCount);
    }
    return searchOverHeap(start, end);
}

// In whole units a straight step costs one unit and a diagonal one two, and the squared distance
// from grid point (x, y) to the end at (ex, ey) is (x - ex)² + (y - ey)² units, all exactly: the
// same numbers as the search over the heap, divided by the unit.
//
// The open nodes are entries in the cost buckets. A node that gets a cheaper route while open is
// put in again at its new, lower total, which counts as opening it anew; so it comes out there
// first and closed, and the entry it leaves behind is passed over.
//
// Towards an end in another part of the room every node of the start's part would be searched
// before the answer, the way to the node of that part nearest to the end; the search stops once
// that way can no longer change.
pf::Ref<pf::MutableArray> ZuPathFinder::searchInUnits(int start, int end, int keyCount) {
    static constexpr std::uint32_t kStateBits = UnitVisit::kStateBits, kOpen = UnitVisit::kOpen,
                                   kClosed = UnitVisit::kClosed;

    const std::vector<Cell>& grid = cells();
    const std::size_t count = grid.size();
    const int ex = end % gridWidth_, ey = end / gridWidth_;
    std::vector<std::uint32_t> columnTerm(static_cast<std::size_t>(gridWidth_));
    for (int x = 0; x < gridWidth_; ++x) columnTerm[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>((x - ex) * (x - ex));
    // An unreachable cost marks a walkable node not yet reached; no step can lower the cost 0 of
    // a node that is not walkable.
    unitVisits_.reset(new UnitVisit[count]);
    UnitVisit* const visits = unitVisits_.get();
    for (int y = 0; y < gridHeight_; ++y) {
        const auto rowTerm = static_cast<std::uint32_t>((y - ey) * (y - ey));
        const std::size_t row = static_cast<std::size_t>(indexOf(0, y));
        for (std::size_t x = 0; x < columnTerm.size(); ++x)
            visits[row + x] = {grid[row + x].isWalkable ? UnitVisit::kCostBits : 0, columnTerm[x] + rowTerm};
    }

    // The buckets' memory serves every search on this thread.
    thread_local ZuCostBuckets open;
    open.reset(keyCount);
    auto put = [&](int node, std::uint32_t cost) { open.put(node, static_cast<int>(cost + visits[node].estimate)); };
    visits[start].word = kOpen;
    put(start, 0);
    int openNodes = 1;
    const int bestEffort = bestEffortNodeFor(start, end);
    // A look along the way costs about as much as searching a node for each node of it: looking
    // again after twice as many searched nodes keeps the looks to a third of the work at most.
    int untilCheck = kFirstLook;
    while (!open.empty()) {
        const int n = open.takeCheapest();
        UnitVisit& here = visits[n];
        if ((here.word & kStateBits) != kOpen) continue;
        here.word = (here.word & ~kStateBits) | kClosed;
        --openNodes;
        if (n == end) break;
        if (bestEffort >= 0 && --untilCheck == 0) {
            int looked = 0;
            if (wayBackIsSettled(bestEffort, start, looked)) {
                openListSize_ = 0;  // as at the end of the whole search
                return toPointArray(bestEffort);
            }
            untilCheck = kFirstLook + 2 * looked;
        }
        const std::uint32_t costHere = here.cost();
        for (unsigned links = grid[static_cast<std::size_t>(n)].links; links != 0; links &= links - 1) {
            const int slot = std::countr_zero(links);
            const int m = neighborOf(n, slot);
            UnitVisit& next = visits[m];
            const std::uint32_t cost = costHere + kSlotUnits[slot];
            const std::uint32_t word = next.word;
            if ((word & UnitVisit::kCostBits) <= cost) continue;
            const std::uint32_t state = word & kStateBits;
            // A closed node takes the cheaper route but is not searched again.
            next.word = cost | (state == kClosed ? kClosed : kOpen) | static_cast<std::uint32_t>(slot) << UnitVisit::kSlotShift;
            if (state == kClosed) continue;
            openNodes += state == 0;
            put(m, cost);
        }
    }
    openListSize_ = openNodes;
    if ((visits[end].word & kStateBits) == kClosed) return toPointArray(end);

    // The first reached node, in index order, whose squared distance to the end is the smallest.
    // (The start is among them.)
    int best = -1;
    std::uint32_t bestEstimate = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t v = 0; v < count; ++v)
        if ((visits[v].word & kStateBits) != 0 && visits[v].estimate < bestEstimate) {
            best = static_cast<int>(v);
            bestEstimate = visits[v].estimate;
        }
    return toPointArray(best);
}

pf::Ref<pf::MutableArray> ZuPathFinder::searchOverHeap(int start, int end) {
    // The estimate from a node to the end is weightFromTo's two terms, which depend on the node's
    // column and row alone.
    const pf::Point goal = pointOf(end);
    std::vector<double> columnTerm(static_cast<std::size_t>(gridWidth_)), rowTerm(static_cast<std::size_t>(gridHeight_));
    for (int x = 0; x < gridWidth_; ++x) {
        const float d = goal.x - pointOf(indexOf(x, 0)).x;
        columnTerm[static_cast<std::size_t>(x)] = static_cast<double>(d) * d;
    }
    for (int y = 0; y < gridHeight_; ++y) {
        const float d = goal.y - pointOf(indexOf(0, y)).y;
        rowTerm[static_cast<std::size_t>(y)] = static_cast<double>(d) * d;
    }
    auto estimate = [&](int x, int y) { return columnTerm[static_cast<std::size_t>(x)] + rowTerm[static_cast<std::size_t>(y)]; };

    const std::vector<Cell>& grid = cells();
    const std::size_t count = grid.size();
    visits_.reset(new Visit[count]);
    for (std::size_t v = 0; v < count; ++v) visits_[v].state = ZuPPFNode::kUnreached;
    openList_ = ZuOpenList(vcount());
    ZuOpenList& open = openList_;
    visits_[static_cast<std::size_t>(start)] = {0, -1, ZuPPFNode::kOpen};
    open.open(start, estimate(start % gridWidth_, start / gridWidth_));
    while (!open.empty()) {
        const int n = open.removeCheapest();
        Visit& here = visits_[static_cast<std::size_t>(n)];
        here.state = ZuPPFNode::kClosed;
        if (n == end) return toPointArray(end);
        const int x = n % gridWidth_, y = n / gridWidth_;
        for (unsigned links = grid[static_cast<std::size_t>(n)].links; links != 0; links &= links - 1) {
            const int slot = std::countr_zero(links);
            const int m = neighborOf(n, slot);
            if (!grid[static_cast<std::size_t>(m)].isWalkable) continue;
            Visit& next = visits_[static_cast<std::size_t>(m)];
            const double cost = here.costFromStart + weightFromTo(n, m);
            if (next.state == ZuPPFNode::kUnreached) {
                next = {cost, n, ZuPPFNode::kOpen};
                open.open(m, cost + estimate(x + kSlotDx[slot], y + kSlotDy[slot]));
            } else if (next.costFromStart > cost) {
                // A closed node takes the cheaper route but is not searched again.
                next.costFromStart = cost;
                next.parent = n;
                if (next.state == ZuPPFNode::kOpen) open.promote(m, cost + estimate(x + kSlotDx[slot], y + kSlotDy[slot]));
            }
        }
    }
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t v = 0; v < count; ++v) {
        if (visits_[v].state == ZuPPFNode::kUnreached) continue;
        const double d = weightFromTo(static_cast<int>(v), end);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(v);
            bestDistance = d;
        }
    }
    ZU_ASSERT(best >= 0, "bestEffort != NULL");
    return toPointArray(best);
}

int ZuPathFinder::parentOf(int node) const {
    if (node == searchStart_) return -1;
    if (unitVisits_) return node - slotOffset_[unitVisits_[static_cast<std::size_t>(node)].slot()];
    return visits_[static_cast<std::size_t>(node)].parent;
}

pf::Ref<pf::MutableArray> ZuPathFinder::toPointArray(int node) const {
    auto path = pf::MutableArray::make();
    path->addObject(pf::Value::withPoint(pointOf(node)));
    for (int n = node; n >= 0; n = parentOf(n)) path->addObject(pf::Value::withPoint(pointOf(n)));
    return path;
}
