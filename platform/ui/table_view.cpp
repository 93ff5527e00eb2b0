/*
 * Turns the data source's row counts into a stack of slots and puts cells into the slots in view.
 * reloadData fills sections_; layOutRows then walks slots(), recycles cells that left the view and
 * asks for missing ones, which the data source may take from reusable_. A deleted row can stay in
 * sections_ while it fades: it keeps its space but has no index path, until
 * animationDidStopFinished drops it. A touch starts undecided and ends as a tap, a scroll or a
 * swipe, and a swipe reveals the delete button that a later tap can hit.
 */
#include "platform/ui/table_view.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/number.h"
#include "platform/ui/view_animation.h"
#include "platform/ui/view_touch.h"

namespace pf {

PF_DEFINE_CLASS(TableView)

void TableView::describe(ClassBuilder<TableView>& c) {
    // animationDidStop:finished: is listed because fadeOut makes the table the delegate of its
    // animations, and the end of a fade is what removes the row.
    c.op("dataSource", &TableView::dataSource)
        .op("setDataSource:", &TableView::setDataSource)
        .op("delegate", &TableView::delegate)
        .op("setDelegate:", &TableView::setDelegate)
        .op("rowHeight", &TableView::rowHeight)
        .op("setRowHeight:", &TableView::setRowHeight)
        .op("reloadData", &TableView::reloadData)
        .fn("dequeueReusableCellWithIdentifier:",
            [](TableView& t, std::string identifier) { return t.dequeueReusableCell(identifier); })
        .op("animationDidStop:finished:", &TableView::animationDidStopFinished);
}

namespace {

constexpr float kTapSlop = 8;          // points a tap may stray before it becomes a drag
constexpr float kSwipeDistance = 30;   // points across a row that reveal or hide its delete button
constexpr double kFadeDuration = 0.3;  // seconds
const char* const kFadeKey = "fade";

int intAnswer(const Ref<Object>& answer, const char* selector) {
    auto* n = as<Number>(answer);
    ZU_ASSERT(n, "%s answered %@, not a number", selector, answer);
    return n->intValue();
}

}  // namespace

// needsReload_ starts out true, so the layout asked for here loads the rows.
void TableView::initWithFrame(Rect frame) {
    View::initWithFrame(frame);
    layer()->setMasksToBounds(true);  // rows scrolled past an edge stay inside the table
    setBackgroundColor(Color::rgba(1, 1, 1));
    setNeedsLayout();
}

void TableView::setDataSource(Object* dataSource) {
    dataSource_ = dataSource;
    needsReload_ = true;
    setNeedsLayout();
}

// Reloads too, not just lays out: reloadData reads the header heights from the delegate and keeps
// them in sections_.
void TableView::setDelegate(Object* delegate) {
    delegate_ = delegate;
    needsReload_ = true;
    setNeedsLayout();
}

// Needs no reload, since slots() works out the places from rowHeight_ anew. A negative height
// becomes 0.
void TableView::setRowHeight(float height) {
    rowHeight_ = std::max(0.0f, height);
    setNeedsLayout();
}

int TableView::askRowCount(int section) {
    const char* selector = "tableView:numberOfRowsInSection:";
    int n = intAnswer(perform(dataSource_.get(), selector, {this, Number::withInt(section).get()}),
                      selector);
    // A negative count must stop here: reloadData casts it to an unsigned size, where it would
    // become huge.
    ZU_ASSERT(n >= 0, "the data source %@ answered %d rows for section %d", dataSource_.get(), n, section);
    return n;
}

bool TableView::allowsDeletion() const {
    return dataSource_ && respondsToSelector(dataSource_.get(), sel("tableView:commitEditingStyle:forRowAtIndexPath:"));
}

void TableView::reloadData() {
    // Keeps the table alive to the end of the method, even if the data source drops the last other
    // reference during a call.
    Ref<TableView> keep(this);
    // Cleared before the data source is asked, so that a setDataSource or setDelegate made during
    // those calls still leads to another load.
    needsReload_ = false;
    // Old cells go to reusable_ before new ones are asked for, so the data source can take them up
    // again in the layOutRows below. Without a data source the table ends with no sections.
    hideDeleteButton();
    for (Section& s : sections_)
        for (Row& r : s.rows) recycle(r);
    sections_.clear();
    if (Ref<Object> source = dataSource_.lock()) {
        int count = 1;
        if (respondsToSelector(source, sel("numberOfSectionsInTableView:")))
            count = intAnswer(perform(source, "numberOfSectionsInTableView:", {this}), "numberOfSectionsInTableView:");
        Ref<Object> delegate = delegate_.lock();
        bool headers = delegate && respondsToSelector(delegate, sel("tableView:heightForHeaderInSection:"));
        for (int s = 0; s < count; ++s) {
            Section section;
            if (headers) {
                Ref<Object> h = perform(delegate, "tableView:heightForHeaderInSection:", {this, Number::withInt(s).get()});
                auto* n = as<Number>(h);
                ZU_ASSERT(n, "tableView:heightForHeaderInSection: answered %@, not a number", h);
                section.headerHeight = std::max(0.0f, n->floatValue());
            }
            section.rows.resize(static_cast<std::size_t>(askRowCount(s)));
            sections_.push_back(std::move(section));
        }
    }
    layOutRows();
}

Ref<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    auto it = reusable_.find(identifier);
    if (it == reusable_.end() || it->second.empty()) return nullptr;
    // The cell leaves the pool as it is handed out, so it cannot be given to two rows.
    Ref<TableViewCell> cell = it->second.back();
    it->second.pop_back();
    return cell;
}

