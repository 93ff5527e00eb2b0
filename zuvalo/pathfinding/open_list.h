#pragma once
// The open nodes of a path search: the cheapest comes out first, and among equal costs the one
// opened first. A binary heap keyed by (cost, opening order) that knows where each node sits, so
// lowering a node's cost is one sift. Reopening a node counts as opening it anew.

#include <cstdint>
#include <vector>

class ZuOpenList {
public:
    ZuOpenList() = default;
    // Room for node indices 0 ... nodeCount - 1.
    explicit ZuOpenList(int nodeCount);

    bool empty() const { return heap_.empty(); }
    int size() const { return static_cast<int>(heap_.size()); }
    bool contains(int node) const { return position_[static_cast<std::size_t>(node)] >= 0; }

    // The node must not be open.
    void open(int node, double cost);
    // A new cost for an open node: it moves as if taken out and opened again.
    void promote(int node, double cost);
    int removeCheapest();
    void clear();

private:
    struct Entry {
        double cost;
        std::uint64_t order;
        int node;
    };
    static bool before(const Entry& a, const Entry& b) {
        return a.cost < b.cost || (a.cost == b.cost && a.order < b.order);
    }
    void put(std::size_t slot, const Entry& e);
    void siftUp(std::size_t slot);
    void siftDown(std::size_t slot);

    std::vector<Entry> heap_;
    std::vector<int> position_;  // per node: its slot in heap_, or -1
    std::uint64_t nextOrder_ = 0;
};
