// A game saved while a script waits in a leaf step comes back waiting in that step.

#include "platform/foundation/notification_center.h"
#include "tests/support/step_fixture.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/steps/script_step_inventory_open.h"
#include "zuvalo/steps/script_step_send.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/world/event_names.h"

namespace {

class StepSaveLoadTest : public StepTest {
protected:
    // Gives null unless exactly one script is executing, so a load that loses the run or doubles
    // it fails the caller's assertion. The game keeps the script; the pointer is only borrowed.
    ZuScript* onlyExecutingScript() const {
        if (game->executingScripts()->count() != 1) return nullptr;
        return pf::as<ZuScript>(game->executingScripts()->begin()->get());
    }
};

TEST_F(StepSaveLoadTest, WaitingInventoryStepEndsOnTheNextNoticeAfterLoading) {
    auto open = pf::make<ZuScriptStepSetInventoryOpen>();
    open->init();
    open->setOpen(true);
    open->setWait(true);
    auto counter = pf::make<ZuCounter>();
    counter->init();
    // Starts from a known 0, so a later 1 means that the increment step ran exactly once.
    counter->setCountFromNSNumber(pf::Number::withInt(0));
    auto increment = pf::make<ZuScriptStepPerform>();
    increment->initWithObjectSelectorParam(counter, pf::sel("increment"), nullptr);
    auto script = scriptOf({open, increment}, "pickUp");
    game->scriptsByName()->setObjectForKey(script, "pickUp");
    pf::Ref<ZuScript> before = runHere(script);
    ASSERT_TRUE(pf::as<ZuScriptStepSetInventoryOpen>(before->substepAt(0))->waiting());
    round();
    // Saved while the inventory step is waiting and before the abort below, so the data holds a
    // run that is still going.
    pf::Ref<pf::Data> saved = ZuEncode(game);
    // If the old run were still waiting, it could answer the notice as well and raise the old
    // counter, which has to stay at 0.
    before->abort();  // only the loaded run goes on
    ASSERT_TRUE(before->didAbort());

    loadInstead(saved);
    ZuScript* restored = onlyExecutingScript();
    ASSERT_NE(restored, nullptr);
    auto* waiting = pf::as<ZuScriptStepSetInventoryOpen>(restored->substepAt(0));
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->waiting());
    auto* restoredIncrement = pf::as<ZuScriptStepPerform>(restored->substepAt(1));
    ASSERT_TRUE(restoredIncrement);
    EXPECT_EQ(restoredIncrement->selector().name(), "increment") << "the selector is saved by name";
    auto* restoredCounter = pf::as<ZuCounter>(restoredIncrement->object());
    ASSERT_TRUE(restoredCounter);
    // The loaded step must point to a counter of its own, or the separate counts checked below
    // would prove nothing.
    ASSERT_NE(restoredCounter, counter.get());

    ASSERT_EQ(restoredCounter->count(), 0) << "the run waits in the inventory step";
    // Posted without a sender, and the waiting step still has to take it. The step ends and the
    // increment runs within this call, before any round.
    pf::NotificationCenter::defaultCenter().postNotification(kZuInventoryDidOpenNotification, nullptr);
    EXPECT_FALSE(waiting->waiting());
    EXPECT_EQ(restoredCounter->count(), 1);
    EXPECT_EQ(counter->count(), 0) << "the steps act on the loaded objects";
    // The finished script leaves the executing list in this round.
    round();
    EXPECT_EQ(game->executingScripts()->count(), 0u);
}

}  // namespace
