// Dialogs, their choices, and picks that run the chosen script.

#include <functional>

#include "tests/support/failures.h"
#include "tests/support/script_fixture.h"
#include "zuvalo/rules/rule.h"
#include "zuvalo/scripts/dialog.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

// A game rule that keeps every dialog-choice event it is offered and handles none.
class ZuTestPickRecorder final : public ZuRule {
    PF_OBJECT(ZuTestPickRecorder, ZuRule)
public:
    ZuTestPickRecorder() = default;
    // The array is built on the first call and held by names_, so the raw pointer handed out stays
    // valid as long as the recorder lives.
    pf::Array* notificationNames() override {
        if (!names_) names_ = pf::Array::of({pf::str(kZuDialogChoiceEvent)});
        return names_.get();
    }
    // The answer false leaves the event unhandled. The Ref taken here keeps the event alive, so
    // tests can look at it after the pick has returned.
    bool executeWithNotification(ZuNotification* notification) override {
        seen.push_back(notification);
        return false;
    }
    // Events in order of arrival; the tests match entries to picks by index.
    std::vector<pf::Ref<ZuNotification>> seen;

private:
    pf::Ref<pf::Array> names_;
};
PF_DEFINE_CLASS(ZuTestPickRecorder)

namespace {

using Names = std::vector<std::string>;

// Helpers to build dialogs and to imitate a pick. A pick travels through the default notification
// center to the choice that was picked, and any script it starts is then found among the game's
// executing scripts.
class DialogChoiceTest : public ScriptTest {
protected:
    // Without whenChosen the choice has no script to run. The choice comes back outside any dialog
    // and not yet enabled.
    pf::Ref<ZuChoice> choice(const char* name, ZuScript* whenChosen = nullptr) {
        auto made = pf::make<ZuChoice>();
        made->initWithName(name);
        made->setWhenChosen(whenChosen);
        return made;
    }
    // Takes raw pointers, so the caller must hold the choices during the call. A Ref made inside
    // the argument list is enough, since it lives until the full expression ends.
    pf::Ref<ZuDialog> dialogWith(std::initializer_list<ZuChoice*> choices) {
        auto dialog = pf::make<ZuDialog>();
        dialog->initWithName("talk");
        for (ZuChoice* c : choices) dialog->addChoice(c);
        return dialog;
    }
    // Keeps the order of the array. Each entry must be a ZuChoice, because the result of the cast
    // is used unchecked.
    static Names namesOf(const pf::Array* choices) {
        Names names;
        for (const pf::Ref<pf::Object>& entry : *choices) names.push_back(pf::as<ZuChoice>(entry.get())->nameText());
        return names;
    }
    // What the dialog panel has the game post when the player picks the choice.
    void pick(ZuChoice* picked, pf::Object* inContext) {
        // The choice goes along as the notification's object and the context in the user info. For
        // a null context the key is left out rather than set to null.
        auto userInfo = pf::MutableDictionary::make();
        if (inContext) userInfo->setObjectForKey(inContext, kZuDialogContextKey);
        pf::NotificationCenter::defaultCenter().postNotification(kZuDialogChoiceNotification, picked, userInfo);
    }
    // Answers null for no script as well as for several, so a caller that asserts non-null also
    // proves that exactly one runs.
    ZuScript* onlyExecutingScript() const {
        if (game->executingScripts()->count() != 1) return nullptr;
        return pf::as<ZuScript>(game->executingScripts()->begin()->get());
    }
};

struct EnabledCase {
    const char* name;
    // Needs three entries, because the test indexes it once per choice.
    std::vector<bool> enabled;  // of hello, weather, bye
    Names offered;
};

class EnabledChoicesTest : public DialogChoiceTest, public ::testing::WithParamInterface<EnabledCase> {};

TEST_P(EnabledChoicesTest, OffersTheEnabledChoicesInNestingOrder) {
    // The array keeps the choices at hand, so they can be switched after they were nested.
    pf::Ref<ZuChoice> choices[] = {choice("talk.hello"), choice("talk.weather"), choice("talk.bye")};
    auto dialog = dialogWith({choices[0], choices[1], choices[2]});
    for (std::size_t i = 0; i < 3; ++i) choices[i]->setEnabled(GetParam().enabled[i]);
    EXPECT_EQ(namesOf(dialog->enabledChoices()), GetParam().offered);
    // Disabling a choice hides it from the offer but does not take it out of the dialog.
    EXPECT_EQ(namesOf(dialog->choices()), (Names{"talk.hello", "talk.weather", "talk.bye"}));
}

// A case such as {true, false, true} must offer hello and bye with weather skipped. The lambda
// turns the case name into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnabledChoicesTest,
    ::testing::Values(EnabledCase{"NoneEnabled", {false, false, false}, {}},
                      EnabledCase{"FirstAndLast", {true, false, true}, {"talk.hello", "talk.bye"}},
                      EnabledCase{"Middle", {false, true, false}, {"talk.weather"}},
                      EnabledCase{"All", {true, true, true}, {"talk.hello", "talk.weather", "talk.bye"}}),
    [](const ::testing::TestParamInfo<EnabledCase>& info) { return std::string(info.param.name); });

