/*
 * Loads whole worlds through the game and checks the objects their files produce: items, aspects,
 * states, sets, conditions, puzzles and rules. A test starts the game on a folder and asks for an
 * item; getOrLoadItemWithName answers a registered item or else reads the file of that name, such
 * as hall.zu for hall. A successful load leaves its objects in the game's registries and its file
 * in parsedZuFiles. A failed one answers null, logs a "Parse Error: " line with file and line, and
 * leaves nothing registered.
 */
#include <gtest/gtest.h>

#include "gellwin/objects.h"
#include "tests/language/support.h"
#include "tests/language/world_support.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/rules/conditional_rules.h"
#include "zuvalo/rules/execute_script_rule.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/item_set.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// Keeps the order of the list, which matters for the children of a puzzle. The cast is unchecked,
// so the elements have to be ZuDiffCoding objects.
std::string namesOf(const pf::Array* objects) {
    std::string out;
    for (const auto& o : *objects) out += (out.empty() ? "" : " ") + static_cast<ZuDiffCoding*>(o.get())->nameText();
    return out;
}

}  // namespace

TEST_F(GameFromFiles, TheFirstRoomLoadsWithEverythingItsFilesDeclare) {
    startGame(worldFolder);
    ZuItem* hall = game->getOrLoadItemWithName("hall");
    ASSERT_NE(hall, nullptr);

    EXPECT_EQ(sortedNames(game->itemsByName()),
              "cellar cellar.barrel ghost hall hall.door hall.lamp inventory inventory.coin player");
    EXPECT_EQ(sortedNames(game->conditionsByName()), "coins lit quest quest.findKey quest.openDoor");
    EXPECT_EQ(sortedNames(game->setsByName()), "doors lights");
    // Only the file that was asked for is recorded. The included ones are not, although
    // rooms/cellar_things.zu supplied the cellar.
    ASSERT_EQ(game->parsedZuFiles()->count(), 1u);
    EXPECT_EQ(game->parsedZuFiles()->objectAtIndex(0)->description(), "hall.zu");

    // Containment follows the files; the floor is the declared list of points.
    ZuItem* door = game->itemWithName("hall.door");
    ZuItem* cellar = game->itemWithName("cellar");
    EXPECT_EQ(contentsOf(hall), "hall.door hall.lamp");
    EXPECT_EQ(contentsOf(game->itemWithName("inventory")), "inventory.coin");
    EXPECT_EQ(contentsOf(cellar), "cellar.barrel");
    EXPECT_EQ(door->nestedIn(), hall);
    EXPECT_EQ(game->itemWithName("ghost")->nestedIn(), nullptr);
    auto* floor = pf::as<pf::Array>(hall->aspect<TestRoomAspect>()->floor.get());
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->objectAtIndex(2)->isEqual(pf::Value::withPoint({320, 200})));
    // Aspects are registered under the pair of class name and item name. Asking the item and
    // asking the registry have to lead to the same object.
    EXPECT_EQ(hall->aspect<TestRoomAspect>(),
              game->aspectsByNameAndClass()->objectForKey(gw::pairedWith(pf::str("TestRoomAspect"), pf::str("hall"))));
    // Both bodies of the cellar applied; the later file is the one that declares it.
    EXPECT_EQ(cellar->zuFilePath()->str(), worldFolder + "/rooms/cellar_things.zu");
    EXPECT_EQ(door->zuFilePath()->str(), worldFolder + "/hall.zu");

    // Item states and the behaviour aspect they need.
    ZuStateAspect* states = door->State();
    EXPECT_EQ(sortedNames(states->itemStates()), "closed open");
    EXPECT_EQ(states->current()->name()->str(), "closed");
    EXPECT_EQ(states->current()->soundKey()->str(), "creak");
    EXPECT_NE(door->aspect<ZuBehaviorAspect>(), nullptr);
    EXPECT_EQ(door->aspect<TestSpotAspect>()->point, (pf::Point{40, 180}));

    // The conditional rule is installed on the door and holds its nested rule.
    ASSERT_NE(door->rule(), nullptr);
    pf::MutableArray* rules = door->rule()->installedRules();
    ASSERT_EQ(rules->count(), 1u);
    auto* conditional = pf::as<ZuIfConditionRule>(rules->objectAtIndex(0));
    ASSERT_NE(conditional, nullptr);
    // Compares identity: the rule has to hold the registered condition itself, not a second one
    // with the same name.
    EXPECT_EQ(conditional->condition(), game->conditionWithName("lit"));
    ASSERT_EQ(conditional->rules()->count(), 1u);
    auto* nested = pf::as<ZuExecuteScriptRule>(conditional->rules()->objectAtIndex(0));
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->notificationNames()->isEqual(pf::Array::of({pf::str("kZuClickEvent")})));
    // A nested rule belongs to the rule around it, not to the door.
    EXPECT_EQ(nested->owner(), conditional);

    // Conditions and puzzles.
    EXPECT_TRUE(game->conditionWithName("lit")->isTrue());
    EXPECT_EQ(pf::as<ZuCounter>(game->conditionWithName("coins"))->count(), 3);
    auto* quest = pf::as<ZuPuzzleSeq>(game->conditionWithName("quest"));
    ASSERT_NE(quest, nullptr);
    // The order is checked as well as the names, as this puzzle is a sequence.
    EXPECT_EQ(namesOf(quest->children()), "quest.findKey quest.openDoor");
    EXPECT_EQ(pf::as<ZuPuzzle>(game->conditionWithName("quest.openDoor"))->parent(), quest);
    EXPECT_TRUE(game->setWithName("doors")->containsItem(door));

    // The player was declared by an included file and the ghost only referred to: neither reads a file.
    pf::MutableArray* lastRun = ZuParser::parser()->topLevel();
    // Both names are registered already, so they are answered without a parse; the unchanged
    // topLevel list and file count below show it.
    EXPECT_EQ(game->getOrLoadItemWithName("player"), game->itemWithName("player"));
    EXPECT_EQ(game->getOrLoadItemWithName("ghost"), game->itemWithName("ghost"));
    EXPECT_EQ(ZuParser::parser()->topLevel(), lastRun);
    EXPECT_EQ(game->parsedZuFiles()->count(), 1u);
}

