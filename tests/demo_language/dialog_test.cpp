// Dialogs: the stack of choice-id levels, and the handler that shows the current level and turns a
// pick into an engine event.

#include "apps/demo/engine/input/dialog.h"
#include "platform/layers/animation.h"
#include "tests/demo_language/room_support.h"
#include "tests/support/failures.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/world/event_names.h"

namespace demo_test {
namespace {

using Strings = std::vector<std::string>;

// Each element is cast to pf::String without a check, so a level passed here may hold only
// strings. The order is kept, which lets the comparisons below test the sorting too.
Strings ids(const pf::Array* level) {
    Strings out;
    for (const pf::Ref<pf::Object>& id : *level) out.push_back(static_cast<pf::String*>(id.get())->str());
    return out;
}

// Choices go in one at a time through addChoice, so they pass the same checks, expansion and
// sorting as ids from a description.
pf::Ref<demo::ZuDialog> dialogNamed(const std::string& name, const Strings& choices = {}) {
    auto dialog = pf::make<demo::ZuDialog>();
    dialog->initWithName(pf::str(name));
    for (const std::string& id : choices) dialog->addChoice(pf::str(id));
    return dialog;
}

TEST(Dialog, ChoicesAreKeptOnceAndSorted) {
    pf::Ref<demo::ZuDialog> dialog = dialogNamed("chat", {"b", "a", "b", ".x"});
    // The second "b" is dropped, and the leading dot of ".x" is replaced by the dialog's name and
    // a dot, giving "chat.x": four additions leave three ids.
    EXPECT_EQ(ids(dialog->currentChoices()), (Strings{"a", "b", "chat.x"}));
    // Removing an id that is not there changes nothing, while ".x" is expanded as on adding and so
    // finds "chat.x".
    dialog->removeChoice(pf::str("absent"));
    dialog->removeChoice(pf::str(".x"));
    EXPECT_EQ(ids(dialog->currentChoices()), (Strings{"a", "b"}));
    EXPECT_TRUE(failsWith([&] { dialog->addChoice(pf::str("..x")); },
                          "Choice ids can only have one level of relativeness"));
}

TEST(Dialog, LevelsArePushedAndPoppedButTheLastStays) {
    pf::Ref<demo::ZuDialog> dialog = dialogNamed("chat", {"a", "b"});
    dialog->pushState();
    EXPECT_TRUE(dialog->currentChoices()->empty());
    // Adding and clearing touch only the pushed level, so "a" and "b" are back once it is popped.
    dialog->addChoice(pf::str("c"));
    dialog->removeAllChoices();
    EXPECT_TRUE(dialog->currentChoices()->empty());
    dialog->popState();
    EXPECT_EQ(ids(dialog->currentChoices()), (Strings{"a", "b"}));
    EXPECT_TRUE(failsWith([&] { dialog->popState(); }, "choices stack cannot become empty"));
    EXPECT_EQ(dialog->choicesStack()->count(), 1u);
}

using DescribedDialog = DemoLanguage;

// A dialog is one object by its name, however often a file names it.
TEST_F(DescribedDialog, IsMadeOnItsFirstMentionAndFoundAfter) {
    // The two blocks with bodies fill one dialog, so its level ends up with the choices of both.
    // The mention inside the probe has no body and only refers to it.
    ASSERT_TRUE(parseText(R"(
        Dialog chat { addChoice: ".bye"; addChoice: "hello"; }
        Probe { value = Dialog chat }
        Dialog chat { addChoice: "again"; }
    )")) << error();
    auto* chat = pf::as<demo::ZuDialog>(game->dialogsByName()->objectForKey(pf::str("chat")));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(ids(chat->currentChoices()), (Strings{"again", "chat.bye", "hello"}));
    EXPECT_EQ(ZuProbe::made().back()->value_.get(), chat);
    // A mention without a body does not make a dialog; an unknown name raises a failure instead of
    // making parseText answer false.
    EXPECT_TRUE(failsWith([&] { parseText("Probe { value = Dialog unknown }"); }, "No dialog named unknown"));
}

class DialogHandler : public DemoRoom {
protected:
    void SetUp() override {
        DemoRoom::SetUp();
        show(kHall, "hall", "left");
    }
    // The views are reached through the handler's delegate, which must be a
    // ZuDialogControllerDelegate because the cast's result is used at once.
    pf::View* panel() const {
        return dynamic_cast<ZuDialogControllerDelegate*>(dialogHandler()->delegate())->dialogView();
    }
    pf::TableView* table() const {
        return dynamic_cast<ZuDialogControllerDelegate*>(dialogHandler()->delegate())->tableView();
    }
};

TEST_F(DialogHandler, ShowsTheCurrentChoicesOverTheBottomThird) {
    dialogHandler()->resumeDialog(dialogNamed("chat", {"weather", "name", "way"}), item("box"));
    EXPECT_TRUE(dialogHandler()->isActive());
    EXPECT_EQ(panel()->superview(), view.get());
    // With a height of 320 the panel starts at about 213.3 and is about 106.7 high, so it ends at
    // the bottom edge.
    EXPECT_EQ(panel()->frame(), (pf::Rect{{0, 320.0f * 2 / 3}, {480, 320.0f / 3}}));
    // The frame already has its final value while the animation starts at y = 320, just below the
    // view.
    pf::BasicAnimation* slide = panel()->layer()->animationForKey("kZuDialogAnim");
    ASSERT_NE(slide, nullptr);
    EXPECT_TRUE(slide->fromValue()->isEqual(pf::Value::withPoint({0, 320})));
    EXPECT_EQ(ids(dialogHandler()->localizedChoices()), (Strings{"name", "way", "weather"}));
    // The table is laid out by hand before its rows are read. Row 1 is "way", the second id in
    // sorted order.
    table()->layoutSubviews();
    ASSERT_EQ(table()->numberOfRows(0), 3);
    EXPECT_EQ(table()->cellForRow(*pf::IndexPath::forRow(1))->textLabel()->text(), "way");
}

TEST_F(DialogHandler, SwallowsAllInputWhileShown) {
    dialogHandler()->resumeDialog(dialogNamed("chat", {"a"}), item("box"));
    EXPECT_TRUE(click({300, 260}));
    EXPECT_TRUE(drag({270, 170}));
    EXPECT_TRUE(drop({170, 170}));
    EXPECT_TRUE(takeEvents().empty());
    dialogHandler()->clearDialog();
    EXPECT_EQ(panel()->superview(), nullptr);
    // The same click that gave no event above now walks, so it was the open dialog that held it
    // back.
    EXPECT_TRUE(click({300, 260}));
    EXPECT_EQ(takeEvents(), Strings{"kZuWalkToEvent -"});
}

// The rule hears the id of the picked row, not its text, and may show the next dialog at once.
TEST_F(DialogHandler, APickIsDispatchedAtOnceWithTheChoiceId) {
    // Set only inside the callback, so it stays false if the event never comes or comes while the
    // dialog is still active.
    bool idleWhenHeard = false;
    log->onEvent = [&](demo::ZuNotification& n) {
        if (n.nameText() == kZuDialogChoiceEvent) idleWhenHeard = !dialogHandler()->isActive();
    };
    dialogHandler()->resumeDialog(dialogNamed("chat", {"c", ".b", "a"}), item("box"));
    table()->layoutSubviews();
    // Sorted, the ids are "a", "c" and "chat.b", so row 1 is "c"; counted in the order given it
    // would be ".b".
    pf::perform(dialogHandler(), "tableView:didSelectRowAtIndexPath:", {table(), pf::IndexPath::forRow(1).get()});
    ASSERT_EQ(takeEvents(), Strings{"kZuDialogChoiceEvent box"});
    demo::ZuNotification* pick = log->notifications.back();
    EXPECT_EQ(pick->dialogChoiceId()->str(), "c");
    EXPECT_EQ(pick->context(), context.get());
    EXPECT_TRUE(idleWhenHeard);
    EXPECT_FALSE(dialogHandler()->isActive());
}

TEST_F(DialogHandler, BrokenContractsStopWithTheirMessages) {
    demo::ZuDialogInputHandler* handler = dialogHandler();
    EXPECT_TRUE(failsWith([&] { handler->resumeDialog(nullptr, item("box")); }, "aDialog nil"));
    EXPECT_TRUE(failsWith([&] { handler->resumeDialog(dialogNamed("chat"), nullptr); }, "aTalkingTo nil"));
    // This succeeds only because the two refused calls above did not leave the handler active.
    handler->resumeDialog(dialogNamed("chat", {"a"}), item("box"));
    EXPECT_TRUE(failsWith([&] { handler->resumeDialog(dialogNamed("other"), item("box")); }, "Dialog already active"));
    EXPECT_TRUE(failsWith([&] { handler->tableViewNumberOfRowsInSection(table(), 1); }, "Only one section"));
    EXPECT_TRUE(failsWith([&] { handler->tableViewCellForRowAtIndexPath(table(), pf::IndexPath::forRow(0, 1)); },
                          "Only one section"));
}

}  // namespace
}  // namespace demo_test
