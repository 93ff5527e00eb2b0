// Buttons: their actions, performed on their targets by name when a touch lifts inside them.

#include <gtest/gtest.h>

#include "platform/runtime/builder.h"
#include "platform/ui/button.h"
#include "tests/ui/support.h"

namespace pf::test {
namespace {

// The button covers x from 100 to 180 and y from 100 to 140, and the points in the tests are
// chosen against those edges. Both this fixture and the window hold it.
struct ButtonTest : AppTest {
    Ref<Button> button = Button::withTitle("New", {{100, 100}, {80, 40}});
    Ref<ActionRecorder> target = make<ActionRecorder>();
    ButtonTest() { window().addSubview(button); }
};

// One target may have several actions and one action several targets. The lift is at another point
// than the press, since only being inside the button matters.
TEST_F(ButtonTest, ALiftInsidePerformsEveryActionWithTheButtonAsSender) {
    button->addTarget(target, sel("tapped:"));
    button->addTarget(target, sel("ping"));
    auto other = make<ActionRecorder>();
    button->addTarget(other, sel("tapped:"));
    press(110, 110);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(target->senders.empty()) << "nothing is sent before the lift";
    release(170, 130);
    EXPECT_FALSE(button->isHighlighted());
    ASSERT_EQ(target->senders.size(), 1u);
    EXPECT_EQ(target->senders[0].get(), button.get());
    EXPECT_EQ(target->pings, 1);
    EXPECT_EQ(other->senders.size(), 1u);
}

// The left edge belongs to the button and the right one does not: x = 100 sends the action, x =
// 180 = 100 + 80 does not. A touch counts only for the button it began in, yet may leave and come
// back.
TEST_F(ButtonTest, OnlyATouchThatEndsInsideCounts) {
    button->addTarget(target, sel("tapped:"));
    struct Case {
        const char* name;
        std::vector<Point> path;  // press, moves, release
        bool cancelled;
        int sent;
    };
    const Case cases[] = {
        {"lifted outside", {{110, 110}, {300, 300}}, false, 0},
        {"out and back in", {{110, 110}, {300, 300}, {120, 120}}, false, 1},
        {"began outside, lifted inside", {{10, 10}, {120, 120}}, false, 0},
        {"cancelled inside", {{110, 110}, {120, 120}}, true, 0},
        {"on the right edge", {{180, 120}, {180, 120}}, false, 0},
        {"on the left edge", {{100, 120}, {100, 120}}, false, 1},
    };
    for (const Case& c : cases) {
        target->senders.clear();
        press(c.path.front().x, c.path.front().y);
        // Runs over the points between the first and the last, so a path of two points makes no
        // moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i].x, c.path[i].y);
        if (c.cancelled) {
            // A cancel takes place at the last known point, so the finger is first moved inside to
            // show that the cancel itself stops the action.
            move(c.path.back().x, c.path.back().y);
            cancel();
        } else {
            release(c.path.back().x, c.path.back().y);
        }
        EXPECT_EQ(static_cast<int>(target->senders.size()), c.sent) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(ButtonTest, TheHighlightFollowsTheFingerAndDarkensTheButton) {
    button->setBackgroundColor(Color::rgba(1, 1, 1));
    // Each call renders the window afresh, so the value is that of the highlight at the moment of
    // the call.
    auto brightness = [&] { return window().render().pixel(140, 105).r; };
    int normal = brightness();
    press(110, 110);
    int pressed = brightness();
    move(300, 300);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(brightness(), normal);
    move(120, 120);
    EXPECT_TRUE(button->isHighlighted());
    release(120, 120);
    EXPECT_EQ(normal, 255);
    EXPECT_LT(pressed, 200);
}

// Takes the sending view off the screen.
class Dismisser : public Object {
    PF_OBJECT(Dismisser, Object)
public:
    Dismisser() = default;
    void dismiss(Object* sender) { as<View>(sender)->removeFromSuperview(); }

private:
    static void describe(ClassBuilder<Dismisser>& c) { c.op("dismiss:", &Dismisser::dismiss); }
};
PF_DEFINE_CLASS(Dismisser)

TEST_F(ButtonTest, AGoneTargetIsSkippedAndAnActionMayTakeTheButtonAway) {
    {
        // The block holds the only strong reference in the test. The button does not keep its
        // targets alive, so this one is gone before the actions are sent.
        auto gone = make<ActionRecorder>();
        button->addTarget(gone, sel("tapped:"));
    }
    auto dismisser = make<Dismisser>();
    button->addTarget(dismisser, sel("dismiss:"));
    button->addTarget(target, sel("tapped:"));
    Weak<Button> weak = button.get();
    Button* onScreen = button.get();
    button = nullptr;  // the window holds it alone now
    // The dismissal removes the last outside reference to the button while its actions are still
    // being sent. It must live until the loop ends, because the recorder added after the dismisser
    // still has to be called.
    onScreen->sendActions();
    EXPECT_EQ(target->senders.size(), 1u) << "the actions after the dismissal still run";
    // The recorded senders are dropped first, so that nothing in the test holds the button when
    // the weak reference is checked.
    target->senders.clear();
    EXPECT_FALSE(weak);
}

}  // namespace
}  // namespace pf::test
