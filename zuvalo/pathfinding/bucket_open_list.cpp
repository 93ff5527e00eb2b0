/*
 * Sizes the bitmap level by level, from a bit per key up to a single word, all zero so that no key
 * starts in use.
 */
#include "zuvalo/pathfinding/bucket_open_list.h"

ZuBucketOpenList::ZuBucketOpenList(int nodeCount, double unit, int keyCount)
    : unit_(unit),
      inverseUnit_(1 / unit),
      keyCount_(keyCount),
      entries_(static_cast<std::size_t>(nodeCount), Entry{-1, -1, -1}),
      buckets_(new Bucket[static_cast<std::size_t>(keyCount)]) {
    ZU_ASSERT(unit > 0 && keyCount > 0, "An open list needs a cost unit and room for costs");
    std::size_t words = static_cast<std::size_t>(keyCount);
    do {
        // Rounds up: 5000 keys take 79 words, then 2, then 1.
        words = (words + 63) / 64;
        levelStarts_.push_back(bits_.size());
        bits_.resize(bits_.size() + words, 0);
    } while (words > 1);
}
