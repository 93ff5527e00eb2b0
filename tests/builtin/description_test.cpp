// Built-in rules declared in a description file: made by class word with their own init and
// installed on the game or on the enclosing item.

#include <fstream>

#include "platform/foundation/bundle.h"
#include "tests/builtin/builtin_fixture.h"
#include "zuvalo/builtin/approach_rule.h"
#include "zuvalo/builtin/player_rules.h"
#include "zuvalo/builtin/ribbon_rules.h"
#include "zuvalo/language/language.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/event_names.h"

namespace {

// Loads rules from text the way a game file would bring them in, on top of the built-in fixture's
// registry and tables.
class BuiltinDescriptionTest : public BuiltinTest {
protected:
    // Parses the text as a file of the load folder.
    bool load(const char* text) {
        const std::string path = game->loadDirPath() + "/rules.zu";
        // The stream is a temporary and closes here, so the parser reads the complete file. Each
        // call overwrites the previous text.
        std::ofstream(path) << text;
        return game->parseZuFileWithPathInternal(path);
    }
};

TEST_F(BuiltinDescriptionTest, FilesInstallTheRulesOnTheGameAndOnItems) {
    // The description language has to be installed before the first parse.
    zuInstallDescriptionLanguage();
    // The fixture's resource path is its temporary folder, so the rules file is written there and
    // goes away with it.
    game->setLoadDirPath(pf::Bundle::main().resourcePath());
    ASSERT_TRUE(load(R"(
AboutToTakeItemRule { }
ApproachRule { messageFormatKey = "approach.custom" }
Item door { DescribeItemRule { } }
)"));
    pf::MutableArray* onGame = game->installedRules();
    // The rule inside the door's block must not count here; the other two keep the order of the
    // file.
    ASSERT_EQ(onGame->count(), 2u);
    auto* aboutTo = pf::as<ZuAboutToTakeItemRule>(onGame->objectAtIndex(0));
    ASSERT_TRUE(aboutTo);
    EXPECT_EQ(aboutTo->messageFormatKey()->str(), "take") << "the file's rule gets the class's own init";
    EXPECT_EQ(aboutTo->activateEventName()->str(), kZuAboutToTakeItemEvent);
    EXPECT_EQ(aboutTo->offEventName()->str(), kZuOffTakeItemEvent);
    auto* approach = pf::as<ZuApproachRule>(onGame->objectAtIndex(1));
    ASSERT_TRUE(approach);
    ASSERT_TRUE(approach->messageFormatKey());
    EXPECT_EQ(approach->messageFormatKey()->str(), "approach.custom");

    ZuItem* door = game->itemWithName("door");
    // The door has a rule aspect only because a rule was declared in its block.
    ASSERT_TRUE(door && door->rule());
    ASSERT_EQ(door->rule()->installedRules()->count(), 1u);
    EXPECT_TRUE(pf::as<ZuDescribeItemRule>(door->rule()->installedRules()->objectAtIndex(0)));
}

}  // namespace
