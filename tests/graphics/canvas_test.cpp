/*
 * Draws on a 20 x 20 image through a Canvas and reads single pixels back to see which were covered
 * and in what colour. The fixture gives each test a new image and canvas, so no colour, clip or
 * transform carries over between tests. Within a test the order counts: such settings affect the
 * drawing that follows them.
 */
#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/failure.h"
#include "tests/graphics/pixels.h"

namespace pf {
namespace {

const Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kNone{};

struct CanvasTest : ::testing::Test {
    Ref<Image> image = Image::create(20, 20);
    // Has to stay below image: members are initialised in the order they are declared, and the
    // canvas is built on the image.
    Ref<Canvas> canvas = make<Canvas>(*image);
    Pixel at(int x, int y) { return image->pixel(x, y); }
};

TEST_F(CanvasTest, FillsARectangleWithoutItsFarEdges) {
    canvas->setFillColor(*Color::rgba(1, 0, 0));
    // Covers columns 2 to 5 and rows 3 to 7. The far edges, 2 + 4 = 6 and 3 + 5 = 8, are the first
    // column and row left alone.
    canvas->fillRect({{2, 3}, {4, 5}});
    EXPECT_EQ(at(2, 3), kRed);
    EXPECT_EQ(at(5, 7), kRed);
    EXPECT_EQ(at(6, 7), kNone);
    EXPECT_EQ(at(5, 8), kNone);
    EXPECT_EQ(at(1, 3), kNone);
}

TEST_F(CanvasTest, StrokesInTheStrokeColourAndWidth) {
    canvas->setStrokeColor(*Color::rgba(0, 0, 1));
    // A different fill colour makes a mix-up visible: a stroke that used it would come out red.
    canvas->setFillColor(*Color::rgba(1, 0, 0));
    canvas->setLineWidth(2);
    canvas->strokeRect({{4, 4}, {10, 10}});
    EXPECT_EQ(at(3, 8), kBlue);   // the line straddles the edge, one unit each side
    EXPECT_EQ(at(4, 8), kBlue);
    EXPECT_EQ(at(5, 8), kNone);
    EXPECT_EQ(at(9, 9), kNone);   // a stroke does not fill

    // At width 2 a line along y = 17 spans 16 to 18, so it paints rows 16 and 17.
    canvas->beginPath();
    canvas->moveTo({0, 17});
    canvas->lineTo({20, 17});
    canvas->strokePath();
    EXPECT_EQ(at(10, 16), kBlue);
    EXPECT_EQ(at(10, 17), kBlue);
    EXPECT_EQ(at(10, 18), kNone);
}

TEST_F(CanvasTest, FillsAnEllipseInsideItsRectangle) {
    canvas->setFillColor(*Color::rgba(1, 0, 0));
    canvas->beginPath();
    canvas->addEllipseInRect({{0, 0}, {20, 10}});
    canvas->addEllipseInRect({{5, 12}, {0, 6}});  // empty: adds nothing
    canvas->fillPath();
    EXPECT_EQ(at(10, 5), kRed);
    EXPECT_EQ(at(1, 5), kRed);
    EXPECT_EQ(at(0, 0), kNone);
    EXPECT_EQ(at(19, 9), kNone);
    EXPECT_EQ(at(5, 15), kNone);
}

TEST_F(CanvasTest, SaveAndRestoreBringBackColoursAndClip) {
    canvas->setFillColor(*Color::rgba(1, 0, 0));
    canvas->save();
    canvas->setFillColor(*Color::rgba(0, 0, 1));
    // The clip belongs to the saved state, so restore() lifts it together with the blue; otherwise
    // the fill at (10, 10) would be lost.
    canvas->clipToRect({{0, 0}, {5, 5}});
    canvas->fillRect({{0, 0}, {10, 10}});
    canvas->restore();
    canvas->fillRect({{10, 10}, {5, 5}});
    EXPECT_EQ(at(4, 4), kBlue);
    EXPECT_EQ(at(6, 6), kNone);  // clipped away
    EXPECT_EQ(at(12, 12), kRed);
    EXPECT_THROW(canvas->restore(), Failure);
}

TEST_F(CanvasTest, DrawsAnImageStretchedIntoARectangleAndNoFurther) {
    std::string error;
    Ref<Image> strip = Image::readPNG(fixture("strip.png"), error);
    ASSERT_TRUE(strip) << error;
    // The strip is 8 x 2, so its column 2, which is green, lands on x = 2 + 2 × 2 = 6 and on 7.
    canvas->drawImage(*strip, {{2, 2}, {16, 4}});  // twice the size
    EXPECT_EQ(at(2, 2), kRed);  // the edge pixels are not faded
    EXPECT_EQ(at(3, 2), kRed);
    EXPECT_EQ(at(7, 2), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(at(11, 2), kBlue);
    EXPECT_EQ(at(2, 1), kNone);
    EXPECT_EQ(at(18, 3), kNone);
    EXPECT_EQ(at(3, 6), kNone);
}

TEST_F(CanvasTest, TranslatesAndRefusesToCollapse) {
    canvas->setFillColor(*Color::rgba(1, 0, 0));
    canvas->translate(10, 0);
    canvas->scale(2, 1);
    // Points are scaled first and moved second: x from 0 to 2 becomes 0 to 4, then 10 to 14, so
    // column 13 is the last one painted.
    canvas->fillRect({{0, 0}, {2, 2}});
    EXPECT_EQ(at(13, 1), kRed);
    EXPECT_EQ(at(9, 1), kNone);
    EXPECT_EQ(at(14, 1), kNone);
    EXPECT_THROW(canvas->scale(0, 1), Failure);
    EXPECT_THROW(canvas->scale(1, NAN), Failure);
}

}  // namespace
}  // namespace pf