// Lists the rows from top to bottom, with y running on over headers and fading rows alike. With a
// header of 20, rows of 44 and the second of three rows fading, the slots lie at 20, 64 and 108,
// and their paths are row 0, none and row 1.
std::vector<TableView::Slot> TableView::slots() const {
    std::vector<Slot> out;
    float y = 0;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        y += sections_[s].headerHeight;
        int live = 0;
        for (std::size_t i = 0; i < sections_[s].rows.size(); ++i) {
            bool fading = sections_[s].rows[i].fade;
            out.push_back({s, i, y, fading ? nullptr : IndexPath::forRow(live++, static_cast<int>(s))});
            y += rowHeight_;
        }
    }
    return out;
}

// Counts past fading rows just as slots() does, so both give a path the same meaning. The pointer
// goes into a row vector and holds until that vector changes.
const TableView::Row* TableView::liveRow(const IndexPath& path) const {
    if (path.section() < 0 || path.section() >= numberOfSections()) return nullptr;
    int live = 0;
    for (const Row& r : sections_[static_cast<std::size_t>(path.section())].rows)
        if (!r.fade && live++ == path.row()) return &r;
    return nullptr;
}

int TableView::numberOfRows(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    const auto& rows = sections_[static_cast<std::size_t>(section)].rows;
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return !r.fade; }));
}

TableViewCell* TableView::cellForRow(const IndexPath& path) const {
    const Row* r = liveRow(path);
    return r ? r->cell.get() : nullptr;
}

Ref<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    for (const Slot& s : slots())
        if (s.path && p.y >= s.y && p.y < s.y + rowHeight_) return s.path;
    return nullptr;
}

Rect TableView::rectForRow(const IndexPath& path) const {
    for (const Slot& s : slots())
        if (s.path && s.path->isEqual(&path)) return {{0, s.y}, {bounds().size.width, rowHeight_}};
    // An empty rectangle stands for a path with no live row.
    return {};
}

float TableView::contentHeight() const {
    float h = 0;
    // Fading rows count here, so the height shrinks when the fade ends and not before.
    for (const Section& s : sections_) h += s.headerHeight + rowHeight_ * static_cast<float>(s.rows.size());
    return h;
}

void TableView::setContentOffset(Point offset) {
    Rect b = bounds();
    // Ten rows of 44 in a table 300 high give 440 - 300 = 140 at most, so an offset of 200 becomes
    // 140. Rows that all fit give 0, and an infinite or NaN offset also becomes 0.
    float most = std::max(0.0f, contentHeight() - b.size.height);
    float y = std::isfinite(offset.y) ? std::clamp(offset.y, 0.0f, most) : 0;
    setBounds({{0, y}, b.size});
}

void TableView::layoutSubviews() {
    // reloadData ends in layOutRows itself, so the rows are laid out on either path.
    if (needsReload_) reloadData();
    else layOutRows();
}

void TableView::layOutRows() {
    Ref<TableView> keep(this);
    Rect b = bounds();
    float most = std::max(0.0f, contentHeight() - b.size.height);
    // The offset can fall out of range without a scroll, for instance when rows were deleted or
    // the table grew taller.
    if (b.origin.y > most || b.origin.y < 0 || b.origin.x != 0) {
        setContentOffset(b.origin);  // lays the rows out again at the kept offset
        return;
    }
    auto visible = [&](const Slot& s) { return s.y < b.maxY() && s.y + rowHeight_ > b.minY(); };
    std::vector<Slot> all = slots();
    // Cells out of view are recycled before any are asked for, so one that just left at the top
    // can serve a row entering at the bottom in the same pass. Fading rows have no path and keep
    // their cells until the fade ends.
    for (const Slot& s : all)
        if (s.path && rowAt(s).cell && !visible(s)) recycle(rowAt(s));
    Ref<Object> source = dataSource_.lock();
    for (const Slot& s : all) {
        if (s.path && !rowAt(s).cell && visible(s) && source) {
            const char* selector = "tableView:cellForRowAtIndexPath:";
            Ref<Object> answer = perform(source, selector, {this, s.path.get()});
            auto* cell = as<TableViewCell>(answer);
            ZU_ASSERT(cell, "the data source %@ answered %@ for %@, not a cell", source, answer, s.path);
            rowAt(s).cell = cell;
            addSubview(cell);
        }
        // Runs for cells already in place as well, since their y changes when a row above them
        // goes.
        if (TableViewCell* cell = rowAt(s).cell) cell->setFrame({{0, s.y}, {b.size.width, rowHeight_}});
    }
}

