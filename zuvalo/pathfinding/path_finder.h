#pragma once
// ZuPathFinder: the way a walking item takes through a room. A square grid over the room marks the
// points inside a walkable polygon and outside every obstacle and links neighbours that see each
// other; a best-first search over the links answers the path from the goal back to the start (a
// walker takes its last point next), with the exact end points put in where they can be seen and
// every point dropped that a straight line can skip.
//
// Building the grid is the expensive part: a room builds one finder and solves copies of it. A
// finder solves once. A node's links are one bit per direction slot; copies share the grid until
// one of them changes it (an added obstacle), and the grid points and the polygon look-ups, which
// never change. The search keeps its state apart and only for the one solve.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/runtime/array.h"
#include "zuvalo/pathfinding/open_list.h"
#include "zuvalo/sprites/polygon.h"

namespace pf {
class Canvas;
class Layer;
}

// One grid point as a record, put together from the finder's arrays.
struct ZuPPFNode {
    enum State { kUnreached = 0, kOpen = 1, kClosed = 2 };

    bool isWalkable = false;
    pf::Point point;
    // Per direction slot: the neighbour's node index + 1, or 0 for no link.
    int neighbors[8] = {};
    int parent = -1;  // the predecessor on the best route found so far, -1 for none
    double costFromStart = 0;
    int state = kUnreached;
};

class ZuPathFinder : public pf::Object {
    PF_OBJECT(ZuPathFinder, pf::Object)
public:
    // Direction slots (y grows downwards). A node sets its even slots itself; the neighbour's
    // odd slot, one higher, gets the link back.
    enum Slot {
        kUpRight = 0, kDownLeft = 1, kRight = 2, kLeft = 3, kDownRight = 4, kUpLeft = 5, kDown = 6, kUp = 7
    };

    ZuPathFinder() = default;

    // Builds the grid. The obstacles are any objects answering ZuGeometric; the finder keeps its
    // own list of them. Fails for a resolution of zero or less and for a grid too large to hold.
    void initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(pf::Size roomSize, float resolution,
                                                                         const pf::Array* negativeGeometrics,
                                                                         const pf::Array* positivePolygons);
    // The same grid with its own obstacle list and a fresh search state.
    pf::Ref<pf::Object> copy() const override;

    // Adds an obstacle and repairs the grid inside its bounds.
    void addNegativeGeometric(pf::Object* geometric);

    // Point values, goal first and start last; empty when no grid point is walkable. An unreachable
    // goal answers the way to the reached grid point nearest to it. A second solve fails with
    // "solvePath already invoked!".
    pf::Ref<pf::MutableArray> solvePathWithStartPointEndPoint(pf::Point start, pf::Point end);
    // The grid search alone between two walkable node indices: the end node's point twice, then
    // its predecessors up to the start. Counts as the finder's one solve. Towards an end in another
    // part of the room the search may stop as soon as the way to the best-effort node can no longer
    // change, leaving the nodes it did not need open or unreached.
    pf::Ref<pf::MutableArray> solvePathFromGridToGrid(int start, int end);

    // Inside some walkable polygon and inside no obstacle.
    bool isWalkable(pf::Point p) const;
    // Equal points see each other; otherwise the first walkable polygon that holds the whole line
    // decides, and then no obstacle may block it.
    bool lineOfSightExistsFromPointToPoint(pf::Point from, pf::Point to) const;
    bool isValidXY(int x, int y) const { return x >= 0 && x < gridWidth_ && y >= 0 && y < gridHeight_; }
    // The squared distance between two nodes' points: the step cost and the estimate alike.
    double weightFromTo(int from, int to) const;
    // The walkable node nearest to the point among the four around it, else in the whole grid;
    // -1 when no node is walkable.
    int closestWalkableGridPoint(pf::Point p) const;
    // Drops every point that the point before it can skip in a straight line. A path of at most
    // two points comes back unchanged.
    pf::Ref<pf::MutableArray> prunePath(pf::MutableArray* path) const;

    // Debug drawing as a layer's delegate, in room coordinates: every walkable node's links as
    // arrows within its cell, then the walkable polygons and the obstacles.
    void drawLayerInContext(pf::Layer& layer, pf::Canvas& canvas) const;
    // The two x (or y) values of an arrow head at target on a line coming from source.
    static void setArrow1Arrow2AmountBasedOnTargetCoordSourceCoord(float& arrow1, float& arrow2, float amount,
                                                                   float target, float source);
    // "(Node %d: %@)" with the node's index and point.
    std::string nodeString(int index) const;

    float resolution() const { return resolution_; }
    pf::Size roomSize() const { return roomSize_; }
    int gridWidth() const { return gridWidth_; }
    int gridHeight() const { return gridHeight_; }
    int vcount() const { return static_cast<int>(cells().size()); }
    int openListSize() const;
    ZuPPFNode node(int index) const;

    pf::Ref<pf::Array> negativeGeometrics() const;
    // Replaces the obstacle list without touching the grid.
    void setNegativeGeometrics(const pf::Array* geometrics);
    pf::Ref<pf::Array> positivePolygons() const;
    // Replaces the walkable polygons without touching the grid.
    void setPositivePolygons(const pf::Array* polygons);

private:
    struct Obstacle {
        pf::Ref<pf::Object> object;
        const ZuGeometric* geometric;
    };
    static Obstacle obstacleOf(pf::Object* object);

