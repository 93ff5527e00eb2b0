// The headless window: the image is shown through the streaming texture and read back from the renderer.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/runtime/failure.h"
#include "platform/sdl/window.h"
#include "tests/sdl/argb_image.h"

using namespace pf;

namespace {

constexpr uint32_t Red = 0xffff0000, Green = 0xff00ff00, Blue = 0xff0000ff, White = 0xffffffff, Black = 0xff000000;

// A scale of 0 leaves the choice to the window, so tests that read pixels back pass a fixed one.
WindowOptions headless(int width, int height, int scale) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.scale = scale;
    o.headless = true;
    return o;
}

// At scale 3, image pixel (x, y) covers output columns 3x to 3x+2 and rows 3y to 3y+2. Green at
// (3, 0) therefore fills columns 9 to 11, and blue at (1, 2) fills columns 3 to 5 of rows 6 to 8.
// The probes at (3, 0) and (6, 8) lie one pixel past a block and catch smoothing or an offset.
TEST(HeadlessWindow, ShowsEachImagePixelAsAScaleByScaleBlock) {
    SdlWindow window(headless(4, 3, 3));
    EXPECT_EQ(window.size(), (Size{4, 3}));
    EXPECT_EQ(window.scale(), 3);
    test::ArgbImage image(4, 3);
    image.at(0, 0) = Red;
    image.at(3, 0) = Green;
    image.at(1, 2) = Blue;
    window.show(image.pixels());
    window.present();
    EXPECT_EQ(window.readPixel(0, 0), Red);
    EXPECT_EQ(window.readPixel(2, 2), Red);
    EXPECT_EQ(window.readPixel(3, 0), Black);
    EXPECT_EQ(window.readPixel(9, 0), Green);
    EXPECT_EQ(window.readPixel(11, 2), Green);
    EXPECT_EQ(window.readPixel(3, 6), Blue);
    EXPECT_EQ(window.readPixel(5, 8), Blue);
    EXPECT_EQ(window.readPixel(6, 8), Black);
}

