/*
 * Draws polygons into small images and samples single pixels, to show where ink lands and where
 * none may. The canvas lives in an inner scope that ends before the pixels are read.
 */
#include <gtest/gtest.h>

#include "platform/graphics/canvas.h"
#include "platform/graphics/image.h"
#include "zuvalo/sprites/polygon.h"

namespace {

// Black fails this check too, since the red channel must be above zero.
bool greyInk(const pf::Pixel& p) { return p.a > 0 && p.r == p.g && p.g == p.b && p.r > 0; }

TEST(GeometryDrawing, PolygonStrokesItsEdgesAndACircleAroundEveryVertex) {
    auto image = pf::Image::create(40, 40);
    {
        pf::Canvas canvas(*image);
        ZuPolygon::polygonWithRect({{10, 10}, {20, 20}})->drawInContext(canvas);
    }
    EXPECT_TRUE(greyInk(image->pixel(20, 10))) << "top edge";
    EXPECT_TRUE(greyInk(image->pixel(29, 20))) << "right edge";
    EXPECT_EQ(image->pixel(20, 20).a, 0) << "inside stays empty";
    EXPECT_EQ(image->pixel(2, 2).a, 0) << "outside stays empty";
    // Each corner's circle of radius 5 passes 3.5 units inwards along the diagonal.
    EXPECT_TRUE(greyInk(image->pixel(13, 13))) << "circle of the first vertex";
    // From the right-hand corners the diagonal runs back, 30 - 3.5 = 26.5, hence pixel 26; the
    // near corner gives 10 + 3.5 = 13.5 and pixel 13.
    EXPECT_TRUE(greyInk(image->pixel(26, 13))) << "circle of the second vertex";
    EXPECT_TRUE(greyInk(image->pixel(26, 26))) << "circle of the third vertex";
    EXPECT_TRUE(greyInk(image->pixel(13, 26))) << "circle of the fourth vertex";
}

TEST(GeometryDrawing, EmptyPolygonDrawsNothing) {
    auto image = pf::Image::create(8, 8);
    {
        pf::Canvas canvas(*image);
        pf::make<ZuPolygon>()->drawInContext(canvas);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(image->pixel(x, y).a, 0);
}

}  // namespace
