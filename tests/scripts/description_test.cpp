// Scripts, dialogs and choices declared in description files.

#include <functional>

#include "tests/support/script_fixture.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/language/language.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/scripts/dialog.h"
#include "zuvalo/scripts/script_factories.h"
#include "zuvalo/scripts/script_step_skippable.h"
#include "zuvalo/world/event_names.h"

namespace {

using Names = std::vector<std::string>;

const std::string kFolder = std::string(ZU_FIXTURES) + "/scripts";

class ScriptDescriptionTest : public ScriptTest {
protected:
    // The description language and the script factories must be in place before the file is
    // loaded, since reading its declarations depends on them. Every test starts with talk.zu
    // already applied to the game.
    void SetUp() override {
        ScriptTest::SetUp();
        zuInstallDescriptionLanguage();
        zuAddScriptFactories();
        game->setLoadDirPath(kFolder);
        game->loadZuFileWithPath(kFolder + "/talk.zu");
    }
    // Looks the dialog up in the current game on each call, so it still works after a test has
    // replaced the game with a decoded one.
    ZuDialog* talk() const { return pf::as<ZuDialog>(game->dialogWithName("talk")); }
    ZuChoice* choiceNamed(const char* name) const { return pf::as<ZuChoice>(game->choiceWithName(name)); }
    static Names namesOf(const pf::Array* choices) {
        Names names;
        for (const pf::Ref<pf::Object>& entry : *choices) names.push_back(pf::as<ZuChoice>(entry.get())->nameText());
        return names;
    }
    // Picks a choice by notification, with the choice as the sender and the context in the user
    // info, and does not call the dialog directly. The context must belong to the running game's
    // view.
    void pick(const char* name) {
        auto userInfo = pf::MutableDictionary::make();
        userInfo->setObjectForKey(context, kZuDialogContextKey);
        pf::NotificationCenter::defaultCenter().postNotification(kZuDialogChoiceNotification, choiceNamed(name),
                                                                 userInfo);
    }
};

TEST_F(ScriptDescriptionTest, ScriptDeclarationBuildsATemplateOfComposedSteps) {
    auto* greet = pf::as<ZuScript>(game->scriptWithName("greet"));
    ASSERT_NE(greet, nullptr);
    // The declaration yields a template, not a script already under way. Its tree is a sequence,
    // made of one recording step and a parallel pair, followed by a skippable step around a single
    // child.
    EXPECT_EQ(greet->state(), ZuScript::kTemplate);
    ASSERT_EQ(greet->substepCount(), 2u);
    auto* seq = pf::as<ZuScriptStepSeq>(greet->substepAt(0));
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->parent(), greet);
    ASSERT_EQ(seq->substepCount(), 2u);
    EXPECT_NE(pf::as<ZuTestRecordStep>(seq->substepAt(0)), nullptr);
    auto* par = pf::as<ZuScriptStepPar>(seq->substepAt(1));
    ASSERT_NE(par, nullptr);
    EXPECT_EQ(par->substepCount(), 2u);
    auto* skippable = pf::as<ZuScriptStepSkippable>(greet->substepAt(1));
    ASSERT_NE(skippable, nullptr);
    EXPECT_EQ(skippable->substepCount(), 1u);
}

TEST_F(ScriptDescriptionTest, DialogHoldsItsThreeChoicesInNestingOrder) {
    ASSERT_NE(talk(), nullptr);
    EXPECT_EQ(namesOf(talk()->choices()), (Names{"talk.hello", "talk.weather", "talk.bye"}));
    // "talk.weather" is declared disabled, so it counts among the choices but is not on offer.
    EXPECT_EQ(namesOf(talk()->enabledChoices()), (Names{"talk.hello", "talk.bye"}));
    // A choice can refer to a script declared elsewhere by name, and then holds that very object,
    // or carry a script of its own. The latter has no name, so "greet" remains the only entry in
    // the table of scripts.
    EXPECT_EQ(choiceNamed("talk.hello")->whenChosen(), game->scriptWithName("greet"));
    ZuScript* inline_ = choiceNamed("talk.weather")->whenChosen();
    ASSERT_NE(inline_, nullptr);
    EXPECT_EQ(inline_->name(), nullptr) << "an unnamed script is not registered";
    EXPECT_EQ(game->scriptsByName()->count(), 1u);
    EXPECT_EQ(choiceNamed("talk.bye")->whenChosen(), nullptr);

    choiceNamed("talk.weather")->setEnabled(true);
    choiceNamed("talk.bye")->setEnabled(false);
    // The enabled choices keep their nesting order, whichever was switched on last.
    EXPECT_EQ(namesOf(talk()->enabledChoices()), (Names{"talk.hello", "talk.weather"}));
}

