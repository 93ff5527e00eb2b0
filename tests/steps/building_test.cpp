// The script-building operations, sent by name as description files and rules send them, make the
// step trees of the vocabulary.

#include "platform/audio/sound_engine.h"
#include "tests/support/step_fixture.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/movement/walk_behavior.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/steps/script_step_add_to_inventory.h"
#include "zuvalo/steps/script_step_install_behavior.h"
#include "zuvalo/steps/script_step_inventory_open.h"
#include "zuvalo/steps/script_step_send.h"
#include "zuvalo/steps/script_step_text.h"
#include "zuvalo/steps/script_step_world.h"

namespace {

// Gives each test an empty, initialised sequence. Operations sent to it append steps, which the
// tests then inspect by position and type, in some cases also running them.
class BuildingTest : public StepTest {
protected:
    pf::Ref<ZuScriptStepSeq> seq = [] {
        auto s = pf::make<ZuScriptStepSeq>();
        s->init();
        return s;
    }();
    // Reads one substep as the expected type. Callers assert the pointer before they use it, so a
    // step of the wrong kind ends the test there.
    template <class Step>
    Step* at(std::size_t i) const {
        return pf::as<Step>(seq->substepAt(i));
    }
};

TEST_F(BuildingTest, TakeItemOpensAddsInAParallelBlockAndCloses) {
    pf::Ref<ZuItem> key = itemNamed("key");
    pf::perform(seq, "takeItem:", {key});
    // One operation appends three steps. The assertion comes first because the lines below index
    // up to 2.
    ASSERT_EQ(seq->substepCount(), 3u);
    auto* open = at<ZuScriptStepSetInventoryOpen>(0);
    auto* par = at<ZuScriptStepPar>(1);
    auto* close = at<ZuScriptStepSetInventoryOpen>(2);
    ASSERT_TRUE(open && par && close);
    // Both inventory steps carry the wait flag; open() tells them apart. Their order matters, as
    // the block that adds the item has to lie between them.
    EXPECT_TRUE(open->open() && open->wait());
    EXPECT_TRUE(!close->open() && close->wait());
    ASSERT_EQ(par->substepCount(), 1u);
    auto* add = pf::as<ZuScriptStepAddItemToInventory>(par->substepAt(0));
    ASSERT_TRUE(add);
    EXPECT_EQ(add->item(), key.get());
    EXPECT_EQ(add->duration(), 1.5);
    // The parent is the parallel block, not the sequence that the operation was sent to.
    EXPECT_EQ(add->parent(), par);
}

TEST_F(BuildingTest, ActivateItemStateChangesThenIdles) {
    pf::Ref<ZuItem> door = itemNamed("door");
    pf::perform(seq, "make:activateItemStateWithName:", {door, pf::str("open")});
    ASSERT_EQ(seq->substepCount(), 2u);
    auto* change = at<ZuScriptStepChangeItemState>(0);
    auto* idle = at<ZuScriptStepInstallBehavior>(1);
    ASSERT_TRUE(change && idle);
    EXPECT_EQ(change->itemStateName()->str(), "open");
    EXPECT_EQ(idle->item(), door.get());
    // A null behaviour asks the step to run the idle of the item's current state. The state change
    // therefore has to come first, or the old state's idle would run.
    EXPECT_EQ(idle->behavior(), nullptr);
}

TEST_F(BuildingTest, FlagAndCounterOperationsMakePerformSteps) {
    auto flag = pf::make<ZuFlag>();
    flag->init();
    auto counter = pf::make<ZuCounter>();
    counter->init();
    pf::perform(seq, "setFlag:", {flag});
    pf::perform(seq, "setCounter:to:", {counter, pf::Number::withDouble(3)});
    pf::perform(seq, "increment:", {counter});
    pf::perform(seq, "decrement:", {counter});
    // One expected perform step: the object that receives the message and the selector it is sent.
    struct Row {
        pf::Object* object;
        const char* selector;
    };
    // Operations with a value go through setters that take a boxed number, while increment and
    // decrement are sent without one. The rows follow the order in which the operations were sent
    // above.
    const Row rows[] = {{flag, "setFlagFromNSNumber:"}, {counter, "setCountFromNSNumber:"}, {counter, "increment"},
                        {counter, "decrement"}};
    ASSERT_EQ(seq->substepCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        auto* step = at<ZuScriptStepPerform>(i);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->object(), rows[i].object);
        EXPECT_EQ(step->selector().name(), rows[i].selector);
    }
    // setFlag: has no value of its own, so the step it builds must supply a boxed true.
    auto* yes = pf::as<pf::Number>(at<ZuScriptStepPerform>(0)->parameter());
    ASSERT_TRUE(yes);
    EXPECT_TRUE(yes->boolValue());
    EXPECT_EQ(at<ZuScriptStepPerform>(2)->parameter(), nullptr);

