/*
 * Shows a dialog's enabled choices as rows of a table, in a panel slid up over the game view, and
 * announces the row the player picks as a notification. The delegate supplies the panel and its
 * table, while the controller serves as that table's data source and delegate. Resuming a dialog
 * stores its choices, localizes them into a list of texts in the same order, then fills the table
 * and places the panel. The two lists must stay parallel, because a row number indexes both. An
 * open dialog has to be cleared before another can be resumed.
 */
#include "zuvalo/presentation/dialog_panel.h"

#include <algorithm>

#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuDefaultDialogInputHandlerDelegate)
PF_DEFINE_CLASS(ZuDialogController)

namespace {

// The panel of the "ZuDialog" interface: its table fills it.
class ZuDialogPanelView final : public pf::View {
    PF_OBJECT(ZuDialogPanelView, pf::View)
public:
    ZuDialogPanelView() = default;
    // Gives each subview the panel's whole area, in the panel's own coordinates. The table is made
    // with an empty frame and gets its size only here, once the panel has been given its frame.
    void layoutSubviews() override {
        for (const pf::Ref<pf::View>& sub : subviews()) sub->setFrame({{0, 0}, bounds().size});
    }
};

}  // namespace

PF_DEFINE_CLASS(ZuDialogPanelView)

// ZuDefaultDialogInputHandlerDelegate

void ZuDefaultDialogInputHandlerDelegate::init() { initWithNibName(kDialogInterface); }

// Decoding ends here too, so a loaded delegate gets newly built views, just like a fresh one.
void ZuDefaultDialogInputHandlerDelegate::initWithNibName(const std::string& name) {
    nibName_ = name;
    loadNib();
}

// Builds the views in code. The name selects nothing: a name other than kDialogInterface fails
// before a view is made.
void ZuDefaultDialogInputHandlerDelegate::loadNib() {
    ZU_ASSERT(nibName_ == kDialogInterface, "Interface file '%s' not found", nibName_);
    // showDialog gives the panel its place and size, and the table follows.
    auto panel = pf::makeView<ZuDialogPanelView>({});
    panel->setBackgroundColor(pf::Color::rgba(0, 0, 0, 0.8f));
    auto table = pf::makeView<pf::TableView>({});
    table->setBackgroundColor(pf::Color::rgba(0, 0, 0, 0));  // the rows' light text stands on the dark panel
    panel->addSubview(table);
    dialogView_ = panel;
    tableView_ = table;
    cellPrototype_ = pf::TableViewCell::create(pf::TableViewCellStyle::Default, ZuDialogController::kCellIdentifier);
}

// Only the name is saved, since the views and the cell prototype can be rebuilt from it.
void ZuDefaultDialogInputHandlerDelegate::encodeWithCoder(pf::Coder& coder) const {
    coder.encodeObject(pf::str(nibName_), "nibName");
}

void ZuDefaultDialogInputHandlerDelegate::initWithCoder(pf::Coder& coder) {
    pf::Ref<pf::String> name = ZuDecodeObjectOfClass<pf::String>(coder, "nibName");
    ZU_ASSERT(name, "A dialog panel's delegate needs the name of its interface file");
    initWithNibName(name->str());
}

void ZuDefaultDialogInputHandlerDelegate::describe(pf::ClassBuilder<ZuDefaultDialogInputHandlerDelegate>& c) {
    c.field("nibName", &ZuDefaultDialogInputHandlerDelegate::nibName_)
        .field("dialogView", &ZuDefaultDialogInputHandlerDelegate::dialogView_)
        .field("tableView", &ZuDefaultDialogInputHandlerDelegate::tableView_)
        .field("cellPrototype", &ZuDefaultDialogInputHandlerDelegate::cellPrototype_)
        .op("init", &ZuDefaultDialogInputHandlerDelegate::init)
        .op("initWithNibName:", &ZuDefaultDialogInputHandlerDelegate::initWithNibName)
        .op("loadNib", &ZuDefaultDialogInputHandlerDelegate::loadNib)
        .op("dialogView", &ZuDefaultDialogInputHandlerDelegate::dialogView)
        .op("tableView", &ZuDefaultDialogInputHandlerDelegate::tableView)
        .op("cellPrototype", &ZuDefaultDialogInputHandlerDelegate::cellPrototype);
}

pf::Ref<pf::Object> zuDefaultDialogDelegate() {
    auto defaults = pf::make<ZuDefaultDialogInputHandlerDelegate>();
    defaults->init();
    return defaults;
}

// Casts across from the plain object to the panel interface. No delegate gives none, which callers
// must handle, but an object that lacks the interface fails.
ZuDialogControllerDelegate* zuDialogViews(pf::Object* delegate) {
    auto* views = dynamic_cast<ZuDialogControllerDelegate*>(delegate);
    ZU_ASSERT(!delegate || views, "%@ cannot supply a dialog panel", delegate);
    return views;
}

