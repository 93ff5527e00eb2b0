// Notifications dispatched to the rules of a door, of the hall that contains it and of the game.

#include "tests/support/world_test.h"
#include "zuvalo/rules/conditional_rules.h"
#include "zuvalo/rules/execute_script_rule.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// Sends notifications to a door that lies in a hall of the running game and checks which rule's
// script starts. The fixture installs rules on the door, the hall and the game, among them a
// condition rule that lets its nested rules take part while a flag is set. A dispatch starts at
// the target, climbs through its container and ends at the game. To find out who answered,
// handlerOf clears the shared trace, dispatches, and reads the script's name from the last line.
// The tests of conditional rules build on the same fixture.
pf::Ref<pf::Array> names(std::initializer_list<const char*> list) {
    auto a = pf::MutableArray::make();
    for (const char* n : list) a->addObject(pf::str(n));
    return a;
}

class DispatchTest : public WorldTest {
public:
    void SetUp() override {
        WorldTest::SetUp();
        startGame();
        hall = makeItem("hall");
        door = makeItem("door");
        player = makeItem("player");
        nest(door, hall);
        lit = pf::make<ZuFlag>();
        lit->initWithName("lit");

        scriptRule("doorLookOld", {kZuLookAtItemEvent}, door);
        scriptRule("doorLook", {kZuLookAtItemEvent}, door);  // installed later: runs instead of the older
        auto whenLit = pf::make<ZuIfConditionRule>();
        whenLit->init();
        whenLit->setCondition(lit);
        whenLit->installOn(door);
        scriptRule("useLit", {kZuUseItemEvent}, whenLit);
        // Shares the use event with the rule before it, which answers first. This one therefore
        // shows itself for the take event alone.
        scriptRule("useOrTakeLit", {kZuUseItemEvent, kZuTakeItemEvent}, whenLit);
        // Naming a source narrows the rule: a describe event from anyone but the player passes it
        // and climbs on to the game.
        scriptRule("describeByPlayer", {kZuDescribeItemEvent}, door)->setSource(player);
        scriptRule("hallUse", {kZuUseItemEvent, kZuWalkToEvent}, hall);
        // The last stop on the way up. It leaves out look, walk and place, so tests can use those
        // events to see that nobody else answered.
        scriptRule("gameAny", {kZuUseItemEvent, kZuTakeItemEvent, kZuDescribeItemEvent}, game);
    }

    // The returned pointer is not counted. It stays usable after the local reference is gone
    // because the owner keeps the rule while it is installed.
    ZuExecuteScriptRule* scriptRule(const char* script, std::initializer_list<const char*> events, pf::Object* owner) {
        auto rule = pf::make<ZuExecuteScriptRule>();
        rule->init();
        rule->setNotificationNames(names(events));
        // A hundred ticks is more than a test here runs, so the start of the script is the line
        // that reaches the trace.
        rule->setScript(TestScript::templateNamed(script, 100));
        rule->installOn(owner);
        return rule;
    }

    // The script the dispatch started, or "none".
    std::string handlerOf(const char* event, ZuItem* target, ZuItem* source) {
        trace().clear();
        ZuNotification::create(event, target, source)->dispatch();
        // A script that starts writes a line such as "run doorLook", and dropping the four
        // characters of "run " leaves its name. An empty trace means that no rule took the event.
        return trace().empty() ? "none" : trace().back().substr(4);
    }

    ZuItem* hall = nullptr;
    ZuItem* door = nullptr;
    ZuItem* player = nullptr;
    pf::Ref<ZuFlag> lit;
};

TEST_F(DispatchTest, TheFirstRuleOnTheWayUpHandlesTheEvent) {
    struct Case {
        const char* event;
        bool lit;
        bool fromPlayer;
        const char* handler;
    };
    // Take the use event: with the flag set the door's nested rule answers, and with it clear the
    // condition rule drops out and the hall answers. The take event has no rule on the hall, so it
    // climbs past it to the game. The place event has no rule at any level.
    const Case cases[] = {
        {kZuLookAtItemEvent, false, false, "doorLook"},
        {kZuLookAtItemEvent, true, false, "doorLook"},
        {kZuUseItemEvent, true, false, "useLit"},  // nested rules are offered oldest first
        {kZuUseItemEvent, false, false, "hallUse"},
        {kZuTakeItemEvent, true, false, "useOrTakeLit"},
        {kZuTakeItemEvent, false, false, "gameAny"},
        {kZuDescribeItemEvent, false, true, "describeByPlayer"},
        {kZuDescribeItemEvent, true, false, "gameAny"},  // the door's rule wants the player as source
        {kZuWalkToEvent, true, false, "hallUse"},
        {kZuPlaceItemEvent, true, true, "none"},
    };
    for (const Case& c : cases) {
        // The flag is set before each dispatch because the condition is judged when the event is
        // offered, not when the rule is installed.
        lit->setFlag(c.lit);
        EXPECT_EQ(handlerOf(c.event, door, c.fromPlayer ? player : nullptr), c.handler)
            << c.event << " with the flag " << (c.lit ? "set" : "clear");
    }
}

