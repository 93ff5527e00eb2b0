#include <gtest/gtest.h>

#include "zuvalo/pathfinding/cost_units.h"

namespace {

TEST(WholeCostUnits, WhereEveryGridCoordinateIsExactAndTheCostsFitTheLists) {
    struct Row {
        float resolution;
        int width, height;
        double unit;  // 0: not in whole units
        int keyCount;
    };
    const Row rows[] = {
        // 2 x nodes + the squared diagonal in units + 1
        {5, 97, 65, 25, 2 * 6305 + 96 * 96 + 64 * 64 + 1},
        {5, 385, 217, 25, 2 * 83545 + 384 * 384 + 216 * 216 + 1},
        {6.25f, 20, 10, 39.0625, 2 * 200 + 19 * 19 + 9 * 9 + 1},
        {4, 1, 1, 16, 3},
        // 4.7 and 0.1 have long significands: their multiples round in single precision.
        {4.7f, 97, 65, 0, 0},
        {0.1f, 97, 65, 0, 0},
        // A significand of 21 bits: 15 times it needs 25.
        {1 + 0x1p-20f, 20, 20, 0, 0},
        // A long thin grid would need far more lists than it has nodes.
        {5, 2000, 2, 0, 0},
        {0, 10, 10, 0, 0},
    };
    for (const Row& row : rows) {
        const ZuCostUnits units = wholeCostUnits(row.resolution, row.width, row.height);
        EXPECT_EQ(units.keyCount, row.keyCount) << row.resolution << " " << row.width << " x " << row.height;
        if (row.keyCount > 0) EXPECT_EQ(units.unit, row.unit) << row.resolution;
    }
}

}  // namespace