    // A node's grid state: one bit per linked direction slot and whether it is walkable.
    struct Cell {
        std::uint8_t links = 0;
        bool isWalkable = false;
    };
    // The search state of the one solve, per node, in whole cost units (see cost_units.h): the
    // cost so far with the node's state and the slot of the link it was reached by, and the
    // estimate from the node to the end.
    struct UnitVisit {
        static constexpr std::uint32_t kCostBits = 0x07ffffff;
        static constexpr int kStateShift = 27, kSlotShift = 29;
        // The state's bits, and the states in place.
        static constexpr std::uint32_t kStateBits = std::uint32_t{3} << kStateShift;
        static constexpr std::uint32_t kOpen = std::uint32_t{ZuPPFNode::kOpen} << kStateShift;
        static constexpr std::uint32_t kClosed = std::uint32_t{ZuPPFNode::kClosed} << kStateShift;
        std::uint32_t word;
        std::uint32_t estimate;
        std::uint32_t cost() const { return word & kCostBits; }
        int state() const { return static_cast<int>(word >> kStateShift) & 3; }
        int slot() const { return static_cast<int>(word >> kSlotShift); }
    };
    // The same where costs are no whole units.
    struct Visit {
        double costFromStart;
        int parent;
        std::uint8_t state;
    };

    // The step from a node to its neighbour in each direction slot.
    static constexpr int kSlotDx[8] = {1, -1, 1, -1, 1, -1, 0, 0};
    static constexpr int kSlotDy[8] = {-1, 1, 0, 0, 1, -1, 1, -1};

    int indexOf(int x, int y) const { return x + y * gridWidth_; }
    pf::Point pointOf(int node) const { return (*points_)[static_cast<std::size_t>(node)]; }
    // The node a slot links to (valid only where the slot may link).
    int neighborOf(int node, int slot) const { return node + slotOffset_[slot]; }
    // The walkable flags and the links of a new grid (path_finder_build.cpp): by rows and near
    // edges, or, for figures with coordinates that are no finite numbers, point by point.
    void buildGrid();
    void buildGridPointByPoint();
    void storePositivePolygons(const pf::Array* polygons);
    // Whether each node lies in each walkable polygon, found once: the grid's line tests between
    // nodes look it up instead of testing the ends again.
    void locateNodesInPolygons();
    bool nodeInPolygon(int node, std::size_t polygon) const {
        return (*nodeInPolygon_)[polygon * cells().size() + static_cast<std::size_t>(node)] != 0;
    }
    // lineOfSightExistsFromPointToPoint between the points of two nodes.
    bool nodesSeeEachOther(int v, int w) const;
    bool anyObstacleBlocks(pf::Point from, pf::Point to) const;
    bool anyObstacleContains(pf::Point p) const;
    // Node v's even slot and neighbour w's slot after it: linked both ways, or neither.
    void setNeighborLink(int slot, int v, int w, bool linked);
    void testNeighborNumberOfNodeAtXAtY(int slot, int node, int x2, int y2);
    void testNeighborsOfNodeAtXAtY(int node, int x, int y);
    void clearNeighborAtXAtY(int slot, int x, int y);
    void compareClosestToXYBestBestDistance(pf::Point p, int x, int y, int& best, double& bestDistance) const;

    const std::vector<Cell>& cells() const { return *grid_; }
    // The grid to change, the finder's own from then on; its parts are no longer known.
    std::vector<Cell>& ownCells();

    // Which part of the room each node lies in: linked nodes, directly or through others, share a
    // part. Found on first need and shared by copies until one of them changes its grid.
    struct RoomParts {
        std::once_flag found;
        std::vector<int> part;  // per node: the lowest node index of its part, -1 for a node not walkable
    };
    // None for a grid changed since it was built.
    const std::vector<int>* roomParts() const;
    // The node of the start's part nearest to the end, the first in index order among equals: the
    // best-effort goal of a search towards an end in another part; -1 where the parts are not known
    // or the end lies in the start's part.
    int bestEffortNodeFor(int start, int end) const;
    // Whether no later step of the search in whole units can change the way back from the node:
    // along it, every neighbour still to be searched is too far from the start, even in straight
    // steps, to offer a cheaper route. Counts the nodes of the way it looked at.
    bool wayBackIsSettled(int node, int start, int& looked) const;

    void markSolved();
    // The search (path_finder_search.cpp): over lists per cost where all costs are whole units of
    // resolution², else over the heap; both take the nodes in the same order.
    pf::Ref<pf::MutableArray> searchGrid(int start, int end);
    pf::Ref<pf::MutableArray> searchInUnits(int start, int end, int keyCount);
    pf::Ref<pf::MutableArray> searchOverHeap(int start, int end);
    int parentOf(int node) const;
    // The node's point twice, then its predecessors up to the start.
    pf::Ref<pf::MutableArray> toPointArray(int node) const;

    float resolution_ = 0;
    pf::Size roomSize_;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    std::vector<Obstacle> negativeGeometrics_;
    std::vector<pf::Ref<ZuPolygon>> positivePolygons_;
    std::shared_ptr<const std::vector<pf::Point>> points_;  // per node
    int slotOffset_[8] = {};
    std::shared_ptr<std::vector<Cell>> grid_ = std::make_shared<std::vector<Cell>>();  // per node
    std::shared_ptr<const std::vector<std::uint8_t>> nodeInPolygon_;  // per walkable polygon, per node
    std::shared_ptr<RoomParts> parts_;
    // Per node once solving: one of the two.
    std::unique_ptr<UnitVisit[]> unitVisits_;
    std::unique_ptr<Visit[]> visits_;
    int searchStart_ = -1;
    double costUnit_ = 0;
    ZuOpenList openList_;   // of the search over the heap
    int openListSize_ = 0;  // left open by the search in whole units
    bool solved_ = false;

    static void describe(pf::ClassBuilder<ZuPathFinder>& c);
};
