/*
 * Runs a headless application of 480 by 320 for the UI tests and feeds it touches stamped with the
 * current time. Each press, move and release stores its point, so that a cancel can be sent from
 * where the finger last was. The recorders and row sources register methods under names, through
 * which buttons and tables call them, and tests then read what they stored.
 */
#include "tests/ui/support.h"

#include "platform/runtime/builder.h"
#include "platform/ui/view_touch.h"

namespace pf::test {

PF_DEFINE_CLASS(ActionRecorder)
PF_DEFINE_CLASS(TouchRecorder)
PF_DEFINE_CLASS(Rows)
PF_DEFINE_CLASS(DeletableRows)

AppTest::AppTest() {
    WindowOptions o;
    o.width = 480;
    o.height = 320;
    o.headless = true;
    app = Application::create(o);
    app->window()->makeKeyAndVisible();
}

void AppTest::press(float x, float y, int taps) {
    last = {x, y};
    app->touch({TouchPhase::Began, last, taps, now()});
}

void AppTest::move(float x, float y) {
    last = {x, y};
    app->touch({TouchPhase::Moved, last, 1, now()});
}

void AppTest::release(float x, float y) {
    last = {x, y};
    app->touch({TouchPhase::Ended, last, 1, now()});
}

void AppTest::cancel() { app->touch({TouchPhase::Cancelled, last, 1, now()}); }

void AppTest::tap(float x, float y) {
    press(x, y);
    release(x, y);
}

void AppTest::drag(Point from, Point to, int steps) {
    press(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        // Dividing by the number of steps puts the last move exactly on the end point. With no
        // steps the touch goes straight from press to release.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    release(to.x, to.y);
}

void ActionRecorder::describe(ClassBuilder<ActionRecorder>& c) {
    c.op("tapped:", &ActionRecorder::tapped).op("ping", &ActionRecorder::ping);
}

// The point is stored in this view's own coordinates, not the window's.
void TouchRecorder::record(ViewTouch& t) { events.push_back({t.phase(), t.locationInView(this), t.tapCount()}); }

Ref<TableViewCell> Rows::cellFor(TableView* table, IndexPath* path) {
    // Counts every request, whether the cell is then reused or newly made.
    ++cellsAsked;
    Ref<TableViewCell> cell = table->dequeueReusableCell("Cell");
    if (!cell) cell = TableViewCell::create(TableViewCellStyle::Default, "Cell");
    cell->textLabel()->setText(texts.at(static_cast<std::size_t>(path->row())));
    // Set both ways, because a reused cell may still have the accessory of its earlier row.
    cell->setAccessoryType(withAccessories ? TableViewCellAccessory::DetailDisclosureButton
                                           : TableViewCellAccessory::None);
    return cell;
}

void Rows::describe(ClassBuilder<Rows>& c) {
    c.op("tableView:numberOfRowsInSection:", &Rows::numberOfRows)
        .op("tableView:cellForRowAtIndexPath:", &Rows::cellFor)
        .op("tableView:didSelectRowAtIndexPath:", &Rows::didSelect)
        .op("tableView:accessoryButtonTappedForRowWithIndexPath:", &Rows::accessoryTapped);
}

void DeletableRows::commit(TableView* table, int style, IndexPath* path) {
    // A failed check returns from this method at once, so the texts and the table stay as they
    // were.
    ASSERT_EQ(style, static_cast<int>(TableViewCellEditingStyle::Delete));
    auto at = texts.begin() + path->row();
    // Copied before the erase, which makes the iterator invalid.
    deleted.push_back(*at);
    texts.erase(at);
    // The text is already gone here. cellFor looks texts up by row, so cells asked for during the
    // deletion get the new numbering.
    table->deleteRows({Ref<IndexPath>(path)}, TableViewRowAnimation::Fade);
}

void DeletableRows::describe(ClassBuilder<DeletableRows>& c) {
    c.op("tableView:commitEditingStyle:forRowAtIndexPath:", &DeletableRows::commit);
}

// Counts from zero: 3 gives "row 0" to "row 2", and zero or less gives an empty list.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("row " + std::to_string(i));
    return out;
}

}  // namespace pf::test