    // Appended after the count was checked, as it makes a fifth step. Running the sequence sets
    // the flag and then clears it, and takes the counter from 3 to 4 and back to 3.
    pf::perform(seq, "setFlag:to:", {flag, pf::Number::withBool(false)});
    runHere(scriptOf({seq}));
    EXPECT_FALSE(flag->isTrue()) << "set, then set to NO";
    EXPECT_EQ(counter->count(), 3);
}

TEST_F(BuildingTest, MovesToInventoriesAndOrphansUseTheRightPositions) {
    pf::Ref<ZuItem> key = itemNamed("key");
    pf::perform(seq, "move:toInventoryNamed:", {key, pf::str("bag")});
    pf::perform(seq, "orphanItem:", {key});
    pf::perform(seq, "move:toRoomNamed:atPosition:", {key, pf::str("hall"), pf::Value::withPoint({3, 4})});
    auto* toBag = at<ZuScriptStepSetContainerItem>(0);
    auto* orphan = at<ZuScriptStepSetContainerItem>(1);
    auto* toHall = at<ZuScriptStepSetContainerItem>(2);
    ASSERT_TRUE(toBag && orphan && toHall);
    EXPECT_EQ(toBag->newOwnerName()->str(), "bag");
    // An inventory move uses the fixed point (0, 0) and not the item's position, so the item does
    // not carry its room coordinates into the bag.
    EXPECT_EQ(toBag->newPosition(), (pf::Point{0, 0}));
    EXPECT_FALSE(toBag->useItemPosition());
    // A null owner name means that the item ends up in no container. The position flag is set so
    // that the item stays where it was.
    EXPECT_EQ(orphan->newOwnerName(), nullptr);
    EXPECT_TRUE(orphan->useItemPosition());
    EXPECT_EQ(toHall->newPosition(), (pf::Point{3, 4}));
}

TEST_F(BuildingTest, RibbonOperationsDifferInFinishingImmediately) {
    pf::perform(seq, "displayInRibbon:", {pf::str("a")});
    pf::perform(seq, "displayInRibbon:duration:", {pf::str("b"), pf::Number::withDouble(2)});
    auto* now = at<ZuScriptStepDisplayInRibbon>(0);
    auto* timed = at<ZuScriptStepDisplayInRibbon>(1);
    ASSERT_TRUE(now && timed);
    // Without a duration the step is marked to finish at once and its duration is 0. Giving one
    // clears that mark, so the script is held for the 2 seconds.
    EXPECT_TRUE(now->finishImmediately());
    EXPECT_EQ(now->duration(), 0);
    EXPECT_FALSE(timed->finishImmediately());
    EXPECT_EQ(timed->duration(), 2);
}

TEST_F(BuildingTest, PlaySoundPreloadsWhenBuilt) {
    pf::perform(seq, "playSound:", {pf::str("step.wav")});
    // The script is never run here: building the step is enough to reach the engine. The single
    // call is a preload, so nothing is played yet.
    ASSERT_EQ(engine.calls().size(), 1u);
    EXPECT_EQ(engine.calls()[0].kind, pf::SoundCall::Kind::PreloadEffect);
    // Searches for the file name within the path, so the folder in front of it does not matter.
    EXPECT_NE(engine.calls()[0].path.find("step.wav"), std::string::npos);
    ASSERT_TRUE(at<ZuScriptStepPlaySound>(0));
}

