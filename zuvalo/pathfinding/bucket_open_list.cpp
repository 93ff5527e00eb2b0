#include "zuvalo/pathfinding/bucket_open_list.h"

ZuBucketOpenList::ZuBucketOpenList(int nodeCount, double unit, int keyCount)
    : unit_(unit),
      keyCount_(keyCount),
      key_(static_cast<std::size_t>(nodeCount), -1),
      neighbours_(new Neighbours[static_cast<std::size_t>(nodeCount)]),
      buckets_(new Bucket[static_cast<std::size_t>(keyCount)]) {
    ZU_ASSERT(unit > 0 && keyCount > 0, "An open list needs a cost unit and room for costs");
    std::size_t words = static_cast<std::size_t>(keyCount);
    do {
        words = (words + 63) / 64;
        levels_.emplace_back(words, 0);
    } while (words > 1);
}
