/*
 * Shows a dialog's choices in a table panel and reports the picked one as a notification.
 * resumeDialog stores the dialog and the item, localizes the current choices once and opens the
 * panel; the table then asks this object for its rows. A pick is mapped by row number back to an
 * id in the dialog's current level, so that level has to stay unchanged while the panel is up.
 * clearDialog ends the conversation and makes isActive false.
 */
#include "apps/demo/engine/input/dialog_input_handler.h"

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/notification.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/world/event_names.h"

namespace demo {

PF_DEFINE_CLASS(ZuDialogInputHandler)

// The table must not call back into a handler that is going away.
ZuDialogInputHandler::~ZuDialogInputHandler() {
    zuDetachDialogTable(delegate_);
    context_ = nullptr;
    clearDialog();
}

void ZuDialogInputHandler::initWithContext(pf::Object* context) {
    // The reference is weak, so the handler does not keep its context alive.
    context_ = context;
    delegate_ = zuDefaultDialogDelegate();
}

ZuDialogControllerDelegate* ZuDialogInputHandler::views() const { return zuDialogViews(delegate_); }

void ZuDialogInputHandler::setDelegate(pf::Object* delegate) {
    zuDialogViews(delegate);
    delegate_ = delegate;
}

void ZuDialogInputHandler::resumeDialog(ZuDialog* dialog, ZuItem* talkingTo) {
    // A shown dialog has to be closed with clearDialog before another can start; the three checks
    // run before any state changes.
    ZU_ASSERT(!activeDialog_, "Dialog already active");
    ZU_ASSERT(dialog, "aDialog nil");
    ZU_ASSERT(talkingTo, "aTalkingTo nil");
    activeDialog_ = dialog;
    talkingTo_ = talkingTo;
    // The texts are built in the order of the ids, so text number i belongs to id number i.
    // Choices added to the dialog later do not appear in this list.
    auto texts = pf::MutableArray::make();
    for (const pf::Ref<pf::Object>& id : *dialog->currentChoices())
        texts->addObject(pf::str(zuLocalize(static_cast<pf::String*>(id.get())->str())));
    localizedChoices_ = texts;
    showPanel();
}

// Serves both a fresh dialog and one that tick brings back, so it connects the table each time. It
// needs a running game with a view.
void ZuDialogInputHandler::showPanel() {
    ZuDialogControllerDelegate* panel = views();
    ZU_ASSERT(panel && panel->dialogView() && panel->tableView(), "The dialog panel has no views to show");
    ZuGame* game = ZuGame::game();
    auto* gameView = game ? pf::as<pf::View>(game->view()) : nullptr;
    ZU_ASSERT(gameView, "No game view to show the dialog panel in");

    pf::TableView* table = panel->tableView();
    // The data source has to be in place before reloadData, which makes the table ask for its rows
    // again.
    table->setDataSource(this);
    table->setDelegate(this);
    table->reloadData();
    // The bottom third, whatever the number of choices.
    pf::Size screen = gameView->bounds().size;
    // On a 320x480 view the panel starts at y = 320 and is 160 high.
    zuSlideDialogPanelIn(panel->dialogView(), gameView,
                         {{0, 2 * screen.height / 3}, {screen.width, screen.height / 3}});
}

void ZuDialogInputHandler::tick(double) {
    if (!isActive()) return;
    ZuDialogControllerDelegate* panel = views();
    // A missing superview means the panel is not on screen. A panel without a dialog view is
    // passed over here, where showPanel would fail its assertion.
    if (panel && panel->dialogView() && !panel->dialogView()->superview()) showPanel();
}

void ZuDialogInputHandler::clearDialog() {
    talkingTo_ = nullptr;
    activeDialog_ = nullptr;
    // Dropped before the panel closes, so a table that asks for its row count meanwhile gets 0.
    localizedChoices_ = nullptr;
    zuCloseDialogPanel(delegate_);
}

int ZuDialogInputHandler::tableViewNumberOfRowsInSection(pf::TableView*, int section) const {
    ZU_ASSERT(section == 0, "Only one section");
    return localizedChoices_ ? static_cast<int>(localizedChoices_->count()) : 0;
}

pf::Ref<pf::TableViewCell> ZuDialogInputHandler::tableViewCellForRowAtIndexPath(pf::TableView* table,
                                                                                pf::IndexPath* path) const {
    ZU_ASSERT(path && path->section() == 0, "Only one section");
    ZU_ASSERT(localizedChoices_, "No dialog is shown");
    return zuDialogChoiceCell(table, localizedChoices_, path);
}

void ZuDialogInputHandler::tableViewDidSelectRowAtIndexPath(pf::TableView*, pf::IndexPath* path) {
    ZU_ASSERT(path && path->section() == 0, "Only one section");
    ZU_ASSERT(activeDialog_, "No dialog is shown");
    // The id is taken from the dialog, not from the localized texts: with "bob.bye" and "bob.hi"
    // on offer, row 1 yields "bob.hi" in any language.
    pf::Ref<pf::Object> id = activeDialog_->currentChoices()->objectAtIndex(static_cast<std::size_t>(path->row()));
    auto picked = pf::make<ZuNotification>();
    // Filled in before clearDialog, which sets talkingTo_ to null.
    picked->initWithNameTargetDialogChoiceIdContext(pf::str(kZuDialogChoiceEvent), talkingTo_,
                                                    static_cast<pf::String*>(id.get()), context_.get());
    // Closing comes before dispatch because a rule may answer the pick by resuming a dialog. In
    // the other order resumeDialog would fail its "already active" check, and a later clearDialog
    // would close the new dialog.
    clearDialog();
    picked->dispatch();
}

void ZuDialogInputHandler::describe(pf::ClassBuilder<ZuDialogInputHandler>& c) {
    c.field("delegate", &ZuDialogInputHandler::delegate_)
        .field("context", &ZuDialogInputHandler::context_)
        .field("activeDialog", &ZuDialogInputHandler::activeDialog_)
        .field("talkingTo", &ZuDialogInputHandler::talkingTo_)
        .field("localizedChoices", &ZuDialogInputHandler::localizedChoices_)
        .op("initWithContext:", &ZuDialogInputHandler::initWithContext)
        .op("resumeDialog:talkingTo:", &ZuDialogInputHandler::resumeDialog)
        .op("clearDialog", &ZuDialogInputHandler::clearDialog)
        .op("tick:", &ZuDialogInputHandler::tick)
        .op("isActive", &ZuDialogInputHandler::isActive)
        .op("clickEvent:", &ZuDialogInputHandler::clickEvent)
        .op("dragEvent:", &ZuDialogInputHandler::dragEvent)
        .op("numberOfSectionsInTableView:", &ZuDialogInputHandler::numberOfSectionsInTableView)
        .op("tableView:numberOfRowsInSection:", &ZuDialogInputHandler::tableViewNumberOfRowsInSection)
        .op("tableView:cellForRowAtIndexPath:", &ZuDialogInputHandler::tableViewCellForRowAtIndexPath)
        .op("tableView:didSelectRowAtIndexPath:", &ZuDialogInputHandler::tableViewDidSelectRowAtIndexPath)
        .op("delegate", &ZuDialogInputHandler::delegate)
        .op("setDelegate:", &ZuDialogInputHandler::setDelegate)
        .op("context", &ZuDialogInputHandler::context)
        .op("activeDialog", &ZuDialogInputHandler::activeDialog)
        .op("talkingTo", &ZuDialogInputHandler::talkingTo)
        .op("localizedChoices", &ZuDialogInputHandler::localizedChoices);
}

}  // namespace demo
