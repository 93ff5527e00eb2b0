// The leaf steps that act on the context, the world's conditions and sounds, run in rounds.

#include "platform/foundation/notification_center.h"
#include "tests/support/step_fixture.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/scripts/script_step_skippable.h"
#include "zuvalo/steps/script_step_inventory_open.h"
#include "zuvalo/steps/script_step_send.h"
#include "zuvalo/steps/script_step_text.h"
#include "zuvalo/steps/script_step_tilt.h"
#include "zuvalo/steps/script_step_wait.h"
#include "zuvalo/steps/script_step_world.h"
#include "zuvalo/world/event_names.h"

namespace {

using Lines = std::vector<std::string>;

// Stands behind the step under test: once that step ends, the journal gets a "commit" line with
// this label, so counting "commit after" tells whether and how often the end was reported.
pf::Ref<ZuScriptStep> rec(const char* label) { return ZuTestRecordStep::named(label); }

pf::Ref<ZuScriptStepTiltContext> tilt(float to, double duration) {
    auto step = pf::make<ZuScriptStepTiltContext>();
    step->init();
    step->setToAngle(to);
    step->setDuration(duration);
    return step;
}

pf::Ref<ZuScriptStepWait> waitFor(double seconds) {
    auto step = pf::make<ZuScriptStepWait>();
    step->init();
    step->setDuration(seconds);
    return step;
}

pf::Ref<ZuScriptStepSetInventoryOpen> inventoryOpen(bool open, bool wait) {
    auto step = pf::make<ZuScriptStepSetInventoryOpen>();
    step->init();
    step->setOpen(open);
    step->setWait(wait);
    return step;
}

pf::Ref<ZuScriptStepDisplayInRibbon> ribbon(const char* key, double duration, bool finishImmediately) {
    auto step = pf::make<ZuScriptStepDisplayInRibbon>();
    step->init();
    step->setTextKey(pf::str(key));
    step->setDuration(duration);
    step->setFinishImmediately(finishImmediately);
    return step;
}

// Drives the steps from outside in two ways: inventory notices act during the post itself, while a
// skip is queued and needs a round to take effect.
class NonItemStepTest : public StepTest {
protected:
    // Posts with the player's context as the sender. Observers are called before this returns, so
    // tests check the result without running a round.
    void postInventoryNotice(const char* name) {
        pf::NotificationCenter::defaultCenter().postNotification(name, steps);
    }
    // Only queues the notice in the game, so a test calls round() afterwards to have the block
    // skipped.
    void skip() { game->addPendingNotification(pf::Notification::create(kZuSkippedNotification, steps)); }
};

TEST_F(NonItemStepTest, TiltInterpolatesOverItsDurationAndEndsExactlyAtTheTarget) {
    pf::Ref<ZuScript> copy = runHere(scriptOf({tilt(90, 2.0), rec("after")}));
    // The loops below stop a hair (1e-9) before the full second, so rounding in the summed round
    // times can't cause an extra round.
    const double start = now();
    EXPECT_TRUE(steps->calls.empty()) << "activation changes nothing yet";
    while (now() < start + 1.0 - 1e-9) round();
    // 90 degrees in 2 seconds is 45 per second, so half way is 45; the tolerance of 4.5 equals a
    // tenth of a second of tilting.
    EXPECT_NEAR(steps->tiltDegrees(), 45.0, 4.5);
    EXPECT_TRUE(linesWith("commit after").empty());
    while (now() < start + 2.0 - 1e-9) round();
    // Compared exactly, not nearly: the last tick has to land on the target itself, whatever
    // fraction of the duration the rounds add up to.
    EXPECT_EQ(steps->tiltDegrees(), 90.0f);
    EXPECT_EQ(linesWith("commit after").size(), 1u) << "the end is reported in the round that reaches 90";
    // "after" has already run, but the script is checked for having left execution only after one
    // more round.
    round();
    EXPECT_FALSE(isExecuting(copy));
    const std::size_t calls = steps->calls.size();
    rounds(3);
    EXPECT_EQ(steps->calls.size(), calls) << "a finished tilt does not act on later ticks";
}

TEST_F(NonItemStepTest, TiltStartsFromTheContextsCurrentAngle) {
    // Set before the script starts, because the starting angle has to come from the context: from
    // 30 to -10 in 1 second passes 10 at the half, whereas a start from 0 would pass -5.
    steps->tiltTo(30);
    runHere(scriptOf({tilt(-10, 1.0)}));
    const double start = now();
    while (now() < start + 0.5 - 1e-9) round();
    EXPECT_NEAR(steps->tiltDegrees(), 10.0, 2.5);
}

// With no time to fill, activation still only starts the tilt; both the jump to 20 and the end
// wait for the first round.
TEST_F(NonItemStepTest, TiltWithZeroDurationFinishesAtTheFirstTick) {
    runHere(scriptOf({tilt(20, 0), rec("after")}));
    EXPECT_TRUE(linesWith("commit after").empty());
    round();
    EXPECT_EQ(steps->tiltDegrees(), 20.0f);
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(NonItemStepTest, TiltSkippedWhileRunningSnapsToTheTargetAndReportsNothing) {
    auto block = blockOf<ZuScriptStepSkippable>({tilt(90, 2.0), rec("skipped")});
    runHere(scriptOf({block, rec("after")}));
    // Far enough in for the tilt to be under way but short of 90, which the assertion below makes
    // sure of; otherwise the skip would meet a finished step.
    rounds(5);
    ASSERT_LT(steps->tiltDegrees(), 90.0f);
    skip();
    round();
    EXPECT_EQ(steps->tiltDegrees(), 90.0f);
    EXPECT_EQ(linesWith("commit after").size(), 1u);
    const std::size_t calls = steps->calls.size();
    // A tilt that still counted its time after the skip would act again or report a second end
    // during these rounds, and one of the two counts would grow.
    rounds(30);
    EXPECT_EQ(steps->calls.size(), calls) << "a skipped tilt keeps still";
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

// The angle is read straight after abort() with no round between, so the abort itself has to bring
// the tilt to its target.
TEST_F(NonItemStepTest, TiltOfAnAbortedScriptEndsAtTheTargetAngle) {
    pf::Ref<ZuScript> copy = runHere(scriptOf({tilt(60, 2.0)}));
    rounds(3);
    copy->abort();
    EXPECT_EQ(steps->tiltDegrees(), 60.0f);
}

TEST_F(NonItemStepTest, WaitEndsAfterItsDurationOnce) {
    runHere(scriptOf({waitFor(1.0), rec("after")}));
    // The loop gives up after 5 seconds, so a wait that never ends fails the test instead of
    // hanging it.
    const double start = now();
    while (linesWith("commit after").empty() && now() < start + 5) round();
    EXPECT_NEAR(now() - start, 1.0, 0.15);
    // More rounds after the end, to catch a wait that reports again on later ticks.
    rounds(20);
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(NonItemStepTest, WaitOfAnAbortedScriptIsDropped) {
    pf::Ref<ZuScript> copy = runHere(scriptOf({waitFor(3.0), rec("after")}));
    // The wait must still be running here: had it ended within these rounds, "after" would have
    // been committed and the check below would fail.
    rounds(10);
    copy->abort();
    // Time enough for a wait that outlived the abort to run out and start the next step.
    rounds(40);
    EXPECT_TRUE(linesWith("commit after").empty());
    EXPECT_TRUE(copy->didAbort());
}

TEST_F(NonItemStepTest, InventoryStepWithWaitEndsOnTheFirstNoticeOfEitherKind) {
    for (const char* notice : {kZuInventoryDidOpenNotification, kZuInventoryDidCloseNotification}) {
        // Both passes share one fixture. Without clearing, the "after" line and the openInventory
        // call of the first pass would break the checks of the second.
        journal().clear();
        steps->calls.clear();
        runHere(scriptOf({inventoryOpen(true, true), rec("after")}));
        EXPECT_EQ(steps->calls, Lines({"openInventory"}));
        EXPECT_TRUE(linesWith("commit after").empty()) << notice;
        // The step opens the inventory, yet in the second pass a close notice ends it just as
        // well.
        postInventoryNotice(notice);
        EXPECT_EQ(linesWith("commit after").size(), 1u) << notice;
        postInventoryNotice(notice);
        EXPECT_EQ(linesWith("commit after").size(), 1u) << "a second notice is ignored";
    }
}

TEST_F(NonItemStepTest, InventoryStepWithoutWaitEndsAtOnceAndIgnoresNotices) {
    // A single call gets through three steps: it closes the inventory, commits "after", opens the
    // inventory and then stops at the step that waits, so "last" is still missing.
    runHere(scriptOf({inventoryOpen(false, false), rec("after"), inventoryOpen(true, true), rec("last")}));
    EXPECT_EQ(steps->calls, Lines({"closeInventory", "openInventory"}));
    EXPECT_EQ(linesWith("commit after").size(), 1u);
    EXPECT_TRUE(linesWith("commit last").empty());
    postInventoryNotice(kZuInventoryDidCloseNotification);
    EXPECT_EQ(linesWith("commit last").size(), 1u);
}

TEST_F(NonItemStepTest, TemplatesAndStepsNotYetReachedIgnoreNotices) {
    // Kept as the template. The run works on a copy of the script, so this object is never
    // activated and must not start waiting when a notice comes.
    pf::Ref<ZuScriptStepSetInventoryOpen> later = inventoryOpen(true, true);
    pf::Ref<ZuScript> script = scriptOf({waitFor(1.0), later});
    pf::Ref<ZuScript> copy = runHere(script);
    postInventoryNotice(kZuInventoryDidOpenNotification);
    EXPECT_FALSE(later->waiting());
    // The one-second wait ends within these rounds and the copy's inventory step opens and starts
    // waiting. It needs a notice of its own; the earlier one isn't remembered.
    rounds(15);
    EXPECT_EQ(steps->calls, Lines({"openInventory"}));
    EXPECT_TRUE(isExecuting(copy)) << "the notice before the step ran did not end it";
}

TEST_F(NonItemStepTest, InventoryStepWithoutContextFails) {
    // Activated by hand on a copy, since the test has to pass a null context. The reference keeps
    // the copy alive while the raw pointer below is used.
    pf::Ref<pf::Object> copied = scriptOf({inventoryOpen(true, false)})->copy();
    auto* copy = pf::as<ZuScript>(copied.get());
    EXPECT_NE(failureOf([&] { copy->activateInContext(nullptr); }).find("Cannot open/close inventory with nil context"),
              std::string::npos);
}

TEST_F(NonItemStepTest, StepsInAContextOfAnotherClassFailNamingIt) {
    // The test view's context answers what the scripts ask of a context but is no player's context.
    for (const pf::Ref<ZuScriptStep>& step :
         {pf::Ref<ZuScriptStep>(tilt(30, 1.0)), pf::Ref<ZuScriptStep>(inventoryOpen(true, false)),
          pf::Ref<ZuScriptStep>(ribbon("Hello", 0, true))}) {
        // Each step gets a script and a copy of its own, so one failed activation leaves nothing
        // behind for the next case.
        pf::Ref<pf::Object> copied = scriptOf({step})->copy();
        auto* copy = pf::as<ZuScript>(copied.get());
        EXPECT_TRUE(failsWith([&] { copy->activateInContext(context); }, "is no player's context"))
            << step->objClass().name();
    }
    // The failed steps must not have fallen back on the player's context, which would have
    // recorded their calls.
    EXPECT_TRUE(steps->calls.empty());
}

TEST_F(NonItemStepTest, RibbonWithDurationShowsThenClearsAndEnds) {
    runHere(scriptOf({ribbon("Hello", 1.0, false), rec("after")}));
    EXPECT_EQ(steps->calls, Lines({"displayInRibbon: Hello"}));
    EXPECT_TRUE(linesWith("commit after").empty());
    // Enough rounds to pass the 1.0 second. The clear has to be recorded once, and "after" follows
    // only when the ribbon's time is over.
    rounds(12);
    EXPECT_EQ(steps->calls, Lines({"displayInRibbon: Hello", "clearRibbon"}));
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(NonItemStepTest, RibbonFinishingImmediatelyGoesOnInTheSameCallAndKeepsTheText) {
    runHere(scriptOf({ribbon("Note", 0, true), rec("after")}));
    EXPECT_EQ(linesWith("commit after").size(), 1u);
    // These rounds would bring out a late clearRibbon; a ribbon that finishes immediately leaves
    // its text standing.
    rounds(10);
    EXPECT_EQ(steps->calls, Lines({"displayInRibbon: Note"}));
}

TEST_F(NonItemStepTest, SkippingRibbonsAndClearStepsClearsTheRibbon) {
    auto clear = pf::make<ZuScriptStepClearRibbon>();
    clear->init();
    // No round runs between the start and the skip, so "Shown" is the current step when the skip
    // is queued. "Later" is passed over without its text ever being displayed. The clears add up
    // to 1 + 1 + 2 = 4.
    auto block = blockOf<ZuScriptStepSkippable>({ribbon("Shown", 0, false), ribbon("Later", 2.0, false), clear});
    runHere(scriptOf({block, rec("after")}));
    skip();
    round();
    EXPECT_EQ(steps->calls, Lines({"displayInRibbon: Shown", "clearRibbon", "clearRibbon", "clearRibbon", "clearRibbon"}))
        << "the shown one is cleared, the later ribbon clears once, the clear step in commit and cleanup";
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(NonItemStepTest, DisplayTextShowsABubbleUntilItsDurationEnds) {
    auto text = pf::make<ZuScriptStepDisplayText>();
    text->init();
    text->setTextKey(pf::str("Look"));
    text->setTextPosition({100, 50});
    text->setDuration(1.0);
    pf::Ref<ZuScript> copy = runHere(scriptOf({text, rec("after")}));
    pf::Layer* root = steps->rootLayer();
    // The bubble is a sublayer of the context's root layer, so the number of sublayers tells
    // whether it is on screen: 1 while shown, 0 once its time is over.
    ASSERT_EQ(root->sublayers().size(), 1u);
    rounds(12);
    EXPECT_EQ(root->sublayers().size(), 0u);
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(NonItemStepTest, DisplayTextSkippedWhileShownRemovesTheBubbleAndIsNotReportedLater) {
    auto text = pf::make<ZuScriptStepDisplayText>();
    text->init();
    text->setTextKey(pf::str("Look"));
    text->setDuration(2.0);
    runHere(scriptOf({blockOf<ZuScriptStepSkippable>({text}), rec("after")}));
    round();
    skip();
    round();
    pf::Layer* root = steps->rootLayer();
    EXPECT_EQ(root->sublayers().size(), 0u);
    // Runs on past the bubble's 2 seconds, so a timer still going after the skip would show up as
    // a second "commit after".
    rounds(30);
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(NonItemStepTest, PostWithoutObjectPostsTheRunningCopy) {
    auto post = pf::make<ZuScriptStepPost>();
    post->initWithNotificationNameObject(pf::str("kZuTestPosted"), nullptr);
    pf::Ref<ZuScript> script = scriptOf({post, rec("after")});
    // Holds plain pointers that are only compared, never followed.
    std::vector<pf::Object*> senders;
    auto observer = pf::make<pf::Object>();
    // Observing starts before the script does, because the post step runs inside runHere. No
    // sender is given as a filter, so the test can find out who posts.
    pf::NotificationCenter::defaultCenter().addObserver(
        observer, "kZuTestPosted", nullptr, [&](pf::Notification* n) {
            senders.push_back(n->object());
            EXPECT_TRUE(linesWith("commit after").empty()) << "delivered before the next step";
        });
    pf::Ref<ZuScript> copy = runHere(script);
    // The callback refers to local variables of this test, so it has to be gone before they are.
    pf::NotificationCenter::defaultCenter().removeObserver(observer);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], copy.get());
    // The sender is the copy that runs, not the template it was made from; an observer that
    // filters by the template would miss the notice.
    EXPECT_NE(senders[0], script.get());
}

TEST_F(NonItemStepTest, PerformCallsWithAndWithoutParameter) {
    auto counter = pf::make<ZuCounter>();
    counter->init();
    auto set = pf::make<ZuScriptStepPerform>();
    // The order shows in the result: setting 4 and then incrementing gives 5, while the other way
    // round would leave 4.
    set->initWithObjectSelectorParam(counter, pf::sel("setCountFromNSNumber:"), pf::Number::withDouble(4));
    auto increment = pf::make<ZuScriptStepPerform>();
    increment->initWithObjectSelectorParam(counter, pf::sel("increment"), nullptr);
    runHere(scriptOf({set, increment, rec("after")}));
    EXPECT_EQ(counter->count(), 5);
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(NonItemStepTest, PlaySoundPlaysWhenRunAndNotWhenSkippedOver) {
    auto played = pf::make<ZuScriptStepPlaySound>();
    played->init();
    played->setSound(ZuSound::soundWithPath(pf::str("knock.wav")));
    auto skipped = pf::make<ZuScriptStepPlaySound>();
    skipped->init();
    skipped->setSound(ZuSound::soundWithPath(pf::str("creak.wav")));
    auto solve = pf::make<ZuScriptStepSolvePuzzle>();
    solve->init();
    auto puzzle = pf::make<ZuPuzzleLeaf>();
    puzzle->init();
    puzzle->activatePuzzle(nullptr);
    solve->setPuzzle(puzzle);
    // The first sound stands outside the block and plays at once. The 5-second wait holds the
    // block, so the second sound and the puzzle are not reached when the skip comes: one must stay
    // silent, the other must still be solved.
    runHere(scriptOf({played, blockOf<ZuScriptStepSkippable>({waitFor(5), skipped, solve}), rec("after")}));
    skip();
    round();
    ASSERT_EQ(engine.calls().size(), 1u);
    EXPECT_EQ(engine.calls()[0].kind, pf::SoundCall::Kind::PlayEffect);
    // Looks for the file name within the path, so any folder in front of it doesn't matter.
    EXPECT_NE(engine.calls()[0].path.find("knock.wav"), std::string::npos);
    EXPECT_TRUE(puzzle->isTrue()) << "a solve-puzzle step that is skipped over solves";
    EXPECT_EQ(linesWith("commit after").size(), 1u);
}

TEST_F(NonItemStepTest, ModalStepAppliesItsFlagAndAnAbortSwitchesModalOff) {
    auto modal = pf::make<ZuScriptStepSetModal>();
    modal->init();
    modal->setIsBlocking(true);
    // The modal step ends at once, so by the time of the abort it is done and only the wait is cut
    // short. The flag therefore stays as set.
    pf::Ref<ZuScript> copy = runHere(scriptOf({modal, waitFor(5)}));
    EXPECT_EQ(steps->calls, Lines({"setIsModal: YES"}));
    copy->abort();
    EXPECT_EQ(steps->calls, Lines({"setIsModal: YES"})) << "only a modal step that is aborted switches off";
}

TEST_F(NonItemStepTest, AbortedModalStepStillToComeSwitchesModalOff) {
    auto modal = pf::make<ZuScriptStepSetModal>();
    modal->init();
    modal->setIsBlocking(true);
    // The reverse order: the abort comes while the wait runs and the modal step has never applied
    // its YES. It still sends NO, whatever its own flag says.
    pf::Ref<ZuScript> copy = runHere(scriptOf({waitFor(5), modal}));
    copy->abort();
    EXPECT_EQ(steps->calls, Lines({"setIsModal: NO"}));
}

TEST_F(NonItemStepTest, ChoiceAndDialogStepsActOnTheirObjects) {
    auto choice = pf::make<ZuChoice>();
    choice->init();
    // Starts enabled, so that the step's change to disabled can be seen.
    choice->setEnabled(true);
    auto disable = pf::make<ZuScriptStepEnableDisableChoice>();
    disable->init();
    disable->setChoice(choice);
    disable->setEnabled(false);
    auto dialog = pf::make<ZuDialog>();
    dialog->init();
    auto resume = pf::make<ZuScriptStepResumeDialog>();
    resume->init();
    resume->setDialog(dialog);
    runHere(scriptOf({disable, resume}));
    EXPECT_FALSE(choice->enabled());
    // One call for two steps: the choice is changed directly, and only resuming the dialog goes
    // through the context.
    ASSERT_EQ(steps->calls.size(), 1u);
    EXPECT_EQ(steps->calls[0], pf::format("resumeDialog: %@", dialog.get()));
}

}  // namespace