// The calls come in pairs: the first must present, and the second must find nothing left to do.
TEST(HeadlessWindow, PresentsOnlyANewImageOrWhatAnExposedWindowLost) {
    SdlWindow window(headless(4, 3, 1));
    EXPECT_TRUE(window.presentIfNeeded()) << "a new window shows black";
    EXPECT_FALSE(window.presentIfNeeded());
    test::ArgbImage image(4, 3);
    image.at(1, 1) = Red;
    window.show(image.pixels());
    EXPECT_TRUE(window.presentIfNeeded());
    EXPECT_FALSE(window.presentIfNeeded());
    EXPECT_EQ(window.readPixel(1, 1), Red);
    // No event pump runs here, so the window has to learn of the exposure without one.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    EXPECT_TRUE(window.presentIfNeeded());
    EXPECT_FALSE(window.presentIfNeeded());
    // SDL's queue is not the window's own, so a leftover event could reach later code.
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

TEST(HeadlessWindow, RowsAreTakenStrideApartAndPaddingIsNeverShown) {
    SdlWindow window(headless(3, 2, 1));
    test::ArgbImage image(3, 2, 5, White);  // five words of padding per row, filled like the picture
    // A row takes 3 + 5 = 8 words. Reading rows only 3 words apart would take words 3 to 5, white
    // padding, as the second row.
    image.fillRect(0, 0, 3, 2, Black);
    image.at(2, 1) = Red;
    window.show(image.pixels());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(window.readPixel(x, y), x == 2 && y == 1 ? Red : Black) << x << "," << y;
}

TEST(HeadlessWindow, ClearPixelsShowBlackAndTranslucentOnesTheirPremultipliedColour) {
    SdlWindow window(headless(2, 1, 1));
    test::ArgbImage image(2, 1);
    image.at(0, 0) = 0x00000000;
    image.at(1, 0) = 0x80400000;  // half-covered red, premultiplied
    // Over black the red stays 0x40. Multiplying by the alpha 0x80 once more would halve it to
    // about 0x20.
    window.show(image.pixels());
    EXPECT_EQ(window.readPixel(0, 0), Black);
    EXPECT_EQ(window.readPixel(1, 0), 0xff400000);
}

// The 2 × 2 image is stretched to 4 × 4, so output (3, 3) comes from its pixel (1, 1).
TEST(HeadlessWindow, AnImageOfAnotherSizeReplacesTheLastOneAndFillsTheWindow) {
    SdlWindow window(headless(4, 4, 1));
    test::ArgbImage small(2, 2, 0, Red);
    small.at(1, 1) = Blue;
    window.show(small.pixels());
    EXPECT_EQ(window.readPixel(3, 3), Blue);
    test::ArgbImage full(4, 4, 0, Green);
    window.show(full.pixels());
    EXPECT_EQ(window.readPixel(0, 0), Green);
    EXPECT_EQ(window.readPixel(3, 3), Green);
}

TEST(HeadlessWindow, ResizingKeepsTheScaleAndShowsTheNewExtent) {
    SdlWindow window(headless(4, 4, 2));
    window.setSize(6, 2);
    EXPECT_EQ(window.size(), (Size{6, 2}));
    EXPECT_EQ(window.scale(), 2);
    test::ArgbImage wide(6, 2, 0, Red);
    wide.at(5, 1) = Green;
    window.show(wide.pixels());
    // The output is now 12 × 4 pixels: (11, 3) belongs to image pixel (5, 1), and (9, 3) to its
    // neighbour (4, 1).
    EXPECT_EQ(window.readPixel(11, 3), Green);
    EXPECT_EQ(window.readPixel(9, 3), Red);
    EXPECT_THROW(window.setSize(0, 1), Failure);
}

TEST(HeadlessWindow, ScaleZeroPicksTheLargestThatFitsTheDisplay) {
    // SDL's dummy display is 1024 × 768.
    struct Case {
        int width, height, scale;
    };
    // The tighter direction decides: 300 × 300 fits three times across but twice down, giving 2.
    // An exact fit counts (256 × 4 = 1024), and a window larger than the display still gets 1.
    for (Case c : {Case{480, 320, 2}, Case{300, 300, 2}, Case{256, 192, 4}, Case{1000, 100, 1}, Case{2000, 2000, 1}}) {
        SdlWindow window(headless(c.width, c.height, 0));
        EXPECT_EQ(window.scale(), c.scale) << c.width << "x" << c.height;
    }
}

TEST(HeadlessWindow, ShowsBlackBeforeAnyImage) {
    SdlWindow window(headless(2, 2, 2));
    EXPECT_EQ(window.readPixel(3, 3), Black);
}

TEST(HeadlessWindow, HasNoVsyncAndADisplayRate) {
    SdlWindow window(headless(2, 2, 1));
    EXPECT_FALSE(window.hasVsync());
    EXPECT_GT(window.refreshRate(), 0);
}

TEST(HeadlessWindow, OneWindowAtATimeAndContractsOnSizes) {
    {
        // The block ends this window before the size checks below; otherwise those could throw
        // merely because a window already exists.
        SdlWindow window(headless(2, 2, 1));
        EXPECT_THROW(SdlWindow(headless(2, 2, 1)), Failure);
        test::ArgbImage image(2, 2);
        ArgbPixels tooNarrow = image.pixels();
        // Two 32-bit pixels need 8 bytes, so a stride of 4 is too short for the row.
        tooNarrow.stride = 4;
        EXPECT_THROW(window.show(tooNarrow), Failure);
    }
    EXPECT_THROW(SdlWindow(headless(0, 2, 1)), Failure);
    EXPECT_THROW(SdlWindow(headless(2, 2, -1)), Failure);
    SdlWindow again(headless(2, 2, 1));  // the first one is gone
}

}  // namespace
