#pragma once
// Fake time, recorders and touch helpers for the UI tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/run_loop.h"
#include "platform/layers/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/table_view.h"

namespace pf::test {

// Gives the main run loop, whose clock animations run on, a clock moved by hand; every animation
// end still queued is delivered before the next test starts.
struct UiTest : ::testing::Test {
    ManualClock clock{50};
    UiTest() { RunLoop::main().setClock(&clock); }
    ~UiTest() override {
        layers::tick(1e9);
        RunLoop::main().setClock(nullptr);
    }
    double now() const { return clock.now(); }
    // Moves time on and lets the run loop deliver what fell due.
    void advance(double seconds) {
        clock.advance(seconds);
        RunLoop::main().runOnce();
    }
};

// An application with a visible 480 × 320 window, driven by touches made by hand.
struct AppTest : UiTest {
    Ref<Application> app;
    AppTest();
    Window& window() { return *app->window(); }
    void press(float x, float y, int taps = 1);
    void move(float x, float y);
    void release(float x, float y);
    void cancel();
    // Press and release at one place.
    void tap(float x, float y);
    // Press, move in steps to the end, release.
    void drag(Point from, Point to, int steps = 4);
    Point last;
};

// Records the senders of "tapped:" and counts "ping".
class ActionRecorder : public Object {
    PF_OBJECT(ActionRecorder, Object)
public:
    ActionRecorder() = default;
    void tapped(Object* sender) { senders.emplace_back(sender); }
    void ping() { ++pings; }
    std::vector<Ref<Object>> senders;
    int pings = 0;

private:
    static void describe(ClassBuilder<ActionRecorder>& c);
};

// Records the touches a view receives, as phase and location in the view.
class TouchRecorder : public View {
    PF_OBJECT(TouchRecorder, View)
public:
    TouchRecorder() = default;
    struct Event {
        TouchPhase phase;
        Point location;
        int tapCount;
    };
    std::vector<Event> events;
    void touchesBegan(ViewTouch& t) override { record(t); }
    void touchesMoved(ViewTouch& t) override { record(t); }
    void touchesEnded(ViewTouch& t) override { record(t); }
    void touchesCancelled(ViewTouch& t) override { record(t); }

private:
    void record(ViewTouch& t);
};

// A table's data source and delegate over a list of texts in one section; it records what it is
// told and how many cells it was asked for.
class Rows : public Object {
    PF_OBJECT(Rows, Object)
public:
    Rows() = default;
    std::vector<std::string> texts;
    bool withAccessories = false;
    int cellsAsked = 0;
    std::vector<Ref<IndexPath>> selected;
    std::vector<Ref<IndexPath>> accessoryTaps;

    int numberOfRows(TableView*, int) { return static_cast<int>(texts.size()); }
    Ref<TableViewCell> cellFor(TableView* table, IndexPath* path);
    void didSelect(TableView*, IndexPath* path) { selected.emplace_back(path); }
    void accessoryTapped(TableView*, IndexPath* path) { accessoryTaps.emplace_back(path); }

private:
    static void describe(ClassBuilder<Rows>& c);
};

// Rows that a swipe can delete: a commit drops the text and deletes the row with a fade.
class DeletableRows : public Rows {
    PF_OBJECT(DeletableRows, Rows)
public:
    DeletableRows() = default;
    std::vector<std::string> deleted;
    void commit(TableView* table, int style, IndexPath* path);

private:
    static void describe(ClassBuilder<DeletableRows>& c);
};

// Texts like "row 0", "row 1", ...
std::vector<std::string> numbered(int count);

}  // namespace pf::test
