// The about-to and describe rules: what each event shows in the ribbon and whether it ends the visit.

#include "tests/builtin/builtin_fixture.h"
#include "zuvalo/builtin/ribbon_rules.h"
#include "zuvalo/world/event_names.h"

namespace {

class RibbonRuleTest : public BuiltinTest {};

TEST_F(RibbonRuleTest, AboutToRulesHintOnTheActivateEventAndClearOnTheOffEvent) {
    struct Case {
        const pf::Class& rule;
        const char* event;
        std::vector<std::string> calls;
    };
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
        auto later = ZuTestNoteRule::forNames({c.event});
        later->installOn(game);
        pf::Ref<ZuRule> rule = installed(c.rule);
        player->calls.clear();
        event(c.event, door, key)->dispatch();
        EXPECT_EQ(player->calls, c.calls);
        EXPECT_TRUE(later->seen.empty()) << "the rule ends the visit";
        rule->uninstall();
        later->uninstall();
    }
}

TEST_F(RibbonRuleTest, AboutToRuleNamesOnlyItsOwnEvents) {
    pf::Ref<ZuRule> take = installed(ZuAboutToTakeItemRule::staticClass());
    EXPECT_TRUE(take->notificationNames()->containsObject(pf::str(kZuAboutToTakeItemEvent)));
    EXPECT_TRUE(take->notificationNames()->containsObject(pf::str(kZuOffTakeItemEvent)));
    EXPECT_FALSE(take->notificationNames()->containsObject(pf::str(kZuAboutToUseItemWithEvent)));
    event(kZuAboutToUseItemWithEvent, itemNamed("door"), itemNamed("key"))->dispatch();
    EXPECT_TRUE(player->calls.empty());
}

TEST_F(RibbonRuleTest, DescribeRuleShowsNamedTargetsAndClearsOnTheOffEvent) {
    struct Case {
        const char* event;
        const char* target;  // nullptr: an item without a name
        std::vector<std::string> calls;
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
        later->seen.clear();
        event(c.event, target)->dispatch();
        EXPECT_EQ(player->calls, c.calls);
        EXPECT_EQ(later->seen.empty(), c.handled);
    }
}

}  // namespace
