// Contents sampled straight into the frame against the same contents painted by cairo.

#include "platform/layers/sampled_painting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

#include "platform/graphics/canvas.h"
#include "platform/layers/compositor.h"
#include "tests/layers/support.h"

namespace pf {
namespace {

// The side of the square frame in layer units; a frame scale of 2 gives 128 pixels.
constexpr int kSide = 64;

// A strip of two 24 × 16 frames: soft-edged discs over a transparent corner and a half-transparent
// band, so that sampling, opacity and blending all show.
Ref<Image> stripOfTwo() {
    Ref<Image> image = Image::create(48, 16);
    auto canvas = make<Canvas>(*image);
    // The second frame begins at x = 24. The two differ in colour, so sampling the wrong half of
    // the strip would show.
    for (int f = 0; f < 2; ++f) {
        canvas->setFillColor(*Color::rgba(0.9f, 0.5f * f, 0.2f, 0.5f));
        canvas->fillRect({{f * 24.0f, 10}, {24, 6}});
        // The disc spans y from 1 to 14 and is painted after the band that starts at 10, so it
        // covers the band where they overlap.
        canvas->setFillColor(*Color::rgba(0.1f, 0.8f, 1 - 0.5f * f, 1));
        canvas->beginPath();
        canvas->addEllipseInRect({{f * 24.0f + 3, 1}, {18, 13}});
        canvas->fillPath();
    }
    return image;
}

// A background with a gradient, for the blending to show against.
Ref<Image> backdrop() {
    Ref<Image> image = Image::create(kSide, kSide);
    auto canvas = make<Canvas>(*image);
    // Sixteen opaque stripes of 4 rows each; red climbs from 0 to 60 / 64 while blue falls, so a
    // blending mistake shows differently from place to place.
    for (int y = 0; y < kSide; y += 4) {
        canvas->setFillColor(*Color::rgba(y / 64.0f, 0.3f, 1 - y / 64.0f, 1));
        canvas->fillRect({{0, static_cast<float>(y)}, {kSide, 4}});
    }
    return image;
}

// The members have defaults, so a row of the tables spells out values only as far as the last one
// it changes.
struct Case {
    const char* name;
    float turn;  // radians
    float scale = 1;
    float opacity = 1;
    // Off the pixel grid on purpose, so that edges and samples fall between pixels unless a case
    // asks otherwise.
    Point position{32.3f, 31.6f};
    float frameScale = 1;
    enum Holder { Root, Box, TurnedBox } holder = Root;
    bool opaquePNG = false;
    float stretchX = 1;  // more scale across; a negative one mirrors
    int least = 40;      // pixels the sprite changes at the least
};

// One scene three times: with the sprite sampled, with it painted by cairo, and without it.
struct Frames {
    Ref<Image> sampled, throughCairo, without;
};

// Builds the scene once and renders it three times with the same compositor, so the pictures
// differ only in the sprite and in how it is painted.
Frames render(const Case& c) {
    Ref<Layer> root = screenLayer(kSide, kSide);
    root->setContents(backdrop());
    Ref<Layer> holder = root;
    if (c.holder != Case::Root) {
        holder = make<Layer>();
        holder->setFrame({{8, 8}, {48, 48}});
        holder->setMasksToBounds(true);
        if (c.holder == Case::TurnedBox) holder->setTransform(makeRotation(0.3f, 0, 0, 1));
        root->addSublayer(holder);
        // The frame put the holder's centre at (32, 32). Shifting the bounds origin to (8, 8)
        // makes a point inside it, such as (32, 32), mean the same place as in the root.
        holder->setBounds({{8, 8}, {48, 48}});  // sublayers keep the root's coordinates
    }
    auto sprite = make<Layer>();
    sprite->setBounds({{0, 0}, {24, 16}});
    sprite->setPosition(c.position);
    std::string error;
    sprite->setContents(c.opaquePNG ? Image::readPNG(fixture("opaque.png"), error) : stripOfTwo());
    EXPECT_TRUE(sprite->contents()) << error;
    // Selects the right half of the strip, 0.5 × 48 = 24 pixels in, which is the second frame at
    // its natural size.
    if (!c.opaquePNG) sprite->setContentsRect({{0.5f, 0}, {0.5f, 1}});
    sprite->setOpacity(c.opacity);
    sprite->setTransform(concat(makeRotation(c.turn, 0, 0, 1), makeScale(c.scale * c.stretchX, c.scale)));

    // Each frame is copied into an image of its own, so a later render cannot change a picture
    // already taken.
    auto copy = [](const Image& frame) {
        Ref<Image> image = Image::create(frame.width(), frame.height());
        auto canvas = make<Canvas>(*image);
        canvas->drawImage(frame, {{0, 0}, {static_cast<float>(frame.width()), static_cast<float>(frame.height())}});
        return image;
    };
    Frames out;
    Compositor compositor(kSide, kSide, c.frameScale);
    // The order matters: this picture is taken before the sprite joins the tree, and the sampled
    // one before the compositor is switched over to cairo.
    out.without = copy(compositor.render(*root));
    holder->addSublayer(sprite);
    out.sampled = copy(compositor.render(*root));
    compositor.setPaintsContentsThroughCairo(true);
    out.throughCairo = copy(compositor.render(*root));
    return out;
}

// The largest difference of the four channels, alpha included. Channels that differ by 2, 0, 4 and
// 0 count as 4.
int channelDifference(Pixel a, Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Two things are asked: that the sprite changed more than the given number of pixels, and that
// sampling agrees with cairo. Without the first, two renders that both miss the sprite would agree
// and pass.
void expectCloseToCairo(const Frames& f, int least) {
    int shown = 0, off = 0, worst = 0;
    for (int y = 0; y < f.sampled->height(); ++y)
        for (int x = 0; x < f.sampled->width(); ++x) {
            shown += f.sampled->pixel(x, y) != f.without->pixel(x, y);
            int d = channelDifference(f.sampled->pixel(x, y), f.throughCairo->pixel(x, y));
            worst = std::max(worst, d);
            // A difference of 3 levels still passes as rounding; 4 counts as off.
            off += d > 3;
        }
    EXPECT_GT(shown, least) << "the sprite shows";
    // A pixel whose centre lies on an edge may fall either way: cairo rounds edges to 1/256 pixel.
    EXPECT_LE(off, 2) << "pixels more than 3 levels from cairo's; the worst is " << worst << " off";
}

TEST(SampledPainting, SampledContentsMatchCairosWithinRoundingWhereverTheyAreTurned) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The tiny sprite covers about 3.6 × 2.4 pixels, under 9 in all, so its row asks for only 4
    // changed ones. The big one is 24 × 3.5 = 84 units wide, more than the frame's 64.
    const Case cases[] = {
        {"a slight turn", 0.1f},
        {"a turn back", -0.15f, 1.3f},
        {"an eighth of a turn", kPi / 4},
        {"most of a half turn, shrunk", 2.5f, 0.6f},
        {"half transparent", 0.4f, 1, 0.5f},
        {"nearly gone", 0.4f, 1, 0.03f},
        {"on whole pixels", 0.2f, 1, 1, {32, 32}},
        {"in a frame of two pixels per unit", 0.3f, 1.1f, 0.8f, {31.7f, 30.2f}, 2},
        {"held by a layer that clips along the grid", 0.5f, 1.6f, 1, {30.5f, 30.5f}, 1, Case::Box},
        {"held by a turned layer that clips", 0.5f, 1.6f, 1, {30.5f, 30.5f}, 1, Case::TurnedBox},
        {"from a picture without alpha", 0.25f, 0.9f, 0.7f, {32.3f, 31.6f}, 1, Case::Root, true},
        {"a quarter turn", kPi / 2, 1.2f},
        {"a half turn, half transparent", kPi, 0.9f, 0.7f},
        {"tiny", 0.3f, 0.15f, 1, {30.2f, 33.7f}, 1, Case::Root, false, 1, 4},
        {"big, reaching past the frame", 0.2f, 3.5f},
        {"partly off the frame", 0.7f, 1.2f, 1, {3.2f, 60.4f}, 1, Case::Root, false, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectCloseToCairo(render(c), c.least);
    }
}

// Contents along the pixel grid: only moved, scaled, stretched or mirrored.
TEST(SampledPainting, SampledContentsMatchCairosWithinRoundingWhereTheyKeepToTheGrid) {
    // At (32, 32) the unscaled sprite has its left edge at 32 - 12 = 20 and its top at 32 - 8 =
    // 24, so its texels fall exactly on pixels. Shrunk to 0.3 it covers about 7.2 × 4.8 pixels,
    // fewer than the usual 40, hence the lower limit.
    const Case cases[] = {
        {"moved by whole pixels", 0, 1, 1, {32, 32}},
        {"moved by whole pixels, half transparent", 0, 1, 0.6f, {32, 32}},
        {"moved by a fraction of a pixel", 0, 1, 1, {32.3f, 31.6f}},
        {"scaled up, a little transparent", 0, 1.7f, 0.8f},
        {"scaled down", 0, 0.7f},
        {"shrunk to a third", 0, 0.3f, 1, {31.4f, 30.8f}, 1, Case::Root, false, 1, 20},
        {"tiny", 0, 0.15f, 1, {30.2f, 33.7f}, 1, Case::Root, false, 1, 4},
        {"stretched across", 0, 1, 0.9f, {33.1f, 30.3f}, 1, Case::Root, false, 1.8f},
        {"mirrored", 0, 1.1f, 1, {31.2f, 32.9f}, 1, Case::Root, false, -1},
        {"scaled, partly off the frame", 0, 1.4f, 0.9f, {60.2f, 3.7f}, 1, Case::Root, false, 1, 20},
        {"scaled in a frame of two pixels per unit", 0, 1.3f, 0.8f, {31.7f, 30.2f}, 2},
        {"scaled and held by a layer that clips along the grid", 0, 1.6f, 1, {30.5f, 30.5f}, 1, Case::Box},
        {"scaled from a picture without alpha", 0, 1.3f, 0.7f, {32.3f, 31.6f}, 1, Case::Root, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectCloseToCairo(render(c), c.least);
    }
}

TEST(SampledPainting, PaintsOnlyWithinTheClipAndRefusesWhatItCannotUndo) {
    Ref<Image> target = Image::create(32, 32);
    Ref<Image> source = stripOfTwo();
    const Affine2D turned{0.9, 0.3, -0.3, 0.9, 12, 4};
    // The clip is the left half of the target, while the turned part reaches across x = 16.
    ASSERT_TRUE(paintImagePart(*target, {0, 0, 16, 32}, *source, {0, 0, 24, 16}, {{0, 0}, {24, 16}}, turned, 1));
    int left = 0, right = 0;
    // Painted pixels are counted by their alpha on each side of x = 16; one beyond the clip would
    // raise the right count above 0.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) (x < 16 ? left : right) += target->pixel(x, y).a > 0;
    EXPECT_GT(left, 40);
    EXPECT_EQ(right, 0);
    // The determinant is 1 × 1 - 1 × 1 = 0, so a pixel cannot be traced back to one point of the
    // source, and the call answers false.
    const Affine2D edgeOn{1, 1, 1, 1, 0, 0};
    EXPECT_FALSE(paintImagePart(*target, {0, 0, 32, 32}, *source, {0, 0, 24, 16}, {{0, 0}, {24, 16}}, edgeOn, 1));
}

TEST(SampledPainting, LeavesToCairoWhatLiesTooFarForItsFixedPointSteps) {
    Ref<Image> target = Image::create(32, 32);
    Ref<Image> source = stripOfTwo();
    // The two transforms differ only in their x offset, so the refusal comes from the distance and
    // not from the scale. False tells the caller that the part was not painted here.
    const Affine2D nearby{2, 0, 0, 2, 4, 4}, far{2, 0, 0, 2, -1e12, 4};
    EXPECT_TRUE(paintImagePart(*target, {0, 0, 32, 32}, *source, {0, 0, 24, 16}, {{0, 0}, {24, 16}}, nearby, 1));
    EXPECT_FALSE(paintImagePart(*target, {0, 0, 32, 32}, *source, {0, 0, 24, 16}, {{0, 0}, {24, 16}}, far, 1));
}

}  // namespace
}  // namespace pf
