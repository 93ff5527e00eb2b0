// The application's delivery of the screen's touches to views.

#include <gtest/gtest.h>

#include "platform/ui/view_touch.h"
#include "tests/ui/support.h"

namespace pf::test {
namespace {

// Sends hand-made touches through the application and checks which view hears of them, in what
// phase and at what place. A press picks the view under it, and that view gets whatever follows
// until a release or cancel ends the touch. The application follows one touch at a time, so the
// order of the calls in a test decides who is told what. Recorders note places in their own
// coordinates.
struct TouchTest : AppTest {
    Ref<TouchRecorder> recorder(View& parent, Rect frame) {
        Ref<TouchRecorder> r = makeView<TouchRecorder>(frame);
        parent.addSubview(r);
        return r;
    }
};

// `a1` starts at (20, 20) in the window, so window (150, 50) is (130, 30) to it. Places outside
// its bounds are passed on as they are, and neither its parent nor the view under the finger hears
// anything.
TEST_F(TouchTest, ATouchStaysWithTheViewItBeganInWhereverItGoes) {
    Ref<TouchRecorder> a = recorder(window(), {{0, 0}, {100, 100}});
    Ref<TouchRecorder> a1 = recorder(*a, {{20, 20}, {40, 40}});
    Ref<TouchRecorder> b = recorder(window(), {{200, 0}, {100, 100}});
    press(30, 30, 2);
    move(150, 50);
    move(250, 50);  // over b now
    release(260, 60);
    EXPECT_TRUE(a->events.empty());
    EXPECT_TRUE(b->events.empty());
    ASSERT_EQ(a1->events.size(), 4u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended};
    const Point places[] = {{10, 10}, {130, 30}, {230, 30}, {240, 40}};  // in a1's coordinates
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a1->events[i].phase, phases[i]) << i;
        EXPECT_EQ(a1->events[i].location, places[i]) << i;
        EXPECT_EQ(a1->events[i].tapCount, 2) << i;
    }
    // The next touch goes by its own beginning.
    tap(250, 50);
    EXPECT_EQ(b->events.size(), 2u);
    EXPECT_EQ(a1->events.size(), 4u);
}

TEST_F(TouchTest, AViewTakenAwayDuringATouchStillHearsItsEnd) {
    // Only the window holds the recorder after this line; `keep` is needed to bring it through its
    // removal.
    Weak<TouchRecorder> v = recorder(window(), {{0, 0}, {100, 100}});
    Ref<TouchRecorder> keep = v.get();
    press(10, 10);
    keep->removeFromSuperview();
    keep = nullptr;
    ASSERT_TRUE(v) << "the touch holds its view";
    move(20, 20);
    EXPECT_EQ(v->events.size(), 2u);
    EXPECT_EQ(v->events.back().location, (Point{20, 20}));
    release(20, 20);
    EXPECT_FALSE(v) << "the ended touch let its view go";
}

TEST_F(TouchTest, ATouchThatBeginsDuringAnotherCancelsIt) {
    Ref<TouchRecorder> a = recorder(window(), {{0, 0}, {100, 100}});
    Ref<TouchRecorder> b = recorder(window(), {{200, 0}, {100, 100}});
    press(10, 10);
    move(15, 15);
    press(210, 10);
    release(210, 10);
    ASSERT_EQ(a->events.size(), 3u);
    EXPECT_EQ(a->events[2].phase, TouchPhase::Cancelled);
    // The cancel carries the first touch's last place, not that of the press that displaced it.
    EXPECT_EQ(a->events[2].location, (Point{15, 15}));
    ASSERT_EQ(b->events.size(), 2u);
    EXPECT_EQ(b->events[0].phase, TouchPhase::Began);
    EXPECT_EQ(b->events[1].phase, TouchPhase::Ended);
}

TEST_F(TouchTest, CancelledAndStrayTouchesReachNoOneElse) {
    Ref<TouchRecorder> a = recorder(window(), {{0, 0}, {100, 100}});
    press(10, 10);
    cancel();
    // After a cancel nothing may reach the old view, nor may a move or release start a new touch.
    move(20, 20);  // no touch in progress: dropped
    release(20, 20);
    ASSERT_EQ(a->events.size(), 2u);
    EXPECT_EQ(a->events[1].phase, TouchPhase::Cancelled);
}

TEST_F(TouchTest, AHiddenWindowTakesNoTouches) {
    Ref<TouchRecorder> a = recorder(window(), {{0, 0}, {100, 100}});
    window().setHidden(true);
    tap(10, 10);
    EXPECT_TRUE(a->events.empty());
}

}  // namespace
}  // namespace pf::test
