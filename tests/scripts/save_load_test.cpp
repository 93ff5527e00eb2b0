// A game saved while a script runs comes back with the script, which goes on from where it was.

#include "tests/support/failures.h"
#include "tests/support/script_fixture.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/scripts/script_step_skippable.h"
#include "zuvalo/world/event_names.h"

namespace {

using Lines = std::vector<std::string>;

// Short makers that return the base step type, so different kinds of step can stand in one list.
pf::Ref<ZuScriptStep> rec(const char* label) { return ZuTestRecordStep::named(label); }
pf::Ref<ZuScriptStep> wait(const char* label, double seconds) { return ZuTestWaitStep::named(label, seconds); }

// Adds to the script fixture what a save and load test needs: swapping the running game for a
// decoded one, running until a journal line appears, and asking for a skip. Journal times are game
// times, starting at 1.0 and growing by 0.1 per round, so equal lines before and after loading
// mean equal timing.
class ScriptSaveLoadTest : public ScriptTest {
protected:
    // Stops the running game and starts the one decoded from the data in its place, with its view and
    // context.
    void loadInstead(pf::Data* saved) {
        // The base class swaps the game. View and context are then fetched again from the new
        // game, each through the one before, because the old pointers belong to the game that was
        // stopped.
        ScriptTest::loadInstead(saved);
        ASSERT_TRUE(game);
        view = pf::as<ZuTestView>(game->view());
        ASSERT_TRUE(view);
        context = pf::as<ZuTestContext>(view->context());
        ASSERT_TRUE(context);
    }
    // Rounds until a journal line holds the text; answers that line.
    std::string runUntil(const std::string& text, int limit = 100) {
        // The journal is searched before the first round, so a line that is already there is
        // returned at once. Clear the journal first when an older line could match.
        for (int i = 0; i < limit; ++i) {
            Lines lines = linesWith(text);
            if (!lines.empty()) return lines.front();
            round();
        }
        // A text no journal line equals, so the caller's comparison fails with a readable message.
        return "(never)";
    }
    // The skip is only queued here; it takes effect in the next round, so tests call round() after
    // it.
    void skip() { game->addPendingNotification(pf::Notification::create(kZuSkippedNotification, context)); }
    ZuScript* onlyExecutingScript() const {
        if (game->executingScripts()->count() != 1) return nullptr;
        return pf::as<ZuScript>(game->executingScripts()->begin()->get());
    }
};

TEST_F(ScriptSaveLoadTest, RunningScriptAndItsWaitingStepFinishAtTheSameGameTime) {
    run(scriptOf({rec("a"), wait("w", 1.0), rec("after")}, "intro"));
    // Four rounds bring the time to 1.4, which leaves 0.6 of the wait to run after loading.
    rounds(4);
    // Saved before the reference run goes on, so that both runs continue from the same moment.
    pf::Ref<pf::Data> saved = ZuEncode(game);
    journal().clear();
    const std::string reference = runUntil("commit after");
    ASSERT_EQ(reference, "commit after @2.0");

    journal().clear();
    loadInstead(saved);
    ZuScript* restored = onlyExecutingScript();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->state(), ZuScript::kRunning);
    EXPECT_EQ(restored->name()->str(), "intro");
    EXPECT_EQ(restored->context(), context.get());
    ASSERT_EQ(restored->substepCount(), 3u);
    auto* waiting = pf::as<ZuTestWaitStep>(restored->substepAt(1));
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->waiting());
    EXPECT_EQ(waiting->parent(), restored) << "the parent link decodes to the script that holds the step";
    EXPECT_TRUE(waiting->isAlive());

    // The line includes the time. A wait started afresh on loading would end at 2.4 instead of
    // 2.0.
    EXPECT_EQ(runUntil("commit after"), reference);
    // The game lets go of an ended script when its termination is delivered, which can take a
    // further round.
    rounds(2);
    EXPECT_EQ(game->executingScripts()->count(), 0u) << "the restored copy leaves once it has ended";
}

TEST_F(ScriptSaveLoadTest, LeafBehaviourOfAnItemStepGoesOnAfterLoading) {
    auto pat = itemNamed("pat");
    context->show(pat);
    run(scriptOf({ZuTestItemStep::with("walk", pat, ZuTestActBehavior::named("walk", 1.0)), rec("after")}));
    rounds(4);
    pf::Ref<pf::Data> saved = ZuEncode(game);
    // Lets go of the old item; after loading, the item is a new object that must be reached
    // through the restored script.
    pat = nullptr;
    journal().clear();
    loadInstead(saved);
    ZuScript* restored = onlyExecutingScript();
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->activeScriptBehaviors()->count(), 1u);
    auto* running = pf::as<ZuActiveScriptBehavior>(restored->activeScriptBehaviors()->objectAtIndex(0));
    ASSERT_NE(running, nullptr);
    // The leaf must be the very step object in the restored script, not a second decoded copy of
    // it.
    EXPECT_EQ(running->currentLeaf(), restored->substepAt(0));
    ASSERT_NE(running->item(), nullptr);
    EXPECT_EQ(running->item()->Behavior()->activeBehavior(), running) << "the item still runs the script's behaviour";
    EXPECT_EQ(runUntil("commit after"), "commit after @2.0");
    // A single line at 2.0 shows that the walk used up its remaining 0.6 and was neither restarted
    // nor run twice.
    EXPECT_EQ(linesWith("acted walk"), (Lines{"acted walk @2.0"}));
}

