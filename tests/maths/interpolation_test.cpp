#include <gtest/gtest.h>

#include <climits>

#include "zuvalo/foundation/interpolation.h"
#include "zuvalo/foundation/point_math.h"

TEST(Interpolation, BoundariesOfTime) {
    struct Case {
        double current, start, duration;
        double expected;  // for 10 -> 20
    } cases[] = {
        {5, 5, 0, 20},     // duration 0: the target at once, even before the start
        {-3, 5, 0, 20},
        {5, 5, 2, 10},     // at the start
        {6, 5, 2, 15},     // halfway
        {7, 5, 2, 20},     // percent 1
        {100, 5, 2, 20},   // past the end: no overshoot
        {4, 5, 2, 5},      // before the start: extrapolated, no lower clamp
        {5.5, 5, 2, 12.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZuInterpolateDouble(10, 20, c.current, c.start, c.duration), c.expected) << c.current;
        EXPECT_EQ(ZuInterpolateTimeInterval(10, 20, c.current, c.start, c.duration), c.expected) << c.current;
        EXPECT_EQ(ZuInterpolateCGFloat(10, 20, c.current, c.start, c.duration), static_cast<float>(c.expected)) << c.current;
        pf::Point p = ZuInterpolatePoint({10, -10}, {20, -20}, c.current, c.start, c.duration);
        EXPECT_EQ(p, (pf::Point{static_cast<float>(c.expected), static_cast<float>(-c.expected)})) << c.current;
    }
}

TEST(Interpolation, IntegersTruncateTowardsZero) {
    struct Case {
        int start, target;
        double current;
        int expected;
    } cases[] = {
        {0, 3, 0.5, 1},
        {0, -3, 0.5, -1},
        {10, 20, 0.99, 19},
        {10, 20, -1, 0},
        {INT_MIN, INT_MAX, 0.5, 0},        // the span does not overflow an int
        {0, 1000, -1e9, INT_MIN},          // extrapolation saturates instead of overflowing
        {0, -1000, -1e9, INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(ZuInterpolateInt(c.start, c.target, c.current, 0, 1), c.expected) << c.current;
    EXPECT_EQ(ZuInterpolateInt(5, 7, 3, 3, 0), 7);
}

TEST(Interpolation, SinglePrecisionWhereTheRulesSaySo) {
    // Chosen so that all-float and all-double arithmetic both give other floats.
    EXPECT_EQ(ZuInterpolateCGFloat(541.4124755859375f, 6.864838600158691f, 0.9, 0, 1), 60.31962966918945f);
    pf::Point p = ZuInterpolatePoint({9.7631196975708f, 0}, {0.062321629375219345f, 0}, 0.7, 0, 1);
    EXPECT_EQ(p.x, 2.9725608825683594f);
    EXPECT_EQ(ZuInterpolateCGFloat(29.040786743164062f, 2.291102886199951f, 0.9, 0, 1), 4.966071605682373f);
}

TEST(PointMath, SinglePrecisionArithmetic) {
    EXPECT_EQ(CGPointAdd({16777216.0f, 1}, {1, 2}), (pf::Point{16777216.0f, 3}));  // 16777217 rounds in float
    EXPECT_EQ(CGPointSub({1, 2}, {3, 5}), (pf::Point{-2, -3}));
    EXPECT_EQ(CGPointMul({1.5f, -2}, 2), (pf::Point{3, -4}));
    EXPECT_EQ(CGPointDot({16777216.0f, 1}, {1, 1}), 16777216.0f);
}
