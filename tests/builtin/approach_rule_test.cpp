// The approach rule: the script that walks the player to a target before a use or a take, and the
// plain event it dispatches afterwards or at once.

#include "tests/builtin/builtin_fixture.h"
#include "zuvalo/aspects/approach_aspect.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/builtin/approach_rule.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/movement/rotate_behavior.h"
#include "zuvalo/movement/walk_behavior.h"
#include "zuvalo/steps/script_step_install_behavior.h"
#include "zuvalo/steps/script_step_send.h"
#include "zuvalo/steps/script_step_text.h"
#include "zuvalo/world/event_names.h"

namespace {

// Adds to the built-in fixture an item that wants to be approached, and typed access to the steps
// of a script.
class ApproachRuleTest : public BuiltinTest {
protected:
    // The approach aspect is what separates this item from a plain shown one; without it the rule
    // has nowhere to send the player and dispatches at once.
    pf::Ref<ZuItem> approachable(const char* name) {
        pf::Ref<ZuItem> item = shownItem(name);
        item->addOrCreateAspectOfClass(ZuApproachAspect::staticClass());
        return item;
    }
    // Answers null when the step is of another class, so tests check the list of step names before
    // they use the result.
    template <class T>
    static T* substep(ZuScript* script, std::size_t index) {
        return pf::as<T>(script->substeps()->objectAtIndex(index));
    }
};

TEST_F(ApproachRuleTest, ReDispatchesAtOnceWithoutAnApproachOrForAnItemInTheInventory) {
    struct Case {
        const char* before;
        const char* plain;
        bool inInventory;  // else: no approach aspect
    };
    // The first two cases have an approach aspect but lie in the inventory; the last two are
    // outside it without the aspect. Either reason alone must be enough to skip the walk.
    const Case cases[] = {
        {kZuUseItemBeforeApproachEvent, kZuUseItemEvent, true},
        {kZuUseItemWithBeforeApproachEvent, kZuUseItemWithEvent, true},
        {kZuTakeItemBeforeApproachEvent, kZuTakeItemEvent, false},
        {kZuUseItemBeforeApproachEvent, kZuUseItemEvent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.inInventory ? " in the inventory" : " without approach"));
        // Listens for both names and handles neither, so it cannot cut an event short. It is
        // installed before the approach rule yet notes the plain event first, which shows that the
        // approach rule gets its turn before it.
        auto later = ZuTestNoteRule::forNames({c.before, c.plain});
        later->installOn(game);
        pf::Ref<ZuRule> rule = installed(ZuApproachRule::staticClass());
        // c refers to an element of the array, so the pointer difference is the case's index:
        // key0, key1 and so on.
        const std::string name = "key" + std::to_string(&c - cases);  // aspects are kept per item name
        pf::Ref<ZuItem> key = c.inInventory ? approachable(name.c_str()) : shownItem(name.c_str());
        if (c.inInventory) zuContainer(*bag)->addContainedItem(key);
        // The recording context is shared by all cases, so old calls are dropped before the check
        // that no hint was shown.
        player->calls.clear();
        pf::Ref<ZuNotification> before = event(c.before, key, hero);
        before->dispatch();
        EXPECT_EQ(later->seen, (std::vector<std::string>{c.plain, c.before}))
            << "the plain event first, then the before-approach event goes on to later rules";
        // Stops here if the count is wrong, since the next line reads the first element.
        ASSERT_EQ(later->notifications.size(), 2u);
        ZuNotification* plain = later->notifications[0];
        EXPECT_NE(plain, before.get()) << "a copy is dispatched";
        // The copy must carry over target, source and context; only its name differs.
        EXPECT_EQ(plain->target(), key.get());
        EXPECT_EQ(plain->source(), hero.get());
        EXPECT_EQ(plain->context(), player.get());
        EXPECT_EQ(before->nameText(), c.before) << "the original keeps its name";
        EXPECT_TRUE(newScripts().empty());
        EXPECT_TRUE(player->calls.empty()) << "no ribbon hint";
        // Leaves the bag empty and no rule installed for the next case; a leftover rule would
        // answer its events as well.
        if (c.inInventory) zuContained(*key)->removeFromContainer();
        rule->uninstall();
        later->uninstall();
    }
}

