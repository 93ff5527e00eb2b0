#pragma once
// The index rule that list and text slices share: a negative index counts from the end (the count
// is added once); a start still below 0 counts as 0; an index above the count counts as the count.

#include <cstddef>

namespace gw {

struct SliceBounds {
    std::size_t start = 0, end = 0;  // empty when start >= end
    bool empty() const { return start >= end; }
};

inline long clampedStart(std::size_t count, long index) {
    const long n = static_cast<long>(count);
    if (index < 0) index += n;
    if (index < 0) index = 0;
    return index > n ? n : index;
}

inline SliceBounds sliceBounds(std::size_t count, long from, long to) {
    const long n = static_cast<long>(count);
    long start = clampedStart(count, from);
    if (to < 0) to += n;
    if (to > n) to = n;
    if (to <= start) return {};
    return {static_cast<std::size_t>(start), static_cast<std::size_t>(to)};
}

}  // namespace gw
