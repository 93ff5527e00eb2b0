// Tables: rows on screen, taps, scrolling, reloading and deleting with a fade.

#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "tests/ui/support.h"

namespace pf::test {
namespace {

// The table lies at (0, 20) in the window, 320 × 200: four and a half rows of 44 show.
struct TableTest : AppTest {
    // The table is not in a window yet, since the constructor adds it; until then its frame refers
    // to no superview.
    Ref<TableView> table = makeView<TableView>({{0, 20}, {320, 200}});
    // The constructor's initialiser takes the place of this default, so the source passed in is
    // the one the tests read back.
    Ref<Rows> rows = make<Rows>();
    // Joins table and data before the test body runs. One object serves as data source and
    // delegate, so whatever the table reports ends up in `rows`; derived fixtures pass in another
    // source to change what the table may do.
    explicit TableTest(Ref<Rows> source = make<Rows>()) : rows(source) {
        window().addSubview(table);
        rows->texts = numbered(20);
        table->setDataSource(rows);
        table->setDelegate(rows);
        // Lays the table out now, so that the first cells exist when a test asks for them.
        window().layoutIfNeeded();
    }
    // Gives a marker text for a row without a cell, so that a row off screen shows up as a failed
    // comparison and not as a null dereference.
    std::string textOf(int row) {
        TableViewCell* cell = table->cellForRow(*IndexPath::forRow(row));
        return cell ? cell->textLabel()->text() : "(no cell)";
    }
    // Counts the cells in the view tree, not the rows. A fading cell is still a subview and would
    // count too.
    int cellsShown() {
        int n = 0;
        for (const Ref<View>& v : table->subviews()) n += as<TableViewCell>(v.get()) != nullptr;
        return n;
    }
    // Goes through the table's own coordinates, which include the scroll offset, and gives -1
    // where no row lies. Unscrolled, window y 64 is table y 44, the first point of row 1.
    int rowAtWindow(float x, float y) {
        Ref<IndexPath> p = table->indexPathForRowAtPoint(table->convertPointFromView({x, y}, &window()));
        return p ? p->row() : -1;
    }
    // Keeps the order of the taps and drops the sections, so it tells rows apart only in tables of
    // one section.
    std::vector<int> selectedRows() {
        std::vector<int> out;
        for (const Ref<IndexPath>& p : rows->selected) out.push_back(p->row());
        return out;
    }
};

// The content is 20 × 44 = 880 high, but 200 / 44 is about 4.5, so five cells are enough for the
// rows in sight.
TEST_F(TableTest, OnlyTheRowsOnScreenHaveCells) {
    EXPECT_FLOAT_EQ(table->contentHeight(), 880);
    // Also shows that the set-up asked for each visible row once: a second request during the
    // layout would raise the count.
    EXPECT_EQ(rows->cellsAsked, 5);
    EXPECT_EQ(cellsShown(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(textOf(i), "row " + std::to_string(i));
        EXPECT_EQ(table->cellForRow(*IndexPath::forRow(i))->frame(), (Rect{{0, 44.0f * i}, {320, 44}}));
    }
    EXPECT_EQ(table->cellForRow(*IndexPath::forRow(5)), nullptr);
    struct Case {
        float y;  // in the window
        int row;
    };
    // A row owns its top edge but not its bottom one: 63.9 is 43.9 in the table, still row 0,
    // while 64 is 44 and so row 1. 219 is 199, in the cut-off row 4, and 19 lies above the table.
    const Case cases[] = {{20, 0}, {63.9f, 0}, {64, 1}, {219, 4}, {19, -1}};
    for (const Case& c : cases) EXPECT_EQ(rowAtWindow(10, c.y), c.row) << c.y;
}

// Taps at the same height differ only in x: at 300 they meet the detail button, at 100 the row. A
// tap on the button must not select the row as well.
TEST_F(TableTest, TapsSelectRowsAndTheDetailButtonIsItsOwnTarget) {
    rows->withAccessories = true;
    // The cells on screen were made without buttons; the reload has them asked for again under the
    // new flag.
    table->reloadData();
    Pixel button = window().render().pixel(291, 20 + 44 * 2 + 22);
    EXPECT_GT(button.b, 150) << "the detail button shows blue at the row's right end";
    EXPECT_LT(button.r, 100);
    tap(100, 20 + 44 * 2 + 10);  // row 2
    tap(300, 20 + 44 * 3 + 10);  // the detail button of row 3
    tap(100, 20 + 44 * 3 + 10);  // row 3 itself
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3}));
    ASSERT_EQ(rows->accessoryTaps.size(), 1u);
    EXPECT_EQ(rows->accessoryTaps[0]->row(), 3);
    // Without the button the right end of the row is the row.
    rows->withAccessories = false;
    table->reloadData();
    tap(300, 20 + 10);
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(rows->accessoryTaps.size(), 1u);
}

