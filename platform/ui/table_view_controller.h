#pragma once
// A view controller whose view is a table, with the controller as the table's data source and
// delegate. Subclasses answer the table's operations (table_view.h), by overriding the members
// below or by declaring the operations themselves.

#include "platform/ui/table_view.h"
#include "platform/ui/view_controller.h"

namespace pf {

class TableViewController : public ViewController {
    PF_OBJECT(TableViewController, ViewController)
public:
    TableViewController() = default;

    TableView* tableView();
    void loadView() override;

    // No rows unless a subclass says otherwise.
    virtual int tableViewNumberOfRowsInSection(TableView* table, int section);
    // Subclasses that have rows must make their cells.
    virtual Ref<TableViewCell> tableViewCellForRowAtIndexPath(TableView* table, IndexPath* path);

private:
    static void describe(ClassBuilder<TableViewController>& c);
};

}  // namespace pf
