// The walk, take, unhandled-use and look-at rules: the behaviour or the script each starts.

#include "gellwin/random.h"
#include "tests/builtin/builtin_fixture.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/builtin/player_rules.h"
#include "zuvalo/movement/rotate_behavior.h"
#include "zuvalo/movement/say_behavior.h"
#include "zuvalo/movement/walk_behavior.h"
#include "zuvalo/steps/script_step_add_to_inventory.h"
#include "zuvalo/steps/script_step_install_behavior.h"
#include "zuvalo/world/event_names.h"

namespace {

class PlayerRuleTest : public BuiltinTest {
protected:
    // Tests compare stepsOf with the expected names before they call this, so the index exists and
    // the step has the right class by the time the result is dereferenced.
    ZuScriptStepInstallBehavior* installStep(ZuScript* script, std::size_t index) {
        return pf::as<ZuScriptStepInstallBehavior>(script->substeps()->objectAtIndex(index));
    }
};

TEST_F(PlayerRuleTest, WalkRuleWalksThePlayerToThePointFasterOnADoubleTap) {
    installed(ZuWalkRule::staticClass());
    // Both taps run on the same hero. The speed factor, 1.0 and then 2.0, tells the rounds apart,
    // so a walk left pending by the single tap could not pass for the one of the double tap.
    for (bool quickly : {false, true}) {
        SCOPED_TRACE(quickly ? "double tap" : "single tap");
        // A player busy with something that does not give way takes the walk as its next behaviour.
        ZuBehaviorAspect* behaviors = hero->Behavior();
        pf::Ref<ZuTestActBehavior> busy = ZuTestActBehavior::named("busy", 100);
        busy->setIsPolite(false);
        behaviors->forceActiveBehaviorRepeat(busy, false);
        event(kZuWalkToEvent, nullptr, nullptr, quickly, {120, 80})->dispatch();
        // The walk is looked up as the pending behaviour because the impolite one keeps its place
        // as the active one.
        auto* walk = pf::as<ZuWalkBehavior>(behaviors->pendingBehavior());
        ASSERT_TRUE(walk);
        EXPECT_EQ(walk->destination(), (pf::Point{120, 80}));
        EXPECT_EQ(walk->speedScaleFactor(), quickly ? 2.0 : 1.0);
    }
    // The rule hands the walk straight to the behaviour aspect, so no script is started on the
    // way.
    EXPECT_TRUE(newScripts().empty());
}

TEST_F(PlayerRuleTest, TakeRuleTakesAnItemWithAPoliteScriptAndIgnoresOneAlreadyTaken) {
    // A rule installed later is visited earlier. The note rule goes in before the take rule so
    // that it hears only what the take rule lets through.
    auto later = ZuTestNoteRule::forNames({kZuTakeItemEvent});
    later->installOn(game);
    installed(ZuTakeItemRule::staticClass());
    pf::Ref<ZuItem> key = shownItem("key");
    pf::Ref<ZuItem> hall = containerItem("hallRoom", ZuRoomAspect::staticClass());
    zuContainer(*hall)->addContainedItem(key);  // in a room, not in the inventory

    // The item to take travels as the source and the hero as the target; the look-at events below
    // have the hero as the source instead.
    event(kZuTakeItemEvent, hero, key)->dispatch();
    std::vector<pf::Ref<ZuScript>> started = newScripts();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0]->isPolite());
    EXPECT_EQ(stepsOf(started[0]),
              "ZuScriptStepSetInventoryOpen ZuScriptStepPar[ZuScriptStepAddItemToInventory] ZuScriptStepSetInventoryOpen");
    // The add step is nested: index 1 of the script is the Par block between the two inventory
    // steps, and index 0 of that block is the step that names the item.
    auto* block = pf::as<ZuScriptStepComposed>(started[0]->substeps()->objectAtIndex(1));
    EXPECT_EQ(pf::as<ZuScriptStepAddItemToInventory>(block->substeps()->objectAtIndex(0))->item(), key.get());
    started[0]->abort();

    // The first script was cut short, so the test carries the key from the hall to the bag itself.
    // The second event then meets an item that is already carried.
    zuContained(*key)->removeFromContainer();
    zuContainer(*bag)->addContainedItem(key);
    event(kZuTakeItemEvent, hero, key)->dispatch();
    EXPECT_TRUE(newScripts().empty()) << "an item in the inventory is not taken again";
    EXPECT_TRUE(later->seen.empty()) << "both visits end at the take rule";
}

