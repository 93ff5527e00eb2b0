// The game view: touch timing (clicks after a delay, double taps, drags by moving or holding still),
// the touch's place in the context's root layer, and the view's own coding.

#include <cmath>

#include "platform/ui/application.h"
#include "tests/context/context_support.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/presentation/input_event.h"

namespace {

// A touch step in window points, and the events the game's queue received during it.
struct Step {
    // A step is built with the helpers below. Only a Press sends its taps on to the application,
    // and only a Wait uses its seconds.
    enum Kind { Press, Move, Release, Cancel, Wait } kind;
    pf::Point at;
    int taps = 1;
    double seconds = 0;
    std::vector<std::string> posted;
};

// A step written without a posted list expects an empty one, so the table also checks the steps at
// which nothing may be queued.
Step press(float x, float y, int taps = 1, std::vector<std::string> posted = {}) {
    return {Step::Press, {x, y}, taps, 0, std::move(posted)};
}
Step move(float x, float y, std::vector<std::string> posted = {}) { return {Step::Move, {x, y}, 1, 0, std::move(posted)}; }
Step release(float x, float y, std::vector<std::string> posted = {}) {
    return {Step::Release, {x, y}, 1, 0, std::move(posted)};
}
Step cancel(float x, float y, std::vector<std::string> posted = {}) {
    return {Step::Cancel, {x, y}, 1, 0, std::move(posted)};
}
Step wait(double seconds, std::vector<std::string> posted = {}) {
    return {Step::Wait, {}, 1, seconds, std::move(posted)};
}

// The name becomes part of the test's name, so GoogleTest needs it unique within the suite and
// made of letters, digits and underscores.
struct Gesture {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the bytes of the struct.
void PrintTo(const Gesture& gesture, std::ostream* out) { *out << gesture.name; }

// %g drops trailing zeros, so a whole coordinate such as 10.0f reads "10" and matches the short
// texts in the table.
std::string pointText(pf::Point p) { return pf::format("(%g, %g)", p.x, p.y); }

// Puts the view in a headless window and drives it with touches. perform feeds one step to the
// application, and posted then empties the game's queue, so each call returns only what has been
// queued since the one before.
class GameViewTest : public ContextTest {
protected:
    GameViewTest() {
        pf::WindowOptions options;
        options.width = 640;
        options.height = 480;
        options.headless = true;
        app = pf::Application::create(options);
        app->window()->makeKeyAndVisible();
        app->window()->addSubview(view);
        // Off the window's corner, so that window points and root-layer points differ by (20, 10).
        view->setFrame({{20, 10}, {480, 320}});
        context = pf::make<ZuContext>();
        context->initWithPlayer(makeItem("hero"));
        view->changeToContext(context);
    }

    // Touches are stamped with the test's clock, and time passes only through a Wait step, so the
    // delays between touches are exact and the tests never sleep.
    void perform(const Step& step) {
        switch (step.kind) {
        case Step::Press: app->touch({pf::TouchPhase::Began, step.at, step.taps, clock.now()}); break;
        case Step::Move: app->touch({pf::TouchPhase::Moved, step.at, 1, clock.now()}); break;
        case Step::Release: app->touch({pf::TouchPhase::Ended, step.at, 1, clock.now()}); break;
        case Step::Cancel: app->touch({pf::TouchPhase::Cancelled, step.at, 1, clock.now()}); break;
        case Step::Wait: advance(step.seconds); break;
        }
    }