// Scrolling by 180 brings rows 4 to 8 into sight, as 180 / 44 is about 4.1 and the foot lies at
// 380. Row 4 keeps its cell, and the four new rows must make do with those of rows 0 to 3.
TEST_F(TableTest, DraggingScrollsWithinTheRowsAndReusesTheirCells) {
    // Holds the cells by address, since reuse means the same object and not merely an equal text.
    std::set<TableViewCell*> first;
    for (int i = 0; i < 5; ++i) first.insert(table->cellForRow(*IndexPath::forRow(i)));
    drag({100, 200}, {100, 20});
    EXPECT_EQ(table->contentOffset(), (Point{0, 180}));
    EXPECT_TRUE(rows->selected.empty()) << "a drag is no tap";
    // Row 3 ends at 4 × 44 = 176, just above the offset of 180.
    EXPECT_EQ(textOf(3), "(no cell)");
    for (int i = 4; i <= 8; ++i) {
        EXPECT_EQ(textOf(i), "row " + std::to_string(i));
        EXPECT_TRUE(first.count(table->cellForRow(*IndexPath::forRow(i)))) << "row " << i << " got a new cell";
    }
    EXPECT_EQ(cellsShown(), 5);
    tap(100, 30);  // 10 below the table's top edge, 190 down the rows
    EXPECT_EQ(selectedRows(), (std::vector<int>{4}));

    // Asks for 1210 more points than the rows allow: the offset stops at 880 - 200 = 680.
    drag({100, 210}, {100, -1000});
    EXPECT_EQ(table->contentOffset(), (Point{0, 680})) << "the last row ends at the table's foot";
    EXPECT_EQ(textOf(19), "row 19");
    // 199 below the table's top plus the offset of 680 is 879, the last point but one of the
    // content's 880 and so in row 19.
    tap(100, 219);
    EXPECT_EQ(selectedRows(), (std::vector<int>{4, 19}));
    drag({100, 30}, {100, 2000});
    EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(textOf(0), "row 0");
}

// A shorter list must pull the offset back, or the table would show only empty space below its
// last row.
TEST_F(TableTest, ReloadingShowsTheNewRowsAndKeepsTheOffsetWithinThem) {
    table->setContentOffset({0, 500});
    rows->texts = {"a", "b", "c", "d", "e", "f"};  // 264 high: at most 64 to scroll
    table->reloadData();
    EXPECT_EQ(table->contentOffset(), (Point{0, 64}));
    EXPECT_EQ(table->numberOfRows(0), 6);
    EXPECT_EQ(textOf(5), "f");
    // At offset 64 the table shows 64 to 264, which touches rows 1 to 5.
    EXPECT_EQ(cellsShown(), 5);
    // With no rows the content is shorter than the table, so the offset goes to 0 and not below
    // it, and a tap finds nothing to select.
    rows->texts.clear();
    table->reloadData();
    EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(cellsShown(), 0);
    tap(100, 30);
    EXPECT_TRUE(rows->selected.empty());
}

