#pragma once
// Entries by whole-number cost below a bound, taken cheapest first and, among equal costs, in
// the order put in: one first-in, first-out list per cost and a bitmap of the costs in use, in
// levels of 64 bits each summing up the level below, so that the cheapest is found in a word per
// level. A record taken out serves the next one put in, so the records in use stay few; emptying
// keeps the memory for the next use.

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/failure.h"

class ZuCostBuckets {
public:
    // Empty, with room for costs 0 ... keyCount - 1.
    void reset(int keyCount);
    bool empty() const { return size_ == 0; }

    void put(int node, int cost) {
        ZU_ASSERT(cost >= 0 && cost < keyCount_, "Cost %d is not below %d", cost, keyCount_);
        const std::size_t key = static_cast<std::size_t>(cost);
        int record = free_;
        if (record >= 0) {
            free_ = records_[static_cast<std::size_t>(record)].after;
            records_[static_cast<std::size_t>(record)] = {node, -1};
        } else {
            record = static_cast<int>(records_.size());
            records_.push_back({node, -1});
        }
        ++size_;
        Bucket& bucket = buckets_[key];
        if (used(key)) {
            records_[static_cast<std::size_t>(bucket.last)].after = record;
        } else {
            bucket.first = record;
            markUsed(key);
        }
        bucket.last = record;
    }
    // The node of the entry taken.
    int takeCheapest() {
        ZU_ASSERT(!empty(), "Taking from no entries");
        const std::size_t key = cheapestKey();
        Bucket& bucket = buckets_[key];
        const int taken = bucket.first;
        Record& record = records_[static_cast<std::size_t>(taken)];
        bucket.first = record.after;
        if (bucket.first < 0) markUnused(key);
        record.after = free_;
        free_ = taken;
        --size_;
        return record.node;
    }

private:
    struct Bucket {
        int first, last;  // records; valid while the key's bit is set
    };
    struct Record {
        int node;
        int after;  // the next record of the same cost, or the next free one; -1 for none
    };
    bool used(std::size_t key) const { return (bits_[key / 64] >> (key % 64)) & 1; }
    void markUsed(std::size_t key) {
        if (key < lowest_) lowest_ = key;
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
    // No key below lowest_ is in use, so the search starts in lowest_'s word and climbs only as
    // far as the words above it are empty.
    std::size_t cheapestKey() {
        std::size_t key = lowest_;
        std::size_t level = 0;
        for (;; ++level) {
            const std::uint64_t above = bits_[levelStarts_[level] + key / 64] & (~std::uint64_t{0} << (key % 64));
            if (above != 0) {
                key = (key & ~std::size_t{63}) + static_cast<std::size_t>(std::countr_zero(above));
                break;
            }
            key = key / 64 + 1;
        }
        for (; level > 0; --level)
            key = key * 64 + static_cast<std::size_t>(std::countr_zero(bits_[levelStarts_[level - 1] + key]));
        lowest_ = key;
        return key;
    }

    int keyCount_ = 0;
    std::size_t bucketRoom_ = 0;
    std::unique_ptr<Bucket[]> buckets_;  // per key
    std::vector<Record> records_;
    int free_ = -1;  // the first of the records taken out
    std::size_t size_ = 0;
    std::size_t lowest_ = 0;
    // The levels of the bitmap one after the other, from a bit per key up to a single word, each
    // a bit per word of the level below.
    std::vector<std::uint64_t> bits_;
    std::vector<std::size_t> levelStarts_;
};