    // The events queued with the game since the last call, as text; a drag event names the point of
    // the event it follows, which must be the drag event queued just before it.
    std::vector<std::string> posted() {
        std::vector<std::string> lines;
        // Taking the whole queue leaves nothing behind for the next call to report again.
        pf::Ref<pf::MutableArray> queued = game->swapPendingNotifications();
        for (const pf::Ref<pf::Object>& entry : queued->items()) {
            auto* notification = pf::as<pf::Notification>(entry.get());
            auto* event = notification ? pf::as<ZuInputEvent>(notification->object()) : nullptr;
            // An entry that is no input event fails the test but is skipped, so the remaining
            // entries are still listed.
            if (!event) {
                ADD_FAILURE() << "not an input event: " << entry->description();
                continue;
            }
            EXPECT_EQ(notification->name(), event->notificationName());
            EXPECT_EQ(event->context(), context.get());
            // Clicks are sorted out first; the events left after that are read as drags.
            if (auto* click = pf::as<ZuClickEvent>(event)) {
                lines.push_back(pf::format("click %d %s", click->clickCount(), pointText(click->point())));
                continue;
            }
            auto* drag = pf::as<ZuDragEvent>(event);
            ZuDragEvent* previous = drag->previousDragEvent();
            // A drag without a predecessor passes here by comparing null with null. It is the word
            // "first" in its text that lets the table tell a new chain from a continued one.
            EXPECT_EQ(previous, previous ? lastDrag.get() : nullptr) << "the chain skips an event";
            // In the table the state is 0 while the finger is down, 1 when it lifts and 2 when the
            // touch is cancelled.
            lines.push_back(pf::format("drag %d %s %s", drag->state(), pointText(drag->point()),
                                       previous ? "after " + pointText(previous->point()) : std::string("first")));
            // Remembered across calls, because the steps of one gesture are drained one at a time.
            // Holding a reference also keeps the event's address from being reused, so the pointer
            // comparison above can be relied on.
            lastDrag = drag;
        }
        return lines;
    }

