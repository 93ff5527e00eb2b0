/*
 * Checks that a rule chooses between two scripts by where the player stands when an event reaches
 * it. Most tests place the player, dispatch a use of the portrait and compare the names of the
 * scripts then running. The others call a rule of their own directly, because its return value
 * tells whether it handled the event, even when no script ran.
 */
#include "apps/corvenna01/if_in_area_rule.h"
#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/scripts/script.h"
#include "zuvalo/world/notification.h"

namespace {

// The game's portrait answers a use (what a tap on it dispatches: it has no approach aspect, so the
// use comes at once) with portraitNear while the player stands in the square (60, 180)-(200, 320) in
// front of it, and with portraitFar elsewhere.
class AreaRuleTest : public GameTest {
protected:
    void SetUp() override {
        // The base class launches the application, so it has to run before the controller can
        // start a game.
        GameTest::SetUp();
        controller().newGame(nullptr);
        player = game().itemWithName("tolliver");
        portrait = game().itemWithName("generalAssemblyHall.portrait");
        ASSERT_NE(portrait, nullptr);
    }

    // Only builds the event, so that a test can move the player before dispatching it. The event's
    // own point stays at (0, 0) throughout, so the differing results can come only from the
    // player's position.
    pf::Ref<ZuNotification> use() {
        auto event = pf::make<ZuNotification>();
        event->initWithNameTargetSourceContextInputEventPoint(pf::str("kZuUseItemEvent"), portrait, nullptr, context(),
                                                             nullptr, {0, 0});
        return event;
    }
    // Sets the position directly, without a walk, so it holds for the very next dispatch.
    void standAt(pf::Point p) { zuPosition(*player)->setPoint(p); }

    ZuItem* player = nullptr;
    ZuItem* portrait = nullptr;
};

TEST_F(AreaRuleTest, ThePlayersPositionPicksTheScript) {
    struct Case {
        pf::Point where;
        const char* script;
    };
    const Case cases[] = {
        {{100, 250}, "portraitNear"},  // inside
        {{60, 180}, "portraitNear"},   // on a vertex
        {{200, 320}, "portraitNear"},  // on the opposite vertex
        {{59, 250}, "portraitFar"},    // just left of the area
        {{400, 100}, "portraitFar"},   // far away
    };
    for (const Case& c : cases) {
        // Each case gets a new game, so a script started by the case before is not among the
        // running ones.
        controller().toggleMainMenu(nullptr);
        controller().newGame(nullptr);
        // The items belong to the game just started; the pointers from the previous game must not
        // be used again.
        player = game().itemWithName("tolliver");
        portrait = game().itemWithName("generalAssemblyHall.portrait");
        standAt(c.where);
        use()->dispatch();
        EXPECT_EQ(runningScripts(), c.script) << c.where.x << ", " << c.where.y;
    }
}

TEST_F(AreaRuleTest, ThePositionIsReadWhenTheEventIsDispatched) {
    standAt({400, 100});
    pf::Ref<ZuNotification> queued = use();
    // A rule that used the position from when the event was made, (400, 100), would run
    // portraitFar.
    standAt({100, 250});
    queued->dispatch();
    EXPECT_EQ(runningScripts(), "portraitNear");
}

TEST_F(AreaRuleTest, TheRuleHandlesTheEventSoRulesFurtherOutNeverSeeIt) {
    auto outer = pf::make<IfInAreaRule>();
    outer->setNotificationNames(pf::Array::of({pf::str("kZuUseItemEvent")}));
    // If the event went on to the hall's rule and started this script too, the result would read
    // "intro portraitFar".
    outer->setElseScript(game().scriptWithName("intro"));
    outer->installOn(game().itemWithName("generalAssemblyHall"));
    standAt({400, 100});
    use()->dispatch();
    EXPECT_EQ(runningScripts(), "portraitFar");
}

TEST_F(AreaRuleTest, AMissingScriptRunsNothingButStillHandlesTheEvent) {
    auto rule = pf::make<IfInAreaRule>();
    rule->setNotificationNames(pf::Array::of({pf::str("kZuUseItemEvent")}));
    rule->setArea(ZuPolygon::polygonWithRect({{0, 0}, {10, 10}}));
    rule->setThenScript(game().scriptWithName("intro"));
    // (50, 50) lies outside the square from 0 to 10 and the rule has no else script, so it returns
    // true with nothing running. The corner (10, 10) counts as inside and starts the then script.
    standAt({50, 50});
    EXPECT_TRUE(rule->executeWithNotificationIfApplicable(use()));
    EXPECT_EQ(runningScripts(), "");
    standAt({10, 10});
    EXPECT_TRUE(rule->executeWithNotificationIfApplicable(use()));
    EXPECT_EQ(runningScripts(), "intro");
}

TEST_F(AreaRuleTest, OtherEventsAreNotItsConcern) {
    auto rule = pf::make<IfInAreaRule>();
    pf::Ref<pf::MutableArray> names = pf::MutableArray::make();
    names->addObject(pf::str("kZuUseItemEvent"));
    rule->setNotificationNames(names);
    names->addObject(pf::str("kZuDragEvent"));  // the rule keeps its own copy
    auto drag = pf::make<ZuNotification>();
    drag->initWithNameTargetSourceContextInputEventPoint(pf::str("kZuDragEvent"), portrait, nullptr, context(), nullptr,
                                                        {0, 0});
    // False leaves the event unhandled. The name was added to the caller's array after the rule
    // had been given it, so the rule still knows one name.
    EXPECT_FALSE(rule->executeWithNotificationIfApplicable(drag));
    EXPECT_EQ(rule->notificationNames()->count(), 1u);
}

}  // namespace
