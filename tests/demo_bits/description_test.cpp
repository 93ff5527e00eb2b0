// Description files make both rules by class name and set them up by key.

#include "tests/sprite_aspect/sprite_aspect_support.h"
#include "zuvalo/extra_rules/dialog_script_rule.h"
#include "zuvalo/extra_rules/if_puzzle_rule.h"
#include "zuvalo/extra_rules/register_extra_rules.h"
#include "zuvalo/rules/execute_script_rule.h"

namespace {

// Turns a description text into rule objects and inspects them. The fixture registers the extra
// rule classes first, because the loaded text names them; the test then takes the game's installed
// rules in file order and checks what the text set on each.
class ExtraRulesFromFiles : public SpriteAspectTest {
protected:
    void SetUp() override {
        SpriteAspectTest::SetUp();
        zuRegisterExtraRuleClasses(pf::ClassRegistry::current());
    }
};

TEST_F(ExtraRulesFromFiles, APuzzleStateRuleTakesItsPuzzleStateAndNestedRules) {
    loadText("rules.zu",
             "PuzzleSeq quest { Puzzle .a { } }\n"
             "IfPuzzleRule: (Puzzle quest) {\n"
             "  state = \"kZuPuzzleSolved\"\n"
             "  ExecuteScriptRule { notificationNames = [ kZuClickEvent ] }\n"
             "}\n"
             "DialogScriptRule { whenChosen = [ \"yes\" \"sure\" ] }\n");
    pf::MutableArray* rules = game->installedRules();
    ASSERT_NE(rules, nullptr);
    // Two and not three: the nested ExecuteScriptRule goes into the IfPuzzleRule's own list, not
    // into the game's.
    ASSERT_EQ(rules->count(), 2u);
    auto* ifPuzzle = pf::as<ZuIfPuzzleRule>(rules->objectAtIndex(0));
    ASSERT_NE(ifPuzzle, nullptr);
    // The argument in parentheses became the rule's puzzle, the very object the game finds under
    // the name quest and not a copy.
    EXPECT_EQ(ifPuzzle->puzzle(), game->conditionWithName("quest"));
    EXPECT_EQ(ifPuzzle->puzzleState(), ZuIfPuzzleRule::kSolved);
    ASSERT_NE(ifPuzzle->rules(), nullptr);
    ASSERT_EQ(ifPuzzle->rules()->count(), 1u);
    EXPECT_NE(pf::as<ZuExecuteScriptRule>(ifPuzzle->rules()->objectAtIndex(0)), nullptr);
    auto* dialog = pf::as<ZuDialogScriptRule>(rules->objectAtIndex(1));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->whenChosen(), nullptr);
    EXPECT_TRUE(dialog->whenChosen()->isEqual(pf::Array::of({pf::str("yes"), pf::str("sure")})));
}

}  // namespace
