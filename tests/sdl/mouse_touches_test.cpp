// The mouse as the finger: phases, window points and our own tap counting, driven by hand-made times.

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/mouse_touches.h"

using namespace pf;

namespace {

// Positions are window pixels and times are seconds. A Cancel is passed on without its position,
// so the scenarios fill in zeros there.
struct Mouse {
    enum Kind { Press, Move, Release, Cancel } kind;
    int x, y;
    double time;
};

// Positions here are points, that is, window pixels divided by the scale of the scenario.
struct Expected {
    TouchPhase phase;
    float x, y;
    int tapCount;
};

struct Scenario {
    const char* name;
    int scale;
    std::vector<Mouse> mouse;
    std::vector<Expected> touches;
};

void PrintTo(const Scenario& c, std::ostream* out) { *out << c.name; }

// Feeds the inputs in order and keeps only those that yield a touch, so an ignored input leaves no
// gap in the result.
std::vector<Touch> play(MouseTouches& touches, const std::vector<Mouse>& mouse) {
    std::vector<Touch> out;
    for (const Mouse& m : mouse) {
        std::optional<Touch> t;
        switch (m.kind) {
            case Mouse::Press: t = touches.press(m.x, m.y, m.time); break;
            case Mouse::Move: t = touches.move(m.x, m.y, m.time); break;
            case Mouse::Release: t = touches.release(m.x, m.y, m.time); break;
            case Mouse::Cancel: t = touches.cancel(m.time); break;
        }
        if (t) out.push_back(*t);
    }
    return out;
}

class MouseTouchScenario : public testing::TestWithParam<Scenario> {};

TEST_P(MouseTouchScenario, DeliversTheExpectedTouches) {
    const Scenario& s = GetParam();
    MouseTouches touches(s.scale);
    const std::vector<Touch> got = play(touches, s.mouse);
    // The sizes must agree before the loop indexes both lists; a touch too many or too few ends
    // the test here.
    ASSERT_EQ(got.size(), s.touches.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].phase, s.touches[i].phase);
        EXPECT_EQ(got[i].location, (Point{s.touches[i].x, s.touches[i].y}));
        EXPECT_EQ(got[i].tapCount, s.touches[i].tapCount);
    }
}

constexpr auto P = Mouse::Press, M = Mouse::Move, R = Mouse::Release, C = Mouse::Cancel;
constexpr auto B = TouchPhase::Began, Mv = TouchPhase::Moved, E = TouchPhase::Ended, X = TouchPhase::Cancelled;

