/*
 * Renders small layer trees into images and compares single pixels with colours worked out by
 * hand. Most tests build a tree under a black root, call render, and read the finished frame
 * through at. Plain colours let one pixel tell which layer was painted there, and so whether
 * placement, clipping, order or a transform was applied. Other tests count how often contents are
 * drawn, or follow an animation from frame to frame. The text and scale tests make their own root
 * and compositor.
 */
#include "platform/layers/compositor.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/runtime/runtime.h"
#include "tests/layers/support.h"

namespace pf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Pixel kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// One unit is one pixel here, so a layer's frame reads directly as a range of pixels. at looks at
// the last rendered frame, so a change to the tree shows there after another render.
struct CompositorTest : FakeClockTest {
    Ref<Layer> root = screenLayer(40, 40);
    Compositor compositor{40, 40};
    const Image& render() { return compositor.render(*root); }
    Pixel at(int x, int y) { return compositor.image().pixel(x, y); }
};

TEST_F(CompositorTest, PaintsBackgroundsWhereAnchorAndPositionPutThem) {
    root->addSublayer(colouredLayer({{10, 10}, {10, 10}}, 1, 0, 0));
    auto corner = colouredLayer({{0, 0}, {4, 4}}, 0, 0, 1);
    // An anchor of (1, 1) is the bottom right corner, so the 4 by 4 layer ends at (40, 40) and
    // covers pixels 36 to 39.
    corner->setAnchorPoint({1, 1});
    corner->setPosition({40, 40});
    root->addSublayer(corner);
    render();
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(19, 19), kRed);
    EXPECT_EQ(at(20, 20), kBlack);
    EXPECT_EQ(at(9, 10), kBlack);
    EXPECT_EQ(at(36, 36), kBlue);
    EXPECT_EQ(at(35, 36), kBlack);
}

TEST_F(CompositorTest, MasksToBoundsClipsSublayersButNotSiblings) {
    auto frame = colouredLayer({{10, 10}, {10, 10}}, 0, 0, 1);
    // In the root this covers 15 to 34, because its origin is added to the frame's (10, 10). Pixel
    // 24 is past the frame, which ends at 19, while 16 and 19 lie in both.
    frame->addSublayer(colouredLayer({{5, 5}, {20, 20}}, 1, 0, 0));  // reaches past the frame
    root->addSublayer(frame);
    auto sibling = colouredLayer({{30, 30}, {5, 5}}, 0, 1, 0);
    root->addSublayer(sibling);
    render();
    EXPECT_EQ(at(24, 24), kRed);
    frame->setMasksToBounds(true);
    render();
    EXPECT_EQ(at(24, 24), kBlack);
    EXPECT_EQ(at(19, 19), kRed);
    EXPECT_EQ(at(16, 16), kRed);
    EXPECT_EQ(at(32, 32), kGreen);
}

TEST_F(CompositorTest, TransformsTurnAndScaleAboutTheAnchor) {
    auto bar = colouredLayer({{10, 18}, {20, 4}}, 1, 0, 0);  // centred on (20, 20)
    // A quarter turn about the centre (20, 20) swaps the sides: 20 wide and 4 high becomes x 18 to
    // 21 and y 10 to 29. A turn about the corner would miss the pixels tested below.
    bar->setTransform(makeRotation(kPi / 2, 0, 0, 1));
    root->addSublayer(bar);
    auto dot = colouredLayer({{4, 4}, {2, 2}}, 0, 1, 0);
    dot->setTransform(makeScale(2, 2));
    root->addSublayer(dot);
    render();
    EXPECT_EQ(at(20, 11), kRed);
    EXPECT_EQ(at(20, 28), kRed);
    EXPECT_EQ(at(11, 20), kBlack);
    EXPECT_EQ(at(3, 3), kGreen);  // (5, 5) ± 2
    EXPECT_EQ(at(6, 6), kGreen);
    EXPECT_EQ(at(7, 7), kBlack);
}

