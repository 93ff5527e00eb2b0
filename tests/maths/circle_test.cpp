/*
 * Checks circles made from rectangles and the tests for containing a point and meeting another
 * circle. Edges count as inside and touching counts as meeting, even where the radius or distance
 * is not exact in float.
 */
#include <gtest/gtest.h>

#include "zuvalo/foundation/circle.h"

TEST(Circle, FromRectangles) {
    // The shorter side sets the radius: 10 / 2 = 5, centred at (20, 5).
    ZuCircle small = ZuSmallInscribingCircle({{0, 0}, {40, 10}});
    EXPECT_EQ(small.origin, (pf::Point{20, 5}));
    EXPECT_EQ(small.radius, 5.0f);
    ZuCircle tall = ZuSmallInscribingCircle({{-10, 4}, {6, 30}});
    EXPECT_EQ(tall.origin, (pf::Point{-7, 19}));
    EXPECT_EQ(tall.radius, 3.0f);
    // Half the diagonal is the radius: a 6 by 8 rectangle has a diagonal of 10, so 5.
    ZuCircle around = ZuCircumscribingCircle({{10, 20}, {6, 8}});
    EXPECT_EQ(around.origin, (pf::Point{13, 24}));
    EXPECT_EQ(around.radius, 5.0f);
    EXPECT_EQ(ZuCircleBounds({{10, 20}, 5}), (pf::Rect{{5, 15}, {10, 10}}));
}

TEST(Circle, PointsOnTheEdgeAreInside) {
    // The point (3, 4) lies exactly 5 from the centre, and a radius of 0 still contains its own
    // centre.
    struct Case {
        ZuCircle circle;
        pf::Point point;
        bool inside;
    } cases[] = {
        {{{0, 0}, 5}, {3, 4}, true},
        {{{0, 0}, 5}, {3, 4.001f}, false},
        {{{10, 10}, 5}, {10, 10}, true},
        {{{0, 0}, 0}, {0, 0}, true},
        // 0.3f² rounds down in float: compared in double the edge point would fall outside.
        {{{0, 0}, 0.3f}, {0.3f, 0}, true},
        {{{0, 0}, 0.7f}, {0, -0.7f}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZuCircleContainsPoint(c.circle, c.point), c.inside) << c.point.x << ", " << c.point.y << " r " << c.circle.radius;
}

TEST(Circle, TouchingCirclesIntersect) {
    struct Case {
        ZuCircle a, b;
        bool intersect;
    } cases[] = {
        {{{0, 0}, 2}, {{5, 0}, 3}, true},
        {{{0, 0}, 2}, {{5.001f, 0}, 3}, false},
        {{{0, 0}, 2}, {{1, 0}, 0.5f}, true},  // one inside the other
        {{{0, 0}, 0.15f}, {{0.3f, 0}, 0.15f}, true},  // touching at a float-rounded distance
    };
    // Both orders are tried because the answer must not depend on which circle comes first.
    for (const auto& c : cases) {
        EXPECT_EQ(ZuCircleIntersectsCircle(c.a, c.b), c.intersect) << c.b.origin.x;
        EXPECT_EQ(ZuCircleIntersectsCircle(c.b, c.a), c.intersect) << c.b.origin.x;
    }
}
