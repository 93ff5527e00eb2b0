/*
 * Measures strings and draws a capital T into small images, then looks at the inked rows and
 * pixels to check which face is used, how large the text is and where it lands. The tests need
 * Liberation Sans and DejaVu Sans to be installed. Proportions are checked with a tolerance
 * instead of exact widths.
 */
#include "platform/graphics/font.h"

#include <gtest/gtest.h>

#include "platform/graphics/canvas.h"
#include "tests/graphics/pixels.h"

namespace pf {
namespace {

TEST(Font, FamilyNamesResolveToInstalledFaces) {
    EXPECT_EQ(Font("Helvetica", 18).resolvedFamily(), "Liberation Sans");
    EXPECT_EQ(Font("DejaVu Sans", 18).resolvedFamily(), "DejaVu Sans");
    // Helvetica is measured with the face it resolves to.
    EXPECT_EQ(Font("Helvetica", 18).measure("Speech bubble").width,
              Font("Liberation Sans", 18).measure("Speech bubble").width);
}

TEST(Font, MeasuresOneLine) {
    Font font("Helvetica", 20);
    Size one = font.measure("Hello"), two = font.measure("HelloHello");
    EXPECT_GT(one.width, 20);
    EXPECT_NEAR(two.width, 2 * one.width, 2);
    EXPECT_EQ(two.height, one.height);
    EXPECT_GE(one.height, 20);
    EXPECT_LE(one.height, 30);
    EXPECT_NEAR(Font("Helvetica", 40).measure("Hello").width, 2 * one.width, 3);

    // Empty text has no width but keeps the height of a line.
    Size empty = font.measure("");
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, one.height);
    EXPECT_EQ(font.measure("Hel\nlo").height, one.height);  // a newline does not start a second line
    // A broken byte is replaced by a visible sign.
    EXPECT_GT(font.measure("Hel\xff" "lo").width, one.width - 1);
}

// Rows of ink near the top and the bottom of a capital T drawn in a 60 x 60 image.
struct Ink {
    int top, bottom;
};

// The baseline is at y = 50 for upright text, which rises from it, and at y = 10 for mirrored
// text, which hangs down from it, so either way the letter fits into the 60 rows.
Ink inkOfT(bool bottomUp) {
    Ref<Image> image = Image::create(60, 60);
    auto canvas = make<Canvas>(*image);
    canvas->setFillColor(*Color::rgba(1, 0, 0));
    Font font("Helvetica", 40);
    if (bottomUp) canvas->drawTextBottomUp("T", {15, 10}, font);
    else canvas->drawText("T", {15, 50}, font);
    int first = -1, last = -1;
    for (int y = 0; y < 60; ++y)
        if (inkInRow(*image, y) > 0) {
            if (first < 0) first = y;
            last = y;
        }
    EXPECT_GT(last - first, 20) << "the letter is drawn";
    // Probes two rows in from each end, so that a partly covered edge row does not decide the
    // result.
    return {inkInRow(*image, first + 2), inkInRow(*image, last - 2)};
}

TEST(Canvas, DrawsTextUprightOrMirroredAboutItsBaseline) {
    Ink upright = inkOfT(false);
    // A row through the bar crosses its full width, one through the stem only the stem's
    // thickness, hence the factor of three.
    EXPECT_GT(upright.top, 3 * upright.bottom) << "the bar of the T is on top";
    Ink mirrored = inkOfT(true);
    EXPECT_GT(mirrored.bottom, 3 * mirrored.top) << "the bar of the T is at the bottom";
}

TEST(Canvas, TextTakesTheFillColourAndSitsOnItsBaseline) {
    Ref<Image> image = Image::create(60, 60);
    auto canvas = make<Canvas>(*image);
    canvas->setFillColor(*Color::rgba(0, 0, 1));
    canvas->drawText("T", {15, 40}, Font("Helvetica", 30));
    int lowest = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (image->pixel(x, y).a > 200) {
                // Rows are visited from the top down, so the last value kept is the lowest row.
                // Only nearly solid pixels are judged, because in a faint edge pixel the
                // premultiplied blue would be low as well.
                lowest = y;
                EXPECT_EQ(image->pixel(x, y).r, 0);
                EXPECT_GT(image->pixel(x, y).b, 200);
            }
    // The baseline y = 40 is the line between rows 39 and 40.
    EXPECT_EQ(lowest, 39) << "a T ends on its baseline";
}

}  // namespace
}  // namespace pf