TEST_F(CompositorTest, OpacityMultipliesDownTheTreeAndHiddenLayersVanish) {
    auto half = colouredLayer({{0, 0}, {20, 20}}, 1, 0, 0);
    half->setOpacity(0.5f);
    auto quarter = colouredLayer({{10, 10}, {5, 5}}, 0, 0, 1);
    quarter->setOpacity(0.5f);
    half->addSublayer(quarter);
    auto hidden = colouredLayer({{20, 20}, {20, 20}}, 0, 1, 0);
    hidden->addSublayer(colouredLayer({{0, 0}, {5, 5}}, 1, 1, 1));
    hidden->setHidden(true);
    root->addSublayer(half);
    root->addSublayer(hidden);
    render();
    EXPECT_NEAR(at(2, 2).r, 128, 1);
    // The child's opacity comes to 0.5 * 0.5 = 0.25, which gives 255 * 0.25 = 64 of blue and
    // leaves 0.75 of the parent's 128 of red, 96.
    Pixel mixed = at(12, 12);  // a quarter of blue over half red
    EXPECT_NEAR(mixed.b, 64, 1);
    EXPECT_NEAR(mixed.r, 96, 1);
    EXPECT_EQ(at(22, 22), kBlack);
    EXPECT_EQ(at(30, 30), kBlack);
}

TEST_F(CompositorTest, ZPositionOrdersSiblingsAndOtherwiseTheyStackInOrder) {
    auto back = colouredLayer({{0, 0}, {20, 20}}, 1, 0, 0);
    auto front = colouredLayer({{10, 10}, {20, 20}}, 0, 1, 0);
    auto later = colouredLayer({{15, 15}, {20, 20}}, 0, 0, 1);
    front->setZPosition(1);
    root->setSublayers({front, back, later});
    render();
    EXPECT_EQ(at(12, 12), kGreen);  // front is above back though added before it
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(17, 17), kGreen);  // and above later, whose z is 0
    EXPECT_EQ(at(32, 32), kBlue);
}

TEST_F(CompositorTest, AContentsRectShowsOneFrameOfAStripWithoutItsNeighbours) {
    std::string error;
    Ref<Image> strip = Image::readPNG(fixture("strip.png"), error);
    ASSERT_TRUE(strip) << error;
    const Pixel frames[] = {kRed, kGreen, kBlue, kWhite};
    for (float scale : {1.0f, 2.0f}) {
        Compositor c(40, 40, scale);
        for (int f = 0; f < 4; ++f) {
            auto sprite = make<Layer>();
            sprite->setAnchorPoint({0, 0});
            sprite->setBounds({{0, 0}, {20, 20}});
            sprite->setContents(strip);
            // The rectangle is in fractions of the image: frame 2 starts at 0.5 and is 0.25 wide.
            // Columns 0 and 19 are the sprite's outermost units, where colour from a neighbouring
            // frame would show first.
            sprite->setContentsRect({{f / 4.0f, 0}, {0.25f, 1}});
            root->setSublayers({sprite});
            const Image& frame = c.render(*root);
            int s = static_cast<int>(scale);
            for (int x : {0, 1, 10, 18, 19})
                for (int y : {0, 3})
                    EXPECT_EQ(frame.pixel(x * s, y * s), frames[f]) << "frame " << f << " at " << x << ", " << y
                                                                    << " scale " << scale;
            EXPECT_EQ(frame.pixel(20 * s, 2 * s), kBlack);
        }
    }
}