TEST_F(GameFromFiles, AFileThatDoesNotParseChangesNothingAndIsNotRecorded) {
    TempFolder folder;
    folder.write("broken.zu", "Item broken { }\nItem other {\n  a = [ 1 2\n}\n");
    startGame(folder.root());
    LogCapture log;
    EXPECT_EQ(game->getOrLoadItemWithName("broken"), nullptr);
    // Reported once, with its file and line.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Parse Error: " + folder.path("broken.zu") +
                                                    ":4: syntax error, unexpected '}'"});
    EXPECT_EQ(game->itemsByName()->count(), 0u);
    EXPECT_EQ(game->parsedZuFiles()->count(), 0u);

    // The next file starts afresh.
    folder.write("fine.zu", "Item fine { ItemState idle { } }");
    // Loading another file shows that the failure has not left the parser or the game stuck.
    EXPECT_NE(game->getOrLoadItemWithName("fine"), nullptr);
    EXPECT_EQ(game->parsedZuFiles()->count(), 1u);
}

TEST_F(GameFromFiles, ClassWordsAndNamedObjectsFollowTheFactories) {
    TempFolder folder;
    folder.write("room.zu",
                 "Counter c: 2\n"
                 "Item room {\n"
                 "  @State { }\n"
                 "  SoundStore { addObject: 5; }\n"
                 "  IfConditionRule: (Flag c) { }\n"  // a Flag reference to a counter answers the counter
                 "  MemberOf things MemberOf things\n"
                 "}\n"
                 "Flag loose { }\n"
                 "PuzzleAny either { PuzzleAll .both { Puzzle .a { } } }\n"
                 "IfConditionRule: (Flag loose) { }\n");
    startGame(folder.root());
    auto sounds = pf::MutableArray::make();
    // Has to be set before the load, because the file's SoundStore body sends addObject: to the
    // object the game holds by then.
    game->setSoundStore(sounds);
    ZuItem* room = game->getOrLoadItemWithName("room");
    ASSERT_NE(room, nullptr);
    // A class word is looked up as written, then with the prefix.
    EXPECT_EQ(pf::perform(game, "classObjectForClassName:", {pf::str("Item")}).get(), &ZuItem::staticClass());
    EXPECT_EQ(pf::perform(game, "classObjectForClassName:", {pf::str("ZuItem")}).get(), &ZuItem::staticClass());
    EXPECT_EQ(pf::as<ZuIfConditionRule>(room->rule()->installedRules()->objectAtIndex(0))->condition(),
              game->conditionWithName("c"));
    // The file states the membership twice, but the set holds the room once.
    EXPECT_EQ(game->setWithName("things")->items()->count(), 1u);
    // The declared aspect is the one the item makes on first use.
    EXPECT_EQ(game->aspectsByNameAndClass()->objectForKey(gw::pairedWith(pf::str("ZuStateAspect"), pf::str("room"))),
              room->State());
    // The game's own sound table is the SoundStore's object.
    EXPECT_TRUE(sounds->isEqual(pf::Array::of({pf::Number::withDouble(5)})));
    auto* either = pf::as<ZuPuzzleAny>(game->conditionWithName("either"));
    ASSERT_NE(either, nullptr);
    // A leading dot puts the name under that of the enclosing declaration: .both inside either
    // becomes either.both, and .a inside that becomes either.both.a.
    EXPECT_EQ(namesOf(either->children()), "either.both");
    EXPECT_EQ(namesOf(pf::as<ZuPuzzleAll>(game->conditionWithName("either.both"))->children()), "either.both.a");
    // A rule at the top level of a file is installed on the game.
    ASSERT_EQ(game->installedRules()->count(), 1u);
    EXPECT_EQ(pf::as<ZuIfConditionRule>(game->installedRules()->objectAtIndex(0))->condition(),
              game->conditionWithName("loose"));
}