    pf::Ref<pf::Application> app;
    pf::Ref<ZuContext> context;
    pf::Ref<ZuDragEvent> lastDrag;
};

class GestureTest : public GameViewTest, public ::testing::WithParamInterface<Gesture> {};

// The queue is compared after every step, so an event that comes too early or too late fails at
// its own step. In OneTap the finger lifts at (33, 34), nothing has come 0.099 s later, and after
// 0.002 s more the click arrives at the pressed point, (10, 20) in the root layer. That puts the
// click delay between 0.099 and 0.101 s, counted from the release. HoldMoveLift brackets the dwell
// in the same way, between 0.999 and 1.001 s after the press.
TEST_P(GestureTest, QueuesTheEventsOfTheGestureAtTheirTimes) {
    const std::vector<Step>& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        perform(steps[i]);
        EXPECT_EQ(posted(), steps[i].posted) << "after step " << i;
    }
}

// Window point (30, 30) is root-layer point (10, 20).
INSTANTIATE_TEST_SUITE_P(
    Touches, GestureTest,
    ::testing::Values(
        Gesture{"OneTap",
                {press(30, 30), wait(0.05), release(33, 34), wait(0.099), wait(0.002, {"click 1 (10, 20)"}),
                 wait(2)}},
        Gesture{"ASecondTapWithinTheDelayReplacesTheFirst",
                {press(30, 30), release(30, 30), wait(0.05), press(31, 31, 2), release(31, 31), wait(0.099),
                 wait(0.002, {"click 2 (11, 21)"}), wait(1)}},
        Gesture{"ASecondTouchDropsTheWaitingClickEvenWhileItIsHeld",
                {press(30, 30), release(30, 30), wait(0.05), press(30, 30, 2), wait(0.2), release(30, 30),
                 wait(0.15, {"click 2 (10, 20)"})}},
        Gesture{"ASecondTapAfterTheDelayIsASecondClick",
                {press(30, 30), release(30, 30), wait(0.15, {"click 1 (10, 20)"}), press(30, 30, 2),
                 release(30, 30), wait(0.15, {"click 2 (10, 20)"})}},
        Gesture{"HoldMoveLift",
                {press(30, 30), wait(0.999), wait(0.002, {"drag 0 (10, 20) first"}),
                 move(50, 60, {"drag 0 (30, 50) after (10, 20)"}), move(70, 60, {"drag 0 (50, 50) after (30, 50)"}),
                 release(72, 61, {"drag 1 (52, 51) after (50, 50)"}), wait(1)}},
        Gesture{"HoldAndLift",
                {press(30, 30), wait(1.001, {"drag 0 (10, 20) first"}),
                 release(30, 30, {"drag 1 (10, 20) after (10, 20)"}), wait(1)}},
        Gesture{"AMoveBeforeTheDwellStartsTheDragAtTheMovedPoint",
                {press(30, 30), wait(0.5), move(31, 30, {"drag 0 (11, 20) first"}), wait(1.0),
                 release(31, 30, {"drag 1 (11, 20) after (11, 20)"}), wait(0.5)}},
        Gesture{"AnInterruptedDragEndsCancelled",
                {press(30, 30), move(40, 40, {"drag 0 (20, 30) first"}),
                 cancel(40, 40, {"drag 2 (20, 30) after (20, 30)"}), wait(1)}},
        Gesture{"ACancelledTapPostsNothing", {press(30, 30), wait(0.5), cancel(30, 30), wait(1)}},
        Gesture{"ANewDragForgetsTheLastOne",
                {press(30, 30), move(40, 40, {"drag 0 (20, 30) first"}), release(40, 40, {"drag 1 (20, 30) after (20, 30)"}),
                 press(50, 50), move(60, 60, {"drag 0 (40, 50) first"}), release(60, 60, {"drag 1 (40, 50) after (40, 50)"})}}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(GameViewTest, WithoutAContextTouchesDoNothingButAWaitingClickStillPosts) {
    perform(press(30, 30));
    perform(release(30, 30));
    // The context goes while the click is still waiting out its delay.
    view->changeToContext(nullptr);
    perform(wait(0.2));
    // posted also compares the event's context with the fixture's, so the late click must still
    // carry the context that was shown when the tap was made.
    EXPECT_EQ(posted(), (std::vector<std::string>{"click 1 (10, 20)"}));

    // These steps cover a hold beyond the dwell, a move, a lift with time for a click to follow,
    // and a cancelled touch.
    for (const Step& step : {press(30, 30), wait(2), move(40, 40), release(40, 40), wait(1), press(30, 30),
                             cancel(30, 30)})
        perform(step);
    EXPECT_TRUE(game->swapPendingNotifications()->items().empty());
    EXPECT_EQ(view->dragEvent(), nullptr);
}

TEST_F(GameViewTest, ChangingTheContextMovesTheRootLayerAndAdaptsTheNewContext) {
    pf::Ref<ZuContext> first = context;
    ASSERT_EQ(first->rootLayer()->superlayer(), view->layer());
    auto second = pf::make<ZuContext>();
    second->initWithPlayer(makeItem("other"));
    view->changeToContext(second);
    EXPECT_EQ(first->rootLayer()->superlayer(), nullptr);
    EXPECT_EQ(second->rootLayer()->superlayer(), view->layer());
    // The frame is in the view's own coordinates: it has the view's size, but starts at (0, 0) and
    // not at the view's place in the window, (20, 10).
    EXPECT_EQ(second->rootLayer()->frame(), (pf::Rect{{0, 0}, {480, 320}}));
    EXPECT_EQ(second->screenBounds(), (pf::Size{480, 320}));
}

TEST_F(GameViewTest, CodesItsThresholdsContextAndSkipHandlerButNotTheTouch) {
    // Comparing vectors fixes the order of the keys as well as their names.
    EXPECT_EQ(descriptions(view->encodeKeys()), (std::vector<std::string>{"dwellThreshold", "clickThreshold", "context", "skippableHandler"}));

    // Both values differ from the delays the gestures above show, so a view that came back with
    // its defaults would fail. They are also exact in binary, which lets the checks below compare
    // doubles for equality.
    view->setDwellThreshold(0.5);
    view->setClickThreshold(0.25);
    context->tiltTo(90);
    part(view->skippableHandler())->activeCounter = 2;
    perform(press(30, 30));
    // As in the gestures above, this move starts a drag, so the null drag event and the zero begin
    // point below show that the touch was left out.
    perform(move(40, 40));  // a touch in progress is not saved
    game->swapPendingNotifications();

    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(view));
    auto* loaded = pf::as<ZuGameUIView>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->dwellThreshold(), 0.5);
    EXPECT_EQ(loaded->clickThreshold(), 0.25);
    EXPECT_EQ(loaded->dragEvent(), nullptr);
    EXPECT_EQ(loaded->beginPoint(), (pf::Point{0, 0}));
    ASSERT_NE(loaded->context(), nullptr);
    ASSERT_NE(loaded->context()->player(), nullptr);
    EXPECT_EQ(loaded->context()->player()->nameText(), "hero");
    FakePart* handler = part(loaded->skippableHandler());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->activeCounter, 2);

    // The log is emptied so that its last entry can only come from the awakening, in which the
    // skip handler must be the last to report.
    sent().clear();
    loaded->awakeFromCoder();
    EXPECT_EQ(loaded->context()->rootLayer()->superlayer(), loaded->layer());
    // The context was tilted to 90 before it was encoded; after the awakening it stands level
    // again.
    EXPECT_EQ(loaded->context()->tiltDegrees(), 0.0f);
    EXPECT_EQ(sent().back(), "SkippableHandler awakeFromCoder");
}

}  // namespace