TEST_F(CompositorTest, ContentsAreDrawnOnlyWhenTheLayerNeedsDisplay) {
    auto delegate = make<FillingDelegate>();
    auto drawn = make<Layer>();
    drawn->setAnchorPoint({0, 0});
    // With anchor and position at zero, the bounds origin (5, 5) lands on the root's (0, 0), so
    // the fill covers pixels 0 to 9.
    drawn->setBounds({{5, 5}, {10, 10}});  // the delegate draws in bounds coordinates
    drawn->setDelegate(delegate);
    root->addSublayer(drawn);
    render();
    EXPECT_EQ(delegate->draws, 0);
    EXPECT_EQ(at(2, 2), kBlack);

    // Two marks before a render lead to one draw, and that render clears the mark, so the
    // following one draws nothing.
    drawn->setNeedsDisplay();
    drawn->setNeedsDisplay();
    EXPECT_EQ(delegate->draws, 0);  // marking draws nothing yet
    render();
    EXPECT_EQ(delegate->draws, 1);
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(at(9, 9), kRed);
    EXPECT_EQ(at(10, 10), kBlack);
    render();
    EXPECT_EQ(delegate->draws, 1);

    delegate->colour = Color::rgba(0, 0, 1);
    drawn->setHidden(true);
    drawn->setNeedsDisplay();
    render();
    EXPECT_EQ(delegate->draws, 1);  // not drawn while nobody sees it
    // The mark made while the layer was hidden is kept, so showing it again is enough to have it
    // drawn in the new colour.
    drawn->setHidden(false);
    render();
    EXPECT_EQ(delegate->draws, 2);
    EXPECT_EQ(at(5, 5), kBlue);
}

// A layer class that draws itself: a blue stripe along the top of its bounds.
class StripeLayer : public Layer {
public:
    void drawInContext(Canvas& canvas) override {
        ++draws;
        canvas.setFillColor(*Color::rgba(0, 0, 1));
        canvas.fillRect({bounds().origin, {bounds().size.width, 2}});
    }
    int draws = 0;
};

TEST_F(CompositorTest, ALayerSubclassDrawsItsOwnContents) {
    auto stripe = make<StripeLayer>();
    stripe->setFrame({{10, 10}, {10, 10}});
    auto delegate = make<FillingDelegate>();
    stripe->setDelegate(delegate);  // a subclass's own drawing wins over the delegate
    stripe->setNeedsDisplay();
    root->addSublayer(stripe);
    render();
    EXPECT_EQ(stripe->draws, 1);
    EXPECT_EQ(delegate->draws, 0);
    EXPECT_EQ(at(15, 10), kBlue);
    EXPECT_EQ(at(15, 11), kBlue);
    // Below the two rows of the stripe nothing was painted, so the root's black shows through.
    EXPECT_EQ(at(15, 12), kBlack);
}

TEST_F(CompositorTest, PaintsPresentationValuesWhileAnimationsRun) {
    auto mover = colouredLayer({{0, 0}, {4, 4}}, 1, 0, 0);
    root->addSublayer(mover);
    auto recorder = make<StopRecorder>();
    auto slide = BasicAnimation::withKeyPath("position");
    slide->setFromValue(Value::withPoint({2, 2}));
    slide->setToValue(Value::withPoint({22, 2}));
    slide->setDuration(1);
    slide->setDelegate(recorder);
    mover->addAnimation(slide, "slide");
    // Half of the 1 s slide puts the centre at x = 2 + 20 * 0.5 = 12, so the square covers columns
    // 10 to 13. The model position stays at (2, 2) throughout.
    advance(0.5);
    render();
    EXPECT_EQ(at(10, 1), kRed);  // at (12, 2) ± 2
    EXPECT_EQ(at(1, 1), kBlack);  // not at the model position (2, 2) ± 2
    EXPECT_TRUE(recorder->stops.empty());
    advance(0.5);
    render();
    EXPECT_EQ(at(21, 1), kRed);  // the end value shows until the run loop ends the animation
    RunLoop::main().runOnce();
    ASSERT_EQ(recorder->stops.size(), 1u);
    render();
    EXPECT_EQ(at(1, 1), kRed);  // back at the model position (2, 2)
    EXPECT_EQ(at(21, 1), kBlack);
}

