// Sequences, parallel blocks and skippable blocks, run in rounds of 0.1 seconds.

#include <functional>

#include "tests/support/script_fixture.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/scripts/script_step_skippable.h"
#include "zuvalo/world/event_names.h"

namespace {

using Steps = std::initializer_list<pf::Ref<ZuScriptStep>>;
using Lines = std::vector<std::string>;

// Commits and ends within its own activation, and the journal gets a "commit" and a "cleanup" line
// for it but no "start" line.
pf::Ref<ZuScriptStep> rec(const char* label) { return ZuTestRecordStep::named(label); }
// Writes a "start" line when activated and commits once `seconds` have passed: started at 1.0 with
// 0.3, it commits in the round at 1.3.
pf::Ref<ZuScriptStep> wait(const char* label, double seconds) { return ZuTestWaitStep::named(label, seconds); }

class StepEngineTest : public ScriptTest {
protected:
    // Only queues the notification. Nothing reaches the blocks until the next round, so callers
    // follow this with round(). The context goes along as the notification's object, which is how
    // a block tells its own skip from one meant for another context.
    void skip(pf::Object* inContext) {
        game->addPendingNotification(pf::Notification::create(kZuSkippedNotification, inContext));
    }
};

TEST_F(StepEngineTest, SequenceRunsItsStepsOneAfterAnother) {
    // run() already activates the script at 1.0, so `a` has committed before the first round. From
    // there w1 ends at 1.0 + 0.3 = 1.3, `b` commits in that same round and w2 starts in it, which
    // puts the end of w2 and the commit of `c` at 1.3 + 0.2 = 1.5.
    pf::Ref<ZuScript> copy = run(scriptOf({rec("a"), wait("w1", 0.3), rec("b"), wait("w2", 0.2), rec("c")}));
    EXPECT_EQ(linesWith("commit"), (Lines{"commit a @1.0"}));
    rounds(3);
    EXPECT_EQ(linesWith("commit"), (Lines{"commit a @1.0", "commit w1 @1.3", "commit b @1.3"}));
    EXPECT_EQ(linesWith("start w2"), (Lines{"start w2 @1.3"}));
    EXPECT_TRUE(copy->isAlive());
    rounds(2);
    EXPECT_EQ(linesWith("commit"),
              (Lines{"commit a @1.0", "commit w1 @1.3", "commit b @1.3", "commit w2 @1.5", "commit c @1.5"}));
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
}

TEST_F(StepEngineTest, InstantStepsRunNestedAndCleanUpAfterTheFollowingStepsHaveRun) {
    // The inner sequence sits in front of `d`, so its end has to travel through two levels: `c`
    // ends the inner sequence, which in turn lets the script go on to `d`.
    pf::Ref<ZuScriptStepSeq> inner = blockOf<ZuScriptStepSeq>({rec("a"), rec("b"), rec("c")});
    pf::Ref<ZuScript> copy = run(scriptOf({inner, rec("d")}));
    // Each report starts the next step before the reporting step cleans up, so cleanups come last,
    // innermost first; the inner sequence reported once (d ran once).
    EXPECT_EQ(journal(), (Lines{"commit a @1.0", "commit b @1.0", "commit c @1.0", "commit d @1.0", "cleanup d @1.0",
                                "cleanup c @1.0", "cleanup b @1.0", "cleanup a @1.0"}));
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
    // The running state is in the copy that run() returned, so the inner sequence is looked up
    // there and not through `inner`.
    auto* innerCopy = pf::as<ZuScriptStepSeq>(copy->substepAt(0));
    EXPECT_EQ(innerCopy->parent(), nullptr) << "a step that reported its end has no parent";
    EXPECT_EQ(innerCopy->script(), nullptr);
    EXPECT_FALSE(innerCopy->isAlive());
    // The counter is the index of the current substep, so after the last of three steps it stands
    // one past the end.
    EXPECT_EQ(innerCopy->counter(), 3);
}

struct ParCase {
    const char* name;
    // A factory and not a finished block, so that the steps are made while the test runs and not
    // when googletest collects the parameters.
    std::function<pf::Ref<ZuScriptStepPar>()> block;
    Lines after;    // the journal lines of the step after the block, once all rounds ran
    Lines starts;   // every "start" line
};

class ParallelBlockTest : public StepEngineTest, public ::testing::WithParamInterface<ParCase> {};

TEST_P(ParallelBlockTest, EndsOnceWhenItsLastSubstepHasEnded) {
    run(scriptOf({GetParam().block(), rec("after")}));
    // Six rounds lead to 1.6, past the longest wait in the cases (0.4, over at 1.4). A block that
    // reported its end twice would show up as a second "commit after" line.
    rounds(6);
    EXPECT_EQ(linesWith("commit after"), GetParam().after);
    EXPECT_EQ(linesWith("start"), GetParam().starts);
}

// The block ends with the slowest substep, whatever its place in the list: in TwoLasting `w` ends
// at 1.2 and `v` at 1.4, so the next step commits at 1.4. With no lasting substep, or none at all,
// the end falls into the activation at 1.0. An instant substep must not end the block early,
// neither before nor after a lasting one is started.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelBlockTest,
    ::testing::Values(
        ParCase{"Empty", [] { return blockOf<ZuScriptStepPar>({}); }, {"commit after @1.0"}, {}},
        ParCase{"TwoInstant", [] { return blockOf<ZuScriptStepPar>({rec("x"), rec("y")}); },
                {"commit after @1.0"}, {}},
        ParCase{"InstantThenLasting",
                [] { return blockOf<ZuScriptStepPar>({rec("x"), wait("w", 0.3)}); },
                {"commit after @1.3"}, {"start w @1.0"}},
        ParCase{"LastingThenInstant",
                [] { return blockOf<ZuScriptStepPar>({wait("w", 0.3), rec("x")}); },
                {"commit after @1.3"}, {"start w @1.0"}},
        ParCase{"TwoLasting",
                [] { return blockOf<ZuScriptStepPar>({wait("v", 0.4), wait("w", 0.2)}); },
                {"commit after @1.4"}, {"start v @1.0", "start w @1.0"}}),
    [](const ::testing::TestParamInfo<ParCase>& info) { return std::string(info.param.name); });

