// Turned contents sampled straight into the frame against the same contents painted by cairo.

#include "platform/layers/turned_painting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

#include "platform/graphics/canvas.h"
#include "platform/layers/compositor.h"
#include "tests/layers/support.h"

namespace pf {
namespace {

// backdrop() divides its row number by a literal 64, so its colours stay between 0 and 1 only
// while this side is 64 or less.
constexpr int kSide = 64;

// A strip of two 24 × 16 frames: soft-edged discs over a transparent corner and a half-transparent
// band, so that sampling, opacity and blending all show.
Ref<Image> stripOfTwo() {
    Ref<Image> image = Image::create(48, 16);
    auto canvas = make<Canvas>(*image);
    for (int f = 0; f < 2; ++f) {
        // The green term depends on f (0 in the first frame, 0.5 in the second), so the frames
        // differ in colour and pixels taken from the wrong side of x = 24 look different.
        canvas->setFillColor(*Color::rgba(0.9f, 0.5f * f, 0.2f, 0.5f));
        canvas->fillRect({{f * 24.0f, 10}, {24, 6}});
        canvas->setFillColor(*Color::rgba(0.1f, 0.8f, 1 - 0.5f * f, 1));
        canvas->beginPath();
        // Within its frame the disc spans x 3 to 21 and y 1 to 14. Its lower part therefore
        // overlaps the band that starts at y = 10, while the corners above the band stay
        // transparent.
        canvas->addEllipseInRect({{f * 24.0f + 3, 1}, {18, 13}});
        canvas->fillPath();
    }
    return image;
}

// A background with a gradient, for the blending to show against.
Ref<Image> backdrop() {
    Ref<Image> image = Image::create(kSide, kSide);
    auto canvas = make<Canvas>(*image);
    // Sixteen flat strips of four rows stand in for a smooth gradient; red climbs from 0 to 60/64
    // as blue falls by the same amount.
    for (int y = 0; y < kSide; y += 4) {
        canvas->setFillColor(*Color::rgba(y / 64.0f, 0.3f, 1 - y / 64.0f, 1));
        canvas->fillRect({{0, static_cast<float>(y)}, {kSide, 4}});
    }
    return image;
}

// One way of placing the sprite. Only the name and the turn must be given. The default position
// has fractions in both axes, so the sprite does not sit on whole pixels unless a case asks for
// it.
struct Case {
    const char* name;
    float turn;  // radians
    float scale = 1;
    float opacity = 1;
    Point position{32.3f, 31.6f};
    float frameScale = 1;
    // Root puts the sprite straight under the backdrop's layer. Box puts a clipping layer between
    // them, and TurnedBox turns that layer too, so its clip no longer follows the pixel grid.
    enum Holder { Root, Box, TurnedBox } holder = Root;
    bool opaquePNG = false;
};

// Three renderings of one scene. The pair sampled and throughCairo is compared for accuracy;
// without lacks the sprite and serves to prove that the sprite was drawn at all.
struct Frames {
    Ref<Image> sampled, throughCairo, without;
};

// Builds the scene once and renders it three times with the same compositor, changing one thing
// between renderings, so that a difference between two frames has a single cause.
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
        holder->setBounds({{8, 8}, {48, 48}});  // sublayers keep the root's coordinates
    }
    auto sprite = make<Layer>();
    sprite->setBounds({{0, 0}, {24, 16}});
    sprite->setPosition(c.position);
    std::string error;
    sprite->setContents(c.opaquePNG ? Image::readPNG(fixture("opaque.png"), error) : stripOfTwo());
    // ASSERT_TRUE cannot be used in a function that returns a value, so an unreadable picture is
    // recorded as a failure and the rendering still goes on.
    EXPECT_TRUE(sprite->contents()) << error;
    // The rectangle is in fractions of the image: x from 0.5 to 1 of 48 pixels selects the second
    // frame, pixels 24 to 48. The PNG is shown whole.
    if (!c.opaquePNG) sprite->setContentsRect({{0.5f, 0}, {0.5f, 1}});
    sprite->setOpacity(c.opacity);
    // The scale is the same in x and y, so it commutes with a turn about z and the order of the
    // two does not affect the result.
    sprite->setTransform(concat(makeRotation(c.turn, 0, 0, 1), makeScale(c.scale, c.scale)));