TEST_F(DispatchTest, WithoutATargetOnlyTheGamesRulesAreAsked) {
    lit->setFlag(true);
    // The flag is set, so the door's rule would be ready to answer, yet without a target neither
    // the door nor the hall is on the way.
    EXPECT_EQ(handlerOf(kZuUseItemEvent, nullptr, nullptr), "gameAny");
    EXPECT_EQ(handlerOf(kZuWalkToEvent, nullptr, nullptr), "none");
}

TEST_F(DispatchTest, AnItemWithoutRulesPassesTheEventToItsContainer) {
    ZuItem* key = makeItem("key");
    nest(key, hall);
    EXPECT_EQ(key->rule(), nullptr);
    // The way up runs from the key to the hall. The door lies beside the key in the same hall, and
    // its rules are not asked.
    EXPECT_EQ(handlerOf(kZuUseItemEvent, key, nullptr), "hallUse");
    EXPECT_EQ(key->rule(), nullptr) << "dispatch must not create a rule aspect";
}

TEST_F(DispatchTest, TheExecutedScriptRunsInTheEventsContext) {
    auto n = ZuNotification::create(kZuLookAtItemEvent, door, nullptr);
    // The script learns its context from the notification, so it must be set before the dispatch.
    n->setContext(context);
    n->dispatch();
    // Guards the next lines, which read the first script of the collection.
    ASSERT_EQ(game->executingScripts()->count(), 1u);
    auto* script = pf::as<TestScript>(game->executingScripts()->allObjects()->firstObject());
    EXPECT_EQ(script->context_.get(), context.get());
    EXPECT_EQ(script->state_, 2) << "the rule runs a copy, not the template";
}

TEST_F(DispatchTest, ARuleThatInstallsRulesWhileHandlingDoesNotDisturbTheWalk) {
    // A rule on the hall that, when asked, installs another hall rule and then declines.
    class Installer final : public ZuRule {
    public:
        explicit Installer(DispatchTest* t) : test(t) {}
        pf::Array* notificationNames() override { return eventNames; }
        bool executeWithNotification(ZuNotification*) override {
            test->scriptRule("hallLate", {kZuUseItemEvent}, test->hall);
            // Declining sends the walk on to the hall's older rule. The rule added a moment ago is
            // not offered in this walk, although the hall already holds it.
            return false;
        }
        DispatchTest* test;
        // Held by reference here because notificationNames hands out a bare pointer, and the list
        // must live as long as the rule.
        pf::Ref<pf::Array> eventNames = names({kZuUseItemEvent});
    };
    auto installer = pf::make<Installer>(this);
    installer->installOn(hall);
    EXPECT_EQ(handlerOf(kZuUseItemEvent, door, nullptr), "hallUse");
    // On an item the newest rule is asked first. The one added during the first dispatch is now
    // the newest, so it answers before the installer gets a turn.
    EXPECT_EQ(handlerOf(kZuUseItemEvent, door, nullptr), "hallLate");
}

TEST_F(DispatchTest, UninstallingTheLastRuleLeavesTheAspectWithoutAList) {
    ZuItem* lamp = makeItem("lamp");
    ZuExecuteScriptRule* only = scriptRule("lampUse", {kZuUseItemEvent}, lamp);
    EXPECT_EQ(handlerOf(kZuUseItemEvent, lamp, nullptr), "lampUse");
    // After this call the lamp no longer keeps the rule, so the pointer should not be used again.
    only->uninstall();
    // The aspect itself stays, since the test reads through it; it is the list that becomes null
    // rather than empty.
    EXPECT_EQ(lamp->rule()->installedRules(), nullptr);
    EXPECT_EQ(handlerOf(kZuUseItemEvent, lamp, nullptr), "gameAny");
}

TEST_F(DispatchTest, ACopyKeepsTheEventButNotTheCollisionPoint) {
    auto n = pf::make<ZuNotification>();
    // The original gets (3, 4) as its old position, and the next line moves its point to (5, 6).
    // The copy keeps the point but starts with an old position of (0, 0).
    n->initWithNameTargetSourceOldPosition(pf::str(kZuCollideWhenEnteredEvent), door, player, pf::Point{3, 4});
    n->setPoint({5, 6});
    auto copy = pf::Ref<ZuNotification>(pf::as<ZuNotification>(n->copy().get()));
    EXPECT_NE(copy.get(), n.get());
    EXPECT_EQ(copy->nameText(), kZuCollideWhenEnteredEvent);
    EXPECT_EQ(copy->target(), door);
    EXPECT_EQ(copy->source(), player);
    EXPECT_EQ(copy->point(), (pf::Point{5, 6}));
    EXPECT_EQ(copy->oldPosition(), (pf::Point{0, 0}));
}

