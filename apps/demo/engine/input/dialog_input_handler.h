#pragma once
// The earlier generation's dialog handler: shows the current choices of a dialog in a table that
// slides up over the bottom third of the game view, takes every tap and drag while a dialog is
// shown, and turns the player's pick into the engine notification "kZuDialogChoiceEvent" about the
// item talked to, dispatched at once to the rules.
//
// The panel's views come from a delegate that answers the dialog panel's delegate protocol; by
// default the "ZuDialog" interface.

#include "apps/demo/engine/input/dialog.h"
#include "apps/demo/engine/item.h"
#include "platform/ui/table_view.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/presentation/input_event.h"

class ZuDialogControllerDelegate;

namespace demo {

class ZuDialogInputHandler final : public ZuCodingReflective {
    PF_OBJECT(ZuDialogInputHandler, ZuCodingReflective)
public:
    ZuDialogInputHandler() = default;
    ~ZuDialogInputHandler() override;

    // A default delegate with the "ZuDialog" interface.
    void initWithContext(pf::Object* context);
    // Shows the dialog's current choices while the player talks to the item. A dialog already
    // shown, no dialog or no item is a broken contract.
    void resumeDialog(ZuDialog* dialog, ZuItem* talkingTo);
    // Closes the panel; input passes on again.
    void clearDialog();
    // A dialog that is active but not on screen (in a game just loaded) is shown again.
    void tick(double time);
    bool isActive() const { return activeDialog_ != nullptr; }

    // YES while a dialog is shown: the input goes nowhere else.
    bool clickEvent(ZuClickEvent*) const { return isActive(); }
    bool dragEvent(ZuDragEvent*) const { return isActive(); }

    // The table's data source and delegate.
    int numberOfSectionsInTableView(pf::TableView*) const { return 1; }
    int tableViewNumberOfRowsInSection(pf::TableView* table, int section) const;
    pf::Ref<pf::TableViewCell> tableViewCellForRowAtIndexPath(pf::TableView* table, pf::IndexPath* path) const;
    void tableViewDidSelectRowAtIndexPath(pf::TableView* table, pf::IndexPath* path);

    pf::Object* delegate() const { return delegate_.get(); }
    void setDelegate(pf::Object* delegate);
    pf::Object* context() const { return context_.get(); }
    ZuDialog* activeDialog() const { return activeDialog_.get(); }
    ZuItem* talkingTo() const { return talkingTo_.get(); }
    pf::Array* localizedChoices() const { return localizedChoices_.get(); }

private:
    ZuDialogControllerDelegate* views() const;
    void showPanel();

    pf::Ref<pf::Object> delegate_;
    pf::Weak<pf::Object> context_;
    pf::Ref<ZuDialog> activeDialog_;
    pf::Ref<ZuItem> talkingTo_;
    pf::Ref<pf::Array> localizedChoices_;
    static void describe(pf::ClassBuilder<ZuDialogInputHandler>& c);
};

}  // namespace demo