TEST_F(StepEngineTest, SkipCommitsTheStepsStillToComeAndEndsTheBlockOnce) {
    auto block = blockOf<ZuScriptStepSkippable>({rec("s1"), wait("s2", 0.5), rec("s3"), wait("s4", 0.5)});
    run(scriptOf({block, rec("after")}));
    // The time is now 1.2: s1 is done, s2 runs until 1.5, and s3 and s4 have not started.
    rounds(2);
    EXPECT_EQ(context->skipCount(), 1);
    // What s1 and the start of s2 wrote is removed, so the comparison below sees the effect of the
    // skip alone.
    journal().clear();

    skip(context);
    round();  // the skip is posted in this round
    // The running s2 is cleaned up without a commit, while the steps still to come are committed
    // and cleaned up in order. The 0.5 seconds of s4 are not waited for: it commits at 1.3 as
    // well, and the step after the block follows in the same round.
    EXPECT_EQ(journal(), (Lines{"cleanup s2 @1.3", "commit s3 @1.3", "cleanup s3 @1.3", "commit s4 @1.3",
                                "cleanup s4 @1.3", "commit after @1.3", "cleanup after @1.3"}))
        << "s2 is told skipRemaining, s3 and s4 skipOver, s1 nothing";
    EXPECT_EQ(context->skipCount(), 0);

    journal().clear();
    // Ten rounds lead to 2.3, well past 1.5, when the wait of s2 would have run out.
    rounds(10);
    EXPECT_TRUE(journal().empty()) << "the skipped wait's delayed completion is dropped";
}