void zuDetachDialogTable(pf::Object* delegate) {
    if (ZuDialogControllerDelegate* panel = zuDialogViews(delegate))
        if (pf::TableView* table = panel->tableView()) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
        }
}

// Takes the panel off the screen, then reloads the table so that it asks its data source again. A
// caller that wants the old rows gone must empty its lists first.
void zuCloseDialogPanel(pf::Object* delegate) {
    ZuDialogControllerDelegate* panel = zuDialogViews(delegate);
    if (!panel) return;
    if (pf::View* view = panel->dialogView()) view->removeFromSuperview();
    if (pf::TableView* table = panel->tableView()) table->reloadData();
}

void zuSlideDialogPanelIn(pf::View* panel, pf::View* gameView, pf::Rect frame) {
    // With the anchor at the top left corner, the layer's position equals the frame's origin, so
    // the slide can use frame.origin as its end point. Set before the frame, because moving the
    // anchor afterwards would shift the panel.
    panel->layer()->setAnchorPoint({0, 0});
    panel->setFrame(frame);
    gameView->addSubview(panel);
    // The panel already has its final frame; the animation only moves what is shown, starting with
    // the panel's top at the lower edge of the game view.
    auto slide = pf::BasicAnimation::withKeyPath("position");
    slide->setFromValue(pf::Value::withPoint({0, gameView->bounds().size.height}));
    slide->setToValue(pf::Value::withPoint(frame.origin));
    panel->layer()->addAnimation(slide, ZuDialogController::kSlideKey);
}

// Sets text and colour on each call, because a dequeued cell may still carry those of another row.
// An entry that is not a string gives an empty label.
pf::Ref<pf::TableViewCell> zuDialogChoiceCell(pf::TableView* table, const pf::Array* texts, const pf::IndexPath* path) {
    pf::Ref<pf::TableViewCell> cell = table->dequeueReusableCell(ZuDialogController::kCellIdentifier);
    if (!cell) cell = pf::TableViewCell::create(pf::TableViewCellStyle::Default, ZuDialogController::kCellIdentifier);
    auto* text = pf::as<pf::String>(texts->objectAtIndex(static_cast<std::size_t>(path->row())));
    cell->textLabel()->setText(text ? text->str() : std::string());
    cell->textLabel()->setTextColor(pf::Color::rgba(1, 1, 1, 0.7f));
    return cell;
}

// ZuDialogController

// The table must not call back into a controller that is going away.
ZuDialogController::~ZuDialogController() {
    // Detach first: clearDialog reloads the table, which would otherwise ask this half-destroyed
    // controller for its rows.
    zuDetachDialogTable(delegate_);
    clearDialog();
}

void ZuDialogController::initWithContext(pf::Object* context) {
    context_ = context;
    delegate_ = zuDefaultDialogDelegate();
}

ZuDialogControllerDelegate* ZuDialogController::views() const { return zuDialogViews(delegate_); }

// The first call is made only for its check, so an object of the wrong kind fails before it is
// stored.
void ZuDialogController::setDelegate(pf::Object* delegate) {
    zuDialogViews(delegate);
    delegate_ = delegate;
}

// Held choices mark a dialog as active, so a second call fails until clearDialog has dropped them.
void ZuDialogController::resumeDialog(ZuDialog* dialog) {
    ZU_ASSERT(!choiceObjects_, "Dialog already active");
    ZU_ASSERT(dialog, "aDialog nil");
    choiceObjects_ = dialog->enabledChoices();
    showDialog();
}

// Also runs again for an open dialog when the screen changes, so it rebuilds the texts from the
// stored choices. The views and the game view are checked before anything is altered.
void ZuDialogController::showDialog() {
    ZuDialogControllerDelegate* panel = views();
    ZU_ASSERT(panel && panel->dialogView() && panel->tableView(), "The dialog panel has no views to show");
    ZuGame* game = ZuGame::game();
    auto* gameView = game ? pf::as<pf::View>(game->view()) : nullptr;
    ZU_ASSERT(gameView, "No game view to show the dialog panel in");

    auto texts = pf::MutableArray::make();
    if (choiceObjects_)
        for (const pf::Ref<pf::Object>& entry : *choiceObjects_) {
            auto* choice = pf::as<ZuChoice>(entry.get());
            ZU_ASSERT(choice, "%@ is not a dialog choice", entry.get());
            texts->addObject(pf::str(choice->zuLocalize()));
        }
    // Must be stored before the reload below, which counts its rows from this list.
    localizedChoices_ = texts;

    pf::TableView* table = panel->tableView();
    table->setDataSource(this);
    table->setDelegate(this);
    table->reloadData();

    pf::Size screen = gameView->bounds().size;
    // The panel sits at the bottom and is never taller than the screen. On a screen 480 high, a
    // height of 200 gives a top of 280, while a height of 600 gives a top of 0 and is cut to 480.
    float height = table->rowHeight() * static_cast<float>(texts->count()) + kPanelMargin;
    zuSlideDialogPanelIn(panel->dialogView(), gameView,
                         {{0, std::max(0.0f, screen.height - height)}, {screen.width, std::min(screen.height, height)}});
}