// Returns a cell to the state a new row expects: opaque, as fadeOut leaves alpha at 0, and without
// its delete button. The local reference keeps the cell alive once the row lets go. A cell with no
// reuse identifier is not pooled.
void TableView::recycle(Row& row) {
    Ref<TableViewCell> cell = row.cell;
    row.cell = nullptr;
    if (!cell) return;
    if (cell == swiped_) swiped_ = nullptr;
    cell->removeFromSuperview();
    cell->layer()->removeAnimationForKey(kFadeKey);
    cell->setAlpha(1);
    cell->setShowsDeleteButton(false);
    if (!cell->reuseIdentifier().empty()) reusable_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::deleteRows(const std::vector<Ref<IndexPath>>& paths, TableViewRowAnimation animation) {
    Ref<TableView> keep(this);
    if (needsReload_) {  // never loaded: the data source's counts are all there is to show
        reloadData();
        return;
    }
    std::vector<const Row*> doomed;
    std::vector<int> lost(sections_.size(), 0);
    for (const Ref<IndexPath>& p : paths) {
        ZU_ASSERT(p, "no index path among the rows to delete");
        // liveRow skips fading rows, so a row already on its way out cannot be deleted again.
        const Row* r = liveRow(*p);
        ZU_ASSERT(r, "cannot delete %@: the table has no such row", p);
        ZU_ASSERT(std::find(doomed.begin(), doomed.end(), r) == doomed.end(), "%@ is deleted twice", p);
        doomed.push_back(r);
        ++lost[static_cast<std::size_t>(p->section())];
    }
    Ref<Object> source = dataSource_.lock();
    for (int s = 0; s < numberOfSections(); ++s) {
        // A section with 5 rows that loses 2 needs an answer of 3. This is checked for all
        // sections before any row is touched, so a mismatch leaves the rows as they were. With the
        // data source gone the answer counts as 0.
        int expected = numberOfRows(s) - lost[static_cast<std::size_t>(s)];
        int answered = source ? askRowCount(s) : 0;
        ZU_ASSERT(answered == expected,
                  "invalid deletion: section %d had %d rows and lost %d, but the data source answers %d",
                  s, numberOfRows(s), lost[static_cast<std::size_t>(s)], answered);
    }
    for (Section& s : sections_) {
        for (Row& r : s.rows) {
            if (std::find(doomed.begin(), doomed.end(), &r) == doomed.end()) continue;
            if (r.cell && r.cell == swiped_) hideDeleteButton();
            // A row with no cell has nothing to fade and goes at once, even when Fade is asked
            // for.
            if (animation == TableViewRowAnimation::Fade && r.cell) {
                fadeOut(r);
            } else {
                recycle(r);
                r.deleted = true;
            }
        }
        // doomed points into the row vectors, so a section is erased from only after all its rows
        // have been compared.
        std::erase_if(s.rows, [](const Row& r) { return r.deleted; });
    }
    layOutRows();
}

void TableView::fadeOut(Row& row) {
    auto fade = BasicAnimation::withKeyPath("opacity");
    fade->setFromValue(Number::withFloat(row.cell->alpha()));
    fade->setToValue(Number::withFloat(0));
    fade->setDuration(kFadeDuration);
    fade->setDelegate(this);
    row.cell->setAlpha(0);  // what shows once the fade is over
    row.cell->layer()->addAnimation(fade, kFadeKey);
    // From here on the row is not live: slots() gives it no path, and liveRow and numberOfRows
    // pass over it.
    row.fade = fade;
}

// Finds the row by its animation, since its index may have moved since the fade began. The row
// goes whether or not the fade ran to its end. An animation that belongs to no row, as after a
// reload, changes nothing.
void TableView::animationDidStopFinished(BasicAnimation* animation, bool) {
    Ref<TableView> keep(this);
    for (Section& s : sections_) {
        auto it = std::find_if(s.rows.begin(), s.rows.end(), [&](const Row& r) { return r.fade == animation; });
        if (it == s.rows.end()) continue;
        // Cleared before recycle takes the animation off the layer, so that the animation no
        // longer matches a row.
        it->fade = nullptr;
        recycle(*it);
        s.rows.erase(it);
        layOutRows();
        return;
    }
}

// Cells therefore get no touches of their own, and tap() has to test their button rectangles
// itself.
View* TableView::hitTest(Point p) { return View::hitTest(p) ? this : nullptr; }

void TableView::touchesBegan(ViewTouch& touch) {
    gesture_ = Gesture::Undecided;
    touchStart_ = touch.locationInView(nullptr);
    offsetAtStart_ = contentOffset();
    touchedCell_ = nullptr;
    if (Ref<IndexPath> path = indexPathForRowAtPoint(touch.locationInView(this))) touchedCell_ = cellForRow(*path);
}

void TableView::touchesMoved(ViewTouch& touch) {
    if (gesture_ == Gesture::None) return;
    Point at = touch.locationInView(nullptr);
    float dx = at.x - touchStart_.x, dy = at.y - touchStart_.y;
    // Decided once, when the finger has strayed more than 8 points, and then kept until the touch
    // ends. A move of (-9, 2) is a swipe if it began on a cell and the data source allows
    // deletion, and otherwise a scroll.
    if (gesture_ == Gesture::Undecided && std::hypot(dx, dy) > kTapSlop) {
        bool across = std::abs(dx) > std::abs(dy);
        gesture_ = across && touchedCell_ && allowsDeletion() ? Gesture::Swipe : Gesture::Scroll;
    }
    // Measured from the start of the touch, not from the last move: from offset 100, a finger 30
    // points up gives 130.
    if (gesture_ == Gesture::Scroll) setContentOffset({0, offsetAtStart_.y - dy});
}

void TableView::touchesEnded(ViewTouch& touch) {
    Gesture gesture = gesture_;
    gesture_ = Gesture::None;
    Ref<TableViewCell> cell = std::move(touchedCell_);
    if (gesture == Gesture::Undecided) {
        // gesture_ is already reset here, because tap() calls out to the data source or the
        // delegate.
        tap(touch.locationInView(this));
    } else if (gesture == Gesture::Swipe && cell && cell->superview() == this) {
        float dx = touch.locationInView(nullptr).x - touchStart_.x;
        // A swipe that ends 40 points to the left shows the button, one of 20 does nothing, and
        // one of 30 or more to the right hides it again on the same cell. Just one cell shows it
        // at a time, hence the hide first.
        if (dx <= -kSwipeDistance) {
            hideDeleteButton();
            swiped_ = cell;
            cell->setShowsDeleteButton(true);
        } else if (dx >= kSwipeDistance && cell == swiped_) {
            hideDeleteButton();
        }
    }
}

void TableView::touchesCancelled(ViewTouch&) {
    gesture_ = Gesture::None;
    touchedCell_ = nullptr;
}

void TableView::hideDeleteButton() {
    if (Ref<TableViewCell> cell = std::move(swiped_)) cell->setShowsDeleteButton(false);
}

void TableView::tap(Point p) {
    Ref<TableView> keep(this);
    // While a delete button shows, a tap anywhere is used up by hiding it, and selects no row.
    // deleteButtonRect depends on the cell's bounds alone, so it can still be tested after the
    // hide.
    if (Ref<TableViewCell> cell = swiped_) {
        hideDeleteButton();
        Point inCell = cell->convertPointFromView(p, this);
        if (!cell->deleteButtonRect().contains(inCell)) return;
        for (const Slot& s : slots())
            if (s.path && rowAt(s).cell == cell) {
                // The row itself stays until deleteRows or reloadData is called. Nothing reads
                // sections_ after the call, which may have changed it.
                Ref<Object> source = dataSource_.lock();
                if (source)
                    perform(source, "tableView:commitEditingStyle:forRowAtIndexPath:",
                            {this, Number::withInt(static_cast<int>(TableViewCellEditingStyle::Delete)).get(),
                             s.path.get()});
                return;
            }
        return;
    }
    Ref<IndexPath> path = indexPathForRowAtPoint(p);
    if (!path) return;
    TableViewCell* cell = cellForRow(*path);
    if (cell && cell->accessoryRect().contains(cell->convertPointFromView(p, this)))
        tell("tableView:accessoryButtonTappedForRowWithIndexPath:", path);
    else
        tell("tableView:didSelectRowAtIndexPath:", path);
}

void TableView::tell(const char* selector, IndexPath* path) {
    Ref<Object> delegate = delegate_.lock();
    // A delegate that is gone or lacks the operation is passed over in silence.
    if (delegate && respondsToSelector(delegate, sel(selector))) perform(delegate, selector, {this, path});
}

}  // namespace pf
