/*
 * Supplies a table as the controller's view and makes the controller its data source and delegate,
 * with no rows as the default answer.
 */
#include "platform/ui/table_view_controller.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {

PF_DEFINE_CLASS(TableViewController)

void TableViewController::describe(ClassBuilder<TableViewController>& c) {
    c.op("tableView", &TableViewController::tableView)
        .op("tableView:numberOfRowsInSection:", &TableViewController::tableViewNumberOfRowsInSection)
        .op("tableView:cellForRowAtIndexPath:", &TableViewController::tableViewCellForRowAtIndexPath);
}

TableView* TableViewController::tableView() {
    auto* table = as<TableView>(view());
    // view() loads the view on first use, so this can run loadView, and it fails when a subclass
    // or a setView call supplied something other than a table.
    ZU_ASSERT(table, "the view of %@ is not a table", this);
    return table;
}

void TableViewController::loadView() {
    Ref<TableView> table = makeView<TableView>({});
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

int TableViewController::tableViewNumberOfRowsInSection(TableView*, int) { return 0; }

Ref<TableViewCell> TableViewController::tableViewCellForRowAtIndexPath(TableView*, IndexPath*) { ZU_ABSTRACT(); }

}  // namespace pf
