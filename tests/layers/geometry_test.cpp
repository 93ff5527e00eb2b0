/*
 * Checks how a layer's frame follows from its bounds, position and anchor point, and how points
 * and rects convert between the layers of a tree. The conversion tests build a Screen, whose
 * positions and transforms are chosen so that the expected coordinates can be worked out by hand,
 * and compare through the expectNear helpers. One of them runs on a hand-driven clock to show that
 * a running animation does not enter the result. The last tests cover who is told when bounds
 * change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/layers/layer.h"
#include "platform/runtime/value.h"
#include "tests/layers/support.h"

namespace pf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The tolerance of a thousandth absorbs the float rounding of the sines and cosines in the rotated
// cases. The text names the failing case, since one call site serves whole tables.
void expectNear(Point got, Point want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

void expectNear(Rect got, Rect want, const std::string& what) {
    expectNear(got.origin, want.origin, what + " (origin)");
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << what;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << what;
}

TEST(LayerGeometry, TheFrameSetsBoundsSizeAndPositionAndIgnoresTheTransform) {
    auto l = make<Layer>();
    l->setBounds({{5, 6}, {1, 1}});
    l->setAnchorPoint({0.25f, 1});
    l->setTransform(concat(makeScale(3, 3), makeRotation(0.4f, 0, 0, 1)));
    // The position is worked back from the frame through the anchor: x = 100 + 0.25 × 40 = 110 and
    // y = 50 + 1 × 20 = 70. Only the size of the bounds is replaced, so their origin stays at (5,
    // 6).
    l->setFrame({{100, 50}, {40, 20}});
    EXPECT_EQ(l->bounds(), (Rect{{5, 6}, {40, 20}}));
    EXPECT_EQ(l->position(), (Point{110, 70}));
    EXPECT_EQ(l->frame(), (Rect{{100, 50}, {40, 20}}));
    EXPECT_EQ(l->transform(), concat(makeScale(3, 3), makeRotation(0.4f, 0, 0, 1)));

    l->setAnchorPoint({0.5f, 0.5f});  // the position stays; the frame moves around it
    // The origin is the position less the anchor's share of the size: 110 - 0.5 × 40 = 90 and 70 -
    // 0.5 × 20 = 60.
    EXPECT_EQ(l->frame(), (Rect{{90, 60}, {40, 20}}));
}

// The tree of a game screen: a root, a tilt layer about its centre holding a scrolled camera
// layer with an item standing on its bottom centre, and a scaled layer whose bounds begin at (10, 10).
struct Screen {
    Ref<Layer> root = screenLayer(480, 320);
    Ref<Layer> tilt = make<Layer>();
    Ref<Layer> camera = make<Layer>();
    Ref<Layer> item = make<Layer>();
    Ref<Layer> scaled = make<Layer>();

    // A positive size of tilt shortens heights about the line y = 160, the middle of the tilt
    // layer; x is left alone.
    explicit Screen(float tiltRadians) {
        tilt->setFrame({{0, 0}, {480, 320}});
        tilt->setTransform(makeRotation(tiltRadians, 1, 0, 0));
        camera->setAnchorPoint({0, 0});
        camera->setBounds({{0, 0}, {800, 320}});
        // The camera is scrolled by its transform, so the item's foot at x = 300 in the camera
        // shows at x = 200 in the tilt layer.
        camera->setTransform(makeTranslation(-100, 0));
        item->setAnchorPoint({0.5f, 1});
        item->setBounds({{0, 0}, {20, 40}});
        item->setPosition({300, 200});
        scaled->setAnchorPoint({0, 0});
        // The local corner (10, 10) lands on the position (50, 50), so a local x maps to 50 + 2 ×
        // (x - 10).
        scaled->setBounds({{10, 10}, {30, 30}});
        scaled->setPosition({50, 50});
        scaled->setTransform(makeScale(2, 2));
        root->addSublayer(tilt);
        tilt->addSublayer(camera);
        camera->addSublayer(item);
        root->addSublayer(scaled);
    }
};

TEST(LayerGeometry, PointsConvertThroughTheCommonAncestor) {
    struct Named {
        const char* what;
        float tilt;
        int from, to;  // 0 root, 1 tilt, 2 camera, 3 item, 4 scaled
        Point in, out;
    };
    // With a tilt of 60 degrees the foot, 40 below the centre line, comes to 160 + 40 × 0.5 = 180.
    // Into the scaled layer the root point (200, 180) becomes ((200 - 50) / 2 + 10, (180 - 50) / 2
    // + 10) = (85, 75).
    const Named cases[] = {
        {"item's foot to the root", 0, 3, 0, {10, 40}, {200, 200}},
        {"item's head to the root", 0, 3, 0, {10, 0}, {200, 160}},
        {"root to the item", 0, 0, 3, {200, 160}, {10, 0}},
        {"item to the camera", 0, 3, 2, {0, 0}, {290, 160}},
        {"tilted by 60 degrees the foot is nearer the centre line", kPi / 3, 3, 0, {10, 40}, {200, 180}},
        {"tilted by 60 degrees, back from the root", kPi / 3, 0, 3, {200, 180}, {10, 40}},
        {"flipped about x", kPi, 3, 0, {10, 40}, {200, 120}},
        {"the bounds origin counts", 0, 4, 0, {10, 10}, {50, 50}},
        {"the scale counts", 0, 4, 0, {15, 12}, {60, 54}},
        {"across branches", 0, 3, 4, {10, 40}, {85, 85}},
        {"across branches, tilted", kPi / 3, 4, 3, {85, 75}, {10, 40}},
        {"a layer to itself", kPi / 3, 3, 3, {7, 8}, {7, 8}},
    };
    for (const Named& c : cases) {
        Screen s(c.tilt);
        // The order must match the numbers used for from and to in the table.
        Layer* layers[] = {s.root, s.tilt, s.camera, s.item, s.scaled};
        // Both spellings of the conversion are asked for the same answer, once from the receiving
        // layer and once from the giving one.
        expectNear(layers[c.to]->convertPointFromLayer(c.in, layers[c.from]), c.out, c.what);
        expectNear(layers[c.from]->convertPointToLayer(c.in, layers[c.to]), c.out, std::string(c.what) + " (to)");
    }
}

TEST(LayerGeometry, RectsConvertToTheBoxAroundTheirCorners) {
    Screen flat(0), tilted(kPi / 3);
    expectNear(flat.root->convertRectFromLayer({{0, 0}, {20, 40}}, flat.item), {{190, 160}, {20, 40}}, "flat");
    // The item's top edge lies on the centre line at 160 and stays there, while its bottom edge
    // moves from 200 to 180, so the height halves to 20.
    expectNear(tilted.root->convertRectFromLayer({{0, 0}, {20, 40}}, tilted.item), {{190, 160}, {20, 20}}, "tilted");
    Screen turned(0);
    turned.item->setTransform(makeRotation(kPi / 2, 0, 0, 1));  // about the foot
    // The foot stays at (300, 200). The quarter turn lays the 40 of height out to the right of it
    // and spreads the 20 of width evenly above and below, from y = 190 to 210.
    expectNear(turned.item->convertRectToLayer({{0, 0}, {20, 40}}, turned.camera), {{300, 190}, {40, 20}}, "turned");
}

using LayerGeometryWhileAnimating = FakeClockTest;

TEST_F(LayerGeometryWhileAnimating, ConversionsUseModelValuesNotAnimations) {
    Screen s(0);
    auto move = BasicAnimation::withKeyPath("position");
    move->setFromValue(Value::withPoint({0, 0}));
    move->setToValue(Value::withPoint({1000, 1000}));
    s.item->addAnimation(move, "move");
    // Time moves only by this call, so the animation is under way without the test having to wait.
    advance(0.1);
    expectNear(s.root->convertPointFromLayer({10, 40}, s.item), {200, 200}, "model position");
}

// The stray layer has a position and a scale that would show at once if its own geometry were
// applied. A null layer is treated the same way, and both directions return the input unchanged.
TEST(LayerGeometry, LayersWithoutACommonAncestorConvertAsTheIdentity) {
    Screen s(kPi / 3);
    auto stray = make<Layer>();
    stray->setPosition({500, 500});
    stray->setTransform(makeScale(4, 4));
    expectNear(s.item->convertPointFromLayer({3, 4}, stray), {3, 4}, "from another tree");
    expectNear(stray->convertPointToLayer({3, 4}, s.item), {3, 4}, "to another tree");
    expectNear(s.item->convertPointFromLayer({3, 4}, nullptr), {3, 4}, "from no layer");
    expectNear(s.item->convertRectToLayer({{1, 2}, {3, 4}}, nullptr), {{1, 2}, {3, 4}}, "rect to no layer");
}

TEST(LayerGeometry, AnEdgeOnLayerStillAnswersFinitePoints) {
    Screen s(0);
    // A scale of 0 in y has no inverse, so going down through this layer cannot be undone, while
    // going up still works.
    s.tilt->setTransform(makeScale(1, 0));  // seen exactly edge-on
    Point down = s.item->convertPointFromLayer({200, 100}, s.root);
    EXPECT_TRUE(std::isfinite(down.x) && std::isfinite(down.y));
    expectNear(down, {200, 100}, "nothing to undo: the point stays as it was");
    // The foot reaches (200, 200) in the tilt layer, and its distance of 40 from the centre is
    // multiplied by 0, leaving y = 160.
    expectNear(s.root->convertPointFromLayer({10, 40}, s.item), {200, 160}, "up: flattened onto the centre line");

    // The cosine of a float half pi is tiny but not zero, so this matrix is nearly singular
    // instead of exactly so. Only finiteness is asked, because the value itself hangs on rounding.
    s.tilt->setTransform(makeRotation(kPi / 2, 1, 0, 0));  // edge-on up to rounding
    Point p = s.item->convertPointFromLayer({200, 100}, s.root);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// An observer runs after the change, so it reads the new bounds from the layer. Setting equal
// bounds is silent, and so is moving the position alone; setFrame is heard because it resizes the
// bounds.
TEST(LayerGeometry, BoundsObserversHearEveryChange) {
    auto l = make<Layer>();
    std::vector<Rect> heard;
    int id = l->addBoundsObserver([&](const Layer& changed) { heard.push_back(changed.bounds()); });
    l->setBounds({{0, 0}, {10, 20}});
    l->setBounds({{0, 0}, {10, 20}});  // no change
    l->setFrame({{5, 5}, {30, 40}});
    l->setPosition({1, 1});
    l->removeBoundsObserver(id);
    l->setBounds({{0, 0}, {1, 1}});
    EXPECT_EQ(heard, (std::vector<Rect>{{{0, 0}, {10, 20}}, {{0, 0}, {30, 40}}}));
}

TEST(LayerGeometry, AnObserverMayStopObservingWhileItIsTold) {
    auto l = make<Layer>();
    // The id is declared first and captured by reference, because it gets its value only once the
    // observer has been added. The callback runs later, at the first setBounds, when the id is
    // known.
    int calls = 0, id = 0;
    id = l->addBoundsObserver([&](const Layer& changed) {
        ++calls;
        const_cast<Layer&>(changed).removeBoundsObserver(id);
    });
    l->setBounds({{0, 0}, {1, 1}});
    l->setBounds({{0, 0}, {2, 2}});
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pf
