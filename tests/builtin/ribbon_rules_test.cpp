// The about-to and describe rules: what each event shows in the ribbon and whether it ends the visit.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/foundation/bundle.h"
#include "platform/runtime/log.h"
#include "tests/builtin/builtin_fixture.h"
#include "zuvalo/builtin/ribbon_rules.h"
#include "zuvalo/world/event_names.h"

namespace {

// Adds nothing to the base fixture but a suite name. The last test stands below the end of the
// unnamed namespace and can still use this class, since such names stay visible in the rest of the
// file.
class RibbonRuleTest : public BuiltinTest {};

TEST_F(RibbonRuleTest, AboutToRulesHintOnTheActivateEventAndClearOnTheOffEvent) {
    struct Case {
        const pf::Class& rule;
        const char* event;
        std::vector<std::string> calls;
    };
    // Each rule appears twice, once for the event that shows the hint and once for the event that
    // takes it away. In the hints the source, the key, is named before the target, the door.
    const Case cases[] = {
        {ZuAboutToTakeItemRule::staticClass(), kZuAboutToTakeItemEvent, {"displayInRibbon: Take the key with the door?"}},
        {ZuAboutToTakeItemRule::staticClass(), kZuOffTakeItemEvent, {"clearRibbon"}},
        {ZuAboutToUseItemWithRule::staticClass(), kZuAboutToUseItemWithEvent, {"displayInRibbon: Use the key on the door?"}},
        {ZuAboutToUseItemWithRule::staticClass(), kZuOffUseItemWithEvent, {"clearRibbon"}},
    };
    pf::Ref<ZuItem> key = itemNamed("key");
    pf::Ref<ZuItem> door = itemNamed("door");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Installed before the rule under test and so visited after it; its empty list proves that
        // the visit ended there.
        auto later = ZuTestNoteRule::forNames({c.event});
        later->installOn(game);
        pf::Ref<ZuRule> rule = installed(c.rule);
        player->calls.clear();
        event(c.event, door, key)->dispatch();
        EXPECT_EQ(player->calls, c.calls);
        EXPECT_TRUE(later->seen.empty()) << "the rule ends the visit";
        // Both rules go before the next case, which installs its own pair. Otherwise the rule of
        // an earlier case would still be there to answer.
        rule->uninstall();
        later->uninstall();
    }
}

TEST_F(RibbonRuleTest, AboutToRuleNamesOnlyItsOwnEvents) {
    pf::Ref<ZuRule> take = installed(ZuAboutToTakeItemRule::staticClass());
    EXPECT_TRUE(take->notificationNames()->containsObject(pf::str(kZuAboutToTakeItemEvent)));
    EXPECT_TRUE(take->notificationNames()->containsObject(pf::str(kZuOffTakeItemEvent)));
    EXPECT_FALSE(take->notificationNames()->containsObject(pf::str(kZuAboutToUseItemWithEvent)));
    // Besides the list of names, this checks the effect: an event of the other about-to rule
    // leaves the ribbon untouched.
    event(kZuAboutToUseItemWithEvent, itemNamed("door"), itemNamed("key"))->dispatch();
    EXPECT_TRUE(player->calls.empty());
}

TEST_F(RibbonRuleTest, DescribeRuleShowsNamedTargetsAndClearsOnTheOffEvent) {
    struct Case {
        const char* event;
        const char* target;  // nullptr: an item without a name
        std::vector<std::string> calls;
        // True where the rule ends the visit. Only a description that was really shown does so; a
        // nameless target and the off event pass on to later rules, even though the off event
        // clears the ribbon.
        bool handled;
    };
    const Case cases[] = {
        {kZuDescribeItemEvent, "door", {"displayInRibbon: A heavy oak door."}, true},
        {kZuDescribeItemEvent, "key", {"displayInRibbon: the key"}, true},  // no description: the moniker
        {kZuDescribeItemEvent, nullptr, {}, false},
        {kZuOffDescribeItemEvent, "door", {"clearRibbon"}, false},
    };
    auto later = ZuTestNoteRule::forNames({kZuDescribeItemEvent, kZuOffDescribeItemEvent});
    later->installOn(game);
    installed(ZuDescribeItemRule::staticClass());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + (c.target ? c.target : "(nameless)"));
        pf::Ref<ZuItem> target = c.target ? itemNamed(c.target) : pf::make<ZuItem>();
        player->calls.clear();
        // The note rule stays installed for the whole table, so its list is emptied before each
        // case.
        later->seen.clear();
        event(c.event, target)->dispatch();
        EXPECT_EQ(player->calls, c.calls);
        // Handled means that the note rule saw nothing, hence the comparison with empty().
        EXPECT_EQ(later->seen.empty(), c.handled);
    }
}

}  // namespace

TEST_F(RibbonRuleTest, TranslationsMayReorderTheirArgumentsAndOnesThatDoNotFitAreShownAsWritten) {
    struct Case {
        const char* translation;
        const char* shown;
        bool logged;
    };
    // The text gets two arguments, the key as 1 and the door as 2, so "%2$@ mit %1$@" puts the
    // door first. The last four texts ask for a third argument, for a number, or end in a bare
    // percent sign. They are shown whole, and "%%" stays doubled, since no part of them is
    // formatted.
    const Case cases[] = {
        {"Nimm %2$@ mit %1$@?", "Nimm the door mit the key?", false},
        {"Take %@ with %@?", "Take the key with the door?", false},
        {"Take %@ with %@ and %@?", "Take %@ with %@ and %@?", true},
        {"Take %d%%", "Take %d%%", true},
        {"Take %@ at 100%", "Take %@ at 100%", true},
        {"Take %3$@", "Take %3$@", true},
    };
    const auto folder = std::filesystem::temp_directory_path() / "zu_builtin_translations";
    std::filesystem::create_directories(folder);
    pf::Ref<ZuItem> key = itemNamed("key");
    pf::Ref<ZuItem> door = itemNamed("door");
    pf::Ref<ZuRule> rule = installed(ZuAboutToTakeItemRule::staticClass());
    std::vector<std::string> logged;
    pf::LogSink before = pf::setLogSink([&](const std::string& line) { logged.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the bundle is pointed at the folder.
        std::ofstream(folder / "Localizable.json") << nlohmann::json{{"take", c.translation}}.dump();
        // The folder takes the place of the former resource path, so the names of the items have
        // to be supplied along with the text under test.
        std::ofstream(folder / "ItemMonikers.json") << nlohmann::json{{"key", "the key"}, {"door", "the door"}}.dump();
        pf::Bundle::main().setResourcePath(folder.string());
        player->calls.clear();
        // Emptied just before the dispatch, so that only lines caused by showing this text are
        // counted.
        logged.clear();
        event(kZuAboutToTakeItemEvent, door, key)->dispatch();
        EXPECT_EQ(player->calls, std::vector<std::string>{std::string("displayInRibbon: ") + c.shown});
        if (c.logged) {
            ASSERT_EQ(logged.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this is a test
            // for a prefix; what follows the prefix is left open.
            EXPECT_EQ(logged[0].rfind("The text of the key \"take\" in the table Localizable does not fit its 2 "
                                      "arguments, so it is shown as written: ",
                                      0),
                      0u)
                << logged[0];
        } else {
            EXPECT_TRUE(logged.empty());
        }
    }
    pf::setLogSink(before);
    std::filesystem::remove_all(folder);
}
