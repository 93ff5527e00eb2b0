// Scripts: copies of templates, their run states and end, and the items they take over.

#include "tests/support/failures.h"
#include "tests/support/script_fixture.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/world/event_names.h"

namespace {

using Lines = std::vector<std::string>;

pf::Ref<ZuScriptStep> rec(const char* label) { return ZuTestRecordStep::named(label); }
pf::Ref<ZuScriptStep> wait(const char* label, double seconds) { return ZuTestWaitStep::named(label, seconds); }
// The label names both the step and its behaviour, so the journal shows "acted walk" from the
// behaviour and "commit walk" from the step. With succeeds false the behaviour ends as failed.
pf::Ref<ZuScriptStep> act(const char* label, ZuItem* item, double seconds, bool succeeds = true) {
    return ZuTestItemStep::with(label, item, ZuTestActBehavior::named(label, seconds, succeeds));
}

// Adds a counter for script terminations and owned items to the script fixture. Journal lines
// carry the game time, which starts at 1.0 and grows by 0.1 per round: a step of 0.2 begun at the
// start ends in the second round, at 1.2.
class ScriptRunTest : public ScriptTest {
protected:
    // Counts the "kZuScriptTerminated" posts for the script.
    void countTerminations(ZuScript* script) {
        // Listens for this one script; terminations of others are not counted. The lambda holds
        // this, so the observer has to be removed before the fixture goes away.
        pf::NotificationCenter::defaultCenter().addObserver(probe, kZuScriptTerminated, script,
                                                            [this](pf::Notification*) { ++terminations; });
    }
    void TearDown() override {
        // Removed before the base class tears down, so that no termination posted from then on
        // reaches the counter.
        pf::NotificationCenter::defaultCenter().removeObserver(probe);
        ScriptTest::TearDown();
    }
    ZuItem* shown(const char* name) {
        // The list owns the item, which keeps the returned raw pointer valid for the whole test.
        items.push_back(itemNamed(name));
        context->show(items.back());
        return items.back();
    }
    ZuActiveBehavior* runningOn(ZuItem* item) { return item->Behavior()->activeBehavior(); }