TEST_F(StepEngineTest, ParallelBlockStartsNothingOnceItsScriptWasAborted) {
    auto abortFirst = pf::make<ZuTestAbortStep>();
    abortFirst->init();
    // The aborting step comes first, so the script is already aborted while the parallel block
    // still has a substep left to start.
    pf::Ref<ZuScript> copy = run(scriptOf({blockOf<ZuScriptStepPar>({abortFirst, wait("w", 0.5)}), rec("after")}));
    EXPECT_EQ(copy->state(), ZuScript::kAborted);
    EXPECT_TRUE(linesWith("start").empty()) << "the substep after the aborting one was not started";
    // Eight rounds lead to 1.8, past the 1.5 at which `w` would have committed had it been
    // started.
    rounds(8);
    EXPECT_TRUE(linesWith("commit").empty());
}

// However its script ends, a running skippable block gives back its share of the skip count and
// stops listening.
struct SkippableEndCase {
    const char* name;
    // Ends the script from outside while its walk step is running; it gets the player's context
    // and the item that is walking.
    std::function<void(ZuTestContext* player, ZuItem* item)> end;
    int endState;
};

class SkippableEndTest : public StepEngineTest, public ::testing::WithParamInterface<SkippableEndCase> {};

TEST_P(SkippableEndTest, ScriptEndLowersTheSkipCount) {
    auto pat = itemNamed("pat");
    context->show(pat);
    // The walk lasts 2.0 seconds, so it is still running when the script is ended after one round,
    // and the block is open at that moment.
    auto walk = ZuTestItemStep::with("walk", pat, ZuTestActBehavior::named("walk", 2.0));
    pf::Ref<ZuScript> copy = run(scriptOf({blockOf<ZuScriptStepSkippable>({rec("s1"), walk, rec("s3")}), rec("after")}));
    round();
    ASSERT_EQ(context->skipCount(), 1);
    GetParam().end(context, pat);
    round();
    EXPECT_EQ(copy->state(), GetParam().endState);
    EXPECT_EQ(context->skipCount(), 0);
    journal().clear();
    // A second skip after the end: a block that still listened would answer it by committing s3 or
    // by lowering the count again.
    skip(context);
    round();
    EXPECT_EQ(context->skipCount(), 0) << "the block no longer listens";
    EXPECT_TRUE(linesWith("commit").empty());
}

// The two ways out differ in the state they leave behind: a room change aborts the script, while
// forcing another behavior on the item that walks ends it as finished. The skip count has to come
// back to 0 in both.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkippableEndTest,
    ::testing::Values(
        SkippableEndCase{"AbortedByARoomChange",
                         [](ZuTestContext* player, ZuItem*) { player->setRoom(ScriptTest::itemNamed("cellar")); },
                         ZuScript::kAborted},
        SkippableEndCase{"FinishedByGivingUpItsItem",
                         [](ZuTestContext*, ZuItem* item) {
                             item->Behavior()->forceActiveBehaviorRepeat(ZuTestActBehavior::named("other", 1.0), false);
                         },
                         ZuScript::kFinished}),
    [](const ::testing::TestParamInfo<SkippableEndCase>& info) { return std::string(info.param.name); });

TEST_F(StepEngineTest, SkipInAnotherContextDoesNotReachTheBlock) {
    auto other = pf::make<ZuTestContext>();
    run(scriptOf({blockOf<ZuScriptStepSkippable>({wait("s", 0.5)}), rec("after")}));
    skip(other);
    // After this round the time is 1.1. A skip that reached the block would already have let the
    // next step commit.
    round();
    EXPECT_TRUE(linesWith("after").empty());
    // The wait runs its full time and ends at 1.0 + 0.5 = 1.5, and the block then gives back its
    // share of the count.
    rounds(5);
    EXPECT_EQ(linesWith("commit after"), (Lines{"commit after @1.5"}));
    EXPECT_EQ(context->skipCount(), 0);
}

