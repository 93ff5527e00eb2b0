// View animations of frame and centre over fake time.

#include <gtest/gtest.h>

#include "platform/layers/animation_clock.h"
#include "platform/runtime/failure.h"
#include "platform/ui/view_animation.h"
#include "tests/ui/support.h"

namespace pf::test {
namespace {

// Checks how view animations turn a change of frame or centre into movement on the layer. Changes
// made between `begin` and `commit` set the model at once, while the layer's presentation travels
// to it over the set duration. Blocks nest, and the innermost open one gives the duration. Tests
// ask the layer for its state at a chosen time, and move the clock only where the run loop has to
// deliver an end.
struct ViewAnimationTest : UiTest {
    Ref<View> root = makeView({{0, 0}, {480, 320}});
    Ref<View> menu = makeView({{0, 0}, {480, 320}});
    ViewAnimationTest() { root->addSubview(menu); }
    // Can look ahead to a later time without moving the clock, so the animation is not ended by
    // asking.
    Point shownAt(double t) const { return menu->layer()->presentation(t).position; }
    void expectNear(Point a, Point b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-3) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    }
};

TEST_F(ViewAnimationTest, AFrameMovesLinearlyOverTheDurationWhileTheModelChangesAtOnce) {
    // The main menu folding away into the top right corner, 44 × 44 of it left showing.
    ViewAnimation::begin();
    ViewAnimation::setDuration(0.5);
    // The centre goes from (240, 160) to (436 + 240, -276 + 160) = (676, -116).
    menu->setFrame({{480 - 44, 44 - 320}, {480, 320}});
    ViewAnimation::commit();
    EXPECT_EQ(menu->frame(), (Rect{{436, -276}, {480, 320}}));
    EXPECT_EQ(root->hitTest({450, 10}), menu.get()) << "hit tests see where the view is going";
    EXPECT_EQ(root->hitTest({10, 100}), root.get());
    double start = now();
    struct Case {
        double after;
        Point centre;
    };
    // After a quarter of the time the centre has gone a quarter of the way: 240 + 436 / 4 = 349
    // and 160 - 276 / 4 = 91. Past the end it stays at the goal.
    const Case cases[] = {{0, {240, 160}}, {0.125, {349, 91}}, {0.25, {458, 22}}, {0.5, {676, -116}},
                          {0.7, {676, -116}}};
    for (const Case& c : cases) expectNear(shownAt(start + c.after), c.centre, "while folding");
    advance(0.49);
    EXPECT_TRUE(menu->layer()->hasAnimations());
    advance(0.02);
    EXPECT_FALSE(menu->layer()->hasAnimations());
}

TEST_F(ViewAnimationTest, ACentreChangeStartsFromWhereTheViewShowsMidway) {
    menu->setFrame({{0, 0}, {100, 100}});
    ViewAnimation::begin();
    ViewAnimation::setDuration(1);
    menu->setCenter({150, 50});
    ViewAnimation::commit();
    advance(0.5);
    expectNear(shownAt(now()), {100, 50}, "halfway");
    ViewAnimation::begin();
    ViewAnimation::setDuration(2);
    // The new way starts at (100, 50), where the view shows, not at the model's (150, 50), which
    // would make it jump.
    menu->setCenter({100, 250});  // turns round where it shows
    ViewAnimation::commit();
    expectNear(shownAt(now()), {100, 50}, "turning");
    expectNear(shownAt(now() + 1), {100, 150}, "on the new way");
    expectNear(shownAt(now() + 2), {100, 250}, "arrived");
}

TEST_F(ViewAnimationTest, OutsideAnAnimationAtZeroDurationOrForASizeNothingMoves) {
    menu->setCenter({10, 10});
    EXPECT_FALSE(menu->layer()->hasAnimations());
    ViewAnimation::begin();
    ViewAnimation::setDuration(0);
    menu->setCenter({20, 20});
    ViewAnimation::commit();
    EXPECT_FALSE(menu->layer()->hasAnimations());
    ViewAnimation::begin();
    // A 40 × 40 frame at the origin has its centre at (20, 20), where the view already is, so
    // there is no movement to animate.
    menu->setFrame({{0, 0}, {40, 40}});  // the same centre: the new size shows at once
    ViewAnimation::commit();
    EXPECT_FALSE(menu->layer()->hasAnimations());
    EXPECT_EQ(menu->bounds().size, (Size{40, 40}));
}

TEST_F(ViewAnimationTest, NestedAnimationsKeepTheirOwnDurations) {
    EXPECT_DOUBLE_EQ(ViewAnimation::duration(), 0.2);
    ViewAnimation::begin();
    ViewAnimation::setDuration(1);
    ViewAnimation::begin();
    EXPECT_DOUBLE_EQ(ViewAnimation::duration(), 1) << "an inner animation starts with the outer one's duration";
    ViewAnimation::setDuration(3);
    menu->setCenter({0, 0});
    ViewAnimation::commit();
    EXPECT_DOUBLE_EQ(ViewAnimation::duration(), 1);
    ViewAnimation::commit();
    EXPECT_FALSE(ViewAnimation::isOpen());
    // Halfway through 3 seconds the centre is halfway from (240, 160) to the origin; the outer
    // block's 1 second would have brought it there already.
    expectNear(shownAt(now() + 1.5), {120, 80}, "the inner duration ruled");
}

// Without an open block both calls must fail, and the failure may not leave one open for later
// tests.
TEST_F(ViewAnimationTest, UnbalancedUseFails) {
    EXPECT_THROW(ViewAnimation::commit(), Failure);
    EXPECT_THROW(ViewAnimation::setDuration(1), Failure);
    EXPECT_FALSE(ViewAnimation::isOpen());
}

}  // namespace
}  // namespace pf::test