// These texts follow the grammar and fail only when objects are made from them, by which time
// earlier declarations may already have taken effect.
TEST_F(GameFromFiles, AFileWhoseInterpretationFailsRegistersNothingAndNamesItsFileAndLine) {
    struct Case {
        std::string text, failure;
    };
    // The failure text starts behind the path, with the line of the declaration at fault. Some
    // messages show how a text is translated: @Colr is looked up as ColrAspect, a Flag inside an
    // item is sent to it as addSubcondition:, and an ItemState used as a value makes the
    // interpreter ask the game for lookupItemStateWithName:interpreter:.
    for (const Case& c :
         {Case{"Gadget g { }", ":1: No class found Gadget"},
          Case{"Item i { MemberOf s }\nItem j: MemberOf s", ":2: Only items go in sets"},
          Case{"Item i { c = Color mauve }", ":1: No colour named mauve"},
          Case{"Item i { Flag .f { } }", ":1: unrecognized selector sent to instance of ZuItem: addSubcondition:"},
          Case{"Item i { v = ItemState s }",
               ":1: unrecognized selector sent to instance of ZuGame: lookupItemStateWithName:interpreter:"},
          Case{"Item f { @Colr { } }", ":1: No class found ColrAspect"},
          // A puzzle that held itself would never be freed, and activating it would never end.
          Case{"PuzzleSeq f {\n  PuzzleSeq f { }\n}", ":2: Puzzle f cannot hold itself"},
          Case{"PuzzleAny f {\n  PuzzleAll g {\n    PuzzleSeq f { }\n  }\n}", ":3: Puzzle g cannot hold f, which holds it"},
          Case{"Item f {\n  ItemState idle { }\n  colr = 1\n}", ":3: ZuItem is not key value coding-compliant for the key colr"},
          // Everything before the failure is taken back: items, conditions, sets, aspects and rules.
          Case{"Item f { MemberOf things @State { } }\nFlag lit: YES\nIfConditionRule: (Flag lit) { }\n"
               "Item g { go: 1; }",
               ":4: unrecognized selector sent to instance of ZuItem: go:"}}) {
        TempFolder folder;
        folder.write("f.zu", c.text);
        startGame(folder.root());
        LogCapture log;
        // The name asked for is that of the file, f.zu, whatever the text declares. Asking for g
        // or i would look for another file.
        EXPECT_EQ(game->getOrLoadItemWithName("f"), nullptr) << c.text;
        EXPECT_TRUE(log.contains("Parse Error: " + folder.path("f.zu") + c.failure)) << log.joined();
        // The game was started for this case alone, so a count of zero means that whatever the
        // text had registered before its failure was taken out again.
        for (pf::Dictionary* registry : {game->itemsByName(), game->conditionsByName(), game->scriptsByName(),
                                         game->setsByName(), game->aspectsByNameAndClass()})
            EXPECT_EQ(registry->count(), 0u) << c.text;
        // Rules at the top level are kept apart from the registries above, so they need a check of
        // their own. The last case installs one before it fails.
        EXPECT_EQ(game->installedRules()->count(), 0u) << c.text;
        EXPECT_EQ(game->parsedZuFiles()->count(), 0u) << c.text;
        // Ends this case's game while its folder and log capture still exist; the next round
        // starts its own. The checks above use EXPECT, not ASSERT, so a failed one still gets
        // here.
        game->stop();
    }
}