// Two sections with 20 points above each: three rows, then two.
class Sections : public Rows {
    PF_OBJECT(Sections, Rows)
public:
    Sections() = default;
    int sections(TableView*) { return 2; }
    int rowsIn(TableView*, int section) { return section == 0 ? 3 : 2; }
    float header(TableView*, int) { return 20; }
    // Makes a new cell at each request and writes the path into it, so a test can read from the
    // text which section and row the table asked for.
    Ref<TableViewCell> cell(TableView*, IndexPath* path) {
        auto c = TableViewCell::create(TableViewCellStyle::Subtitle, "");
        c->textLabel()->setText(path->description());
        return c;
    }

private:
    // Ties the table's operation names to these members. They override nothing in `Rows` and have
    // names of their own, so a new member has no effect on the table until it is listed here.
    static void describe(ClassBuilder<Sections>& c) {
        c.op("numberOfSectionsInTableView:", &Sections::sections)
            .op("tableView:numberOfRowsInSection:", &Sections::rowsIn)
            .op("tableView:heightForHeaderInSection:", &Sections::header)
            .op("tableView:cellForRowAtIndexPath:", &Sections::cell);
    }
};
PF_DEFINE_CLASS(Sections)

struct SectionsTest : TableTest {
    // The base constructor still fills in 20 texts, but the counts and cells of this source do not
    // use them.
    SectionsTest() : TableTest(make<Sections>()) {}
};

// The first section takes 20 + 3 × 44 = 152 points and the second header runs to 172, where row 0
// of section 1 begins. The content ends at 260.
TEST_F(SectionsTest, SectionsFollowEachOtherBelowTheirHeaders) {
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_FLOAT_EQ(table->contentHeight(), 20 + 3 * 44 + 20 + 2 * 44);
    EXPECT_EQ(table->rectForRow(*IndexPath::forRow(0, 1)), (Rect{{0, 172}, {320, 44}}));
    struct Case {
        float y;  // in the table
        int section, row;
    };
    // Headers belong to no row, so 10 and 155 give no path. 151 is the last whole point of section
    // 0 and 259 that of section 1; 260 is already past the content.
    const Case cases[] = {{10, -1, -1}, {20, 0, 0}, {151, 0, 2}, {155, -1, -1}, {172, 1, 0}, {259, 1, 1}, {260, -1, -1}};
    for (const Case& c : cases) {
        Ref<IndexPath> p = table->indexPathForRowAtPoint({10, c.y});
        EXPECT_EQ(p ? p->section() : -1, c.section) << c.y;
        EXPECT_EQ(p ? p->row() : -1, c.row) << c.y;
    }
    // This row starts at 172 + 44 = 216, while the table shows only 200 points.
    EXPECT_EQ(table->cellForRow(*IndexPath::forRow(1, 1)), nullptr) << "below the table's foot";
    TableViewCell* cell = table->cellForRow(*IndexPath::forRow(0, 1));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->detailTextLabel());
    EXPECT_EQ(cell->textLabel()->text(), "<IndexPath 1.0>");
}

// Uses a source with a commit operation, which is what makes a swipe offer deletion; the plain
// `Rows` of the base fixture have none.
struct DeleteTest : TableTest {
    DeleteTest() : TableTest(make<DeletableRows>()) {}
    // The cast holds because the constructor above puts a `DeletableRows` into `rows`; a fixture
    // derived from this one must keep to that.
    DeletableRows& source() { return static_cast<DeletableRows&>(*rows); }
    // Swipes leftwards across a row, given by its place in the window.
    void swipeLeft(float y) { drag({250, y}, {150, y + 5}); }
};