    // Serves only as the identity under which the observer is added and removed.
    pf::Ref<pf::Object> probe = pf::make<pf::Object>();
    int terminations = 0;
    std::vector<pf::Ref<ZuItem>> items;
};

// The step comes from a factory because the cases are set up when tests are registered, before a
// fixture exists. Each test then builds its own step.
struct TerminationCase {
    const char* name;
    std::function<pf::Ref<ZuScriptStep>()> lastStep;  // ends in the second round
    int deliveredInRound;                             // the round that posts the termination
};

class TerminationTest : public ScriptRunTest, public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(TerminationTest, GameDropsTheCopyWhenTheTerminationIsPosted) {
    pf::Ref<ZuScript> copy = run(scriptOf({GetParam().lastStep()}));
    // Watches without owning, so the test can tell when the last strong reference is gone.
    pf::Weak<ZuScript> watched(copy);
    countTerminations(copy);
    rounds(2);
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
    // From here on the game must be what keeps the copy alive.
    copy = nullptr;
    // Covers the rounds between the end and its delivery. With 3 the body runs once; with 2 it
    // does not run, as the termination was already posted in the second round above. The counter
    // hides the method of the same name, hence this->round().
    for (int round = 2; round < GetParam().deliveredInRound; ++round) {
        EXPECT_EQ(terminations, 0) << "posted through the queue, not at once";
        EXPECT_TRUE(watched) << "the game still holds the ended copy";
        this->round();
    }
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(watched) << "the game let go of the ended copy";
    EXPECT_EQ(game->executingScripts()->count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminationTest,
    ::testing::Values(
        // Ends while the scripts tick, after the round's delivery: posted in the next round.
        TerminationCase{"EndedByATick", [] { return pf::Ref<ZuScriptStep>(ZuTestTickStep::named("t", 0.2)); }, 3},
        // Ends among the delayed sends, before the round's delivery: posted in the same round.
        TerminationCase{"EndedByADelayedSend", [] { return wait("w", 0.2); }, 2}),
    [](const ::testing::TestParamInfo<TerminationCase>& info) { return std::string(info.param.name); });

// With nothing to wait for, the script ends inside run(). Ending clears its context and behaviours
// at once, but the game keeps it in its list until the termination is delivered.
TEST_F(ScriptRunTest, ScriptWithoutStepsEndsWithinActivationAndLeavesInTheNextRound) {
    pf::Ref<ZuScript> copy = run(scriptOf({}));
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
    EXPECT_EQ(copy->context(), nullptr);
    EXPECT_EQ(copy->activeScriptBehaviors(), nullptr);
    EXPECT_TRUE(isExecuting(copy));
    round();
    EXPECT_EQ(game->executingScripts()->count(), 0u);
}

TEST_F(ScriptRunTest, AScriptEndsOnlyOnce) {
    pf::Ref<ZuScript> copy = run(scriptOf({wait("w", 5.0)}));
    pf::Ref<ZuScript> keep(copy);
    countTerminations(copy);
    // The first end decides. The two calls after it ask for a normal finish and must change
    // neither the state nor the number of posts.
    copy->abort();
    copy->terminateWithState(ZuScript::kFinished);
    copy->stepDidFinishNormally();
    rounds(2);
    EXPECT_EQ(copy->state(), ZuScript::kAborted);
    EXPECT_TRUE(copy->didAbort());
    EXPECT_EQ(terminations, 1);
}

TEST_F(ScriptRunTest, AbortedScriptDropsTheDelayedSendOfItsWaitingStep) {
    pf::Ref<ZuScript> copy = run(scriptOf({wait("w", 3.0), rec("after")}));
    pf::Weak<ZuScript> watchedScript(copy);
    pf::Weak<ZuScriptStep> watchedStep(copy->substepAt(0));
    // Ten rounds bring the time to 2.0, while the wait is due at 4.0. Its delayed send is
    // therefore still queued when the script is aborted.
    rounds(10);
    auto elsewhere = itemNamed("cellar");
    context->setRoom(elsewhere);  // the round aborts scripts started in another room
    round();
    EXPECT_EQ(copy->state(), ZuScript::kAborted);
    EXPECT_EQ(linesWith("cleanup w"), (Lines{"cleanup w @2.1"})) << "the waiting step is told abort";
    EXPECT_EQ(linesWith("cleanup after"), (Lines{"cleanup after @2.1"})) << "so is the step still to come";
    // With this reference gone, the next round delivers the termination and the game drops the
    // script. The step outlives it because of the queued send.
    copy = nullptr;
    round();
    EXPECT_FALSE(watchedScript) << "the copy is gone";
    ASSERT_TRUE(watchedStep) << "the queued send still holds its step";
    EXPECT_EQ(watchedStep->parent(), nullptr) << "the back link reads as none once the script is gone";
    EXPECT_FALSE(watchedStep->isAlive());
    // Runs from 2.2 to 4.7, past the due time of 4.0. The send is then discarded because its step
    // is no longer alive, and the step goes with it.
    rounds(25);
    EXPECT_TRUE(linesWith("due").empty()) << "the send to the dead step was dropped";
    EXPECT_TRUE(linesWith("commit after").empty());
    EXPECT_FALSE(watchedStep) << "and released";
}

TEST_F(ScriptRunTest, OnlyTemplatesAreCopiedAndOnlyFreshCopiesActivated) {
    auto script = scriptOf({wait("w", 1.0)}, "intro");
    // Set on the template before copying, so the checks below show that copies take over this
    // flag.
    script->setIsPolite(true);
    EXPECT_NE(failureOf([&] { script->activateInContext(context); }).find("please copy before activating the script"),
              std::string::npos);

    pf::Ref<ZuScript> first = run(script);
    pf::Ref<ZuScript> second = run(script);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->name()->str(), "intro");
    EXPECT_TRUE(first->isPolite());
    EXPECT_TRUE(second->isPolite());
    EXPECT_EQ(script->state(), ZuScript::kTemplate);
    // Steps are copied along with the script. Shared steps would mix up the state of two runs.
    EXPECT_NE(first->substepAt(0), second->substepAt(0));

