/*
 * Empties the entries for a new range of costs, replacing the bucket array only when the range
 * outgrows it.
 */
#include "zuvalo/pathfinding/cost_buckets.h"

#include <limits>

void ZuCostBuckets::reset(int keyCount) {
    ZU_ASSERT(keyCount > 0, "Cost buckets need room for costs");
    keyCount_ = keyCount;
    if (bucketRoom_ < static_cast<std::size_t>(keyCount)) {
        bucketRoom_ = static_cast<std::size_t>(keyCount);
        buckets_.reset(new Bucket[bucketRoom_]);
    }
    records_.clear();
    free_ = -1;
    size_ = 0;
    // Above every key, so the first put lowers it to its own cost.
    lowest_ = std::numeric_limits<std::size_t>::max();
    levelStarts_.clear();
    std::size_t words = static_cast<std::size_t>(keyCount), total = 0;
    do {
        words = (words + 63) / 64;
        levelStarts_.push_back(total);
        total += words;
    } while (words > 1);
    bits_.assign(total, 0);
}