TEST_F(ScriptDescriptionTest, PickRunsTheChosenScript) {
    pick("talk.hello");
    EXPECT_EQ(linesWith("commit"),
              (Names{"commit hello @1.0", "commit wave @1.0", "commit smile @1.0", "commit chat @1.0"}));
    // The skippable step raised the skip once and lowered it again, so the count is back at zero
    // when the script is done.
    EXPECT_EQ(context->skipsRaised(), 1);
    EXPECT_EQ(context->skipCount(), 0);

    journal().clear();
    pick("talk.weather");
    EXPECT_EQ(linesWith("commit"), (Names{"commit weather @1.0"}));

    // Clears out what the earlier picks started, so the zero after the next pick cannot be
    // confused with leftovers.
    round();
    EXPECT_EQ(game->executingScripts()->count(), 0u);
    pick("talk.bye");
    EXPECT_EQ(game->executingScripts()->count(), 0u) << "a choice without a script starts nothing";
}

TEST_F(ScriptDescriptionTest, ChoicesKeepTheirEnabledStateThroughASaveAndALoad) {
    choiceNamed("talk.weather")->setEnabled(true);
    choiceNamed("talk.bye")->setEnabled(false);
    pf::Ref<pf::Data> saved = ZuEncode(game);
    game->stop();
    // From here on the fixture works with the decoded game, which needs its load folder before it
    // is awakened and started.
    game = pf::as<ZuGame>(ZuDecode(saved).get());
    ASSERT_TRUE(game);
    game->setLoadDirPath(kFolder);
    game->awakeFromCoder();
    game->start();
    // The old context belongs to the view of the stopped game; pick() would otherwise hand it to
    // the new one.
    context = pf::as<ZuTestContext>(pf::as<ZuTestView>(game->view())->context());

    ASSERT_NE(talk(), nullptr);
    EXPECT_EQ(namesOf(talk()->choices()), (Names{"talk.hello", "talk.weather", "talk.bye"}));
    // The file declares the opposite states for weather and bye, so this result can only come from
    // the save.
    EXPECT_EQ(namesOf(talk()->enabledChoices()), (Names{"talk.hello", "talk.weather"}));
    journal().clear();
    pick("talk.hello");
    EXPECT_EQ(linesWith("commit hello"), (Names{"commit hello @1.0"})) << "the template came back from the file";
}

}  // namespace

TEST_F(ScriptDescriptionTest, AFileReadAgainAppliesItsDeclarationsOnceAndOtherDeclarationsStillApply) {
    std::vector<std::string> logged;
    // The sink captures a local vector by reference, so the previous sink has to be restored
    // before this function returns.
    pf::LogSink before = pf::setLogSink([&](const std::string& line) { logged.push_back(line); });
    struct Case {
        const char* how;
        std::function<void()> read;
    } cases[] = {
        {"loaded again", [&] { game->loadZuFileWithPath(kFolder + "/talk.zu"); }},
        {"included twice", [&] { game->loadZuFileWithPath(kFolder + "/twice.zu"); }},
        {"asked for an item it does not declare", [&] { EXPECT_EQ(game->getOrLoadItemWithName("talk"), nullptr); }},
    };
    // Each way of reading must leave three choices and two steps; declarations applied a second
    // time would add to both.
    for (const Case& c : cases) {
        c.read();
        EXPECT_EQ(namesOf(talk()->choices()), (Names{"talk.hello", "talk.weather", "talk.bye"})) << c.how;
        EXPECT_EQ(pf::as<ZuScript>(game->scriptWithName("greet"))->substepCount(), 2u) << c.how;
    }
    // Only the third case logs: the file is found under the name asked for, but declares a dialog
    // of that name and no item.
    EXPECT_EQ(logged, (std::vector<std::string>{"Game: the item file " + kFolder +
                                                "/talk.zu does not declare the item talk"}));
    // Asked again, the item file is not read again and the error is not repeated.
    pf::Ref<pf::Array> lastParse = ZuParser::parser()->parseResults();
    // Unchanged parse results show that no file was parsed for this request, so the failed lookup
    // is remembered.
    EXPECT_EQ(game->getOrLoadItemWithName("talk"), nullptr);
    EXPECT_TRUE(ZuParser::parser()->parseResults()->isEqual(lastParse));
    EXPECT_EQ(logged.size(), 1u);

    // A different file may still extend what exists: the dialog grows from three choices to four,
    // and the script from two steps to three.
    game->loadZuFileWithPath(kFolder + "/more_talk.zu");
    EXPECT_EQ(namesOf(talk()->choices()), (Names{"talk.hello", "talk.weather", "talk.bye", "talk.later"}));
    EXPECT_EQ(pf::as<ZuScript>(game->scriptWithName("greet"))->substepCount(), 3u);
    pf::setLogSink(before);
}

TEST_F(ScriptDescriptionTest, DialogsAndChoicesDescribeThemselvesByName) {
    // The %@ placeholder inserts an object's own description, here its kind and its name.
    EXPECT_EQ(pf::format("%@ in %@", choiceNamed("talk.bye"), talk()), "[Choice talk.bye] in [Dialog talk]");
}
