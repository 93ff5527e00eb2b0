// The puzzle-state rule passes events on only while its puzzle is in the given state; the dialog-script
// rule runs its script for the choices it lists.

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "tests/support/world_test.h"
#include "zuvalo/extra_rules/dialog_script_rule.h"
#include "zuvalo/extra_rules/if_puzzle_rule.h"
#include "zuvalo/extra_rules/register_extra_rules.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

namespace {

// Answers one event name and handles every event it is offered.
class CountingRule final : public ZuRule {
    PF_OBJECT(CountingRule, ZuRule)
public:
    CountingRule() = default;
    // With handles false the rule still counts the event but declines it, which lets a test tell
    // being offered an event from handling it.
    static pf::Ref<CountingRule> answering(const char* name, bool handles = true) {
        auto rule = pf::make<CountingRule>();
        rule->names_ = pf::Array::of({pf::str(name)});
        rule->handles_ = handles;
        return rule;
    }
    pf::Array* notificationNames() override { return names_; }
    bool executeWithNotification(ZuNotification*) override {
        ++executed;
        return handles_;
    }
    int executed = 0;

private:
    pf::Ref<pf::Array> names_;
    bool handles_ = true;
    static void describe(pf::ClassBuilder<CountingRule>&) {}
};

// Notes the context of the script it runs in and never finishes.
class WaitingStep final : public ZuScriptStep {
    PF_OBJECT(WaitingStep, ZuScriptStep)
public:
    WaitingStep() = default;
    void addAffectedItemsTo(pf::Set*) override {}
    // Records null when the step belongs to no script, so each activation adds exactly one entry.
    void activate() override { contexts().push_back(script() ? script()->context() : nullptr); }
    // One list serves all WaitingSteps and outlives a test, so a test clears it before it reads
    // it. The pointers own nothing: compare them only while the context they point to is still
    // held elsewhere.
    static std::vector<pf::Object*>& contexts() {
        static std::vector<pf::Object*> seen;
        return seen;
    }

private:
    static void describe(pf::ClassBuilder<WaitingStep>&) {}
};

// Makes an event that carries only its name. Target, source, context and input event are null, so
// it suits rules that decide by name and puzzle state alone.
pf::Ref<ZuNotification> event(const char* name) {
    auto n = pf::make<ZuNotification>();
    n->initWithNameTargetSourceContextInputEventPoint(pf::str(name), nullptr, nullptr, nullptr, nullptr, {0, 0});
    return n;
}

pf::Ref<ZuNotification> choiceEvent(const char* choiceId, pf::Object* context) {
    auto n = pf::make<ZuNotification>();
    n->initWithNameTargetDialogChoiceIdContext(pf::str(kZuDialogChoiceEvent), nullptr, pf::str(choiceId), context);
    return n;
}

class ExtraRules : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        zuRegisterExtraRuleClasses(pf::ClassRegistry::current());
    }
};

struct PuzzleFlags {
    bool active, solved;
    int state;
};

// Solved outweighs active: neither flag gives 0, active alone gives 1, and solved gives 2 whether
// or not the puzzle is active as well.
TEST_F(ExtraRules, PuzzleStateComesFromItsFlags) {
    for (PuzzleFlags f : {PuzzleFlags{false, false, 0}, PuzzleFlags{true, false, 1}, PuzzleFlags{true, true, 2},
                          PuzzleFlags{false, true, 2}}) {
        auto puzzle = pf::make<ZuPuzzleLeaf>();
        puzzle->setIsActive(f.active);
        puzzle->setIsSolved(f.solved);
        EXPECT_EQ(zuPuzzleState(*puzzle), f.state) << f.active << f.solved;
        // The same number must also come out when the state is asked for by selector name, where
        // it arrives as an object and is compared by its text.
        EXPECT_EQ(pf::perform(puzzle.get(), "state")->description(), std::to_string(f.state));
    }
}

// No state is set at first, and the rule then waits for an active puzzle (1): it refuses at state
// 0 and passes the event on once the puzzle is active.
TEST_F(ExtraRules, PassesEventsOnOnlyInTheGivenPuzzleState) {
    auto puzzle = pf::make<ZuPuzzleLeaf>();
    auto rule = pf::make<ZuIfPuzzleRule>();
    rule->init();
    // Hands over the puzzle the way a description file does with the argument in parentheses;
    // setPuzzle is the direct way.
    rule->setParserArgument(puzzle.get());
    auto nested = CountingRule::answering(kZuUseItemEvent);
    rule->_installRule(nested.get());

    EXPECT_FALSE(rule->executeWithNotification(event(kZuUseItemEvent)));  // inactive
    puzzle->setIsActive(true);
    EXPECT_TRUE(rule->executeWithNotification(event(kZuUseItemEvent)));
    EXPECT_EQ(nested->executed, 1);

    // The puzzle is still active but unsolved, so its state is 1 while the rule now wants 2, and
    // the event is refused until setIsSolved. The rule compares the state at each event, so
    // neither change needs a new rule.
    rule->setState(pf::str("kZuPuzzleSolved"));
    EXPECT_EQ(rule->puzzleState(), 2);
    EXPECT_FALSE(rule->executeWithNotification(event(kZuUseItemEvent)));
    puzzle->setIsSolved(true);
    EXPECT_TRUE(rule->executeWithNotification(event(kZuUseItemEvent)));
    EXPECT_EQ(nested->executed, 2);
    // A nested rule that does not name the event is not offered it.
    EXPECT_FALSE(rule->executeWithNotification(event(kZuLookAtItemEvent)));
    EXPECT_EQ(nested->executed, 2);
}