    // Gives each rendering an image of its own, which stays valid and unchanged when the
    // compositor renders again and after it is destroyed at the end of render().
    auto copy = [](const Image& frame) {
        Ref<Image> image = Image::create(frame.width(), frame.height());
        auto canvas = make<Canvas>(*image);
        canvas->drawImage(frame, {{0, 0}, {static_cast<float>(frame.width()), static_cast<float>(frame.height())}});
        return image;
    };
    Frames out;
    Compositor compositor(kSide, kSide, c.frameScale);
    // This has to come before the sprite joins its holder, or the baseline would contain it and no
    // pixel would count as shown.
    out.without = copy(compositor.render(*root));
    holder->addSublayer(sprite);
    out.sampled = copy(compositor.render(*root));
    // The switch goes on only after the sampled frame has been copied. Set earlier, it would send
    // both renderings through cairo and the comparison would prove nothing.
    compositor.setPaintsTurnedContentsThroughCairo(true);
    out.throughCairo = copy(compositor.render(*root));
    return out;
}

int channelDifference(Pixel a, Pixel b) {
    // The largest difference in one channel, not the sum: (200, 10, 0, 255) against (198, 14, 0,
    // 255) gives 4, which the test counts as off because it allows 3.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

TEST(TurnedPainting, SampledContentsMatchCairosWithinRoundingWhereverTheyAreTurned) {
    constexpr float kPi = std::numbers::pi_v<float>;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames f = render(c);
        int shown = 0, off = 0, worst = 0;
        // The limits come from the image and not from kSide, since one case asks for two pixels
        // per unit.
        for (int y = 0; y < f.sampled->height(); ++y)
            for (int x = 0; x < f.sampled->width(); ++x) {
                shown += f.sampled->pixel(x, y) != f.without->pixel(x, y);
                int d = channelDifference(f.sampled->pixel(x, y), f.throughCairo->pixel(x, y));
                worst = std::max(worst, d);
                off += d > 3;
            }
        // Without this check a sprite missing from both renderings would pass as a perfect match.
        EXPECT_GT(shown, 40) << "the sprite shows";
        // A pixel whose centre lies on an edge may fall either way: cairo rounds edges to 1/256 pixel.
        EXPECT_LE(off, 2) << "pixels more than 3 levels from cairo's; the worst is " << worst << " off";
    }
}

TEST(TurnedPainting, PaintsOnlyWithinTheClipAndRefusesWhatItCannotUndo) {
    Ref<Image> target = Image::create(32, 32);
    Ref<Image> source = stripOfTwo();
    // The determinant is 0.9 · 0.9 + 0.3 · 0.3 = 0.9, so the matrix can be inverted. The source's
    // corner (0, 0) lands at x = 12 and (24, 0) at x = 33.6, which puts the picture on both sides
    // of the clip edge at x = 16.
    const Affine2D turned{0.9, 0.3, -0.3, 0.9, 12, 4};
    ASSERT_TRUE(paintTurnedImagePart(*target, {0, 0, 16, 32}, *source, {0, 0, 24, 16}, {{0, 0}, {24, 16}}, turned, 1));
    // Pixels with some alpha are counted on either side of x = 16: the left count shows that
    // painting happened, the right one that nothing leaked past the clip.
    int left = 0, right = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) (x < 16 ? left : right) += target->pixel(x, y).a > 0;
    EXPECT_GT(left, 40);
    EXPECT_EQ(right, 0);
    // The determinant is 1 · 1 − 1 · 1 = 0: the picture collapses to a line, and a target pixel
    // has no single source point to be traced back to.
    const Affine2D edgeOn{1, 1, 1, 1, 0, 0};
    EXPECT_FALSE(paintTurnedImagePart(*target, {0, 0, 32, 32}, *source, {0, 0, 24, 16}, {{0, 0}, {24, 16}}, edgeOn, 1));
}

}  // namespace
}  // namespace pf
