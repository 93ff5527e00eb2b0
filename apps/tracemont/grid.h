#pragma once
// The grid drawn over the image: vertical lines at x = 0, g, 2g, ... while x is less than the width,
// each from the top to the bottom edge, then horizontal lines likewise; g is the spacing.

#include <vector>

#include "platform/graphics/geometry.h"

struct GridLine {
    pf::Point from, to;
    friend bool operator==(const GridLine&, const GridLine&) = default;
};

// No lines for a spacing of 0 or less.
std::vector<GridLine> gridLines(pf::Size size, int spacing);
