// The dialog panel: the enabled choices listed in a table that slides up from the bottom edge of the
// game view, a pick closing it at once and announced eight rounds later.

#include <vector>

#include "platform/layers/animation.h"
#include "tests/handlers/handlers_support.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/world/event_names.h"

namespace {

class DialogPanelTest : public HandlersTest {
protected:
    // A context has to be shown before a dialog is resumed: the tests and the accessors below
    // reach the panel through it.
    DialogPanelTest() { showContext(makeRoom("hall")); }

    // A dialog with the choices in order; those whose name starts with "-" are disabled (and named
    // without the dash).
    pf::Ref<ZuDialog> makeDialog(const std::string& name, const std::vector<std::string>& choices) {
        auto dialog = pf::make<ZuDialog>();
        dialog->initWithName(name);
        for (std::string choiceName : choices) {
            bool enabled = !choiceName.starts_with("-");
            if (!enabled) choiceName.erase(0, 1);
            auto choice = pf::make<ZuChoice>();
            choice->initWithName(choiceName);
            choice->setEnabled(enabled);
            dialog->addChoice(choice);
        }
        return dialog;
    }
    // Looked up through the context on each call, and views() in turn goes through the panel, so
    // no pointer is kept between the steps of a test.
    ZuDialogController* panel() const { return pf::as<ZuDialogController>(context->dialogController()); }
    ZuDefaultDialogInputHandlerDelegate* views() const {
        return pf::as<ZuDefaultDialogInputHandlerDelegate>(panel()->delegate());
    }
    // Reads the texts from the table's cells, not from the dialog, so it checks what the panel
    // really lists. A row without a cell becomes "?" and shows up in the comparison instead of
    // crashing the test.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        pf::TableView* table = views()->tableView();
        for (int row = 0; row < table->numberOfRows(0); ++row) {
            pf::TableViewCell* cell = table->cellForRow(*pf::IndexPath::forRow(row));
            texts.push_back(cell ? cell->textLabel()->text() : "?");
        }
        return texts;
    }
    // Both touches have the same place and time, so nothing here looks like a drag or a long
    // press. The clock does not move; a test that needs time to pass advances it itself.
    void tap(pf::Point at) {
        app->touch({pf::TouchPhase::Began, at, 1, clock.now()});
        app->touch({pf::TouchPhase::Ended, at, 1, clock.now()});
    }
};

TEST_F(DialogPanelTest, TheEnabledChoicesAreListedInTheirOrder) {
    // Row numbers count the enabled choices alone: "way" was added third but stands in row 1,
    // because "secret" is left out.
    context->resumeDialog(makeDialog("chat", {"weather", "-secret", "way", "name"}));
    ASSERT_TRUE(panel()->isOpen());
    EXPECT_EQ(rows(), (std::vector<std::string>{"weather", "way", "name"}));
    EXPECT_EQ(views()->dialogView()->superview(), view.get());
    EXPECT_EQ(view->subviews().back(), views()->dialogView()) << "on top of the game view";
    pf::Color* colour = views()->tableView()->cellForRow(*pf::IndexPath::forRow(0))->textLabel()->textColor();
    ASSERT_NE(colour, nullptr);
    EXPECT_FLOAT_EQ(colour->alpha(), 0.7f);
}

TEST_F(DialogPanelTest, ThePanelIsBottomAlignedAndAtMostAsHighAsTheGameView) {
    struct Case {
        std::vector<std::string> choices;
        pf::Rect frame;
    };
    // The height is 45 plus 44 for each enabled choice. Three give 45 + 3 × 44 = 177, so the top
    // is at 320 - 177 = 143. Seven would need 353, which is cut to the view's 320. Disabled
    // choices take no room, so two of them give the same frame as none.
    const Case cases[] = {
        {{"a", "b", "c"}, {{0, 143}, {480, 177}}},
        {{}, {{0, 275}, {480, 45}}},
        {{"-a", "-b"}, {{0, 275}, {480, 45}}},
        {{"a", "b", "c", "d", "e", "f", "g"}, {{0, 0}, {480, 320}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices.size());
        context->resumeDialog(makeDialog("chat", c.choices));
        EXPECT_EQ(views()->dialogView()->frame(), c.frame);
        // The panel refuses a second dialog while one is active, so each case closes its own
        // before the next.
        panel()->clearDialog();
    }
}

TEST_F(DialogPanelTest, ThePanelSlidesUpFromTheBottomEdge) {
    context->resumeDialog(makeDialog("chat", {"a", "b", "c"}));
    pf::Layer* layer = views()->dialogView()->layer();
    ASSERT_NE(layer->animationForKey(ZuDialogController::kSlideKey), nullptr);
    // The frame has its final value as soon as the dialog opens; only the presented position
    // travels. It starts at y = 320, just below the visible area, and ends at 143, the top of a
    // panel with three rows.
    EXPECT_EQ(layer->presentation(clock.now()).position, (pf::Point{0, 320}));
    advance(0.3);
    EXPECT_EQ(layer->animationForKey(ZuDialogController::kSlideKey), nullptr);
    EXPECT_EQ(layer->presentation(clock.now()).position, (pf::Point{0, 143}));
}

TEST_F(DialogPanelTest, TheRowsStandOnTheDarkPanel) {
    context->resumeDialog(makeDialog("chat", {"weather", "way", "name"}));
    // Until the slide is over, the probed point could still show the room.
    advance(0.3);
    const pf::Image& frame = app->window()->render(1);
    // The right end of the first row, where its text does not reach: the panel's dark over the room.
    const pf::Pixel beside = frame.pixel(470, 143 + 22);
    EXPECT_LT(beside.r + beside.g + beside.b, 3 * 80) << int(beside.r) << " " << int(beside.g) << " " << int(beside.b);
}

TEST_F(DialogPanelTest, APickClosesThePanelAtOnceAndIsAnnouncedEightRoundsLater) {
    // Set up before the pick, so that a notice posted too early would be caught as well.
    PostedLog picks(kZuDialogChoiceNotification);
    pf::Ref<ZuDialog> chat = makeDialog("chat", {"weather", "way", "name"});
    context->resumeDialog(chat);
    advance(0.3);
    // 143 is the top of the panel, 44 skips the first row and 22 reaches the middle of the second.
    tap({240, 143 + 44 + 22});  // the second row
    EXPECT_FALSE(panel()->isOpen());
    EXPECT_EQ(views()->dialogView()->superview(), nullptr);
    EXPECT_EQ(views()->tableView()->numberOfRows(0), 0);

    // Another dialog may open while the pick waits.
    context->resumeDialog(makeDialog("more", {"later"}));
    EXPECT_TRUE(panel()->isOpen());
    // Eight rounds pass in silence and the ninth call of runRound() brings the notice.
    for (int round = 1; round <= 8; ++round) {
        runRound();
        EXPECT_TRUE(picks.posted.empty()) << "round " << round;
    }
    runRound();
    ASSERT_EQ(picks.posted.size(), 1u);
    // The notice carries the choice from "chat" although "more" is open by now, so a waiting pick
    // must not depend on the dialog being shown.
    EXPECT_EQ(picks.posted[0]->object(), chat->choices()->objectAtIndex(1));
    pf::Dictionary* info = picks.posted[0]->userInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->objectForKey(kZuDialogContextKey), context.get());
    // Further rounds must not announce the same pick again.
    runRounds(3);
    EXPECT_EQ(picks.posted.size(), 1u);
}