TEST_F(StepEngineTest, EmptySkippableRaisesAndLowersTheCountWithinItsActivation) {
    pf::Ref<ZuScript> copy = run(scriptOf({blockOf<ZuScriptStepSkippable>({}), rec("after")}));
    // The count is back at 0 by the time run() returns, so the number of raises is checked too; it
    // tells a raise followed by a lowering from no raise at all.
    EXPECT_EQ(context->skipsRaised(), 1);
    EXPECT_EQ(context->skipCount(), 0);
    EXPECT_EQ(copy->state(), ZuScript::kFinished);
}

TEST_F(StepEngineTest, SkippableNeedsAContext) {
    auto script = scriptOf({blockOf<ZuScriptStepSkippable>({rec("s")})});
    try {
        run(script, nullptr);
        // FAIL() returns from the test and does not throw a pf::Failure, so the handler below
        // cannot swallow it.
        FAIL() << "activated without a context";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("nil context when setting skippable"), std::string::npos);
    }
}

TEST_F(StepEngineTest, NestedSkippablesShareOneSkip) {
    auto inner = blockOf<ZuScriptStepSkippable>({wait("i1", 0.5), rec("i2")});
    auto outer = blockOf<ZuScriptStepSkippable>({rec("o1"), inner, rec("o2")});
    // The wait at the end keeps the script alive after both blocks have ended, which shows that
    // the skip ends the blocks and not the script.
    pf::Ref<ZuScript> copy = run(scriptOf({outer, rec("after"), wait("later", 1.0)}));
    EXPECT_EQ(context->skipCount(), 2);
    journal().clear();
    skip(context);
    round();
    // linesWith finds the text anywhere in a line, so this would list a commit of i1 or a second
    // cleanup as well. Both blocks hear the same skip, yet i1 must be stopped by only one of them.
    EXPECT_EQ(linesWith("i1"), (Lines{"cleanup i1 @1.1"})) << "the running step is stopped once";
    EXPECT_EQ(linesWith("commit"), (Lines{"commit i2 @1.1", "commit o2 @1.1", "commit after @1.1"}));
    EXPECT_TRUE(copy->isAlive());
    EXPECT_EQ(context->skipCount(), 0) << "both blocks gave back their share";
}

// A report that arrives after its block was skipped or aborted starts nothing.
struct StrayCase {
    const char* name;
    // Builds the block around `first`, the substep whose copy later sends the late report.
    std::function<pf::Ref<ZuScriptStepComposed>(pf::Ref<ZuScriptStep> first)> block;
    bool skipWhileRunning;  // else the block has not started when the skip comes
};

class StrayReportTest : public StepEngineTest, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(StrayReportTest, LateReportIsIgnored) {
    const StrayCase& c = GetParam();
    pf::Ref<ZuScriptStepComposed> block = c.block(wait("w", 0.3));
    // Without skipWhileRunning a wait of 1.0 seconds stands in front of the block. It is still
    // running when the skip arrives at 1.1, so the block is passed over without having been
    // started.
    auto skippable = c.skipWhileRunning ? blockOf<ZuScriptStepSkippable>({block, rec("z")})
                                        : blockOf<ZuScriptStepSkippable>({wait("first", 1.0), block, rec("z")});
    pf::Ref<ZuScript> copy = run(scriptOf({skippable, wait("later", 5.0)}));
    skip(context);
    round();
    // The skippable block must be over and the script in its second step; otherwise the report
    // below would not be a late one.
    ASSERT_EQ(linesWith("start later").size(), 1u);
    // The way down goes through the copy: first the skippable block, then the tested block, which
    // is at index 0, or at 1 when the extra wait precedes it.
    auto* blockCopy = pf::as<ZuScriptStepComposed>(pf::as<ZuScriptStepComposed>(copy->substepAt(0))
                                                       ->substepAt(c.skipWhileRunning ? 0 : 1));
    journal().clear();
    blockCopy->substepAt(0)->stepDidFinishNormally();  // as a leaf that missed the skip would
    EXPECT_TRUE(journal().empty()) << "no step after the reporting one was started or committed";
    EXPECT_EQ(copy->counter(), 1) << "the script still waits in its second step";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrayReportTest,
    ::testing::Values(
        StrayCase{"SequenceSkippedOver",
                  [](pf::Ref<ZuScriptStep> w) { return blockOf<ZuScriptStepSeq>({w, rec("x")}); }, false},
        StrayCase{"SequenceSkippedWhileRunning",
                  [](pf::Ref<ZuScriptStep> w) { return blockOf<ZuScriptStepSeq>({w, rec("x")}); }, true},
        StrayCase{"ParallelSkippedOver",
                  [](pf::Ref<ZuScriptStep> w) { return blockOf<ZuScriptStepPar>({w, wait("v", 2)}); },
                  false},
        StrayCase{"ParallelSkippedWhileRunning",
                  [](pf::Ref<ZuScriptStep> w) { return blockOf<ZuScriptStepPar>({w, wait("v", 2)}); },
                  true}),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return std::string(info.param.name); });

