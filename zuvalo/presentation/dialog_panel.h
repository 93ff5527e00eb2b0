#pragma once
// The dialog panel: a table of a dialog's enabled choices that slides up from the bottom edge of the
// game view. Picking a row closes the panel at once; eight rounds later the game posts
// "kZuDialogChoiceNotification" with the choice as object and the context under "kZuDialogContextKey",
// and the choice runs its script.

#include <string>

#include "platform/ui/table_view.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/scripts/dialog.h"

// What supplies the panel's views.
class ZuDialogControllerDelegate {
public:
    virtual ~ZuDialogControllerDelegate() = default;
    virtual pf::View* dialogView() const = 0;
    virtual pf::TableView* tableView() const = 0;
};

// Builds the panel from the interface file it names ("ZuDialog"), and again when decoded.
class ZuDefaultDialogInputHandlerDelegate final : public pf::Object, public ZuDialogControllerDelegate {
    PF_OBJECT(ZuDefaultDialogInputHandlerDelegate, pf::Object)
public:
    static constexpr const char* kDialogInterface = "ZuDialog";

    ZuDefaultDialogInputHandlerDelegate() = default;

    // The "ZuDialog" interface.
    void init();
    void initWithNibName(const std::string& name);
    // Connects dialogView, tableView and cellPrototype; an unknown interface is a broken contract.
    void loadNib();

    // Only the interface's name is coded.
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;

    pf::View* dialogView() const override { return dialogView_.get(); }
    pf::TableView* tableView() const override { return tableView_.get(); }
    pf::TableViewCell* cellPrototype() const { return cellPrototype_.get(); }
    const std::string& nibName() const { return nibName_; }

private:
    std::string nibName_;
    pf::Ref<pf::View> dialogView_;
    pf::Ref<pf::TableView> tableView_;
    pf::Ref<pf::TableViewCell> cellPrototype_;
    static void describe(pf::ClassBuilder<ZuDefaultDialogInputHandlerDelegate>& c);
};

// What every dialog handler does with the delegate that supplies its panel's views.
// A new default delegate with the "ZuDialog" interface.
pf::Ref<pf::Object> zuDefaultDialogDelegate();
// The delegate's views; none for none. A delegate that cannot supply them is a broken contract.
ZuDialogControllerDelegate* zuDialogViews(pf::Object* delegate);
// The table calls nothing back any more.
void zuDetachDialogTable(pf::Object* delegate);
// The panel leaves the game view and its table empties.
void zuCloseDialogPanel(pf::Object* delegate);
// Puts the panel into the game view at the frame, sliding up from the view's bottom edge.
void zuSlideDialogPanelIn(pf::View* panel, pf::View* gameView, pf::Rect frame);
// A cell of the dialog table showing the text of its row (of section 0).
pf::Ref<pf::TableViewCell> zuDialogChoiceCell(pf::TableView* table, const pf::Array* texts, const pf::IndexPath* path);

class ZuDialogController : public ZuCodingReflective {
    PF_OBJECT(ZuDialogController, ZuCodingReflective)
public:
    static constexpr int kChoiceDelayRounds = 8;
    // Added to the rows' height.
    static constexpr float kPanelMargin = 45;
    static constexpr const char* kCellIdentifier = "kZuDialogCell";
    static constexpr const char* kSlideKey = "kZuDialogAnim";

    ZuDialogController() = default;
    ~ZuDialogController() override;

    // A default delegate with the "ZuDialog" interface.
    virtual void initWithContext(pf::Object* context);
    // Shows the dialog's enabled choices. A panel that is open already, or no dialog, is a broken contract.
    virtual void resumeDialog(ZuDialog* dialog);
    // Fills the table and slides the panel up into the running game's view.
    void showDialog();
    // Closes the panel.
    void clearDialog();
    // An open panel is shown again at the new size.
    virtual void adaptToScreenBounds(pf::Rect bounds);

    // The table's data source and delegate.
    int numberOfSectionsInTableView(pf::TableView*) const { return 1; }
    float tableViewHeightForHeaderInSection(pf::TableView*, int) const { return 0; }
    int tableViewNumberOfRowsInSection(pf::TableView* table, int section) const;
    pf::Ref<pf::TableViewCell> tableViewCellForRowAtIndexPath(pf::TableView* table, pf::IndexPath* path) const;
    void tableViewDidSelectRowAtIndexPath(pf::TableView* table, pf::IndexPath* path);

    bool isOpen() const { return choiceObjects_ != nullptr; }
    // An object that answers the delegate protocol.
    pf::Object* delegate() const { return delegate_.get(); }
    void setDelegate(pf::Object* delegate);
    // A back reference: the context owns the panel.
    pf::Object* context() const { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }
    pf::Array* choiceObjects() const { return choiceObjects_.get(); }
    void setChoiceObjects(pf::Array* choices) { choiceObjects_ = choices; }
    pf::Array* localizedChoices() const { return localizedChoices_.get(); }
    void setLocalizedChoices(pf::Array* texts) { localizedChoices_ = texts; }

private:
    ZuDialogControllerDelegate* views() const;

    pf::Ref<pf::Object> delegate_;
    pf::Weak<pf::Object> context_;
    pf::Ref<pf::Array> choiceObjects_;
    pf::Ref<pf::Array> localizedChoices_;
    static void describe(pf::ClassBuilder<ZuDialogController>& c);
};
