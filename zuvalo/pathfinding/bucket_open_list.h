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
    bool contains(int node) const { return entries_[static_cast<std::size_t>(node)].key >= 0; }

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
    struct Entry {
        int key;            // the node's cost key while open, else -1
        int before, after;  // in the node's bucket, -1 at either end; valid while open
    };
    // cost is unit x key exactly; the product with the unit's inverse lies within a rounding of
    // it and rounds to it. Costs out of range, and no numbers, get no key.
    int keyOf(double cost) const {
        const double scaled = cost * inverseUnit_;
        const int key = scaled >= 0 && scaled < keyCount_ ? static_cast<int>(scaled + 0.5) : -1;
        ZU_ASSERT(key >= 0 && key < keyCount_ && key * unit_ == cost,
                  "Cost %g is no whole multiple of %g below %d of them", cost, unit_, keyCount_);
        return key;
    }
    bool used(std::size_t key) const { return (bits_[key / 64] >> (key % 64)) & 1; }
    void markUsed(std::size_t key) {
        for (std::size_t start : levelStarts_) {
            std::uint64_t& word = bits_[start + key / 64];
            const bool wasEmpty = word == 0;
            word |= std::uint64_t{1} << (key % 64);
            if (!wasEmpty) return;
            key /= 64;
        }
    }
    void markUnused(std::size_t key) {
        for (std::size_t start : levelStarts_) {
            std::uint64_t& word = bits_[start + key / 64];
            word &= ~(std::uint64_t{1} << (key % 64));
            if (word != 0) return;
            key /= 64;
        }
    }
    std::size_t cheapestKey() const {
        std::size_t index = 0;
        for (auto start = levelStarts_.rbegin(); start != levelStarts_.rend(); ++start)
            index = index * 64 + static_cast<std::size_t>(std::countr_zero(bits_[*start + index]));
        return index;
    }
    void append(int node, int key) {
        const std::size_t k = static_cast<std::size_t>(key);
        Bucket& bucket = buckets_[k];
        Entry& e = entries_[static_cast<std::size_t>(node)];
        e.key = key;
        e.after = -1;
        if (used(k)) {
            e.before = bucket.last;
            entries_[static_cast<std::size_t>(bucket.last)].after = node;
        } else {
            e.before = -1;
            bucket.first = node;
            markUsed(k);
        }
        bucket.last = node;
        ++size_;
    }
    void unlink(int node) {
        Entry& e = entries_[static_cast<std::size_t>(node)];
        const std::size_t key = static_cast<std::size_t>(e.key);
        Bucket& bucket = buckets_[key];
        if (e.before >= 0) entries_[static_cast<std::size_t>(e.before)].after = e.after;
        else bucket.first = e.after;
        if (e.after >= 0) entries_[static_cast<std::size_t>(e.after)].before = e.before;
        else bucket.last = e.before;
        if (e.before < 0 && e.after < 0) markUnused(key);
        e.key = -1;
        --size_;
    }

    double unit_ = 1, inverseUnit_ = 1;
    int keyCount_ = 0;
    int size_ = 0;
    std::vector<Entry> entries_;         // per node
    std::unique_ptr<Bucket[]> buckets_;  // per key
    // The levels of the bitmap one after the other, from a bit per key up to a single word, each
    // a bit per word of the level below.
    std::vector<std::uint64_t> bits_;
    std::vector<std::size_t> levelStarts_;
};