// setEnabled is not called here, so the empty offer shows that a choice starts out disabled.
TEST_F(DialogChoiceTest, NewChoiceIsNotOffered) {
    auto dialog = dialogWith({choice("talk.hello")});
    EXPECT_TRUE(dialog->enabledChoices()->empty());
}

TEST_F(DialogChoiceTest, ChoiceStandsInADialogOnce) {
    auto hello = choice("talk.hello");
    auto bye = choice("talk.bye");
    auto dialog = dialogWith({hello});
    // failureOf returns the failure's message, and finding the fragment in it proves that the call
    // failed for the expected reason.
    EXPECT_NE(failureOf([&] { dialog->addChoice(hello); }).find("already contained in dialog"), std::string::npos);
    EXPECT_NE(failureOf([&] { dialog->removeChoice(bye); }).find("not contained in dialog"), std::string::npos);
    // One removal empties the dialog, which shows that the refused second add left no duplicate
    // entry behind.
    dialog->removeChoice(hello);
    EXPECT_TRUE(dialog->choices()->empty());
}

TEST_F(DialogChoiceTest, ChoiceNestsOnlyInADialog) {
    auto hello = choice("talk.hello");
    EXPECT_NE(failureOf([&] { hello->setNestedIn(itemNamed("hall")); }).find("Choice must be nested in a dialog"),
              std::string::npos);
    auto dialog = dialogWith({});
    // Setting the link from the choice's side also enters it in the dialog's list, so addChoice is
    // not needed for the two to agree.
    hello->setNestedIn(dialog);
    EXPECT_EQ(namesOf(dialog->choices()), (Names{"talk.hello"}));
}

TEST_F(DialogChoiceTest, PickRunsTheChosenScriptInTheContextOfThePick) {
    // The wait keeps the script in kRunning after the pick. With the record step alone it would
    // have ended before the test could look at it.
    auto greet = scriptOf({ZuTestRecordStep::named("greeted"), ZuTestWaitStep::named("pause", 1.0)}, "greet");
    auto hello = choice("talk.hello", greet);
    // A context other than the fixture's own, so the comparison below proves that it came from the
    // pick.
    auto other = pf::make<ZuTestContext>();
    pick(hello, other);
    ZuScript* running = onlyExecutingScript();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running, greet.get()) << "a copy runs, the template stays";
    EXPECT_EQ(running->context(), other.get());
    EXPECT_EQ(running->state(), ZuScript::kRunning);
    // No round has passed: the pick itself starts the script and runs it up to its first waiting
    // step, hence the start time 1.0.
    EXPECT_EQ(linesWith("commit"), (std::vector<std::string>{"commit greeted @1.0"}));
}