TEST_F(StepEngineTest, TickingStepEndsFromATickAndStopsActingOnceSkipped) {
    run(scriptOf({ZuTestTickStep::named("t", 0.3), rec("after")}));
    // At 1.2 the step has ticked but its 0.3 seconds are not over; the third round brings 1.3 and
    // ends it.
    rounds(2);
    EXPECT_TRUE(linesWith("ticked out").empty());
    round();
    EXPECT_EQ(linesWith("ticked out"), (Lines{"ticked out t @1.3"}));
    EXPECT_EQ(linesWith("commit after"), (Lines{"commit after @1.3"}));

    journal().clear();
    auto skipped = ZuTestTickStep::named("s", 0.3);
    // This script starts at 1.3, so the ticking step would end at 1.6. The skip arrives at 1.4,
    // and the five rounds after it lead to 1.9.
    pf::Ref<ZuScript> copy = run(scriptOf({blockOf<ZuScriptStepSkippable>({skipped}), wait("later", 5.0)}));
    skip(context);
    round();
    auto* tickCopy = pf::as<ZuTickingScriptStep>(pf::as<ZuScriptStepComposed>(copy->substepAt(0))->substepAt(0));
    EXPECT_FALSE(tickCopy->isActive());
    rounds(5);
    EXPECT_TRUE(linesWith("ticked out").empty()) << "a skipped ticking step does not finish later";
}

TEST_F(StepEngineTest, CopyOfAComposedStepIsDeepAndLeavesTheTemplateAlone) {
    auto par = blockOf<ZuScriptStepPar>({rec("x"), wait("w", 0.2)});
    auto script = scriptOf({rec("a"), par});
    auto copy = pf::Ref<ZuScript>(pf::as<ZuScript>(script->copy().get()));
    ASSERT_EQ(copy->substepCount(), 2u);
    auto* parCopy = pf::as<ZuScriptStepPar>(copy->substepAt(1));
    // The class cast would give null if the parallel block had been copied as some other kind of
    // step, so this stands before the uses of parCopy.
    ASSERT_NE(parCopy, nullptr);
    EXPECT_NE(parCopy, par.get());
    EXPECT_EQ(parCopy->parent(), copy.get());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(parCopy->substepAt(i), par->substepAt(i));
        EXPECT_EQ(parCopy->substepAt(i)->parent(), parCopy);
        // Each substep keeps its own class in the copy, so a recording step does not turn into a
        // plain one.
        EXPECT_EQ(parCopy->substepAt(i)->objClass().name(), par->substepAt(i)->objClass().name());
    }
    // Adding to the copies at both levels shows that neither list of substeps is shared with the
    // template.
    copy->addSubstep(rec("extra"));
    parCopy->addSubstep(rec("more"));
    EXPECT_EQ(script->substepCount(), 2u);
    EXPECT_EQ(par->substepCount(), 2u);
    EXPECT_EQ(par->parent(), script.get());
}

}  // namespace