TEST_F(ScriptSaveLoadTest, AGameWhoseItemNoLongerRunsItsScriptDoesNotLoad) {
    auto pat = itemNamed("pat");
    context->show(pat);
    run(scriptOf({ZuTestItemStep::with("walk", pat, ZuTestActBehavior::named("walk", 1.0)), rec("after")}));
    rounds(2);
    // Breaks one side of the link: the script still lists its behaviour for pat, but pat no longer
    // runs it.
    pat->Behavior()->setActiveBehavior(nullptr);  // as a changed save has it
    pf::Ref<pf::Data> saved = ZuEncode(game);
    pat = nullptr;
    game->stop();
    // Decoded by hand instead of through loadInstead, because the failure is expected in
    // awakeFromCoder. Decoding itself must still succeed.
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
    ASSERT_TRUE(loaded);
    const std::string failure = failureOf([&] { loaded->awakeFromCoder(); });
    EXPECT_NE(failure.find("acts on [Item pat"), std::string::npos) << failure;
    EXPECT_NE(failure.find("which does not run it"), std::string::npos) << failure;
    game = nullptr;
}

TEST_F(ScriptSaveLoadTest, AScriptThatRunsInItselfDoesNotDecode) {
    pf::Ref<ZuScript> running = run(scriptOf({wait("w", 1.0)}));
    running->setContext(running);  // as a changed save has it
    pf::Ref<pf::Data> saved = ZuEncode(game);
    // The real context is put back as soon as the data is taken, so the game of the fixture is not
    // left with the altered link.
    running->setContext(context);
    std::string error;
    // Here decoding itself refuses: it returns null and gives the reason in error, without
    // reaching awakeFromCoder.
    EXPECT_EQ(ZuDecode(saved, &error), nullptr);
    EXPECT_NE(error.find("holds a ZuScript, which is no context scripts run in"), std::string::npos) << error;
}

TEST_F(ScriptSaveLoadTest, RunningSkippableListensAgainAndOneStillToComeWaitsItsTurn) {
    auto first = blockOf<ZuScriptStepSkippable>({wait("s", 1.0), rec("s2")});
    auto second = blockOf<ZuScriptStepSkippable>({wait("t", 1.0), rec("t2")});
    run(scriptOf({first, wait("gap", 0.5), second, rec("after")}));
    // Time 1.2, inside the wait of the first block.
    rounds(2);
    pf::Ref<pf::Data> saved = ZuEncode(game);
    journal().clear();
    loadInstead(saved);
    // Counts the blocks that listen at the moment. The second block has not begun, so it must not
    // be counted yet.
    EXPECT_EQ(context->skipCount(), 1);

    skip();
    round();
    // The interrupted wait leaves no commit line, while the record step behind it in the block is
    // still committed.
    EXPECT_EQ(linesWith("commit"), (Lines{"commit s2 @1.3"})) << "the running block was skipped";
    EXPECT_EQ(linesWith("start gap"), (Lines{"start gap @1.3"}));
    EXPECT_EQ(context->skipCount(), 0);

    skip();  // between the blocks: nobody listens
    round();
    EXPECT_EQ(linesWith("commit"), (Lines{"commit s2 @1.3"}));
    // The gap began at 1.3 and lasts 0.5, so the second block starts at 1.8. The skip sent in
    // between must not have been kept for it.
    EXPECT_EQ(runUntil("start t"), "start t @1.8");
    EXPECT_EQ(context->skipCount(), 1);
    skip();
    round();
    EXPECT_EQ(linesWith("commit t2"), (Lines{"commit t2 @1.9"}));
    EXPECT_EQ(linesWith("commit after"), (Lines{"commit after @1.9"}));
    EXPECT_EQ(context->skipCount(), 0);
}

TEST_F(ScriptSaveLoadTest, NestedSkippablesShareOneSkipAfterLoading) {
    auto inner = blockOf<ZuScriptStepSkippable>({wait("i1", 1.0)});
    auto outer = blockOf<ZuScriptStepSkippable>({inner, wait("o2", 0.5), rec("o3")});
    run(scriptOf({outer, rec("after")}));
    round();
    pf::Ref<pf::Data> saved = ZuEncode(game);
    loadInstead(saved);
    // Drops the start line of the inner wait, which would otherwise spoil the check below that
    // nothing was started.
    journal().clear();
    skip();  // the inner block listens again before the outer one
    round();
    EXPECT_TRUE(linesWith("start").empty()) << "no step after the inner block was started by the skip";
    // One skip ends both blocks in the same round. The steps o2 and o3 are committed without
    // having been started, and the script goes on to the step after the outer block.
    EXPECT_EQ(linesWith("commit"), (Lines{"commit o2 @1.2", "commit o3 @1.2", "commit after @1.2"}));
    EXPECT_EQ(context->skipCount(), 0);
}

}  // namespace
