/*
 * Pins down angles as whole degrees from 0 to 359 and distances between points. Fractions of a
 * degree are cut off, not rounded, and negative or oversized angles wrap into the range. The
 * expected values sit at the places where float and double arithmetic part.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "zuvalo/foundation/angles.h"
#include "zuvalo/foundation/point_math.h"

TEST(Angles, DirectionsInTheScreenConvention) {
    struct Case {
        pf::Point from, to;
        int degrees;
    } cases[] = {
        {{0, 0}, {1, 0}, 0},      {{0, 0}, {0, -1}, 90},   {{0, 0}, {-1, 0}, 180},  {{0, 0}, {0, 1}, 270},
        {{0, 0}, {1, -1}, 45},    {{0, 0}, {1, 1}, 315},   {{0, 0}, {1, 0.01f}, 359}, {{0, 0}, {1, -0.01f}, 0},
        {{4, 4}, {4, 4}, 0},      {{10, 10}, {10, 0}, 90}, {{0, 0}, {-1, 1e-30f}, 180},
        {{0, 0}, {1, 1e-30f}, 359},  // a hair below the axis: 360 − 5.7e-29 rounds to 360 in double
        {{0, 0}, {1, -1e-30f}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZuGetAngleInDegrees(c.from, c.to), c.degrees)
            << "(" << c.from.x << ", " << c.from.y << ") -> (" << c.to.x << ", " << c.to.y << ")";
}

// INT_MIN leaves a remainder of −128 after division by 360, and adding 360 gives 232.
TEST(Angles, NormalizingAndConvertingRadians) {
    struct Case {
        int angle, normalized;
    } cases[] = {{-90, 270}, {720, 0}, {-720, 0}, {359, 359}, {360, 0}, {-1, 359}, {INT_MIN, 232}, {INT_MAX, 127}};
    for (const auto& c : cases) EXPECT_EQ(ZuNormalizeAngleInDegrees(c.angle), c.normalized) << c.angle;

    const float halfPi = static_cast<float>(kZuPi / 2);  // the float just above π/2
    // Truncation comes before wrapping: −1 radian is −57.3 degrees, cut to −57, then 303.
    struct Conversion {
        float radians;
        int degrees;
    } conversions[] = {
        {-1.0f, 303}, {std::nextafter(halfPi, 0.0f), 89}, {halfPi, 90}, {0, 0}, {static_cast<float>(kZuPi), 180},
        {static_cast<float>(2 * kZuPi), 0}, {-0.001f, 0},  // −0.057 truncates to 0
    };
    for (const auto& c : conversions) EXPECT_EQ(ZuRadiansToDegrees(c.radians), c.degrees) << c.radians;
    // The angle in degrees is far beyond an int, so only the range of the result is checked.
    int huge = ZuRadiansToDegrees(-1e30f);
    EXPECT_TRUE(huge >= 0 && huge < 360) << huge;
    EXPECT_EQ(ZuRadiansToDegrees(ZuDegreesToRadians(-90)), 270);
}

TEST(Distances, DifferencesInFloatSquaresInDouble) {
    // 0.5 − 16777216 rounds to −16777216 in float: the difference is taken in float.
    EXPECT_EQ(ZuGetSquaredDistance({16777216.0f, 0}, {0.5f, 0}), 16777216.0 * 16777216.0);
    EXPECT_EQ(ZuGetDistance({1, 1}, {4, 5}), 5.0);
    // dx = 1e20 squares beyond the float range without overflowing.
    EXPECT_EQ(ZuGetSquaredDistance({0, 0}, {1e20f, 0}), static_cast<double>(1e20f) * 1e20f);
}