// Follows one deletion through its two stages. The commit changes the row numbers at once, but the
// geometry waits until the run loop delivers the end of the fade, so for 0.3 seconds numbers and
// places do not match.
TEST_F(DeleteTest, ASwipeOffersDeleteAndTheFadesEndRemovesTheRow) {
    TableViewCell* doomed = table->cellForRow(*IndexPath::forRow(1));
    swipeLeft(20 + 44 + 20);
    EXPECT_TRUE(doomed->showsDeleteButton());
    EXPECT_EQ(table->contentOffset(), (Point{0, 0})) << "a swipe does not scroll";
    EXPECT_TRUE(rows->selected.empty());
    tap(300, 20 + 44 + 20);  // on the delete button
    EXPECT_EQ(source().deleted, (std::vector<std::string>{"row 1"}));
    EXPECT_FALSE(doomed->showsDeleteButton());

    // Fading: the row keeps its place and takes no taps; the rows below already count one less.
    EXPECT_EQ(table->numberOfRows(0), 19);
    EXPECT_EQ(doomed->superview(), table.get());
    // Half opaque after 0.15 seconds: the fade is linear and lasts 0.3. The two advances below
    // stop just before and just after its end.
    EXPECT_NEAR(doomed->layer()->presentation(now() + 0.15).opacity, 0.5, 1e-3);
    tap(100, 20 + 44 + 20);
    EXPECT_TRUE(rows->selected.empty());
    tap(100, 20 + 88 + 20);  // where "row 2" shows, now row 1
    EXPECT_EQ(selectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(textOf(1), "row 2");

    advance(0.29);
    EXPECT_EQ(doomed->superview(), table.get());
    EXPECT_EQ(doomed->frame().origin.y, 44);
    // The new row 1 still stands at 88, its place as row 2, because the fading row holds the gap
    // at 44.
    EXPECT_EQ(table->cellForRow(*IndexPath::forRow(1))->frame().origin.y, 88);
    advance(0.02);
    EXPECT_EQ(table->cellForRow(*IndexPath::forRow(1))->frame().origin.y, 44) << "the rows below closed up";
    EXPECT_FLOAT_EQ(table->contentHeight(), 19 * 44);
    EXPECT_EQ(cellsShown(), 5);
    EXPECT_EQ(textOf(4), "row 5");
    EXPECT_EQ(table->cellForRow(*IndexPath::forRow(4)), doomed) << "the faded cell came back for the row that moved up";
    // The cell was fully faded when it was put to use again, so its opacity has to be restored or
    // row 4 would be invisible.
    EXPECT_FLOAT_EQ(doomed->alpha(), 1);
    EXPECT_FALSE(doomed->layer()->hasAnimations());
}

// Goes through three ways to lose the button: a tap elsewhere, a swipe to the right on the same
// row, and a swipe on another row. None of them may delete, and the tap may not select either.
TEST_F(DeleteTest, ADeleteButtonGoesWithAnyOtherTapOrASwipeBack) {
    TableViewCell* cell = table->cellForRow(*IndexPath::forRow(2));
    swipeLeft(20 + 88 + 20);
    ASSERT_TRUE(cell->showsDeleteButton());
    tap(100, 20 + 10);  // elsewhere: only hides the button
    EXPECT_FALSE(cell->showsDeleteButton());
    EXPECT_TRUE(rows->selected.empty());
    swipeLeft(20 + 88 + 20);
    drag({150, 20 + 88 + 20}, {250, 20 + 88 + 20});
    EXPECT_FALSE(cell->showsDeleteButton());
    swipeLeft(20 + 88 + 20);
    swipeLeft(20 + 10);  // another row's swipe moves the button there
    EXPECT_FALSE(cell->showsDeleteButton());
    EXPECT_TRUE(table->cellForRow(*IndexPath::forRow(0))->showsDeleteButton());
    EXPECT_TRUE(source().deleted.empty());
}

// The finger goes 100 sideways but only 5 up; without a swipe to offer, the table takes just the
// upward part as scrolling.
TEST_F(TableTest, WithoutACommitASwipeOnlyScrolls) {
    drag({250, 100}, {150, 95});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(table->cellForRow(*IndexPath::forRow(i))->showsDeleteButton());
    EXPECT_EQ(table->contentOffset(), (Point{0, 5}));
}

// The table checks the whole request before it touches a row, so each refusal leaves count, texts
// and layers as they were.
TEST_F(TableTest, DeletingRowsTheDataSourceStillCountsFailsAndChangesNothing) {
    EXPECT_THROW(table->deleteRows({IndexPath::forRow(0)}, TableViewRowAnimation::Fade), Failure);
    // Now the source counts 19, which fits one deletion. What is wrong from here on is the path:
    // row 25 does not exist, and row 3 may not be named twice.
    rows->texts.pop_back();
    EXPECT_THROW(table->deleteRows({IndexPath::forRow(25)}, TableViewRowAnimation::Fade), Failure);
    EXPECT_THROW(table->deleteRows({IndexPath::forRow(3), IndexPath::forRow(3)}, TableViewRowAnimation::Fade), Failure);
    // The table goes on with its own count of 20, although the source now has 19, until a deletion
    // or reload succeeds.
    EXPECT_EQ(table->numberOfRows(0), 20);
    EXPECT_EQ(textOf(3), "row 3");
    EXPECT_FALSE(table->cellForRow(*IndexPath::forRow(3))->layer()->hasAnimations());
}

TEST_F(TableTest, RowsDeletedWithoutAFadeOrOffScreenGoAtOnce) {
    table->setContentOffset({0, 88});  // rows 2 to 6 show
    // Erases from the highest index down, so that no erasure shifts the indices still to come.
    rows->texts.erase(rows->texts.begin() + 10);
    rows->texts.erase(rows->texts.begin() + 3);
    rows->texts.erase(rows->texts.begin());
    // The paths use the numbering from before the deletion and may come in any order.
    table->deleteRows({IndexPath::forRow(10), IndexPath::forRow(0), IndexPath::forRow(3)}, TableViewRowAnimation::Fade);
    // Row 3 was on screen and fades; rows 0 and 10 went at once.
    EXPECT_FLOAT_EQ(table->contentHeight(), 18 * 44);
    // 20 - 3 = 17 rows count, yet the height above is that of 18: the fading row keeps its 44
    // points until its end is delivered.
    EXPECT_EQ(table->numberOfRows(0), 17);
    EXPECT_EQ(table->contentOffset(), (Point{0, 88}));
    EXPECT_EQ(textOf(1), "(no cell)") << "row 2 moved up out of sight";
    // The texts left over start with 1, 2, 4, 5, 6, 7, so new row 2 is "row 4" and new row 5 is
    // "row 7".
    EXPECT_EQ(textOf(2), "row 4");
    EXPECT_EQ(textOf(5), "row 7");
    advance(1);
    EXPECT_FLOAT_EQ(table->contentHeight(), 17 * 44);
    rows->texts.erase(rows->texts.begin() + 2);
    table->deleteRows({IndexPath::forRow(2)}, TableViewRowAnimation::None);
    EXPECT_EQ(textOf(2), "row 5");
    EXPECT_FALSE(table->cellForRow(*IndexPath::forRow(2))->layer()->hasAnimations());
}

// A reload makes the numbers and places agree again at once, so the fade may neither go on in a
// cell that is used again nor remove a second row when its end is reported.
TEST_F(DeleteTest, AReloadDuringAFadeDropsTheFadingRow) {
    TableViewCell* doomed = table->cellForRow(*IndexPath::forRow(0));
    swipeLeft(30);
    tap(300, 30);
    ASSERT_EQ(source().deleted.size(), 1u);
    table->reloadData();
    EXPECT_EQ(textOf(0), "row 1");
    EXPECT_FALSE(doomed->layer()->hasAnimations());
    EXPECT_FLOAT_EQ(doomed->alpha(), 1);
    advance(1);  // the stopped fade's late report finds no row
    EXPECT_EQ(textOf(0), "row 1");
    EXPECT_EQ(table->numberOfRows(0), 19);
    EXPECT_EQ(cellsShown(), 5);
}

}  // namespace
}  // namespace pf::test
