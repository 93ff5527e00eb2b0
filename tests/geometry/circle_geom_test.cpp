/*
 * Checks a circle's bounds, its containment and blocking answers, its drawing and its
 * registration. The geometric cases use round numbers, so that points fall exactly on the rim and
 * show which side of the limit counts.
 */
#include <gtest/gtest.h>

#include "platform/graphics/canvas.h"
#include "platform/graphics/image.h"
#include "platform/runtime/class.h"
#include "zuvalo/sprites/circle_geom.h"
#include "zuvalo/sprites/register_geometry.h"

namespace {

using pf::Point;

pf::Ref<ZuCircleGeom> circleAt(Point centre, float radius) { return ZuCircleGeom::geomWithCircle({centre, radius}); }

TEST(CircleGeom, BoundsAreTheBoundingSquare) {
    // The square starts at 10 - 3 = 7 and -4 - 3 = -7, and its side is twice the radius.
    auto c = circleAt({10, -4}, 3);
    EXPECT_EQ(c->bounds(), (pf::Rect{{7, -7}, {6, 6}}));
    EXPECT_EQ(c->circle().origin, (Point{10, -4}));
    EXPECT_EQ(c->circle().radius, 3);
}

// The rim belongs to the circle: 3 and 4 give 9 + 16 = 25, the radius squared, while 4.01 takes
// the sum just above it.
TEST(CircleGeom, ContainsItsRimAndWholeChords) {
    auto c = circleAt({0, 0}, 5);
    EXPECT_TRUE(c->containsPoint({3, 4}));
    EXPECT_TRUE(c->containsPoint({0, -5}));
    EXPECT_FALSE(c->containsPoint({3, 4.01f}));
    EXPECT_TRUE(c->containsLineFromTo({-5, 0}, {3, 4}));
    EXPECT_FALSE(c->containsLineFromTo({-5, 0}, {6, 0}));
}

// Merely touching the rim blocks, but a line of no length inside does not. The last row needs the
// segment's own extent: extended backwards it would pass through the centre, yet it starts at x =
// 10, outside the radius of 5.
TEST(CircleGeom, BlocksWhatComesWithinTheRim) {
    struct Row {
        const char* what;
        Point from, to;
        bool blocks;
    };
    const Row rows[] = {
        {"a point inside never blocks", {1, 1}, {1, 1}, false},
        {"through the middle", {-10, 0}, {10, 0}, true},
        {"touching the rim", {-10, 5}, {10, 5}, true},
        {"passing just outside", {-10, 5.01f}, {10, 5.01f}, false},
        {"ending before the circle", {-20, 0}, {-10, 0}, false},
        {"ending on the rim", {-20, 0}, {-5, 0}, true},
        {"starting inside", {1, 1}, {20, 20}, true},
        {"beside it, its line through the circle", {10, 0}, {20, 0}, false},
    };
    auto c = circleAt({0, 0}, 5);
    for (const Row& r : rows) EXPECT_EQ(c->blocksLineFromTo(r.from, r.to), r.blocks) << r.what;
}

TEST(CircleGeom, DrawsItsOutlineWithTheCurrentStroke) {
    auto image = pf::Image::create(30, 30);
    {
        pf::Canvas canvas(*image);
        circleAt({15, 15}, 10)->drawInContext(canvas);
    }
    // The rim passes 15 + 10 = 25 on the right and 15 - 10 = 5 at the top; the clear centre shows
    // that the circle is not filled.
    EXPECT_GT(image->pixel(25, 15).a, 0);
    EXPECT_GT(image->pixel(15, 5).a, 0);
    EXPECT_EQ(image->pixel(15, 15).a, 0);
    EXPECT_EQ(image->pixel(1, 1).a, 0);
}

TEST(CircleGeom, RegisteredWithTheGeometry) {
    pf::ClassRegistry registry;
    zuRegisterGeometryClasses(registry);
    ASSERT_NE(registry.classNamed("ZuCircleGeom"), nullptr);
    ASSERT_NE(registry.classNamed("ZuCALayerTransformer"), nullptr);
    EXPECT_FALSE(registry.isCodable(*registry.classNamed("ZuCircleGeom")));
}

}  // namespace