TEST_F(BuildingTest, WalkOperationsTakeThePointAndSpeed) {
    pf::Ref<ZuItem> hero = itemNamed("hero");
    pf::perform(seq, "make:walkToPoint:speedScaleFactor:", {hero, pf::Value::withPoint({7, 8}), pf::Number::withDouble(2)});
    auto* step = at<ZuScriptStepInstallBehavior>(0);
    ASSERT_TRUE(step);
    auto* walk = pf::as<ZuWalkBehavior>(step->behavior());
    ASSERT_TRUE(walk);
    // The destination and the factor arrive boxed and must be unpacked into the walk behaviour,
    // which the install step then carries.
    EXPECT_EQ(walk->destination(), (pf::Point{7, 8}));
    EXPECT_EQ(walk->speedScaleFactor(), 2);
}

TEST_F(BuildingTest, OperationsThatNeedAnItemOrDialogFail) {
    struct Case {
        const char* selector;
        // The arguments are held by reference so that the boxed points and strings live until the
        // operation has been sent; the call itself takes raw pointers.
        std::vector<pf::Ref<pf::Object>> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"takeItem:", {nullptr}, "anItem is nil"},
        {"makeIdle:", {nullptr}, "anItem is nil"},
        {"orphanItem:", {nullptr}, "anItem is nil"},
        {"move:toInventoryNamed:", {nullptr, pf::str("bag")}, "anItem is nil"},
        {"make:walkToPoint:", {nullptr, pf::Value::withPoint({1, 1})}, "anItem is nil"},
        {"make:activateItemStateWithName:", {nullptr, pf::str("s")}, "anItem is nil"},
        {"resumeDialog:", {nullptr}, "dialog is nil"},
    };
    for (const Case& c : cases) {
        std::vector<pf::Object*> args;
        for (const auto& a : c.args) args.push_back(a.get());
        // The null item or dialog is noticed while the step is being built, not when a script runs
        // it, so the failure appears at the faulty operation.
        std::string message = failureOf([&] { pf::perform(seq, pf::sel(c.selector), pf::Args(args)); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.selector << ": " << message;
    }
    // The argument has to be checked before the first append. Otherwise takeItem: could leave a
    // step that opens the inventory with nothing after it to close it.
    EXPECT_EQ(seq->substepCount(), 0u) << "a failed operation appends nothing";
}

TEST_F(BuildingTest, OperationsOnAParallelBlockStartTogether) {
    // The same operations work on a parallel block, so they do not depend on the receiver being a
    // sequence.
    auto par = pf::make<ZuScriptStepPar>();
    par->init();
    pf::perform(par, "wait:", {pf::Number::withDouble(1)});
    pf::perform(par, "displayInRibbon:", {pf::str("x")});
    pf::perform(par, "setModal:", {pf::Number::withBool(true)});
    ASSERT_EQ(par->substepCount(), 3u);
    runHere(scriptOf({par}));
    // The one-second wait is the first child, yet both later calls are already recorded once the
    // script has started. In a sequence they would have been held back until the wait was over.
    // The calls appear in the order of the children.
    EXPECT_EQ(steps->calls, (std::vector<std::string>{"displayInRibbon: x", "setIsModal: YES"}));
}

TEST_F(BuildingTest, TheGameContextAnswersEveryOperationTheStepsSend) {
    // Steps send these messages by name, so a missing method would show up only when a script
    // runs. Asking the class for each selector finds it here, without creating a context. The
    // colon is part of the name and marks an argument.
    const pf::Class& cls = ZuContext::staticClass();
    for (const char* selector : {"openInventory", "closeInventory", "tiltDegrees", "tiltTo:", "displayInRibbon:",
                                 "clearRibbon", "setIsModal:", "changeToCamera:", "resumeDialog:", "screenBounds",
                                 "rootLayer", "inventory"})
        EXPECT_TRUE(cls.findMethod(pf::sel(selector))) << selector;
}

}  // namespace