TEST_F(DialogPanelTest, ATapBesideTheOpenPanelReachesTheGameView) {
    context->resumeDialog(makeDialog("chat", {"a"}));
    // With one choice the panel is 45 + 44 = 89 high and starts at y = 231, so this tap is well
    // above it.
    tap({240, 100});
    advance(0.2);
    runRound();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"WalkTo - -"});
    EXPECT_TRUE(panel()->isOpen()) << "only a pick closes the panel";
}

TEST_F(DialogPanelTest, AnOpenPanelFollowsTheGameViewsFrame) {
    context->resumeDialog(makeDialog("chat", {"a", "b", "c"}));
    // Three rows still need 177, so the top moves to 300 - 177 = 123 and the width follows the
    // view.
    view->setFrame({{0, 0}, {400, 300}});
    EXPECT_EQ(views()->dialogView()->frame(), (pf::Rect{{0, 123}, {400, 177}}));
    panel()->clearDialog();
    // A change of frame must only lay out a panel that is open, not put a closed one back into the
    // view.
    view->setFrame({{0, 0}, {480, 320}});
    EXPECT_EQ(views()->dialogView()->superview(), nullptr) << "a closed panel stays closed";
}

TEST_F(DialogPanelTest, BrokenContracts) {
    context->resumeDialog(makeDialog("chat", {"a"}));
    EXPECT_TRUE(failsWith([&] { panel()->resumeDialog(makeDialog("other", {"b"})); }, "Dialog already active"));
    // Closes the dialog first, so that the next call fails because of the null dialog and not
    // because one is active.
    panel()->clearDialog();
    EXPECT_TRUE(failsWith([&] { panel()->resumeDialog(nullptr); }, "aDialog nil"));
    pf::TableView* table = views()->tableView();
    EXPECT_TRUE(failsWith([&] { panel()->tableViewNumberOfRowsInSection(table, 1); }, "Only one section"));
    // The second argument of forRow is the section. The table has only section 0, so 1 is the
    // first that must be refused.
    EXPECT_TRUE(failsWith([&] { panel()->tableViewCellForRowAtIndexPath(table, pf::IndexPath::forRow(0, 1)); },
                          "Only one section"));
    EXPECT_TRUE(failsWith([&] { panel()->tableViewDidSelectRowAtIndexPath(table, pf::IndexPath::forRow(0, 1)); },
                          "Only one section"));
    EXPECT_TRUE(failsWith([&] { views()->initWithNibName("NoSuchPanel"); }, "NoSuchPanel"));
}

TEST_F(DialogPanelTest, TheDefaultDelegateCodesOnlyItsInterfaceAndBuildsItAgain) {
    // Only the name of the interface is saved. The views and the prototype cell must not appear in
    // the text, since decoding builds them again from that name.
    pf::Ref<pf::Data> saved = ZuEncode(views());
    ASSERT_TRUE(saved);
    const std::string& text = saved->bytes();
    EXPECT_NE(text.find("\"nibName\""), std::string::npos);
    for (const char* key : {"dialogView", "tableView", "cellPrototype"}) EXPECT_EQ(text.find(key), std::string::npos) << key;
    pf::Ref<pf::Object> decoded = ZuDecode(saved);
    // A plain pointer into the decoded object, valid as long as decoded holds it.
    auto* loaded = pf::as<ZuDefaultDialogInputHandlerDelegate>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->nibName(), "ZuDialog");
    ASSERT_NE(loaded->dialogView(), nullptr);
    ASSERT_NE(loaded->tableView(), nullptr);
    // The new table must belong to the new panel, which shows that the two were built together and
    // connected.
    EXPECT_EQ(loaded->tableView()->superview(), loaded->dialogView());
    EXPECT_NE(loaded->cellPrototype(), nullptr);
}

}  // namespace
