// The skip overlay: shown while skippable blocks run, covering the game view, its control queuing
// "kZuSkippedNotification" for the current context so that it arrives in the next round.

#include <vector>

#include "tests/handlers/handlers_support.h"
#include "zuvalo/presentation/skip_overlay.h"
#include "zuvalo/world/event_names.h"

namespace {

// The "Skip" button sits in the bottom right corner of the 480 × 320 game view.
constexpr pf::Point kSkipButton{430, 292};

class SkipOverlayTest : public HandlersTest {
protected:
    SkipOverlayTest() { showContext(makeRoom("hall")); }
    ZuSkippableHandler* skip() const { return pf::as<ZuSkippableHandler>(view->skippableHandler()); }
    // Counts how often the handler's overlay occurs among the game view's subviews, so adding it
    // twice would show as 2. Without an overlay the answer is 0.
    int overlaysShown() const {
        int shown = 0;
        for (const pf::Ref<pf::View>& sub : view->subviews()) shown += sub == skip()->skippableView();
        return skip()->skippableView() ? shown : 0;
    }
    // A complete tap: both phases at the same point and the same clock time, so no round runs
    // between them.
    void tap(pf::Point at) {
        app->touch({pf::TouchPhase::Began, at, 1, clock.now()});
        app->touch({pf::TouchPhase::Ended, at, 1, clock.now()});
    }
};

TEST_F(SkipOverlayTest, TheGameViewsHandlerBelongsToIt) {
    ASSERT_NE(skip(), nullptr);
    EXPECT_EQ(skip()->view(), view.get());
    EXPECT_FALSE(skip()->isActive());
    EXPECT_EQ(skip()->skippableView(), nullptr);
}

// The count goes 1, 2, 1, 0. Only the first step up adds the overlay and only the last step down
// removes it.
TEST_F(SkipOverlayTest, NestedBlocksShareOneOverlayShownUntilTheLastEnds) {
    context->activateSkippable();
    context->activateSkippable();
    EXPECT_EQ(overlaysShown(), 1);
    EXPECT_EQ(skip()->skippableView()->frame(), (pf::Rect{{0, 0}, {480, 320}}));
    context->deactivateSkippable();
    EXPECT_EQ(overlaysShown(), 1);
    EXPECT_TRUE(skip()->isActive());
    // Keeps the view alive after the handler drops it, so that its superview can still be checked.
    pf::Ref<pf::View> overlay = skip()->skippableView();
    context->deactivateSkippable();
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_EQ(skip()->skippableView(), nullptr);
    EXPECT_FALSE(skip()->isActive());
}

// If the count could fall to -1, the next activation would only bring it back to 0 and the overlay
// would stay away.
TEST_F(SkipOverlayTest, AnUnmatchedDeactivationLeavesTheCountAtZero) {
    skip()->deactivateSkippable();
    EXPECT_EQ(skip()->activeCounter(), 0);
    skip()->activateSkippable();
    EXPECT_EQ(overlaysShown(), 1) << "the next activation still shows the overlay";
}

TEST_F(SkipOverlayTest, TheSkipArrivesInTheNextRoundForTheCurrentContext) {
    NotificationLog skips(kZuSkippedNotification);
    context->activateSkippable();
    tap(kSkipButton);
    EXPECT_TRUE(skips.posted.empty()) << "not at once";
    runRound();
    ASSERT_EQ(skips.posted.size(), 1u);
    EXPECT_EQ(skips.posted[0]->object(), context.get());
    // A second round proves that the queued notification is delivered once and not repeated.
    runRound();
    EXPECT_EQ(skips.posted.size(), 1u);
}

TEST_F(SkipOverlayTest, TheOverlayKeepsTouchesFromTheGameView) {
    context->activateSkippable();
    tap({240, 100});
    // Both halves of the test wait and run a round alike, so the overlay is the only difference
    // between silence and the walk.
    advance(0.2);
    runRound();
    EXPECT_TRUE(takeEvents().empty());
    context->deactivateSkippable();
    tap({240, 100});
    advance(0.2);
    runRound();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"WalkTo - -"});
}

TEST_F(SkipOverlayTest, TheOverlayFollowsTheGameViewsSize) {
    context->activateSkippable();
    view->setFrame({{0, 0}, {400, 300}});
    EXPECT_EQ(skip()->skippableView()->bounds(), (pf::Rect{{0, 0}, {400, 300}}));
    NotificationLog skips(kZuSkippedNotification);
    // The button keeps its distance of 50 and 28 points from the bottom right corner: (480 - 50,
    // 320 - 28) becomes (400 - 50, 300 - 28), which is (350, 272).
    tap({350, 272});  // the button, moved to the new corner
    runRound();
    EXPECT_EQ(skips.posted.size(), 1u);
}

TEST_F(SkipOverlayTest, BrokenContracts) {
    auto orphan = pf::make<ZuSkippableHandler>();
    EXPECT_TRUE(failsWith([&] { orphan->initWithGameUIView(nullptr); }, "skippable handler needs a view!"));
    context->activateSkippable();
    // The activation above has already loaded a view, so loading another must fail instead of
    // replacing it.
    EXPECT_TRUE(failsWith([&] { skip()->loadNib(); }, "SkippableHandler had a skippable view already!"));
}

}  // namespace
