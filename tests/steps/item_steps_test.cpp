// The leaf steps that act on one item, run in rounds with the item's script behaviour.

#include "tests/support/logs.h"
#include "tests/support/step_fixture.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/scripts/script_step_skippable.h"
#include "zuvalo/steps/script_step_add_to_inventory.h"
#include "zuvalo/steps/script_step_install_behavior.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// A step that leaves a "commit" line with its label in the log. Placed last in a script, it shows
// whether, and how often, the script got that far.
pf::Ref<ZuScriptStep> rec(const char* label) { return ZuTestRecordStep::named(label); }

// The behaviour may be null; the step then runs the idle of the item's current state.
pf::Ref<ZuScriptStepInstallBehavior> doBehavior(ZuItem* item, ZuBehavior* behavior) {
    auto step = pf::make<ZuScriptStepInstallBehavior>();
    step->init();
    step->setItem(item);
    step->setBehavior(behavior);
    return step;
}

// The first state added becomes the current one, and several tests rely on this: "doorX" is in
// state X without any call to change it.
void addState(ZuItem* item, const char* name, ZuBehavior* idle = nullptr) {
    auto state = pf::make<ZuItemState>();
    state->init();
    state->setName(pf::str(name));
    state->setIdleBehavior(idle);
    item->State()->addItemState(state);
}

// Reads the current state without a null check, so the item needs at least one state.
std::string stateOf(ZuItem* item) { return item->State()->current()->name()->str(); }

class ItemStepTest : public StepTest {
protected:
    // The notification is only queued. A round has to follow before the running script reacts to
    // it.
    void skip() { game->addPendingNotification(pf::Notification::create(kZuSkippedNotification, steps)); }
    float opacityOf(ZuItem* item) { return pf::as<ZuSpriteAspect>(item->Sprite())->layer()->opacity(); }
    // An item active in view, so its sprite aspect has a layer to fade.
    pf::Ref<ZuItem> fadingItem(const char* name) {
        pf::Ref<ZuItem> item = shownItem(name);
        // The result is dropped; the call makes sure the aspect exists before the round in which
        // it gets its layer.
        item->Sprite();
        round();
        // EXPECT is used because ASSERT needs a function that returns void. opacityOf reads the
        // layer without a check and depends on this.
        EXPECT_TRUE(pf::as<ZuSpriteAspect>(item->Sprite())->layer());
        return item;
    }
};

TEST_F(ItemStepTest, MovesIntoARoomAtAPointAndOutOfEveryContainer) {
    pf::Ref<ZuItem> hall = containerItem("hallRoom", ZuRoomAspect::staticClass());
    pf::Ref<ZuItem> cellar = containerItem("cellarRoom", ZuRoomAspect::staticClass());
    pf::Ref<ZuItem> lamp = shownItem("lamp");
    // The lamp starts in the cellar so that the move has a container to take it out of. An item is
    // in one container at a time.
    zuContainer(*cellar)->addContainedItem(lamp);

    auto move = pf::make<ZuScriptStepSetContainerItem>();
    move->init();
    move->setItem(lamp);
    move->setNewOwnerName(pf::str("hallRoom"));
    move->setNewPosition({40, 60});
    runHere(scriptOf({move}));
    EXPECT_EQ(zuContainerOf(*lamp), zuContainer(*hall));
    EXPECT_TRUE(zuContainer(*cellar)->containedItems()->count() == 0);
    EXPECT_EQ(zuPosition(*lamp)->point(), (pf::Point{40, 60}));

    auto orphan = pf::make<ZuScriptStepSetContainerItem>();
    orphan->init();
    orphan->setItem(lamp);
    // No owner name is set, so the lamp leaves the hall without entering another container. With
    // this flag the step keeps the item's point instead of writing its own new position.
    orphan->setUseItemPosition(true);
    runHere(scriptOf({orphan}));
    EXPECT_EQ(zuContainerOf(*lamp), nullptr);
    EXPECT_EQ(zuContainer(*hall)->containedItems()->count(), 0u);
    EXPECT_EQ(zuPosition(*lamp)->point(), (pf::Point{40, 60})) << "the item keeps its position";
}