    EXPECT_NE(failureOf([&] { first->copy(); }).find("weird behavior... should probably copy only templates"),
              std::string::npos);
    // Activation is refused for a copy that is already running, just as it is for the template.
    EXPECT_NE(failureOf([&] { first->activateInContext(context); }).find("please copy before activating the script"),
              std::string::npos);

    // Ending one copy must not disturb the other, whose wait ends at 2.0, in the last of the ten
    // rounds. The single commit line can then come only from the second.
    first->abort();
    rounds(10);
    EXPECT_EQ(second->state(), ZuScript::kFinished) << "the second copy runs on its own";
    EXPECT_EQ(linesWith("commit w").size(), 1u);
}

TEST_F(ScriptRunTest, DescriptionNamesTheScript) {
    EXPECT_EQ(scriptOf({}, "intro")->description(), "[Script intro]");
    auto unnamed = scriptOf({});
    EXPECT_EQ(unnamed->description(), pf::format("[Script %p]", static_cast<const void*>(unnamed.get())));
}

TEST_F(ScriptRunTest, StartRoomIsThePlayersRoom) {
    // Has no part in choosing the start room: the run's context and the player's context differ on
    // purpose.
    auto other = pf::make<ZuTestContext>();
    pf::Ref<ZuScript> copy = run(scriptOf({wait("w", 1.0)}), other);
    EXPECT_EQ(copy->activatedInRoom(), context->room()) << "the player's room, not that of the run's context";
    EXPECT_EQ(copy->context(), other.get());
}

// Starting a script takes over every item its steps act on, including steps inside nested blocks.
// The item kim is taken at once, although its step begins only at 1.4.
TEST_F(ScriptRunTest, EachAffectedItemRunsOneScriptBehaviour) {
    ZuItem* pat = shown("pat");
    ZuItem* kim = shown("kim");
    pf::Ref<ZuScript> copy = run(scriptOf({act("p1", pat, 0.2), blockOf<ZuScriptStepSeq>({act("p2", pat, 0.2)}),
                                   act("k1", kim, 0.2)}));
    ASSERT_EQ(copy->activeScriptBehaviors()->count(), 2u) << "two steps on one item count it once";
    for (ZuItem* item : {pat, kim}) {
        auto* running = pf::as<ZuActiveScriptBehavior>(runningOn(item));
        ASSERT_NE(running, nullptr);
        EXPECT_TRUE(copy->activeScriptBehaviors()->containsObject(running));
        // The item's running behaviour leads back to the script through its configuration.
        EXPECT_EQ(pf::as<ZuScriptBehavior>(running->config())->script(), copy);
    }
    rounds(8);
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
    // The steps run one after another at 0.2 each: 1.2, 1.4 and 1.6. The eight rounds reach 1.8,
    // which leaves time for the end to be handled.
    EXPECT_EQ(linesWith("commit"), (Lines{"commit p1 @1.2", "commit p2 @1.4", "commit k1 @1.6"}));
    EXPECT_EQ(runningOn(pat), nullptr) << "released at the end";
    EXPECT_EQ(runningOn(kim), nullptr);
}

// A saved run can name a leaf as running, with its behaviour, before the leaf's turn came.
TEST_F(ScriptRunTest, ALeafThatBeginsWhileSaidToRunAlreadyLetsTheOldBehaviourGoFirst) {
    ZuItem* pat = shown("pat");
    pf::Ref<ZuScript> copy = run(scriptOf({act("a", pat, 1.0)}));
    auto* running = pf::as<ZuActiveScriptBehavior>(runningOn(pat));
    ASSERT_NE(running, nullptr);
    // Drops the line for the start of behaviour a, so the journal shows only what the second start
    // causes.
    journal().clear();
    std::vector<std::string> logged;
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { logged.push_back(line); });
    // Starts the leaf that is already current a second time, with another behaviour.
    running->startLeafBehavior(running->currentLeaf(), ZuTestActBehavior::named("b", 0.2));
    // The sink writes into a local vector, so the previous one is put back before the test goes
    // on.
    pf::setLogSink(previous);
    // The order matters: the old behaviour is detached before the new one acts, so the item never
    // runs two at once.
    EXPECT_EQ(journal(), (Lines{"detached a @1.0", "act b @1.0"}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("as it begins; that behaviour is let go first"), std::string::npos) << logged[0];
    // Behaviour b needs 0.2, so two rounds are enough. Behaviour a would have lasted until 2.0.
    rounds(2);
    EXPECT_EQ(copy->state(), ZuScript::kFinished) << "the leaf ends with the behaviour it runs now";
}

TEST_F(ScriptRunTest, ScriptWithoutItemStepsLeavesBehavioursAlone) {
    ZuItem* pat = shown("pat");
    // Lasts far longer than the test, so it cannot end by itself and a change could only come from
    // the script.
    pat->Behavior()->forceActiveBehaviorRepeat(ZuTestActBehavior::named("idle", 10.0), false);
    ZuActiveBehavior* before = runningOn(pat);
    journal().clear();
    run(scriptOf({rec("a"), wait("w", 0.2)}));
    rounds(3);
    // The same object, not merely an equal one: the behaviour was neither replaced nor restarted.
    EXPECT_EQ(runningOn(pat), before);
    EXPECT_TRUE(linesWith("detached").empty());
}

struct HandOverCase {
    const char* name;
    bool polite;
    Lines afterTaps;   // journal from the taps on
};

class HandOverTest : public ScriptRunTest, public ::testing::WithParamInterface<HandOverCase> {};

// Two taps reach an item at 1.3 while a script still walks it until 2.0. The polite flag decides
// who gives way, and the journal from the taps on is compared line by line, so the order of the
// calls is tested too.
TEST_P(HandOverTest, TapWhileTheScriptWalks) {
    ZuItem* pat = shown("pat");
    auto script = scriptOf({act("walk", pat, 1.0), rec("after")});
    script->setIsPolite(GetParam().polite);
    pf::Ref<ZuScript> copy = run(script);
    rounds(3);
    journal().clear();
    pat->Behavior()->enqueueTemporaryBehavior(ZuTestActBehavior::named("tap1", 0.5));
    pat->Behavior()->enqueueTemporaryBehavior(ZuTestActBehavior::named("tap2", 0.5));
    // Runs to 2.8, past the later of the two endings: the waiting tap starts at 2.0 and ends at
    // 2.5.
    rounds(15);
    EXPECT_EQ(journal(), GetParam().afterTaps);
    // Holds for both cases, since a polite script that gives way counts as finished, not aborted.
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverTest,
    ::testing::Values(
        // The polite script gives way at once: the walk is dropped, no step is told anything, and the
        // script's later steps never run; the second tap replaces the first.
        HandOverCase{"Polite", true,
                     {"detached walk @1.3", "act tap1 @1.3", "detached tap1 @1.3", "act tap2 @1.3",
                      "acted tap2 @1.8", "detached tap2 @1.8"}},
        // The script keeps its item; only the last tap waits and runs when the script has ended.
        HandOverCase{"NotPolite", false,
                     {"acted walk @2.0", "detached walk @2.0", "commit walk @2.0", "commit after @2.0",
                      "act tap2 @2.0", "cleanup after @2.0", "cleanup walk @2.0", "acted tap2 @2.5",
                      "detached tap2 @2.5"}}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunTest, ItemLeavingTheViewEndsAPoliteScript) {
    ZuItem* pat = shown("pat");
    auto script = scriptOf({act("walk", pat, 1.0), rec("after")});
    script->setIsPolite(true);
    pf::Ref<ZuScript> copy = run(script);
    round();
    auto empty = pf::make<ZuTestContext>();  // the player's view now shows nothing
    // The room has to stay the same, because a change of room aborts scripts, and the test is
    // about the missing item.
    empty->setRoom(context->room());
    view->setContext(empty);
    round();
    // Giving way ends the script normally, but the step after the walk is not run.
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
    EXPECT_TRUE(linesWith("commit after").empty());
}

// An item runs one script behaviour at a time, so starting the second script takes pat from the
// first. That ends the first inside run(), without a round in between, and its later steps are
// skipped.
TEST_F(ScriptRunTest, SecondScriptOnTheSameItemEndsTheFirstAsFinished) {
    ZuItem* pat = shown("pat");
    pf::Ref<ZuScript> first = run(scriptOf({act("a", pat, 1.0), rec("afterA")}));
    round();
    pf::Ref<ZuScript> second = run(scriptOf({act("b", pat, 0.3), rec("afterB")}));
    EXPECT_EQ(first->state(), ZuScript::kFinished);
    EXPECT_EQ(second->state(), ZuScript::kRunning);
    rounds(5);
    EXPECT_EQ(second->state(), ZuScript::kFinished);
    EXPECT_TRUE(linesWith("commit afterA").empty());
    // The second script starts at 1.1 and its leaf lasts 0.3, which gives 1.4.
    EXPECT_EQ(linesWith("commit afterB"), (Lines{"commit afterB @1.4"}));
}

TEST_F(ScriptRunTest, FailedLeafBehaviourAbortsTheScript) {
    ZuItem* pat = shown("pat");
    // The walk ends at 1.2 and reports failure, which aborts the whole script instead of moving on
    // to the next step.
    pf::Ref<ZuScript> copy = run(scriptOf({act("walk", pat, 0.2, false), rec("after")}));
    rounds(3);
    EXPECT_EQ(copy->state(), ZuScript::kAborted);
    EXPECT_TRUE(linesWith("commit after").empty());
    EXPECT_EQ(linesWith("cleanup after"), (Lines{"cleanup after @1.2"})) << "the steps still to come are told abort";
    EXPECT_EQ(runningOn(pat), nullptr);
}

struct NothingToRunCase {
    const char* name;
    std::function<pf::Ref<ZuBehavior>()> behavior;
};

class NothingToRunTest : public ScriptRunTest, public ::testing::WithParamInterface<NothingToRunCase> {};

// A leaf without anything to run counts as done, so the script is not held up. No round is needed:
// both commits carry the start time 1.0 and the script has finished when run() returns.
TEST_P(NothingToRunTest, LeafEndsAtOnceWithALogLine) {
    std::vector<std::string> logged;
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { logged.push_back(line); });
    ZuItem* pat = shown("pat");
    pf::Ref<ZuScript> copy = run(scriptOf({ZuTestItemStep::with("leaf", pat, GetParam().behavior()), rec("after")}));
    pf::setLogSink(previous);
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
    EXPECT_EQ(linesWith("commit"), (Lines{"commit leaf @1.0", "commit after @1.0"}));
    // The leaf reports the missing behaviour exactly once; more lines would mean that it was
    // started again.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no behaviour to run"), std::string::npos) << logged[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToRunTest,
    ::testing::Values(NothingToRunCase{"NoBehaviour", [] { return pf::Ref<ZuBehavior>(); }},
                      NothingToRunCase{"NoRunningClass",
                                       [] {
                                           auto inert = pf::make<ZuTestInertBehavior>();
                                           // A behaviour exists here, but nothing can be started
                                           // from it. The leaf must treat this like having no
                                           // behaviour.
                                           inert->init();
                                           return pf::Ref<ZuBehavior>(inert);
                                       }}),
    [](const ::testing::TestParamInfo<NothingToRunCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunTest, OnlyALeafStepHearsThatItsLeafEnded) {
    ZuItem* pat = shown("pat");
    // The long wait keeps the script, and with it its hold on pat, alive after the walk has ended
    // at 1.2.
    pf::Ref<ZuScript> copy = run(scriptOf({act("walk", pat, 0.2), wait("rest", 5.0)}));
    rounds(3);
    auto* running = pf::as<ZuActiveScriptBehavior>(runningOn(pat));
    ASSERT_NE(running, nullptr);
    // The script's behaviour stays on the item between leaves, with no leaf behaviour inside it.
    ASSERT_EQ(running->currentBehavior(), nullptr) << "the walk is over, the script waits";
    pf::Ref<ZuScriptStep> notALeaf = rec("plain");
    // With nothing to run the leaf ends at once, and the step hears of it.
    logOf([&] {
        EXPECT_TRUE(failsWith([&] { running->startLeafBehavior(notALeaf, nullptr); }, "runs no leaf behaviour"));
    });
    // The refusal must have no side effects: the step is not committed and the running script is
    // not ended.
    EXPECT_TRUE(linesWith("commit plain").empty());
    EXPECT_TRUE(isExecuting(copy));
}

TEST_F(ScriptRunTest, LateReportOfAnEarlierLeafLeavesTheCurrentOneRunning) {
    ZuItem* pat = shown("pat");
    pf::Ref<ZuScript> copy = run(scriptOf({act("first", pat, 0.2), act("second", pat, 1.0), rec("after")}));
    auto* running = pf::as<ZuActiveScriptBehavior>(runningOn(pat));
    ASSERT_NE(running, nullptr);
    // A strong reference, since the leaf is let go at 1.2 and has to be there for the late report.
    pf::Ref<ZuActiveBehavior> firstLeaf = running->currentBehavior();
    rounds(3);
    ASSERT_EQ(linesWith("commit first").size(), 1u);
    ASSERT_NE(running->currentBehavior(), firstLeaf.get());
    // At this point the second leaf is current. Ending whatever is current would cut it off, so a
    // report counts only if it comes from the current leaf.
    firstLeaf->didFinish(true);  // a leaf that was let go reports again
    EXPECT_NE(running->currentBehavior(), nullptr) << "the second leaf still runs";
    EXPECT_TRUE(linesWith("commit second").empty());
    rounds(10);
    // The second leaf starts at 1.2 and lasts 1.0. The ten rounds end at 2.3, just past its due
    // time.
    EXPECT_EQ(linesWith("commit second"), (Lines{"commit second @2.2"})) << "it ends on its own time";
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
}

TEST_F(ScriptRunTest, TwoLeavesOnOneItemAtOnceAreRefused) {
    ZuItem* pat = shown("pat");
    // A parallel block starts both leaves together, so the second finds pat still busy with the
    // first and the failure comes out of run() itself.
    auto par = blockOf<ZuScriptStepPar>({act("a", pat, 1.0), act("b", pat, 1.0)});
    EXPECT_NE(failureOf([&] { run(scriptOf({par})); }).find("Old behavior still active"), std::string::npos);
}

TEST_F(ScriptRunTest, LeafContextIsTheContextOfItsScript) {
    ZuItem* pat = shown("pat");
    pf::Ref<ZuScript> copy = run(scriptOf({act("walk", pat, 1.0)}));
    auto* running = pf::as<ZuActiveScriptBehavior>(runningOn(pat));
    ASSERT_NE(running, nullptr);
    // The leaf has no context of its own; the behaviour that runs it answers with that of the
    // script.
    EXPECT_EQ(running->contextForBehavior(running->currentBehavior()), context.get());
    EXPECT_EQ(running->currentLeaf(), copy->substepAt(0));
    // Asks for the script's behaviour itself, which is not the leaf attached to it, so the request
    // is refused.
    EXPECT_NE(failureOf([&] { running->contextForBehavior(running); }).find("contextForBehavior: invoked when not attached"),
              std::string::npos);
    // The script is not the current leaf; ending a leaf demands the very step that is running.
    EXPECT_NE(failureOf([&] { running->terminateLeaf(copy); }).find("currentLeaf is"), std::string::npos);
}

}  // namespace