// The rules on the door, the hall and the game are present here too. That is why these tests pick
// the look and walk events, which the game's own rule does not answer.
class ConditionalRuleTest : public DispatchTest {};

TEST_F(ConditionalRuleTest, NamesAreThoseOfTheNestedRulesFixedAtTheFirstRequest) {
    auto rule = pf::make<ZuIfConditionRule>();
    rule->init();
    rule->setCondition(lit);
    scriptRule("a", {kZuUseItemEvent, kZuTakeItemEvent}, rule);
    scriptRule("b", {kZuUseItemEvent}, rule);
    // The lists of the nested rules are joined in the order of installation, and duplicates stay:
    // use appears twice, which gives three names.
    EXPECT_TRUE(rule->notificationNames()->isEqual(names({kZuUseItemEvent, kZuTakeItemEvent, kZuUseItemEvent})));
    scriptRule("c", {kZuWalkToEvent}, rule);
    // The rule added after the first request does not extend the list, which would otherwise hold
    // four names. Nested rules thus belong in place before the names are first asked for.
    EXPECT_EQ(rule->notificationNames()->count(), 3u);
}

TEST_F(ConditionalRuleTest, ARuleForAFalseConditionPassesOnlyWhileItIsFalse) {
    auto rule = pf::make<ZuIfConditionRule>();
    rule->init();
    rule->setCondition(lit);
    // Turns the test round: the nested rules take part while the flag is clear.
    rule->setIsTrue(false);
    ZuItem* lamp = makeItem("lamp");
    rule->installOn(lamp);
    scriptRule("dark", {kZuLookAtItemEvent}, rule);
    lit->setFlag(false);
    EXPECT_EQ(handlerOf(kZuLookAtItemEvent, lamp, nullptr), "dark");
    lit->setFlag(true);
    EXPECT_EQ(handlerOf(kZuLookAtItemEvent, lamp, nullptr), "none");
}

TEST_F(ConditionalRuleTest, AStateRulePassesOnWhileTheItemIsInItsState) {
    ZuItem* lamp = makeItem("lamp");
    // Two states are enough, as the "missing" case below relies on a name that neither of them
    // bears.
    for (const char* name : {"default", "broken"}) {
        auto state = pf::make<ZuItemState>();
        state->init();
        state->setName(pf::str(name));
        lamp->State()->addItemState(state);
    }
    struct Case {
        const char* ruleState;
        bool isTrue;
        const char* current;
        const char* handler;
    };
    const Case cases[] = {
        {nullptr, true, "default", "stateRule"},  // the rule's state is "default" unless set
        {nullptr, true, "broken", "none"},
        {"broken", true, "broken", "stateRule"},
        {"broken", false, "broken", "none"},
        {"broken", false, "default", "stateRule"},
        {"broken", false, "missing", "stateRule"},  // a name no state bears is no state
    };
    for (const Case& c : cases) {
        auto rule = pf::make<ZuIfInStateRule>();
        rule->init();
        rule->setItem(lamp);
        // A case without a state leaves the rule as init made it, which is how the default gets
        // tested.
        if (c.ruleState) rule->setState(pf::str(c.ruleState));
        rule->setIsTrue(c.isTrue);
        rule->installOn(lamp);
        scriptRule("stateRule", {kZuLookAtItemEvent}, rule);
        lamp->State()->changeToItemStateWithName(pf::str(c.current));
        EXPECT_EQ(handlerOf(kZuLookAtItemEvent, lamp, nullptr), c.handler)
            << (c.ruleState ? c.ruleState : "(default)") << (c.isTrue ? " is " : " is not ") << c.current;
        // Takes the rule and its nested one off the lamp. Otherwise the rule of an earlier case
        // could answer for a later one and hide a wrong result.
        rule->uninstall();
    }
}

TEST_F(ConditionalRuleTest, AStateRuleWithoutAnItemFailsWhenOfferedItsEvent) {
    auto rule = pf::make<ZuIfInStateRule>();
    rule->init();
    rule->installOn(game);
    // The outer rule takes its event names from its nested rules. Without this one it would not be
    // offered the walk event, and the missing item would go unnoticed.
    scriptRule("x", {kZuWalkToEvent}, rule);
    // Building and installing the rule succeeds; the failure comes when the event makes it look at
    // its item.
    EXPECT_THROW(handlerOf(kZuWalkToEvent, nullptr, nullptr), pf::Failure);
}

TEST_F(ConditionalRuleTest, AConditionRuleWithoutAConditionCountsItAsFalse) {
    auto rule = pf::make<ZuIfConditionRule>();
    rule->init();
    // A missing condition counts as false, and this rule passes on false, so the nested script
    // runs without any condition being set.
    rule->setIsTrue(false);
    rule->installOn(game);
    scriptRule("noCondition", {kZuWalkToEvent}, rule);
    EXPECT_EQ(handlerOf(kZuWalkToEvent, nullptr, nullptr), "noCondition");
}

}  // namespace