TEST_F(ItemStepTest, ToggleCyclesThroughTheListAndOutsideItSaysSoAndLeavesTheState) {
    struct Case {
        const char* from;
        const char* to;
    };
    for (Case c : {Case{"A", "B"}, Case{"B", "C"}, Case{"C", "A"}}) {
        pf::Ref<ZuItem> door = shownItem((std::string("door") + c.from).c_str());
        // X is a state of the door but is not in the toggle's list. From C the item's own order
        // would lead to X, while the list wraps round to A, which shows that the list decides.
        for (const char* name : {"A", "B", "C", "X"}) addState(door, name);
        door->State()->changeToItemStateWithName(pf::str(c.from));
        auto toggle = pf::make<ZuScriptStepToggleItemState>();
        toggle->init();
        toggle->setItem(door);
        toggle->setItemStateNames(pf::Array::of({pf::str("A"), pf::str("B"), pf::str("C")}));
        runHere(scriptOf({toggle}));
        EXPECT_EQ(stateOf(door), c.to) << "from " << c.from;
    }
    pf::Ref<ZuItem> door = shownItem("doorX");
    addState(door, "X");
    auto toggle = pf::make<ZuScriptStepToggleItemState>();
    toggle->init();
    toggle->setItem(door);
    toggle->setItemStateNames(pf::Array::of({pf::str("A"), pf::str("B")}));
    // Created before the run so that it catches the line the step logs.
    LogCapture log;
    runHere(scriptOf({toggle, rec("after")}));
    EXPECT_EQ(stateOf(door), "X");
    // The message is checked in two parts, because the item's description continues after its name
    // with text the test does not fix.
    EXPECT_NE(log.joined().find("toggles [Item doorX"), std::string::npos) << log.joined();
    EXPECT_NE(log.joined().find("among (A, B), but its state is X; the state stays"), std::string::npos) << log.joined();
    EXPECT_EQ(linesWith("commit after").size(), 1u) << "the script goes on";
}

TEST_F(ItemStepTest, InstallBehaviorEndsOnceWhenItsBehaviourEnds) {
    pf::Ref<ZuItem> cat = shownItem("cat");
    runHere(scriptOf({doBehavior(cat, ZuTestActBehavior::named("purr", 0.5)), rec("after")}));
    // The behaviour lasts 0.5 seconds, so the step must still be holding the script here. After
    // ten rounds both counts must be exactly 1, which also rules out a repeated behaviour or a
    // second end report.
    EXPECT_TRUE(linesWith("commit after").empty());
    rounds(10);
    EXPECT_EQ(linesWith("commit after").size(), 1u);
    EXPECT_EQ(linesWith("acted purr").size(), 1u);
}

TEST_F(ItemStepTest, InstallBehaviorWithoutBehaviourRunsTheCurrentStatesIdleOnce) {
    pf::Ref<ZuItem> cat = shownItem("cat");
    addState(cat, "sleeping", ZuTestActBehavior::named("snore", 0.3));
    runHere(scriptOf({doBehavior(cat, nullptr), rec("after")}));
    // The loop stops at the end of the script or after 20 rounds, so a step that never ends fails
    // the next line instead of hanging the test.
    for (int i = 0; i < 20 && linesWith("commit after").empty(); ++i) round();
    EXPECT_EQ(linesWith("commit after").size(), 1u);
    EXPECT_EQ(linesWith("act snore").size(), 1u) << "the idle behaviour runs once, not repeating";
}

