#pragma once
// The grid search with its open list kept as a sorted array: total costs descending, so that the
// cheapest entry is last, and a new entry goes below every entry whose cost is not greater (ties
// come out first in, first out). Tests and benchmarks hold the finder's heap against it.

#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/runtime/failure.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/pathfinding/path_finder.h"

class SortedArrayOpenList {
public:
    explicit SortedArrayOpenList(int capacity) : entries_(static_cast<std::size_t>(capacity)) {}
    bool empty() const { return size_ == 0; }

    void open(int node, double cost) {
        std::size_t i = size_;
        while (i > 0 && !(entries_[i - 1].cost > cost)) {
            entries_[i] = entries_[i - 1];
            --i;
        }
        entries_[i] = {node, cost};
        ++size_;
    }
    void promote(int node, double cost) {
        std::size_t i = 0;
        while (i < size_ && entries_[i].node != node) ++i;
        ZU_ASSERT(i < size_, "previousNode == node");
        for (; i + 1 < size_; ++i) entries_[i] = entries_[i + 1];
        --size_;
        open(node, cost);
    }
    int removeCheapest() { return entries_[--size_].node; }

private:
    struct Entry {
        int node;
        double cost;
    };
    std::vector<Entry> entries_;
    std::size_t size_ = 0;
};

// The unpruned grid path from start to end node over a copy of a grid's node records, the way the
// finder searched them when they were its own: the end (or the best-effort) node's point twice,
// then its predecessors.
template <class OpenList>
std::vector<pf::Point> searchNodeRecords(std::vector<ZuPPFNode> nodes, int start, int end) {
    const int count = static_cast<int>(nodes.size());
    OpenList open(count);
    auto weight = [&](int from, int to) {
        return ZuGetSquaredDistance(nodes[static_cast<std::size_t>(from)].point, nodes[static_cast<std::size_t>(to)].point);
    };
    auto openNode = [&](int n) {
        nodes[static_cast<std::size_t>(n)].state = ZuPPFNode::kOpen;
        open.open(n, nodes[static_cast<std::size_t>(n)].costFromStart + weight(n, end));
    };
    auto pathFrom = [&](int n) {
        std::vector<pf::Point> path{nodes[static_cast<std::size_t>(n)].point};
        for (; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) path.push_back(nodes[static_cast<std::size_t>(n)].point);
        return path;
    };
    nodes[static_cast<std::size_t>(start)].parent = -1;
    nodes[static_cast<std::size_t>(start)].costFromStart = 0;
    openNode(start);
    while (!open.empty()) {
        const int n = open.removeCheapest();
        nodes[static_cast<std::size_t>(n)].state = ZuPPFNode::kClosed;
        if (n == end) return pathFrom(end);
        for (int link : nodes[static_cast<std::size_t>(n)].neighbors) {
            if (link == 0) continue;
            const int m = link - 1;
            ZuPPFNode& next = nodes[static_cast<std::size_t>(m)];
            if (!next.isWalkable) continue;
            const double cost = nodes[static_cast<std::size_t>(n)].costFromStart + weight(n, m);
            if (next.state == ZuPPFNode::kUnreached) {
                next.parent = n;
                next.costFromStart = cost;
                openNode(m);
            } else if (next.costFromStart > cost) {
                next.costFromStart = cost;
                next.parent = n;
                if (next.state == ZuPPFNode::kOpen)
                    open.promote(m, cost + weight(m, end));
            }
        }
    }
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        if (nodes[static_cast<std::size_t>(i)].state == ZuPPFNode::kUnreached) continue;
        const double d = weight(i, end);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return pathFrom(best);
}

inline std::vector<pf::Point> sortedArraySearch(std::vector<ZuPPFNode> nodes, int start, int end) {
    return searchNodeRecords<SortedArrayOpenList>(std::move(nodes), start, end);
}

inline std::vector<pf::Point> sortedArraySearch(const ZuPathFinder& finder, int start, int end) {
    std::vector<ZuPPFNode> nodes;
    for (int i = 0; i < finder.vcount(); ++i) nodes.push_back(finder.node(i));
    return sortedArraySearch(std::move(nodes), start, end);
}
