#include "apps/tracemont/grid.h"

std::vector<GridLine> gridLines(pf::Size size, int spacing) {
    std::vector<GridLine> lines;
    if (spacing <= 0) return lines;
    // Counted in whole steps, so that a large view never meets float's coarse steps.
    for (long i = 0; static_cast<float>(i * spacing) < size.width; ++i) {
        float x = static_cast<float>(i * spacing);
        lines.push_back({{x, 0}, {x, size.height}});
    }
    for (long i = 0; static_cast<float>(i * spacing) < size.height; ++i) {
        float y = static_cast<float>(i * spacing);
        lines.push_back({{0, y}, {size.width, y}});
    }
    return lines;
}
