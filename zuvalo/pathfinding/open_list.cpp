/*
 * Keeps a binary heap in an array and, beside it, the slot of each open node, both written
 * together by put. A new entry goes to the end and sifts up; the cheapest leaves from the front,
 * and the last entry takes its place and sifts down. Rising order numbers keep entries of equal
 * cost in the order opened.
 */
#include "zuvalo/pathfinding/open_list.h"

#include "platform/runtime/failure.h"

ZuOpenList::ZuOpenList(int nodeCount) : position_(static_cast<std::size_t>(nodeCount), -1) {
    heap_.reserve(static_cast<std::size_t>(nodeCount));
}

void ZuOpenList::put(std::size_t slot, const Entry& e) {
    heap_[slot] = e;
    position_[static_cast<std::size_t>(e.node)] = static_cast<int>(slot);
}

void ZuOpenList::siftUp(std::size_t slot) {
    const Entry e = heap_[slot];
    while (slot > 0) {
        const std::size_t parent = (slot - 1) / 2;
        if (!before(e, heap_[parent])) break;
        put(slot, heap_[parent]);
        slot = parent;
    }
    put(slot, e);
}

void ZuOpenList::siftDown(std::size_t slot) {
    const Entry e = heap_[slot];
    const std::size_t n = heap_.size();
    for (;;) {
        std::size_t child = 2 * slot + 1;
        if (child >= n) break;
        if (child + 1 < n && before(heap_[child + 1], heap_[child])) ++child;
        if (!before(heap_[child], e)) break;
        put(slot, heap_[child]);
        slot = child;
    }
    put(slot, e);
}

void ZuOpenList::open(int node, double cost) {
    ZU_ASSERT(!contains(node), "Node %d is already open", node);
    heap_.push_back({cost, nextOrder_++, node});
    siftUp(heap_.size() - 1);
}

void ZuOpenList::promote(int node, double cost) {
    ZU_ASSERT(contains(node), "previousNode == node");
    const std::size_t slot = static_cast<std::size_t>(position_[static_cast<std::size_t>(node)]);
    heap_[slot].cost = cost;
    // A fresh number puts the node behind open ones of equal cost. The cost may rise as well as
    // fall, so both sifts run, the second from wherever the first left the node.
    heap_[slot].order = nextOrder_++;
    siftUp(slot);
    siftDown(static_cast<std::size_t>(position_[static_cast<std::size_t>(node)]));
}

int ZuOpenList::removeCheapest() {
    ZU_ASSERT(!heap_.empty(), "Removing from an empty open list");
    const int node = heap_.front().node;
    position_[static_cast<std::size_t>(node)] = -1;
    const Entry last = heap_.back();
    heap_.pop_back();
    // If the entry removed was the only one, there is no slot left to refill.
    if (!heap_.empty()) {
        heap_.front() = last;
        siftDown(0);
    }
    return node;
}

void ZuOpenList::clear() {
    for (const Entry& e : heap_) position_[static_cast<std::size_t>(e.node)] = -1;
    heap_.clear();
    nextOrder_ = 0;
}