// The lists go first, so the reload on closing finds no rows.
void ZuDialogController::clearDialog() {
    choiceObjects_ = nullptr;
    localizedChoices_ = nullptr;
    zuCloseDialogPanel(delegate_);
}

// The passed frame is ignored. showDialog reads the game view's bounds, so that view must have its
// new size before this call.
void ZuDialogController::adaptToScreenBounds(pf::Rect) {
    if (isOpen()) showDialog();
}

int ZuDialogController::tableViewNumberOfRowsInSection(pf::TableView*, int section) const {
    ZU_ASSERT(section == 0, "Only one section");
    // No list counts as zero rows rather than a failure, because closing the panel reloads the
    // table after the list is dropped.
    return localizedChoices_ ? static_cast<int>(localizedChoices_->count()) : 0;
}

pf::Ref<pf::TableViewCell> ZuDialogController::tableViewCellForRowAtIndexPath(pf::TableView* table,
                                                                              pf::IndexPath* path) const {
    ZU_ASSERT(path && path->section() == 0, "Only one section");
    ZU_ASSERT(localizedChoices_, "The dialog panel is closed");
    return zuDialogChoiceCell(table, localizedChoices_, path);
}

void ZuDialogController::tableViewDidSelectRowAtIndexPath(pf::TableView*, pf::IndexPath* path) {
    ZU_ASSERT(path && path->section() == 0, "Only one section");
    ZU_ASSERT(choiceObjects_, "The dialog panel is closed");
    // Holds its own reference, since clearDialog below releases the list the choice came from.
    pf::Ref<pf::Object> choice = choiceObjects_->objectAtIndex(static_cast<std::size_t>(path->row()));
    ZuGame* game = ZuGame::game();
    ZU_ASSERT(game, "No running game to announce the choice %@", choice.get());
    auto userInfo = pf::MutableDictionary::make();
    // Without a context the notification is still sent, only lacking this key.
    if (pf::Object* ctx = context_.get()) userInfo->setObjectForKey(ctx, kZuDialogContextKey);
    pf::Ref<pf::Notification> picked = pf::Notification::create(kZuDialogChoiceNotification, choice, userInfo);
    // Cleared before the announcement is handed over, so that a dialog resumed in answer to it
    // does not meet the active-dialog check.
    clearDialog();
    game->postNotificationAfterRounds(picked, kChoiceDelayRounds);
}

void ZuDialogController::describe(pf::ClassBuilder<ZuDialogController>& c) {
    c.field("delegate", &ZuDialogController::delegate_)
        .field("context", &ZuDialogController::context_)
        .field("choiceObjects", &ZuDialogController::choiceObjects_)
        .field("localizedChoices", &ZuDialogController::localizedChoices_)
        .op("initWithContext:", &ZuDialogController::initWithContext)
        .op("resumeDialog:", &ZuDialogController::resumeDialog)
        .op("showDialog", &ZuDialogController::showDialog)
        .op("clearDialog", &ZuDialogController::clearDialog)
        .op("adaptToScreenBounds:", &ZuDialogController::adaptToScreenBounds)
        .op("numberOfSectionsInTableView:", &ZuDialogController::numberOfSectionsInTableView)
        .op("tableView:heightForHeaderInSection:", &ZuDialogController::tableViewHeightForHeaderInSection)
        .op("tableView:numberOfRowsInSection:", &ZuDialogController::tableViewNumberOfRowsInSection)
        .op("tableView:cellForRowAtIndexPath:", &ZuDialogController::tableViewCellForRowAtIndexPath)
        .op("tableView:didSelectRowAtIndexPath:", &ZuDialogController::tableViewDidSelectRowAtIndexPath)
        .op("isOpen", &ZuDialogController::isOpen)
        .op("delegate", &ZuDialogController::delegate)
        .op("setDelegate:", &ZuDialogController::setDelegate)
        .op("context", &ZuDialogController::context)
        .op("setContext:", &ZuDialogController::setContext)
        .op("choiceObjects", &ZuDialogController::choiceObjects)
        .op("setChoiceObjects:", &ZuDialogController::setChoiceObjects)
        .op("localizedChoices", &ZuDialogController::localizedChoices)
        .op("setLocalizedChoices:", &ZuDialogController::setLocalizedChoices);
}
