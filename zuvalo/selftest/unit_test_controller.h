#pragma once
// ZuUnitTestController: the self-test runner the game starts with. It runs every operation of its
// class whose name begins with "test" (a check answering YES or NO) or "metaTest" (reporting its own
// checks through assertIntEquals), lists the failed checks in its table, and posts
// "kZuDidPassUnitTests" with itself as object: at once when every check passed, otherwise when the
// player taps a row of the list.
//
//   pf::Ref<ZuUnitTestController> runner = pf::make<ZuUnitTestController>();
//   runner->init();
//   runner->runUnitTests(hostView);   // the application observes "kZuDidPassUnitTests"

#include <string>

#include "platform/runtime/format.h"
#include "platform/runtime/array.h"
#include "platform/ui/table_view_controller.h"
#include "zuvalo/world/event_names.h"

// kZuDidPassUnitTests is one of the engine's notification names.

class ZuUnitTestController : public pf::TableViewController {
    PF_OBJECT(ZuUnitTestController, pf::TableViewController)
public:
    ZuUnitTestController() = default;

    // An empty list of rows.
    void init();

    // Adds the table to the host view and runs every test; see the header comment.
    void runUnitTests(pf::View* host);

    // Removes the table and posts "kZuDidPassUnitTests".
    void startGame();

    // A row to be checked: counts one check started.
    template <class... Args>
    void beginUnitTest(const std::string& fmt, const Args&... args) {
        beginUnitTestText(pf::format(fmt, args...));
    }
    void beginUnitTestText(const std::string& text);
    // A passed check leaves the list; a failed one stays and is logged.
    void completeUnitTest(bool passed);
    // One check that expected equals actual, listed under the formatted message while it runs.
    template <class... Args>
    void assertIntEquals(int expected, int actual, const std::string& fmt, const Args&... args) {
        assertIntEqualsText(expected, actual, pf::format(fmt, args...));
    }
    virtual void assertIntEqualsText(int expected, int actual, const std::string& message);

    pf::MutableArray* unitTestNames() const { return unitTestNames_.get(); }
    int testsExecuted() const { return testsExecuted_; }
    int testsPassed() const { return testsPassed_; }
    bool completedExecutingTests() const { return completedExecutingTests_; }

    // The table's data source and delegate.
    int numberOfSectionsInTableView(pf::TableView* table);
    int tableViewNumberOfRowsInSection(pf::TableView* table, int section) override;
    pf::Ref<pf::TableViewCell> tableViewCellForRowAtIndexPath(pf::TableView* table, pf::IndexPath* path) override;
    void tableViewDidSelectRowAtIndexPath(pf::TableView* table, pf::IndexPath* path);

private:
    void appendRow(const std::string& text);
    void runTest(pf::Sel selector, const std::string& name);
    void runMetaTest(pf::Sel selector);

    pf::Ref<pf::MutableArray> unitTestNames_;
    int testsExecuted_ = 0;
    int testsPassed_ = 0;
    bool completedExecutingTests_ = false;

    static void describe(pf::ClassBuilder<ZuUnitTestController>& c);
};