// All three nested rules name the same event and differ only in their answer, so the counts show
// the order: the first declines, the second handles, and the third is not reached.
TEST_F(ExtraRules, NestedRulesAreOfferedOldestFirstUntilOneHandles) {
    auto puzzle = pf::make<ZuPuzzleLeaf>();
    puzzle->setIsActive(true);
    auto rule = pf::make<ZuIfPuzzleRule>();
    rule->init();
    rule->setPuzzle(puzzle.get());
    auto declines = CountingRule::answering(kZuUseItemEvent, false);
    auto handles = CountingRule::answering(kZuUseItemEvent);
    auto later = CountingRule::answering(kZuUseItemEvent);
    for (ZuRule* r : {static_cast<ZuRule*>(declines.get()), static_cast<ZuRule*>(handles.get()),
                      static_cast<ZuRule*>(later.get())})
        rule->_installRule(r);
    EXPECT_TRUE(rule->executeWithNotification(event(kZuUseItemEvent)));
    EXPECT_EQ(declines->executed, 1);
    EXPECT_EQ(handles->executed, 1);
    EXPECT_EQ(later->executed, 0);

    // With the handling rule gone, the same event passes the declining rule again and reaches the
    // third.
    rule->_uninstallRule(handles.get());
    EXPECT_TRUE(rule->executeWithNotification(event(kZuUseItemEvent)));
    EXPECT_EQ(later->executed, 1);
}

TEST_F(ExtraRules, NamesAreThoseOfTheNestedRulesAndNoneWithoutThem) {
    auto rule = pf::make<ZuIfPuzzleRule>();
    rule->init();
    EXPECT_EQ(rule->notificationNames()->count(), 0u);
    // An empty list is computed again once rules are nested.
    rule->_installRule(CountingRule::answering(kZuUseItemEvent).get());
    // A second rule with the same event name on purpose: names are joined without removing
    // duplicates, so three rules give three entries and not two.
    rule->_installRule(CountingRule::answering(kZuUseItemEvent).get());
    rule->_installRule(CountingRule::answering(kZuLookAtItemEvent).get());
    pf::Array* names = rule->notificationNames();
    ASSERT_EQ(names->count(), 3u);
    EXPECT_EQ(names->description(), pf::Array::of({pf::str(kZuUseItemEvent), pf::str(kZuUseItemEvent),
                                                   pf::str(kZuLookAtItemEvent)})
                                        ->description());
    // Fixed once computed.
    rule->_installRule(CountingRule::answering(kZuTakeItemBeforeApproachEvent).get());
    // A fourth rule would make four names, yet the count stays at three. Nest rules before the
    // first non-empty answer is read, or their names will be absent from the list.
    EXPECT_EQ(rule->notificationNames()->count(), 3u);
}

TEST_F(ExtraRules, AnIllegalStateNameFailsAndKeepsTheState) {
    auto rule = pf::make<ZuIfPuzzleRule>();
    rule->init();
    // Moves the rule to 0, away from the 1 it starts with, so that the last check tells a kept
    // state from a default put back.
    rule->setState(pf::str("kZuPuzzleInactive"));
    try {
        rule->setState(pf::str("kZuPuzzleDone"));
        FAIL() << "no failure";
    } catch (const pf::Failure& f) {
        EXPECT_NE(std::string(f.what()).find("illegal state string: kZuPuzzleDone"), std::string::npos) << f.what();
    }
    EXPECT_EQ(rule->puzzleState(), 0);
}

TEST_F(ExtraRules, TheDescriptionLanguageFindsBothRulesByClassName) {
    for (const char* name : {"ZuIfPuzzleRule", "ZuDialogScriptRule"})
        EXPECT_NE(pf::ClassRegistry::current().classNamed(name), nullptr) << name;
}

// Starts one script twice through the rule, once for each listed choice, and checks through
// WaitingStep that each run gets the context of its own event.
TEST_F(ExtraRules, DialogScriptRuleRunsItsScriptForEitherChoiceInTheEventsContext) {
    startGame();
    auto script = pf::make<ZuScript>();
    script->initWithName(pf::str("answer"));
    // The step never finishes, so a started script stays in executingScripts and can be counted
    // there.
    script->addSubstep(pf::make<WaitingStep>().get());
    WaitingStep::contexts().clear();
    auto rule = pf::make<ZuDialogScriptRule>();
    rule->setWhenChosen(pf::Array::of({pf::str("yes"), pf::str("sure")}));
    rule->setScript(script.get());
    EXPECT_EQ(rule->notificationNames()->description(), pf::Array::of({pf::str(kZuDialogChoiceEvent)})->description());

    auto elsewhere = pf::make<TestContext>();
    // An unlisted choice is declined and starts nothing, which leaves the count at 0 for the loop
    // below.
    EXPECT_FALSE(rule->executeWithNotification(choiceEvent("no", elsewhere.get())));
    EXPECT_EQ(game->executingScripts()->count(), 0u);

    for (const char* id : {"yes", "sure"}) {
        auto context = pf::make<TestContext>();
        // Earlier runs are still waiting, so the count is compared with the one just before: 0 to
        // 1 for yes, then 1 to 2 for sure.
        std::size_t before = game->executingScripts()->count();
        EXPECT_TRUE(rule->executeWithNotification(choiceEvent(id, context.get()))) << id;
        ASSERT_EQ(game->executingScripts()->count(), before + 1) << id;
        ASSERT_FALSE(WaitingStep::contexts().empty()) << id;
        EXPECT_EQ(WaitingStep::contexts().back(), context.get()) << id;
    }
    // After two runs the rule's own script is still a template: what executes is a separate script
    // made from it, so the rule can answer again.
    EXPECT_EQ(script->state(), ZuScript::kTemplate);
}

}  // namespace

PF_DEFINE_CLASS(CountingRule)
PF_DEFINE_CLASS(WaitingStep)
