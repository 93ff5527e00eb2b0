/*
 * Checks how a strip of equal frames side by side picks, shows and hit-tests one of them. A time
 * goes into frameAfterTimeElapsed, and the frame it answers goes to animationTickForFrame, which
 * moves the contentsRect. Drawing and containsShapePoint both follow the frame set last, so a tick
 * has to come before a look at another frame. The layer is optional for a tick, and the hit tests
 * pass null. Pixels are compared through a compositor, and warnings are caught by swapping the log
 * sink for a while.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/layers/compositor.h"
#include "platform/runtime/runtime.h"
#include "tests/sprites/sprites_support.h"
#include "zuvalo/sprites/sprite.h"

namespace {

// Red is the first frame of strip.png and green the second. Opaque black is what the compositor
// leaves where nothing is drawn.
const pf::Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

struct BitmapTest : SpriteFixturesTest {
    // A layer whose top-left corner sits at the origin, so frame pixels land on image pixels.
    pf::Ref<pf::Layer> layer = [] {
        auto l = pf::make<pf::Layer>();
        l->setAnchorPoint({0, 0});
        return l;
    }();
};

TEST_F(BitmapTest, FrameAfterTimeElapsed) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        int frames;
        float duration;
        double t;
        int frame;
    };
    // With 4 frames over 2 s a frame lasts 0.5 s: 2.6 wraps to 0.6 and gives frame 1, and -0.4
    // wraps to 1.6 and gives frame 3. The time -1e-300 is the hard one: adding the 2 s cycle
    // rounds to exactly 2.0, which would be frame 4, so the result has to be held at 3.
    const std::vector<Case> cases = {
        {4, 2.0f, 0.0, 0},  {4, 2.0f, 1.9, 3},   {4, 2.0f, 2.0, 0},   {4, 2.0f, 2.6, 1},  {4, 2.0f, 7.99, 3},
        {3, 1.0f, 0.5, 1},  {1, 1.0f, 0.7, 0},
        // Fewer than one frame is one frame.
        {0, 2.0f, 1.5, 0},  {-3, 2.0f, 1.5, 0},
        // No duration, or a time that is no number: frame 0.
        {4, 0.0f, 1.5, 0},  {4, -1.0f, 1.5, 0},  {4, 2.0f, kNaN, 0},  {4, 2.0f, kInf, 0}, {4, 2.0f, -kInf, 0},
        // A time before the start lies in the same repeating cycle, never beyond the last frame.
        {4, 2.0f, -0.4, 3}, {4, 2.0f, -2.0, 0},  {4, 2.0f, -1e-300, 3},
    };
    for (const Case& c : cases) {
        auto bitmap = bitmapOf("strip.png", c.frames);
        bitmap->setAnimationDuration(c.duration);
        EXPECT_EQ(bitmap->frameAfterTimeElapsed(c.t), c.frame)
            << c.frames << " frames over " << c.duration << " s at t = " << c.t;
    }
}

TEST_F(BitmapTest, AttachShowsTheFirstFrameOnALayerOneFrameWide) {
    auto bitmap = bitmapOf("wide200.png", 4);
    bitmap->attachToLayer(layer);
    EXPECT_EQ(layer->bounds(), (pf::Rect{{0, 0}, {50, 50}}));
    EXPECT_EQ(layer->contentsRect(), (pf::Rect{{0, 0}, {0.25f, 1}}));
    // The bitmap keeps a contentsRect of its own beside the layer's, and the two must agree or
    // touches would test another frame than the one shown.
    EXPECT_EQ(bitmap->contentsRect(), layer->contentsRect());
    EXPECT_EQ(layer->delegate(), bitmap.get());
    ASSERT_TRUE(layer->contents());
    // The layer holds the whole strip; only the contentsRect narrows it to a frame.
    EXPECT_EQ(layer->contents()->width(), 200);

    // Frame 3 of 4 starts at 3 / 4 of the strip, and the width stays a quarter.
    bitmap->animationTickForFrame(3, layer);
    EXPECT_EQ(layer->contentsRect(), (pf::Rect{{0.75f, 0}, {0.25f, 1}}));
    EXPECT_EQ(bitmap->contentsRect(), layer->contentsRect());

    bitmap->detachFromLayer(layer);
    EXPECT_EQ(layer->delegate(), nullptr);
    EXPECT_EQ(layer->contents(), nullptr);
}

TEST_F(BitmapTest, FrameSizeIsTruncatedWhileTheLayerKeepsTheExactWidth) {
    // 202 / 4 is 50.5. The size answered to callers drops the fraction, while the layer keeps it
    // so that the frame is not squeezed.
    auto bitmap = bitmapOf("wide202.png", 4);
    EXPECT_EQ(bitmap->mainImageSize(), (pf::Size{50, 50}));
    EXPECT_EQ(bitmap->mainImageFrame(), (pf::Rect{{0, 0}, {50, 50}}));
    bitmap->attachToLayer(layer);
    EXPECT_EQ(layer->bounds().size, (pf::Size{50.5f, 50}));
}

TEST_F(BitmapTest, FewerThanOneFrameShowsTheWholeStrip) {
    // Zero frames count as one, so nothing is divided by zero and the frame is the full 4 x 2
    // picture.
    auto bitmap = bitmapOf("strip.png", 0);
    EXPECT_EQ(bitmap->mainImageSize(), (pf::Size{4, 2}));
    bitmap->attachToLayer(layer);
    EXPECT_EQ(layer->bounds().size, (pf::Size{4, 2}));
    bitmap->animationTickForFrame(0, layer);
    EXPECT_EQ(layer->contentsRect(), (pf::Rect{{0, 0}, {1, 1}}));
}

TEST_F(BitmapTest, TheStripAnimatesThroughItsFramesOverTime) {
    auto bitmap = bitmapOf("strip.png", 2);
    bitmap->attachToLayer(layer);
    // The picture is as large as one frame, so every pixel of it must show that frame's colour.
    pf::Compositor compositor(2, 2);
    struct Step {
        double t;
        pf::Pixel shown;
    };
    // Two frames over 1 s last 0.5 s each: 0.2 is frame 0, 0.7 is frame 1, 1.2 wraps to 0.2, and
    // 1.5 wraps to 0.5, which already belongs to frame 1.
    for (Step step : {Step{0.2, kRed}, Step{0.7, kGreen}, Step{1.2, kRed}, Step{1.5, kGreen}}) {
        bitmap->animationTickForFrame(bitmap->frameAfterTimeElapsed(step.t), layer);
        const pf::Image& frame = compositor.render(*layer);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(frame.pixel(x, y), step.shown) << "t = " << step.t << " at " << x << ", " << y;
    }
}

TEST_F(BitmapTest, TheMaskCutsTheStripOut) {
    auto bitmap = bitmapOf("strip.png", 2, "mask.png");
    bitmap->attachToLayer(layer);
    pf::Compositor compositor(2, 2);
    const pf::Image& first = compositor.render(*layer);
    EXPECT_EQ(first.pixel(0, 0), kRed);
    EXPECT_EQ(first.pixel(1, 0), kRed);
    EXPECT_EQ(first.pixel(0, 1), kBlack) << "the mask hides the bottom row";
    // The mask has to move along with the frame. In its second half only the top-left pixel is
    // black, so now the top right is hidden as well.
    bitmap->animationTickForFrame(1, layer);
    const pf::Image& second = compositor.render(*layer);
    EXPECT_EQ(second.pixel(0, 0), kGreen);
    EXPECT_EQ(second.pixel(1, 0), kBlack);
    EXPECT_EQ(second.pixel(0, 1), kBlack);
}

TEST_F(BitmapTest, AMaskedImageWithoutAlphaChannelIsOnlyWarnedAbout) {
    std::vector<std::string> lines;
    // The block writes to the local lines, so the previous sink must be put back before the test
    // ends.
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
    bitmapOf("strip_rgb.png", 2, "mask.png")->attachToLayer(layer);
    // This strip has an alpha channel and must add no line. It gets a layer of its own, so that
    // the checks below still see the strip without alpha.
    bitmapOf("strip.png", 2, "mask.png")->attachToLayer(pf::make<pf::Layer>());
    pf::setLogSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"** WARNING ** Image 'strip_rgb.png' has no alpha channel,  but is masked"});
    EXPECT_EQ(layer->bounds().size, (pf::Size{2, 2}));
    EXPECT_TRUE(layer->contents());
}

struct Probe {
    int frame;
    pf::Point point;
    bool hit;
};

// Sets the frame before each probe, because a hit test answers for the frame ticked last. The null
// layer shows that this needs nothing on screen.
void expectHits(ZuBitmap& bitmap, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        bitmap.animationTickForFrame(p.frame, nullptr);
        EXPECT_EQ(bitmap.containsShapePoint(p.point), p.hit)
            << "frame " << p.frame << " at (" << p.point.x << ", " << p.point.y << ")";
    }
}

TEST_F(BitmapTest, WithoutMaskEveryPointOfTheFrameRectangleIsAHit) {
    auto bitmap = bitmapOf("strip.png", 2);
    // Points count from the corner of the shown frame, not of the strip. The rectangle holds its
    // left and top edges but not its right and bottom ones: 0 and 1.9 are inside, 2 and -0.01 are
    // outside.
    expectHits(*bitmap, {
                            {0, {0, 0}, true},      {1, {0, 0}, true},      {0, {1.9f, 1.9f}, true},
                            {1, {1.9f, 1.9f}, true}, {0, {2, 0}, false},     {1, {2, 1}, false},
                            {0, {0, 2}, false},     {1, {-0.01f, 1}, false}, {0, {1, -0.01f}, false},
                        });
}

TEST_F(BitmapTest, WithAMaskOnlyItsBlackPixelsOfTheShownFrameAreHits) {
    // The mask is black in the whole top row of frame 0 and only the top-left pixel of frame 1.
    auto bitmap = bitmapOf("strip.png", 2, "mask.png");
    // A point falls into the pixel that contains it: (1.5, 0.5) in frame 0 reads column 1, row 0
    // of the mask. Frame 1 adds its offset of two columns, so (0.5, 0.9) reads column 2, row 0.
    expectHits(*bitmap, {
                            {0, {0, 0}, true},       {0, {1.5f, 0.5f}, true}, {0, {0, 1}, false},
                            {0, {1.9f, 1.5f}, false}, {1, {0.5f, 0.9f}, true}, {1, {1, 0}, false},
                            {1, {0.5f, 1.2f}, false},
                            // Outside the frame rectangle, though the mask is black there.
                            {0, {2, 0}, false},
                        });
}

TEST_F(BitmapTest, AMaskOfAnotherSizeThanTheStripIsReportedOnceAndNotUsed) {
    // One black pixel would mask a strip of two 2 x 2 frames.
    std::vector<std::string> lines;
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
    auto bitmap = bitmapOf("strip.png", 2, "dot.png");
    bitmap->attachToLayer(layer);
    // These points hit as if there were no mask. Attaching and the five probes all come across the
    // bad mask, yet only one line may be logged.
    expectHits(*bitmap, {{0, {0.5f, 0.5f}, true}, {0, {1, 0}, true}, {0, {0, 1}, true}, {1, {1.5f, 1.5f}, true},
                         {0, {2, 0}, false}});
    pf::setLogSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"Image 'strip.png': its mask 'dot.png' is 1 x 1 pixels, the strip 4 x 2; "
                                              "the strip is shown and touched without the mask"});
    pf::Compositor compositor(2, 2);
    EXPECT_EQ(compositor.render(*layer).pixel(0, 1), kRed) << "the first frame, unmasked";
}

TEST_F(BitmapTest, TheMaskColumnOfEveryFrameIsExact) {
    // Ten frames one pixel wide; only the eighth is black in the mask. Frame 7 starts at 7 / 10 of
    // the strip, which single precision puts just below column 7.
    auto bitmap = bitmapOf("ten.png", 10, "ten_mask.png");
    // Cutting 6.99 down to 6 would make frame 7 miss its black pixel. The other nine frames show
    // that the rounding does not move their columns either.
    for (int frame = 0; frame < 10; ++frame) {
        bitmap->animationTickForFrame(frame, nullptr);
        EXPECT_EQ(bitmap->containsShapePoint({0, 0}), frame == 7) << "frame " << frame;
    }
}

TEST_F(BitmapTest, RedrawingStrokesTheFrameRectangleInGrey) {
    auto bitmap = bitmapOf("wide200.png", 4);
    // The picture is 10 pixels larger than the 50 x 50 frame on both axes, which leaves a margin
    // to show that nothing is drawn beyond it.
    auto image = pf::Image::create(60, 60);
    {
        // The inner block ends the canvas before the pixels are read.
        pf::Canvas canvas(*image);
        pf::perform(bitmap, "drawLayer:inContext:", {layer.get(), &canvas});
    }
    const pf::Pixel top = image->pixel(25, 0), right = image->pixel(50, 25);
    EXPECT_EQ(top.a, 255);
    // Half of 255 is 127.5, so the grey may come out one step to either side.
    EXPECT_NEAR(top.r, 128, 1);
    EXPECT_EQ(top.r, top.g);
    EXPECT_EQ(right, top) << "the stroke runs along the frame's right edge at x = 50";
    EXPECT_EQ(image->pixel(25, 25).a, 0) << "the inside stays empty";
    EXPECT_EQ(image->pixel(55, 25).a, 0) << "nothing beyond the frame";
}

TEST_F(BitmapTest, DeclaredInASpriteBodyItBecomesThatSpritesBitmap) {
    auto sprite = pf::make<ZuSprite>();
    sprite->initWithName(pf::str("walk"));
    // The parser's stack holds the objects being declared around the new one; the sprite on it is
    // the one that gets the bitmap.
    auto stack = pf::MutableArray::make();
    stack->addObject(sprite);
    auto bitmap = pf::make<ZuBitmap>();
    pf::perform(bitmap, "initWithStack:", {stack.get()});
    // The text after the declaration is the image path. The frame count and the duration keep
    // their defaults of one frame and 1 s.
    pf::perform(bitmap, "setParserArgument:", {pf::str("strip.png").get()});
    EXPECT_EQ(sprite->bitmap(), bitmap.get());
    EXPECT_EQ(bitmap->frames(), 1);
    EXPECT_EQ(bitmap->animationDuration(), 1.0f);
    ASSERT_TRUE(bitmap->imagePath());
    EXPECT_EQ(bitmap->imagePath()->str(), "strip.png");

    // An empty stack means there is no sprite around the bitmap. It still starts with its
    // defaults, and an argument that is a number and not a text is refused with a failure.
    auto topLevel = pf::make<ZuBitmap>();
    pf::perform(topLevel, "initWithStack:", {pf::MutableArray::make().get()});
    EXPECT_EQ(topLevel->frames(), 1);
    EXPECT_THROW(pf::perform(topLevel, "setParserArgument:", {pf::Number::withInt(3).get()}), pf::Failure);
}

}  // namespace
