#pragma once
// The open nodes of a path search whose costs are all whole multiples of one unit below a known
// bound: one first-in, first-out list per cost and a bitmap of the costs in use, in levels of 64
// bits each summing up the level below, so that the cheapest is found in one word per level. The
// nodes come out in the same order as from ZuOpenList: by cost, and among equal costs in the
// order opened, a promoted node counting as opened anew.

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/failure.h"

class ZuBucketOpenList {
public:
    ZuBucketOpenList() = default;
    // Room for node indices 0 ... nodeCount - 1 and costs unit x 0 ... unit x (keyCount - 1).
    ZuBucketOpenList(int nodeCount, double unit, int keyCount);

    bool empty() const { return size_ == 0; }
    int size() const { return size_; }
    bool contains(int node) const { return key_[static_cast<std::size_t>(node)] >= 0; }

    // The node must not be open; the cost must be a whole multiple of the unit within the bound.
    void open(int node, double cost) {
        ZU_ASSERT(!contains(node), "Node %d is already open", node);
        append(node, keyOf(cost));
    }
    // A new cost for an open node: it moves as if taken out and opened again.
    void promote(int node, double cost) {
        ZU_ASSERT(contains(node), "previousNode == node");
        const int key = keyOf(cost);
        unlink(node);
        append(node, key);
    }
    int removeCheapest() {
        ZU_ASSERT(size_ > 0, "Removing from an empty open list");
        const int node = buckets_[cheapestKey()].first;
        unlink(node);
        return node;
    }

private:
    struct Bucket {
        int first, last;  // valid while the key's bit is set
    };
    struct Neighbours {
        int before, after;  // in the node's bucket, -1 at either end
    };
    // cost is unit x key exactly, so the division answers key exactly.
    int keyOf(double cost) const {
        const double key = cost / unit_;
        ZU_ASSERT(key >= 0 && key < keyCount_ && static_cast<int>(key) * unit_ == cost,
                  "Cost %g is no whole multiple of %g below %d of them", cost, unit_, keyCount_);
        return static_cast<int>(key);
    }
    bool used(std::size_t key) const { return (levels_[0][key / 64] >> (key % 64)) & 1; }
    void markUsed(std::size_t key) {
        for (auto& level : levels_) {
            std::uint64_t& word = level[key / 64];
            const bool wasEmpty = word == 0;
            word |= std::uint64_t{1} << (key % 64);
            if (!wasEmpty) return;
            key /= 64;
        }
    }
    void markUnused(std::size_t key) {
        for (auto& level : levels_) {
            std::uint64_t& word = level[key / 64];
            word &= ~(std::uint64_t{1} << (key % 64));
            if (word != 0) return;
            key /= 64;
        }
    }
    std::size_t cheapestKey() const {
        std::size_t index = 0;
        for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
            index = index * 64 + static_cast<std::size_t>(std::countr_zero((*level)[index]));
        return index;
    }
    void append(int node, int key) {
        const std::size_t k = static_cast<std::size_t>(key);
        Bucket& bucket = buckets_[k];
        Neighbours& n = neighbours_[static_cast<std::size_t>(node)];
        n.after = -1;
        if (used(k)) {
            n.before = bucket.last;
            neighbours_[static_cast<std::size_t>(bucket.last)].after = node;
        } else {
            n.before = -1;
            bucket.first = node;
            markUsed(k);
        }
        bucket.last = node;
        key_[static_cast<std::size_t>(node)] = key;
        ++size_;
    }
    void unlink(int node) {
        const std::size_t key = static_cast<std::size_t>(key_[static_cast<std::size_t>(node)]);
        const Neighbours n = neighbours_[static_cast<std::size_t>(node)];
        Bucket& bucket = buckets_[key];
        if (n.before >= 0) neighbours_[static_cast<std::size_t>(n.before)].after = n.after;
        else bucket.first = n.after;
        if (n.after >= 0) neighbours_[static_cast<std::size_t>(n.after)].before = n.before;
        else bucket.last = n.before;
        if (n.before < 0 && n.after < 0) markUnused(key);
        key_[static_cast<std::size_t>(node)] = -1;
        --size_;
    }

    double unit_ = 1;
    int keyCount_ = 0;
    int size_ = 0;
    std::vector<int> key_;  // per node: its cost key while open, else -1
    std::unique_ptr<Neighbours[]> neighbours_;  // per node, valid while open
    std::unique_ptr<Bucket[]> buckets_;        // per key
    std::vector<std::vector<std::uint64_t>> levels_;  // [0]: a bit per key; each next one a bit per word below
};