TEST_F(PlayerRuleTest, UnhandledUseRuleSaysTheRandomlyPickedFallbackLine) {
    struct Case {
        const char* event;
        // The number the random source answers. Even 2147483645 must end at one of the lines, so
        // the rule has to bring a draw of this size into the range of its list.
        long random;
        const char* line;
    };
    const Case cases[] = {
        {kZuUseItemEvent, 0, "No use for the door."},
        {kZuUseItemEvent, 4, "the door does nothing."},
        {kZuUseItemEvent, 2, "Not the door again."},
        {kZuUseItemWithEvent, 3, "the key and the door don't go."},
        {kZuUseItemWithEvent, 1, "the key won't work on the door."},
        {kZuUseItemWithEvent, 2147483645, "Why the key with the door?"},
    };
    installed(ZuUnhandledUseEventsRule::staticClass());
    pf::Ref<ZuItem> key = itemNamed("key");
    pf::Ref<ZuItem> door = itemNamed("door");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.random));
        // The source is set before the dispatch because the line is already picked in the script
        // which the dispatch starts.
        gwSetRandomSource([&] { return c.random; });
        event(c.event, door, key)->dispatch();
        std::vector<pf::Ref<ZuScript>> started = newScripts();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_TRUE(started[0]->isPolite());
        EXPECT_EQ(stepsOf(started[0]), "ZuScriptStepInstallBehavior");
        ZuScriptStepInstallBehavior* step = installStep(started[0], 0);
        // The hero speaks the line, although the event is aimed at the door.
        EXPECT_EQ(step->item(), hero.get());
        auto* say = pf::as<ZuSayBehavior>(step->behavior());
        ASSERT_TRUE(say);
        ASSERT_TRUE(say->localizedText());
        // The say behaviour carries finished text here, with the names filled in: the source comes
        // first and the target second, as in "the key won't work on the door." The look-at tests
        // read a text key instead.
        EXPECT_EQ(say->localizedText()->str(), c.line);
        started[0]->abort();
    }
}

TEST_F(PlayerRuleTest, LookAtRuleApproachesTurnsToAndDescribesTheTarget) {
    installed(ZuLookAtItemRule::staticClass());
    pf::Ref<ZuItem> door = shownItem("door");
    event(kZuLookAtItemEvent, door, hero)->dispatch();
    std::vector<pf::Ref<ZuScript>> started = newScripts();
    ASSERT_EQ(started.size(), 1u);
    ZuScript* script = started[0];
    EXPECT_TRUE(script->isPolite());
    EXPECT_EQ(stepsOf(script), "ZuScriptStepInstallBehavior ZuScriptStepInstallBehavior ZuScriptStepInstallBehavior");
    // The three behaviours go to the hero one step after another: walk up, turn, then speak.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(installStep(script, i)->item(), hero.get());
    auto* approach = pf::as<ZuApproachBehavior>(installStep(script, 0)->behavior());
    ASSERT_TRUE(approach);
    EXPECT_EQ(approach->targetItem(), door.get());
    auto* turn = pf::as<ZuRotateBehavior>(installStep(script, 1)->behavior());
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->faceItem(), door.get());
    // At 360 degrees a second a half turn towards the door takes half a second.
    EXPECT_EQ(pf::as<pf::Number>(turn->degreesPerSecond())->doubleValue(), 360.0);
    auto* say = pf::as<ZuSayBehavior>(installStep(script, 2)->behavior());
    ASSERT_TRUE(say);
    EXPECT_EQ(say->textKey()->str(), "A heavy oak door.");
    script->abort();
}

TEST_F(PlayerRuleTest, LookAtRuleDescribesACarriedItemWhereThePlayerStands) {
    installed(ZuLookAtItemRule::staticClass());
    pf::Ref<ZuItem> key = shownItem("key");
    // The key is made with shownItem just as the door above, so it is the bag that makes the rule
    // leave out the approach and the turn.
    zuContainer(*bag)->addContainedItem(key);
    event(kZuLookAtItemEvent, key, hero)->dispatch();
    std::vector<pf::Ref<ZuScript>> started = newScripts();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(stepsOf(started[0]), "ZuScriptStepInstallBehavior") << "no walk and no turn towards the satchel";
    auto* say = pf::as<ZuSayBehavior>(installStep(started[0], 0)->behavior());
    ASSERT_TRUE(say);
    // The key has no description, so the text falls back to its moniker.
    EXPECT_EQ(say->textKey()->str(), "the key");
    started[0]->abort();
}

}  // namespace