TEST_F(ItemStepTest, FailingBehaviourAbortsTheScript) {
    pf::Ref<ZuItem> cat = shownItem("cat");
    // The last argument, false, makes the behaviour end in failure. The step passes this on and
    // the script aborts, so "after" is never reached.
    pf::Ref<ZuScript> copy = runHere(scriptOf({doBehavior(cat, ZuTestActBehavior::named("trip", 0.2, false)),
                                               rec("after")}));
    rounds(10);
    EXPECT_TRUE(copy->didAbort());
    EXPECT_TRUE(linesWith("commit after").empty());
}

TEST_F(ItemStepTest, SkippedBehaviourIsDetachedAndReportsNothing) {
    pf::Ref<ZuItem> cat = shownItem("cat");
    pf::Ref<ZuItem> dog = shownItem("dog");
    // Second in the skippable block, behind a 5 second behaviour, so it has not started when the
    // skip arrives.
    auto later = doBehavior(dog, ZuTestActBehavior::named("bark", 0.2));
    runHere(scriptOf({blockOf<ZuScriptStepSkippable>({doBehavior(cat, ZuTestActBehavior::named("purr", 5)), later}),
                      doBehavior(cat, ZuTestActBehavior::named("stretch", 0.2)), rec("after")}));
    // Lets the purr get under way before the skip. The round after the skip carries it out and
    // moves past the whole block, including the dog's step.
    round();
    skip();
    round();
    EXPECT_TRUE(linesWith("act bark").empty()) << "a behaviour step that is skipped over never runs";
    rounds(10);
    // The purr would have lasted 5 seconds. The stretch can run on the same cat only if the skip
    // has detached the purr from the item's script behaviour.
    EXPECT_EQ(linesWith("act stretch").size(), 1u) << "the cat's leaf was free for the next step";
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(ItemStepTest, AbortLeavesTheLeafOfAnItemWhoseStepIsStillToCome) {
    pf::Ref<ZuItem> cat = shownItem("cat");
    pf::Ref<ZuItem> dog = shownItem("dog");
    auto par = blockOf<ZuScriptStepPar>({doBehavior(cat, ZuTestActBehavior::named("purr", 5))});
    // The cat is named by the running step and by one still to come, and the dog only by a step
    // still to come. Abort must take away the running behaviour and leave alone the steps that
    // have installed nothing.
    pf::Ref<ZuScript> copy = runHere(scriptOf({par, doBehavior(cat, ZuTestActBehavior::named("later", 1)),
                                               doBehavior(dog, ZuTestActBehavior::named("bark", 1))}));
    round();
    EXPECT_NO_THROW(copy->abort());
    EXPECT_TRUE(copy->didAbort());
    // Exactly one line: the second step for the cat must not detach the purr again.
    EXPECT_EQ(linesWith("detached purr").size(), 1u);
}

TEST_F(ItemStepTest, AddToInventoryEndsInTheInventoryStateAndRunsItsIdle) {
    pf::Ref<ZuItem> bag = containerItem("bag", ZuInventoryAspect::staticClass());
    // The step takes its target from the context it runs in, so the bag has to be set there before
    // the script starts.
    steps->setInventoryItem(bag);
    pf::Ref<ZuItem> key = shownItem("key");
    // Three states with differently named idles show which one the step really runs. The key
    // starts in "onFloor" and must end in "inventory".
    addState(key, "onFloor", ZuTestActBehavior::named("floorIdle", 0.1));
    addState(key, "inInventory", ZuTestActBehavior::named("inInventoryIdle", 0.1));
    addState(key, "inventory", ZuTestActBehavior::named("inventoryIdle", 0.1));
    auto add = pf::make<ZuScriptStepAddItemToInventory>();
    add->init();
    add->setItem(key);
    runHere(scriptOf({add, rec("after")}));
    // State and container have changed as soon as the script starts. The idle takes the rounds
    // that follow, and the step ends after it.
    EXPECT_EQ(stateOf(key), "inventory");
    EXPECT_EQ(zuContainerOf(*key), zuContainer(*bag));
    for (int i = 0; i < 20 && linesWith("commit after").empty(); ++i) round();
    EXPECT_EQ(linesWith("act inventoryIdle").size(), 1u) << "one idle leaf, then the step ends";
    EXPECT_TRUE(linesWith("act inInventoryIdle").empty());
}

TEST_F(ItemStepTest, AddToInventoryFadesInAfterTheIdleLeaf) {
    steps->setInventoryItem(containerItem("bag", ZuInventoryAspect::staticClass()));
    pf::Ref<ZuItem> key = fadingItem("key");
    addState(key, "inventory", ZuTestActBehavior::named("idle", 0.2));
    auto add = pf::make<ZuScriptStepAddItemToInventory>();
    add->init();
    add->setItem(key);
    add->setDuration(1.5);
    pf::Ref<ZuScript> copy = runHere(scriptOf({add, rec("after")}));
    // The script that runs is a copy, so the running step has to be fetched from it; add itself is
    // just the pattern and would not show the activation time.
    auto* running = pf::as<ZuScriptStepAddItemToInventory>(copy->substepAt(0));
    ASSERT_TRUE(running);
    // The key is invisible from the start and stays so while the idle runs; the fade comes
    // afterwards.
    EXPECT_EQ(opacityOf(key), 0.0f);
    while (linesWith("acted idle").empty() && now() < 5) round();
    round();
    // Read one round after the idle has ended, when the fade has begun. The times below are
    // measured from here, with a slack of 1e-9 so that rounding in the clock does not cost an
    // extra round.
    const double fadeStart = running->activationTime();
    ASSERT_GT(fadeStart, 0);
    while (now() < fadeStart + 0.75 - 1e-9) round();
    // Half of the 1.5 seconds gives an opacity of 0.75 / 1.5 = 0.5. Rounds come in steps, so the
    // reading may be late; 0.08 allows for 0.12 seconds.
    EXPECT_NEAR(opacityOf(key), 0.5, 0.08);
    EXPECT_TRUE(linesWith("commit after").empty());
    while (now() < fadeStart + 1.5 - 1e-9) round();
    EXPECT_EQ(opacityOf(key), 1.0f);
    EXPECT_EQ(linesWith("commit after").size(), 1u) << "the end comes in the round that reaches full opacity";
}

TEST_F(ItemStepTest, AddToInventorySkippedDuringTheFadeIsOpaqueAtOnce) {
    pf::Ref<ZuItem> bag = containerItem("bag", ZuInventoryAspect::staticClass());
    steps->setInventoryItem(bag);
    pf::Ref<ZuItem> key = fadingItem("key");
    auto add = pf::make<ZuScriptStepAddItemToInventory>();
    add->init();
    add->setItem(key);
    add->setDuration(1.5);
    runHere(scriptOf({blockOf<ZuScriptStepSkippable>({add}), rec("after")}));
    rounds(3);
    // Makes sure the key is not yet opaque; otherwise the skip would have nothing to cut short.
    ASSERT_LT(opacityOf(key), 1.0f);
    skip();
    round();
    EXPECT_EQ(opacityOf(key), 1.0f);
    EXPECT_EQ(zuContainerOf(*key), zuContainer(*bag));
    // Further rounds show that no leftover fade lowers the opacity again and that the step does
    // not end a second time.
    rounds(20);
    EXPECT_EQ(opacityOf(key), 1.0f);
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(ItemStepTest, AddToInventoryWithoutContextFails) {
    pf::Ref<ZuItem> key = shownItem("key");
    auto add = pf::make<ZuScriptStepAddItemToInventory>();
    add->init();
    add->setItem(key);
    // The null context is passed to run directly. The step needs the context to find the current
    // inventory, so it fails with a message instead of passing over the item.
    EXPECT_NE(failureOf([&] { run(scriptOf({add}), nullptr); }).find("Cannot add to current inventory with null context"),
              std::string::npos);
}

}  // namespace
