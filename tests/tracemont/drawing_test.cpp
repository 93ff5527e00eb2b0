// What the window shows: the picture, and over it the traced polygon, the dragged rectangle and the
// grid, in the current colour (black) on the image view's grey.

#include <gtest/gtest.h>

#include "tests/tracemont/support.h"

namespace tracemont::test {
namespace {

struct Drawing : TracingTest {
    TempFolder folder;
    const pf::Image& frame() { return app->window()->render(); }
    // The red component: 204 on the image view's grey, lower where black is drawn.
    int grey(int x, int y) { return frame().pixel(x, y).r; }
};

// The value of an untouched pixel, against which the tests measure how much black was drawn.
constexpr int kBackground = 204;

TEST_F(Drawing, TheOpenPolygonIsStrokedThroughItsVertices) {
    EXPECT_EQ(grey(200, 100), kBackground);
    doubleClick({100, 100});
    click({300, 100});
    // A line centred on y = 100 can spread over rows 99 and 100, so both are added up. Untouched
    // they give 408; one full black row, or two half-covered ones, gives about 204, well below the
    // limit of 308.
    EXPECT_LT(grey(200, 100) + grey(200, 99), 2 * kBackground - 100) << "a one-point line along y = 100";
    EXPECT_EQ(grey(200, 130), kBackground);
    doubleClick({300, 100});
    EXPECT_EQ(grey(200, 100), kBackground) << "a closed polygon is no longer drawn";
}

TEST_F(Drawing, EachVertexIsLabelledBelowAndRightOfIt) {
    auto inkNear = [&](int x0, int y0) {
        int ink = 0;
        // Counts dark pixels in a box of 38 by 12 that starts 2 pixels right of and below the
        // vertex, for (150, 200) columns 152 to 189 and rows 202 to 213.
        for (int y = y0 + 2; y < y0 + 14; ++y)
            for (int x = x0 + 2; x < x0 + 40; ++x) ink += grey(x, y) < 100;
        return ink;
    };
    // Shows the box is empty beforehand, so the ink found after the double click comes from the
    // tracing.
    EXPECT_EQ(inkNear(150, 200), 0);
    doubleClick({150, 200});
    EXPECT_GT(inkNear(150, 200), 10) << "the text {150, 200}";
}

TEST_F(Drawing, TheDraggedRectangleIsFramedInsideItsEdges) {
    drag({20, 20}, {60, 50});
    EXPECT_LT(grey(20, 35), 60) << "left edge";
    // The rectangle spans x from 20 to 60, so column 59 is the last one inside it, as row 49 is
    // for y.
    EXPECT_LT(grey(59, 35), 60) << "right edge, inside";
    EXPECT_LT(grey(40, 20), 60) << "top edge";
    EXPECT_LT(grey(40, 49), 60) << "bottom edge, inside";
    EXPECT_EQ(grey(40, 35), kBackground) << "not filled";
    EXPECT_EQ(grey(61, 35), kBackground);
}

TEST_F(Drawing, TheGridDrawsLinesAtItsSpacingOverTheWholeImageView) {
    delegate->setDrawGrid(20);
    // Row 5 lies between the horizontal lines, so only vertical ones can darken it; x = 460 checks
    // that they continue far to the right.
    for (int x : {20, 40, 460}) EXPECT_LT(grey(x - 1, 5) + grey(x, 5), 2 * kBackground - 100) << x;
    EXPECT_EQ(grey(30, 5), kBackground);
    EXPECT_LT(grey(5, 440) + grey(5, 439), 2 * kBackground - 100);
    delegate->setDrawGrid(0);
    EXPECT_EQ(grey(19, 5), kBackground);
    EXPECT_EQ(grey(20, 5), kBackground);
}

TEST_F(Drawing, AnOpenedPictureShowsAtTheTopLeftUnderTheTracing) {
    ASSERT_TRUE(delegate->imageView()->openImageFile(writeTwoColourPng(folder, "room.png", 40, 30)));
    EXPECT_EQ(frame().pixel(5, 5), (pf::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(frame().pixel(35, 25), (pf::Pixel{0, 0, 255, 255}));
    drag({2, 2}, {30, 20});
    EXPECT_EQ(frame().pixel(2, 10), (pf::Pixel{0, 0, 0, 255})) << "the frame over the picture";
    // This point lies outside the dragged rectangle, so the picture must be unchanged there.
    EXPECT_EQ(frame().pixel(35, 25), (pf::Pixel{0, 0, 255, 255}));
}

}  // namespace
}  // namespace tracemont::test
