// The event pump turns SDL's queue into touches, drops, keys and quit for the installed handler.
// The events are pushed into SDL's queue by hand; the headless window provides the queue.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/foundation/clock.h"
#include "platform/sdl/event_pump.h"

using namespace pf;

namespace {

struct Recorder : EventHandler {
    std::vector<Touch> touches;
    std::vector<HoverEvent> hovers;
    std::vector<std::string> drops;
    std::vector<KeyEvent> keys;
    int quits = 0;
    void touch(const Touch& t) override { touches.push_back(t); }
    void hover(const HoverEvent& h) override { hovers.push_back(h); }
    void drop(const DropEvent& d) override { drops.push_back(d.path); }
    void key(const KeyEvent& k) override { keys.push_back(k); }
    void quit() override { ++quits; }
};

void pushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    // ASSERT_EQ leaves only this helper, not the calling test. SDL_PushEvent returns 1 when the
    // event was queued and 0 when a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushDrop(Uint32 type, const char* text) {
    SDL_Event e{};
    e.type = type;
    // SDL hands the string of a drop event over to whoever takes the event, to be released with
    // SDL_free, so it has to come from SDL's allocator and cannot be a literal.
    e.drop.file = text ? SDL_strdup(text) : nullptr;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushKey(Uint32 type, SDL_Keycode key, Uint16 mod, bool repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class EventPumpTest : public testing::Test {
protected:
    // With a scale of 2, the pushed positions are window pixels, and the handler gets half of each
    // value as points.
    static WindowOptions options() {
        WindowOptions o;
        o.width = 200;
        o.height = 100;
        o.scale = 2;
        o.headless = true;
        return o;
    }
    void SetUp() override {
        loop.setClock(&clock);
        pump.setHandler(&recorder);
        loop.runOnce();  // whatever the window posted on opening
        // Starts each test with an empty record, after the events of the opening window have been
        // pumped away.
        recorder = Recorder();
    }
    // The clock is set before the loop runs, so all events queued since the last run get the time
    // t.
    void runAt(double t) {
        clock.set(t);
        loop.runOnce();
    }

    // The pump takes the window and the loop, so it is declared after them; it is then built later
    // and destroyed earlier than both.
    ManualClock clock{0};
    RunLoop loop;
    SdlWindow window{options()};
    SdlEventPump pump{window, loop};
    Recorder recorder;
};

TEST_F(EventPumpTest, LeftButtonIsATouchInPointsTimedByTheLoopsClock) {
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 60);
    runAt(5);
    // 44, 61 in window pixels becomes 22, 30.5 in points: halves are kept and not rounded away.
    pushMotion(44, 61);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 44, 62);
    runAt(5.5);
    ASSERT_EQ(recorder.touches.size(), 3u);
    EXPECT_EQ(recorder.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(recorder.touches[0].location, (Point{20, 30}));
    EXPECT_EQ(recorder.touches[0].timestamp, 5);
    EXPECT_EQ(recorder.touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(recorder.touches[1].location, (Point{22, 30.5f}));
    EXPECT_EQ(recorder.touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(recorder.touches[2].location, (Point{22, 31}));
    EXPECT_EQ(recorder.touches[2].timestamp, 5.5);
}

TEST_F(EventPumpTest, TapsCountByTheLoopsClock) {
    // The second press comes 0.15 seconds after the release at 1.05 and counts as a double tap.
    // The third comes 1.75 seconds after the release at 1.25 and starts again at one.
    for (double t : {1.0, 1.2, 3.0}) {
        pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
        runAt(t);
        pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
        runAt(t + 0.05);
    }
    ASSERT_EQ(recorder.touches.size(), 6u);
    // Each tap yields a Began and an Ended touch, so the odd indexes are the releases.
    EXPECT_EQ(recorder.touches[1].tapCount, 1);
    EXPECT_EQ(recorder.touches[3].tapCount, 2);
    EXPECT_EQ(recorder.touches[5].tapCount, 1);
}

TEST_F(EventPumpTest, OtherButtonsAreNoTouchAndMovesBetweenTouchesAreHovers) {
    pushMotion(5, 5);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
    // The right button is held here, but it starts no touch, so this move still arrives as a
    // hover.
    pushMotion(6, 7);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 6, 7);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 6, 7);
    runAt(1);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 6, 7);
    pushMotion(8, 8);  // part of the touch
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 8, 8);
    pushMotion(9, 10);
    runAt(2);
    // These are the press, the move to 8, 8 and the release of the left button; the other buttons
    // added none.
    EXPECT_EQ(recorder.touches.size(), 3u);
    ASSERT_EQ(recorder.hovers.size(), 3u);
    EXPECT_EQ(recorder.hovers[0].location, (Point{2.5f, 2.5f}));
    EXPECT_EQ(recorder.hovers[0].timestamp, 1);
    EXPECT_EQ(recorder.hovers[1].location, (Point{3, 3.5f}));
    EXPECT_EQ(recorder.hovers[2].location, (Point{4.5f, 5}));
    EXPECT_EQ(recorder.hovers[2].timestamp, 2);
}

