#pragma once
// Pixel probes: a pixel as test messages print it, and how much ink a row of an image holds.

#include <ostream>

#include "platform/graphics/image.h"

namespace pf {

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

// The number of pixels in row y that are more than half covered.
inline int inkInRow(const Image& image, int y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y).a > 128;
    return n;
}

// The number of pixels in row y whose red is more than half on: ink on an opaque black frame.
inline int brightInRow(const Image& image, int y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y).r > 128;
    return n;
}

}  // namespace pf
