// Touches on the Demo's game view become input events that the game posts in its next round and
// the context offers to its handlers.

#include <gtest/gtest.h>

#include "platform/foundation/clock.h"
#include "platform/foundation/run_loop.h"
#include "tests/demo_engine/demo_support.h"

namespace demo_test {


namespace {

// Feeds synthetic touches to the game view of a shown 480 by 320 room and reads what arrives from
// the handler's seen list. touch() only delivers the touch to the view; a test has to call round()
// before it looks for events, because they wait until then. The manual clock drives the main run
// loop, so wait() can time a held touch without real delay. A touch must start with Began, since
// the later phases update the ViewTouch made there.
class DemoGameView : public DemoWorld {
protected:
    void SetUp() override {
        pf::RunLoop::main().setClock(&clock);
        DemoWorld::SetUp();
        view()->setFrame({{0, 0}, {480, 320}});
        showRoom({480, 320}, {}, nullptr);
        handler = pf::as<ZuRoomInputHandler>(context()->roomInputHandler());
        ASSERT_TRUE(handler);
        // Holds a reference so that the raw handler pointer stays valid even when a test takes the
        // context away from the view.
        keep = handler;
    }
    void TearDown() override {
        // The world goes first, while the run loop still has its clock. The loop must then drop
        // the clock's address, because the clock dies with the fixture.
        DemoWorld::TearDown();
        pf::RunLoop::main().setClock(nullptr);
    }
    void touch(pf::TouchPhase phase, pf::Point at, int taps = 1) {
        pf::Touch t{phase, at, taps, clock.now()};
        if (phase == pf::TouchPhase::Began) current = pf::ViewTouch::create(t, view(), view());
        else current->update(t);
        switch (phase) {
            case pf::TouchPhase::Began: view()->touchesBegan(*current); break;
            case pf::TouchPhase::Moved: view()->touchesMoved(*current); break;
            case pf::TouchPhase::Ended: view()->touchesEnded(*current); break;
            default: view()->touchesCancelled(*current); break;
        }
    }
    void wait(double seconds) {
        clock.advance(seconds);
        pf::RunLoop::main().runOnce();
    }
    pf::ManualClock clock{10};
    pf::Ref<pf::ViewTouch> current;
    ZuRoomInputHandler* handler = nullptr;
    pf::Ref<pf::Object> keep;
};

TEST(DemoGameViewFrame, AViewMadeWithAFrameHasThatFrame) {
    auto view = pf::make<demo::ZuGameUIView>();
    view->initWithFrame({{10, 20}, {480, 320}});
    EXPECT_EQ(view->frame().origin.x, 10);
    EXPECT_EQ(view->frame().origin.y, 20);
    EXPECT_EQ(view->frame().size.width, 480);
    EXPECT_EQ(view->layer()->anchorPoint().x, 0);
}

TEST_F(DemoGameView, ATapReachesTheRoomHandlerInTheNextRound) {
    touch(pf::TouchPhase::Began, {100, 80});
    touch(pf::TouchPhase::Ended, {100, 80});
    EXPECT_TRUE(handler->seen.empty()) << "queued for the next round";
    round();
    ASSERT_EQ(handler->seen.size(), 1u);
    EXPECT_EQ(handler->seen[0].kind, "click");
    EXPECT_EQ(handler->seen[0].point.x, 100);
    EXPECT_EQ(handler->seen[0].detail, 1);

    touch(pf::TouchPhase::Began, {100, 80}, 2);
    touch(pf::TouchPhase::Ended, {100, 80}, 2);
    round();
    ASSERT_EQ(handler->seen.size(), 2u);
    EXPECT_EQ(handler->seen[1].detail, 2) << "a double tap";
}

TEST_F(DemoGameView, AMovedOrHeldTouchBecomesADrag) {
    // Three touches give two events: the move and the end are reported, while Began alone adds
    // nothing.
    touch(pf::TouchPhase::Began, {10, 10});
    touch(pf::TouchPhase::Moved, {20, 10});
    touch(pf::TouchPhase::Ended, {30, 10});
    round();
    ASSERT_EQ(handler->seen.size(), 2u);
    EXPECT_EQ(handler->seen[0].kind, "drag");
    EXPECT_EQ(handler->seen[0].detail, ZuDragEvent::kMoving);
    EXPECT_EQ(handler->seen[1].detail, ZuDragEvent::kEnded);
    EXPECT_EQ(handler->seen[1].point.x, 30);

    touch(pf::TouchPhase::Began, {50, 50});
    // No Moved is sent here: passing the dwell threshold by 0.01 seconds is enough to turn the
    // held touch into a drag, which the cancel then ends.
    wait(demo::ZuGameUIView::kDwellThreshold + 0.01);
    touch(pf::TouchPhase::Cancelled, {50, 50});
    round();
    ASSERT_EQ(handler->seen.size(), 4u);
    EXPECT_EQ(handler->seen[2].detail, ZuDragEvent::kMoving) << "held still";
    EXPECT_EQ(handler->seen[3].detail, ZuDragEvent::kCancelled);
}

TEST_F(DemoGameView, WithoutAContextTouchesDoNothing) {
    view()->changeToContext(nullptr);
    touch(pf::TouchPhase::Began, {10, 10});
    touch(pf::TouchPhase::Ended, {10, 10});
    // Without this round an empty list would prove nothing, as events are not delivered before it.
    round();
    EXPECT_TRUE(handler->seen.empty());
}

}  // namespace
}  // namespace demo_test