TEST_F(DialogChoiceTest, EachChoiceHearsOnlyItsOwnPicks) {
    auto hello = choice("talk.hello", scriptOf({ZuTestRecordStep::named("hello")}));
    auto bye = choice("talk.bye", scriptOf({ZuTestRecordStep::named("bye")}));
    auto dialog = dialogWith({hello, bye});
    hello->addAsObserver();  // listening twice would run the script twice
    pick(hello, context);
    EXPECT_EQ(linesWith("commit"), (std::vector<std::string>{"commit hello @1.0"}));
    pick(bye, context);
    // The journal is not cleared between the picks, so the first line is still there. A second
    // "commit hello" would mean that hello also heard the pick of bye.
    EXPECT_EQ(linesWith("commit"), (std::vector<std::string>{"commit hello @1.0", "commit bye @1.0"}));
}

TEST_F(DialogChoiceTest, PickOfAChoiceWithoutAScriptStartsNothing) {
    auto bye = choice("talk.bye");
    pick(bye, context);
    EXPECT_EQ(game->executingScripts()->count(), 0u);
}

TEST_F(DialogChoiceTest, APickIsAlsoAnEventForTheRulesWithTheChoicesNameAndTheContext) {
    auto recorder = pf::make<ZuTestPickRecorder>();
    // Must come before the picks, since the recorder sees just the events posted once it is
    // installed.
    recorder->installOn(game.get());
    auto hello = choice("talk.hello", scriptOf({ZuTestRecordStep::named("hello")}));
    auto bye = choice("talk.bye");  // with no script of its own
    for (ZuChoice* picked : {hello.get(), bye.get()}) pick(picked, context);
    // A hard assertion, because the loop below indexes both entries.
    ASSERT_EQ(recorder->seen.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ZuNotification* event = recorder->seen[i];
        EXPECT_EQ(event->name()->str(), kZuDialogChoiceEvent);
        ASSERT_NE(event->dialogChoiceId(), nullptr);
        EXPECT_EQ(event->dialogChoiceId()->str(), i == 0 ? "talk.hello" : "talk.bye");
        EXPECT_EQ(event->context(), context.get());
    }
    EXPECT_EQ(linesWith("commit"), (std::vector<std::string>{"commit hello @1.0"})) << "the script still runs";
}

// Four picks of one choice differ only in what is passed as context: without a player, with one,
// an object that is no script context, and nothing. Each must still give an event, and only the
// second has a target.
TEST_F(DialogChoiceTest, APickIsAnEventAboutThePlayerOfItsContextIfItHasOne) {
    auto recorder = pf::make<ZuTestPickRecorder>();
    recorder->installOn(game.get());
    pf::Ref<ZuItem> hero = itemNamed("hero");
    auto hello = choice("talk.hello");
    pick(hello, context);  // a context without a player
    context->setPlayer(hero);
    pick(hello, context);
    pick(hello, game);  // no context a script runs in
    pick(hello, nullptr);
    ASSERT_EQ(recorder->seen.size(), 4u);
    std::vector<ZuItem*> targets;
    // Read after all the picks. The first event still has no target although its context has since
    // got a player, so the target is settled at the pick and not looked up later.
    for (const pf::Ref<ZuNotification>& event : recorder->seen) targets.push_back(event->target());
    EXPECT_EQ(targets, (std::vector<ZuItem*>{nullptr, hero.get(), nullptr, nullptr}));
}

TEST_F(DialogChoiceTest, PickDeliveredToTheWrongChoiceIsRefused) {
    auto hello = choice("talk.hello");
    auto bye = choice("talk.bye");
    auto misdirected = pf::Notification::create(kZuDialogChoiceNotification, bye);
    // The handler is called directly, because a posted notification would go to the choice it
    // names, here bye, and never reach hello with the wrong object.
    EXPECT_NE(failureOf([&] { hello->dialogChoiceSelected(misdirected); }).find("Received event for choice"),
              std::string::npos);
}

TEST_F(DialogChoiceTest, ChoiceTextIsItsNameLocalised) {
    pf::Bundle::main().setResourcePath(std::string(ZU_FIXTURES) + "/scripts");
    EXPECT_EQ(choice("talk.hello")->zuLocalize(), "Hello there.");
    // A name without an entry in the strings comes back unchanged.
    EXPECT_EQ(choice("talk.unknown")->zuLocalize(), "talk.unknown");
    // The main bundle is shared by the whole process, so the path set above must not stay in force
    // for later tests.
    pf::Bundle::main().setResourcePath("");
}

}  // namespace