TEST_F(EventPumpTest, LosingFocusCancelsTheTouch) {
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    pushMotion(30, 10);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The touch is already cancelled, so this release must not add an Ended: the record stays at
    // three.
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 10);
    runAt(1);
    ASSERT_EQ(recorder.touches.size(), 3u);
    EXPECT_EQ(recorder.touches[2].phase, TouchPhase::Cancelled);
    // The window event carries no position, so the cancelled touch reports the last known one, 30,
    // 10 in pixels.
    EXPECT_EQ(recorder.touches[2].location, (Point{15, 5}));
}

TEST_F(EventPumpTest, DroppedFilesArriveByPathAndDroppedTextIsIgnored) {
    pushDrop(SDL_DROPBEGIN, nullptr);
    pushDrop(SDL_DROPFILE, "/rooms/hall.png");
    pushDrop(SDL_DROPTEXT, "some text");
    pushDrop(SDL_DROPCOMPLETE, nullptr);
    runAt(1);
    // Only SDL_DROPFILE yields a drop. The begin and complete events, which carry no string here,
    // and the text are passed over.
    EXPECT_EQ(recorder.drops, (std::vector<std::string>{"/rooms/hall.png"}));
}

TEST_F(EventPumpTest, KeysByNameWithModifiersAndRepeat) {
    pushKey(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT, false);
    // A left shift and a right control together: the side on which a modifier is pressed makes no
    // difference to the flags.
    pushKey(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT | KMOD_RCTRL, true);
    pushKey(SDL_KEYUP, SDLK_ESCAPE, KMOD_NONE, false);
    pushKey(SDL_KEYDOWN, SDLK_q, KMOD_LGUI | KMOD_LALT, false);
    runAt(1);
    ASSERT_EQ(recorder.keys.size(), 4u);
    EXPECT_TRUE(recorder.keys[0].down);
    // The name belongs to the key and not to the typed character, so it does not tell whether
    // shift was held; the modifier flags do.
    EXPECT_EQ(recorder.keys[0].name, "A");
    EXPECT_FALSE(recorder.keys[0].repeat);
    // Puts the four flags in the order shift, control, alt, command for the comparisons below; the
    // GUI modifier is reported as command.
    auto modifiers = [](const KeyEvent& k) { return std::vector<bool>{k.shift, k.control, k.alt, k.command}; };
    EXPECT_EQ(modifiers(recorder.keys[0]), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(recorder.keys[1].repeat);
    EXPECT_EQ(modifiers(recorder.keys[1]), (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(recorder.keys[2].down);
    EXPECT_EQ(recorder.keys[2].name, "Escape");
    EXPECT_EQ(modifiers(recorder.keys[2]), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(modifiers(recorder.keys[3]), (std::vector<bool>{false, false, true, true}));
}

TEST_F(EventPumpTest, QuitReachesTheHandler) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    runAt(1);
    EXPECT_EQ(recorder.quits, 1);
}

TEST_F(EventPumpTest, WithoutAHandlerEventsAreDroppedNotKept) {
    pump.setHandler(nullptr);
    pushDrop(SDL_DROPFILE, "/lost.png");
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    // The loop runs with no handler set. The pump still takes both events from the queue, so they
    // are not delivered late to the handler installed next.
    runAt(1);
    pump.setHandler(&recorder);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    runAt(2);
    EXPECT_TRUE(recorder.drops.empty());
    // The press was followed even though nobody heard of it. Otherwise the release would count as
    // one without a press and yield no touch.
    ASSERT_EQ(recorder.touches.size(), 1u);
    EXPECT_EQ(recorder.touches[0].phase, TouchPhase::Ended);  // the touch went on unseen
}

TEST(EventPump, LeavesTheRunLoopWhenDestroyed) {
    WindowOptions o;
    o.headless = true;
    SdlWindow window(o);
    RunLoop loop;
    { SdlEventPump pump(window, loop); }
    loop.runOnce();  // polls no dead pump
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Peeking neither removes the event nor pumps, so the result of 1 means that the quit event is
    // still waiting in the queue.
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

}  // namespace