TEST_F(CompositorTest, AnEdgeOnLayerShowsNothingAndSpoilsNothing) {
    auto tilt = make<Layer>();
    tilt->setFrame({{0, 0}, {40, 40}});
    // A y scale of 0 flattens the layer to a line and leaves its transform without an inverse. Its
    // subtree must paint nothing, and the sibling added after it must still paint, in the second
    // frame as in the first.
    tilt->setTransform(makeScale(1, 0));
    tilt->addSublayer(colouredLayer({{0, 0}, {40, 40}}, 1, 0, 0));
    root->addSublayer(tilt);
    root->addSublayer(colouredLayer({{0, 0}, {5, 5}}, 0, 1, 0));
    for (int i = 0; i < 2; ++i) {
        render();
        EXPECT_EQ(at(2, 2), kGreen);
        EXPECT_EQ(at(20, 20), kBlack);
    }
}

// Rows of white ink near the top and the bottom of a capital T that a layer draws bottom-up,
// shown through an inner layer flipped by 3.14 radians about x, or not flipped.
struct Ink {
    int top, bottom;
};

Ink inkOfFlippedText(bool flip) {
    auto root = screenLayer(60, 60);
    auto outer = make<Layer>();
    outer->setAnchorPoint({0, 0});
    outer->setBounds({{0, 0}, {60, 60}});
    auto inner = make<Layer>();
    inner->setBounds({{0, 0}, {60, 60}});
    inner->setPosition({30, 30});
    // The turn is about the inner layer's centre, (30, 30), so it mirrors the rows, y to about 60
    // - y, and the letter stays inside the image.
    if (flip) inner->setTransform(makeRotation(3.14f, 1, 0, 0));
    auto line = make<Layer>();
    line->setAnchorPoint({0, 0});
    line->setBounds({{0, 0}, {60, 60}});
    auto text = make<BottomUpTextDelegate>();
    line->setDelegate(text);
    line->setNeedsDisplay();
    inner->addSublayer(line);
    outer->addSublayer(inner);
    root->addSublayer(outer);
    Compositor c(60, 60);
    const Image& image = c.render(*root);
    int first = -1, last = -1;
    for (int y = 0; y < 60; ++y)
        if (brightInRow(image, y) > 0) {
            // first and last become the top and bottom rows with ink. If no row has any, both stay
            // at -1 and the height check below fails.
            if (first < 0) first = y;
            last = y;
        }
    EXPECT_GT(last - first, 20) << "the letter is drawn";
    EXPECT_GT(first, 5) << "and lies inside its layer";
    EXPECT_LT(last, 55);
    return {brightInRow(image, first + 2), brightInRow(image, last - 2)};
}

TEST(CompositorText, BottomUpTextComesOutUprightThroughTheFlippedLayer) {
    Ink flipped = inkOfFlippedText(true);
    // The bar of a T is much wider than its stem, so the end with over three times the ink is the
    // bar.
    EXPECT_GT(flipped.top, 3 * flipped.bottom) << "upright: the bar of the T is on top";
    Ink plain = inkOfFlippedText(false);
    EXPECT_GT(plain.bottom, 3 * plain.top) << "unflipped, the T stands on its head";
}

TEST(CompositorScale, AScaledFrameHasMorePixelsPerUnit) {
    auto root = screenLayer(20, 20);
    root->addSublayer(colouredLayer({{5, 5}, {5, 5}}, 1, 0, 0));
    Compositor c(20, 20, 2);
    const Image& image = c.render(*root);
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 40);
    // Units 5 to 10 at two pixels per unit become pixels 10 to 19; 9 and 20 are the neighbours
    // just outside.
    EXPECT_EQ(image.pixel(10, 10), kRed);
    EXPECT_EQ(image.pixel(19, 19), kRed);
    EXPECT_EQ(image.pixel(9, 9), kBlack);
    EXPECT_EQ(image.pixel(20, 20), kBlack);
}

}  // namespace
}  // namespace pf