INSTANTIATE_TEST_SUITE_P(
    Mouse, MouseTouchScenario,
    testing::Values(
        Scenario{"ClickInWindowPointsAtScaleTwo", 2, {{P, 20, 41, 0}, {R, 20, 41, 0.05}},
                 {{B, 10, 20.5f, 1}, {E, 10, 20.5f, 1}}},
        Scenario{"DragReportsEveryNewPositionAndEndsWhereReleased", 1,
                 {{P, 5, 5, 0}, {M, 6, 5, 0.01}, {M, 6, 5, 0.02}, {M, 40, 9, 0.03}, {R, 41, 9, 0.04}},
                 {{B, 5, 5, 1}, {Mv, 6, 5, 1}, {Mv, 40, 9, 1}, {E, 41, 9, 1}}},
        Scenario{"SecondPressSoonAndNearCountsTwoForTheWholeTouch", 1,
                 {{P, 100, 100, 0}, {R, 100, 100, 0.05}, {P, 104, 97, 0.3}, {M, 105, 97, 0.31}, {R, 105, 97, 0.35}},
                 {{B, 100, 100, 1}, {E, 100, 100, 1}, {B, 104, 97, 2}, {Mv, 105, 97, 2}, {E, 105, 97, 2}}},
        Scenario{"ThirdQuickTapCountsThree", 1,
                 {{P, 50, 50, 0}, {R, 50, 50, 0.05}, {P, 50, 50, 0.2}, {R, 50, 50, 0.25}, {P, 51, 50, 0.4}},
                 {{B, 50, 50, 1}, {E, 50, 50, 1}, {B, 50, 50, 2}, {E, 50, 50, 2}, {B, 51, 50, 3}}},
        Scenario{"PressRightAtTheIntervalStillCounts", 1, {{P, 0, 0, 0}, {R, 0, 0, 0.25}, {P, 0, 0, 0.6}},
                 {{B, 0, 0, 1}, {E, 0, 0, 1}, {B, 0, 0, 2}}},
        Scenario{"PressAfterTheIntervalStartsAgain", 1, {{P, 0, 0, 0}, {R, 0, 0, 0.25}, {P, 0, 0, 0.61}},
                 {{B, 0, 0, 1}, {E, 0, 0, 1}, {B, 0, 0, 1}}},
        Scenario{"PressFarFromTheTapStartsAgain", 2, {{P, 0, 0, 0}, {R, 0, 0, 0.05}, {P, 30, 0, 0.1}},
                 {{B, 0, 0, 1}, {E, 0, 0, 1}, {B, 15, 0, 1}}},
        Scenario{"TouchThatStrayedIsNoTap", 1,
                 {{P, 0, 0, 0}, {M, 20, 0, 0.02}, {M, 0, 0, 0.04}, {R, 0, 0, 0.05}, {P, 0, 0, 0.1}},
                 {{B, 0, 0, 1}, {Mv, 20, 0, 1}, {Mv, 0, 0, 1}, {E, 0, 0, 1}, {B, 0, 0, 1}}},
        Scenario{"ReleaseFarFromThePressIsNoTap", 1, {{P, 0, 0, 0}, {R, 30, 0, 0.05}, {P, 0, 0, 0.1}},
                 {{B, 0, 0, 1}, {E, 30, 0, 1}, {B, 0, 0, 1}}},
        Scenario{"JitterWithinTheDistanceIsStillATap", 1,
                 {{P, 0, 0, 0}, {M, 3, 4, 0.02}, {R, 3, 4, 0.05}, {P, 0, 0, 0.1}},
                 {{B, 0, 0, 1}, {Mv, 3, 4, 1}, {E, 3, 4, 1}, {B, 0, 0, 2}}},
        Scenario{"CancelEndsTheTouchAtItsLastPointAndIsNoTap", 1,
                 {{P, 0, 0, 0}, {M, 2, 0, 0.01}, {C, 0, 0, 0.02}, {R, 2, 0, 0.03}, {P, 2, 0, 0.04}},
                 {{B, 0, 0, 1}, {Mv, 2, 0, 1}, {X, 2, 0, 1}, {B, 2, 0, 1}}},
        Scenario{"NothingWithoutAPressAndNoSecondPressWhileDown", 1,
                 {{M, 1, 1, 0}, {R, 1, 1, 0}, {C, 0, 0, 0}, {P, 1, 1, 0.1}, {P, 9, 9, 0.2}, {R, 9, 9, 0.3}},
                 {{B, 1, 1, 1}, {E, 9, 9, 1}}}),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// Each call here must yield a touch, since the result is dereferenced at once; the move therefore
// goes to a new position.
TEST(MouseTouches, TimestampsAreTheTimesGiven) {
    MouseTouches touches;
    EXPECT_EQ(touches.press(1, 1, 12.5)->timestamp, 12.5);
    EXPECT_EQ(touches.move(2, 1, 12.75)->timestamp, 12.75);
    EXPECT_EQ(touches.release(2, 1, 13)->timestamp, 13);
}

TEST(MouseTouches, TapLimitsAreInjectable) {
    // The second press comes 0.04 seconds after the release, within the interval of 0.1, but 3
    // away with only 2 allowed, so the count starts again at one.
    MouseTouches strict(1, TapLimits{.interval = 0.1, .distance = 2});
    const std::vector<Mouse> quickButFar = {{P, 0, 0, 0}, {R, 0, 0, 0.01}, {P, 3, 0, 0.05}};
    // The last touch is the Began of the second press, and its count tells whether the two presses
    // were joined.
    EXPECT_EQ(play(strict, quickButFar).back().tapCount, 1);
    MouseTouches lenient(1, TapLimits{.interval = 2, .distance = 50});
    // Here 1.49 seconds and a distance of 40 are both within the limits of 2 and 50, so the second
    // press counts two.
    const std::vector<Mouse> slowAndFar = {{P, 0, 0, 0}, {R, 0, 0, 0.01}, {P, 40, 0, 1.5}};
    EXPECT_EQ(play(lenient, slowAndFar).back().tapCount, 2);
}

}  // namespace