TEST_F(ApproachRuleTest, BuildsAPoliteScriptThatHintsApproachesTurnsClearsAndReDispatches) {
    struct Case {
        const char* label;
        bool chatty;
        bool portal;
        const char* ruleKey;
        bool quickly;
        const char* hint;
        double speed;
    };
    // The table fixes the order of precedence for the hint: the rule's own key beats the chatty
    // aspect, which beats the portal aspect, and a plain "use" comes last. A quick use changes
    // only the speed, from 1.0 to 2.0.
    const Case cases[] = {
        {"plain", false, false, nullptr, false, "Use the door", 1.0},
        {"double tap", false, false, nullptr, true, "Use the door", 2.0},
        {"chatty", true, false, nullptr, false, "Talk to the door", 1.0},
        {"chatty portal", true, true, nullptr, false, "Talk to the door", 1.0},
        {"portal", false, true, nullptr, false, "Go through the door", 1.0},
        {"rule's own key", true, true, "approach.custom", false, "Look closer at the door", 1.0},
    };
    pf::Ref<ZuItem> hall = containerItem("hallRoom", ZuRoomAspect::staticClass());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The names run from door0 to door5, and each has an entry in the fixture's ItemMonikers
        // table. A further case needs its own entry there to read as "the door".
        const std::string name = "door" + std::to_string(&c - cases);  // aspects are kept per item name
        pf::Ref<ZuItem> door = approachable(name.c_str());
        zuContainer(*hall)->addContainedItem(door);  // in a room, not in the inventory
        if (c.chatty) door->addOrCreateAspectOfClass(ZuChattyAspect::staticClass());
        if (c.portal) door->addOrCreateAspectOfClass(ZuPortalAspect::staticClass());
        // The inner Ref lives until the end of the statement, so the new Ref takes hold of the
        // rule before the first one lets go.
        auto rule = pf::Ref<ZuApproachRule>(pf::as<ZuApproachRule>(installed(ZuApproachRule::staticClass()).get()));
        if (c.ruleKey) rule->setMessageFormatKey(pf::str(c.ruleKey));
        pf::Ref<ZuNotification> use = event(kZuUseItemBeforeApproachEvent, door, hero, c.quickly);
        // Called directly instead of dispatched, so that the rule's answer can be checked: true,
        // because it took the event on by starting a script.
        EXPECT_TRUE(rule->executeWithNotificationIfApplicable(use));

        // Gives only scripts not reported before, so each case sees just its own.
        std::vector<pf::Ref<ZuScript>> started = newScripts();
        ASSERT_EQ(started.size(), 1u);
        ZuScript* script = started[0];
        EXPECT_TRUE(script->isPolite());
        // The positions in this list are the indexes used below; step 3, which clears the ribbon,
        // is checked by name only.
        EXPECT_EQ(stepsOf(script), "ZuScriptStepDisplayInRibbon ZuScriptStepInstallBehavior ZuScriptStepInstallBehavior "
                                   "ZuScriptStepClearRibbon ZuScriptStepPerform");
        auto* hint = substep<ZuScriptStepDisplayInRibbon>(script, 0);
        // The text is already complete when the step is made: "Use %@" filled with the moniker
        // "the door" gives "Use the door".
        EXPECT_EQ(hint->textKey()->str(), c.hint);
        EXPECT_EQ(hint->duration(), 2.0);
        // The hint must not hold up the script, or the player would stand still for its two
        // seconds before walking.
        EXPECT_TRUE(hint->finishImmediately());
        auto* approach = substep<ZuScriptStepInstallBehavior>(script, 1);
        auto* walk = pf::as<ZuApproachBehavior>(approach->behavior());
        ASSERT_TRUE(walk);
        // The behavior goes on the player's item, while the door is only its target; the turn
        // below divides the roles the same way.
        EXPECT_EQ(approach->item(), hero.get());
        EXPECT_EQ(walk->targetItem(), door.get());
        EXPECT_EQ(walk->speedScaleFactor(), c.speed);
        auto* turn = substep<ZuScriptStepInstallBehavior>(script, 2);
        auto* rotate = pf::as<ZuRotateBehavior>(turn->behavior());
        ASSERT_TRUE(rotate);
        EXPECT_EQ(turn->item(), hero.get());
        EXPECT_EQ(rotate->faceItem(), door.get());
        // The rate is stored as an object, hence the cast to Number; 360 degrees a second is one
        // full turn.
        EXPECT_EQ(pf::as<pf::Number>(rotate->degreesPerSecond())->doubleValue(), 360.0);
        auto* redispatch = substep<ZuScriptStepPerform>(script, 4);
        // The last step calls back into the rule with the original notification, and from that the
        // rule makes the plain event once the walk is over.
        EXPECT_EQ(redispatch->object(), rule.get());
        EXPECT_EQ(redispatch->selector(), pf::sel("fireEventAfterApproach:"));
        EXPECT_EQ(redispatch->parameter(), use.get());
        // The script is only inspected here, so it is stopped rather than left in the game for the
        // next case.
        script->abort();
        rule->uninstall();
    }
}

TEST_F(ApproachRuleTest, TheScriptDispatchesThePlainEventOnceThePlayerArrives) {
    pf::Ref<ZuItem> door = approachable("door");
    zuPosition(*door)->setPoint({100, 100});
    // The two points are 4 apart, so the script can get through its walking step without a long
    // trip.
    zuPosition(*hero)->setPoint({100, 104});  // already within the approach radius
    // Answers that it handled the plain event, as a rule that really uses the door would.
    auto later = ZuTestNoteRule::forNames({kZuUseItemEvent}, true);
    later->installOn(game);
    installed(ZuApproachRule::staticClass());

    event(kZuUseItemBeforeApproachEvent, door, hero)->dispatch();
    EXPECT_TRUE(later->seen.empty()) << "nothing is used before the approach";
    // Each round lets the game move on. The limit of 30 makes a script that never arrives fail the
    // check below instead of hanging the test.
    for (int i = 0; i < 30 && later->seen.empty(); ++i) round();
    EXPECT_EQ(later->seen, std::vector<std::string>{kZuUseItemEvent});
    // The ribbon is cleared before the event goes out, so both calls are already there when the
    // loop ends.
    EXPECT_EQ(player->calls, (std::vector<std::string>{"displayInRibbon: Use the door", "clearRibbon"}));
}

TEST_F(ApproachRuleTest, FireEventAfterApproachRefusesANameWithoutTheSuffix) {
    auto rule = pf::Ref<ZuApproachRule>(pf::as<ZuApproachRule>(installed(ZuApproachRule::staticClass()).get()));
    // The plain name is found by cutting the suffix off, so a name without it has no plain event
    // and must fail with a message that quotes it.
    EXPECT_EQ(failureOf([&] { rule->fireEventAfterApproach(event("Event", hero)); }),
              "Event is not a before-approach event");
}

}  // namespace
