#include "zuvalo/pathfinding/cost_units.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Lists per cost beyond this many per node cost more memory than the search saves.
constexpr double kMaxKeysPerNode = 8;

// The odd factor of a double's significand: every multiple of x by a whole number k is exact
// while k times this stays below 2^53.
double oddSignificand(double x) {
    int exponent = 0;
    const auto significand = static_cast<std::uint64_t>(std::ldexp(std::frexp(x, &exponent), 53));
    return static_cast<double>(significand >> std::countr_zero(significand));
}

}  // namespace

ZuCostUnits wholeCostUnits(float resolution, int gridWidth, int gridHeight) {
    if (!(resolution > 0) || gridWidth <= 0 || gridHeight <= 0) return {};
    const int longest = std::max(gridWidth, gridHeight);
    for (int i = 1; i < longest; ++i)
        if (static_cast<double>(resolution * static_cast<float>(i)) != static_cast<double>(resolution) * i) return {};
    const double unit = static_cast<double>(resolution) * resolution;
    const double nodes = static_cast<double>(gridWidth) * gridHeight;
    const double w = gridWidth - 1, h = gridHeight - 1;
    const double keys = 2 * nodes + w * w + h * h + 1;
    if (keys > kMaxKeysPerNode * nodes + 64 || oddSignificand(unit) * keys >= 0x1p53) return {};
    return {unit, static_cast<int>(keys)};
}
