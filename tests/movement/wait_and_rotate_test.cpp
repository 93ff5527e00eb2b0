// Waiting and turning, ticked by hand and in rounds.

#include "tests/movement/movement_support.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/movement/randomizable_number.h"
#include "zuvalo/movement/rotate_behavior.h"
#include "zuvalo/movement/wait_behavior.h"

namespace {

pf::Ref<ZuWaitBehavior> waitFor(double seconds) {
    auto wait = pf::make<ZuWaitBehavior>();
    wait->init();
    wait->setDuration(seconds);
    return wait;
}

pf::Ref<pf::Number> number(double value) { return pf::Number::withDouble(value); }

class WaitTest : public MovementTest {};

// The end test is strict. A wait of 0 still survives a tick at its own start time and ends only in
// a later one, here 1 ms after.
TEST_F(WaitTest, FinishesInTheFirstTickLaterThanItsEnd) {
    for (double duration : {0.0, 0.5}) {
        // Results from the previous duration would otherwise still be in the list and spoil both
        // expectations.
        owner->ends.clear();
        double begin = game->currentTime();
        ZuActiveBehavior* wait = start(waitFor(duration));
        wait->tick(begin + duration);
        EXPECT_TRUE(owner->ends.empty()) << duration << ": still waiting at its end time";
        wait->tick(begin + duration + 0.001);
        EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"}) << duration;
    }
}

TEST_F(WaitTest, ARepeatingWaitStartsOverFromTheTimeItRestarts) {
    showHero();
    // The true asks for repetition, so passing the end time restarts the behaviour instead of
    // removing it.
    hero->Behavior()->forceActiveBehaviorRepeat(waitFor(0.05), true);
    auto* first = pf::as<ZuActiveWaitBehavior>(hero->Behavior()->activeBehavior());
    ASSERT_TRUE(first);
    double firstEnd = first->endTime();
    EXPECT_DOUBLE_EQ(firstEnd, game->currentTime() + 0.05);
    // Two rounds bracket the end: 0.033 s is short of the 0.05 s wait and 0.067 s is past it.
    runRound();  // 1/30 s: not yet
    EXPECT_EQ(first->endTime(), firstEnd);
    runRound();  // past the end: restarts at this round's time
    EXPECT_EQ(hero->Behavior()->activeBehavior(), first) << "the same behaviour goes on";
    // The new end counts from the round that noticed the old one had passed, about 0.067 + 0.05 =
    // 0.117 s after the start, not from the old end, which would give 0.1 s.
    EXPECT_DOUBLE_EQ(first->endTime(), game->currentTime() + 0.05);
}

class RotateTest : public MovementTest {
protected:
    ZuActiveRotateBehavior* turn(ZuRotateBehavior* rotate) {
        return pf::as<ZuActiveRotateBehavior>(start(rotate));
    }
    int orientation() { return zuPosition(*hero)->orientation(); }
    // Each test gets a fresh fixture and so a fresh description, but within one test the settings
    // pile up from one turn to the next.
    pf::Ref<ZuRotateBehavior> rotate = [] {
        auto r = pf::make<ZuRotateBehavior>();
        r->init();
        return r;
    }();
};

TEST_F(RotateTest, AbsoluteTargetsAreReachedTheShortestWayAndChangesAsGiven) {
    struct Case {
        int source;
        const char* how;  // "to" an absolute orientation or "by" a change
        double value;
        int target;       // as the running behaviour holds it
        int halfway;      // orientation after half the turning time
        int end;
    };
    // The target is kept unwrapped so that plain interpolation goes the right way. From 350 to 10
    // the difference of -340 becomes +20, so the target is 370, half time gives 360, read back as
    // 0, and the end reads 10. Exactly half a circle keeps its sign: 0 to 180 passes 90, and 200
    // to 20 passes 110. A change is not shortened: 90 by -300 aims at -210, passes -60, read as
    // 300, and ends at 150.
    for (Case c : {
             Case{350, "to", 10, 370, 0, 10},
             Case{10, "to", 350, -10, 0, 350},
             Case{0, "to", 180, 180, 90, 180},
             Case{200, "to", 20, 20, 110, 20},
             Case{0, "to", -90, -90, 315, 270},
             Case{90, "by", 270, 360, 225, 0},
             Case{90, "by", -300, -210, 300, 150},
         }) {
        std::string label = pf::format("%d %s %g", c.source, c.how, c.value);
        zuPosition(*hero)->setOrientation(c.source);
        // The description is shared by the cases, so the setting not in use is cleared. A change
        // left over from an earlier case would override a target.
        rotate->setTargetOrientation(std::string(c.how) == "to" ? number(c.value) : nullptr);
        rotate->setChangeInOrientation(std::string(c.how) == "by" ? number(c.value) : nullptr);
        rotate->setDuration(number(2.0));
        owner->ends.clear();
        double begin = game->currentTime();
        ZuActiveRotateBehavior* running = turn(rotate);
        ASSERT_TRUE(running);
        EXPECT_EQ(running->targetOrientation(), c.target) << label;
        running->tick(begin + 1.0);
        EXPECT_EQ(orientation(), c.halfway) << label;
        EXPECT_TRUE(owner->ends.empty()) << label;
        // Unlike a wait, a turn ends in a tick at exactly its end time.
        running->tick(begin + 2.0);
        EXPECT_EQ(orientation(), c.end) << label;
        EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"}) << label;
    }
}

// The settings are added without removing the earlier ones, from the weakest to the strongest, so
// each expectation shows the newest one overriding the rest. Nothing is ticked, so the hero stays
// at orientation 0 and the change of -30 gives a target of -30.
TEST_F(RotateTest, AChangeWinsOverATargetAndATargetOverTheFaceItem) {
    ZuItem* lamp = makeItem("lamp");
    // The y axis points down, so a negative y lies above the hero, at 90 degrees.
    zuPosition(*lamp)->setPoint({0, -100});  // straight up from the hero at (0, 0)
    rotate->setFaceItem(lamp);
    EXPECT_EQ(turn(rotate)->targetOrientation(), 90);
    rotate->setTargetOrientation(number(45));
    EXPECT_EQ(turn(rotate)->targetOrientation(), 45);
    rotate->setChangeInOrientation(number(-30));
    EXPECT_EQ(turn(rotate)->targetOrientation(), -30);
}

TEST_F(RotateTest, WithoutAFaceItemTheItemTurnsTowardsTheOrigin) {
    zuPosition(*hero)->setPoint({100, 0});
    zuPosition(*hero)->setOrientation(90);
    // From (100, 0) the origin lies to the left, at 180 degrees. That is 90 degrees on from the
    // current orientation, so the target needs no unwrapping.
    EXPECT_EQ(turn(rotate)->targetOrientation(), 180);
}

TEST_F(RotateTest, ATurningSpeedGivesTheTimeAndTheOrientationGoesThroughTruncatedValues) {
    rotate->setTargetOrientation(number(45));
    rotate->setDegreesPerSecond(number(90));
    rotate->setDuration(number(10));  // a speed wins over a duration
    double begin = game->currentTime();
    ZuActiveRotateBehavior* running = turn(rotate);
    // 45 degrees at 90 degrees per second take 0.5 s. A quarter second in, the angle is 22.5 and
    // reads 22; at 0.49 s it is 44.1 and reads 44.
    EXPECT_DOUBLE_EQ(running->duration(), 0.5);
    running->tick(begin + 0.25);
    EXPECT_EQ(orientation(), 22);
    running->tick(begin + 0.49);
    EXPECT_EQ(orientation(), 44);
    EXPECT_TRUE(owner->ends.empty());
    running->tick(begin + 0.5);
    EXPECT_EQ(orientation(), 45);
    EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"});
}

TEST_F(RotateTest, WithoutATimeOrWithASpeedThatIsNotPositiveTheTurnIsMadeAtTheFirstTick) {
    struct Case {
        const char* label;
        pf::Ref<pf::Object> speed;
    };
    for (const Case& c : {Case{"no time", nullptr}, Case{"speed 0", number(0)}, Case{"speed -20", number(-20)}}) {
        // The previous case left the hero at 120, where the next turn would have nothing to do and
        // prove nothing.
        zuPosition(*hero)->setOrientation(0);
        rotate->setTargetOrientation(number(120));
        rotate->setDegreesPerSecond(c.speed);
        owner->ends.clear();
        ZuActiveRotateBehavior* running = turn(rotate);
        EXPECT_EQ(running->duration(), 0.0) << c.label;
        // With a duration of 0 the start time is also the end time, so this tick completes the
        // whole turn.
        running->tick(game->currentTime());
        EXPECT_EQ(orientation(), 120) << c.label;
        EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"}) << c.label;
    }
}

TEST_F(RotateTest, RandomNumbersAreReadOncePerActivation) {
    auto target = pf::make<ZuRandomRange>();
    target->setMin(0);
    target->setMax(100);
    rotate->setTargetOrientation(target);
    rotate->setDuration(number(1));
    // Must exist before the turn starts, because the target is drawn on activation. The scripted
    // draw comes out as the top of the range, 100.
    ScriptedRandom random{2147483647};
    ZuActiveRotateBehavior* running = turn(rotate);
    running->tick(game->currentTime() + 0.5);
    running->tick(game->currentTime() + 1.0);
    EXPECT_EQ(random.drawn(), 1);
    EXPECT_EQ(orientation(), 100);
}

TEST_F(RotateTest, TurnsRoundByRoundOnTheGameClock) {
    showHero();
    zuPosition(*hero)->setOrientation(300);
    rotate->setTargetOrientation(number(0));
    rotate->setDegreesPerSecond(number(300));  // 60 degrees: 0.2 s, six rounds
    hero->Behavior()->forceActiveBehaviorRepeat(rotate, false);
    std::vector<int> seen;
    // The limit of ten rounds keeps a turn that does not end from hanging the test.
    while (hero->Behavior()->activeBehavior() && seen.size() < 10) {
        runRound();
        seen.push_back(orientation());
    }
    // Ten degrees a round (1/30 s), truncated, the positive way round through 0.
    ASSERT_GE(seen.size(), 6u);
    // Adding up 1/30 s steps can land just short of 0.2 s, and then a seventh round is needed to
    // finish.
    ASSERT_LE(seen.size(), 7u);
    // The last value is left out because it has wrapped to 0. The tolerance of 1 covers
    // truncation, such as 319.99 read as 319.
    for (std::size_t r = 0; r + 1 < seen.size(); ++r) EXPECT_NEAR(seen[r], 310 + 10 * static_cast<int>(r), 1) << r;
    EXPECT_EQ(seen.back(), 0);
}

}  // namespace
