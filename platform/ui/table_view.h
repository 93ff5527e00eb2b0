#pragma once
// A table: rows of cells in sections, one under the other, scrolled by dragging when they do not
// fit. The data source and the delegate are objects found to answer these operations by name:
//   data source  "numberOfSectionsInTableView:" (optional: 1 section), "tableView:numberOfRowsInSection:",
//                "tableView:cellForRowAtIndexPath:", and "tableView:commitEditingStyle:forRowAtIndexPath:"
//                (optional: a data source that answers it lets a swipe across a row offer "Delete");
//   delegate     "tableView:heightForHeaderInSection:" (optional: no gap above a section),
//                "tableView:didSelectRowAtIndexPath:" (a tap on a row) and
//                "tableView:accessoryButtonTappedForRowWithIndexPath:" (a tap on its detail button).
// Both are held weakly. Only rows on screen have cells; a cell that scrolls away waits for reuse
// under its identifier. The table loads its rows when it is first laid out and on reloadData.
// Row counts and places are those of the last load, less the rows deleted since.

#include <map>
#include <string>
#include <vector>

#include "platform/layers/animation.h"
#include "platform/ui/index_path.h"
#include "platform/ui/table_view_cell.h"

namespace pf {

enum class TableViewRowAnimation { None, Fade };
// The editing style handed to the data source with a delete.
enum class TableViewCellEditingStyle { None = 0, Delete = 1 };

class TableView : public View {
    PF_OBJECT(TableView, View)
public:
    TableView() = default;
    void initWithFrame(Rect frame) override;

    Object* dataSource() const { return dataSource_; }
    void setDataSource(Object* dataSource);
    Object* delegate() const { return delegate_; }
    void setDelegate(Object* delegate);
    // 44 unless set.
    float rowHeight() const { return rowHeight_; }
    void setRowHeight(float height);

    void reloadData();
    // A cell that scrolled away with this identifier, or none.
    Ref<TableViewCell> dequeueReusableCell(const std::string& identifier);
    // Removes rows the data source has already dropped; the paths count the rows before the
    // deletion. With Fade, a row on screen fades out first and the rows below close up when the
    // fade ends; until then it takes no taps. The data source must answer the new counts.
    void deleteRows(const std::vector<Ref<IndexPath>>& paths, TableViewRowAnimation animation);

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRows(int section) const;
    // The cell showing the row, when it is on screen.
    TableViewCell* cellForRow(const IndexPath& path) const;
    // The row at a point in the table's coordinates; none between rows, below them and on a
    // row that is fading out.
    Ref<IndexPath> indexPathForRowAtPoint(Point p) const;
    Rect rectForRow(const IndexPath& path) const;

    // How far the rows are scrolled up: the origin of the bounds, kept between 0 and the height
    // by which the rows exceed the table.
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    float contentHeight() const;

    // Touches on any part of the table go to the table.
    View* hitTest(Point p) override;
    void touchesBegan(ViewTouch& touch) override;
    void touchesMoved(ViewTouch& touch) override;
    void touchesEnded(ViewTouch& touch) override;
    void touchesCancelled(ViewTouch& touch) override;
    void layoutSubviews() override;

private:
    // The end of a row's fade.
    void animationDidStopFinished(BasicAnimation* animation, bool finished);

    struct Row {
        Ref<TableViewCell> cell;
        Ref<BasicAnimation> fade;  // while the row fades out after its deletion
        bool deleted = false;      // gone at once, to be dropped from its section
    };
    struct Section {
        float headerHeight = 0;
        std::vector<Row> rows;
    };
    // A row as the table shows it: its place in sections_, where it lies and its path (none while
    // it fades out).
    struct Slot {
        std::size_t section;
        std::size_t index;
        float y;
        Ref<IndexPath> path;
    };
    enum class Gesture { None, Undecided, Scroll, Swipe };

    std::vector<Slot> slots() const;
    Row& rowAt(const Slot& slot) { return sections_[slot.section].rows[slot.index]; }
    const Row* liveRow(const IndexPath& path) const;
    int askRowCount(int section);
    bool allowsDeletion() const;
    void layOutRows();
    void recycle(Row& row);
    void fadeOut(Row& row);
    void tap(Point p);
    void hideDeleteButton();
    void tell(const char* selector, IndexPath* path);

    Weak<Object> dataSource_;
    Weak<Object> delegate_;
    float rowHeight_ = 44;
    bool needsReload_ = true;
    std::vector<Section> sections_;
    std::map<std::string, std::vector<Ref<TableViewCell>>> reusable_;
    Ref<TableViewCell> swiped_;  // the cell showing its delete button

    Gesture gesture_ = Gesture::None;
    Point touchStart_;   // in the window, which does not scroll
    Point offsetAtStart_;
    Ref<TableViewCell> touchedCell_;

    static void describe(ClassBuilder<TableView>& c);
};

}  // namespace pf
