/*
 * Finds tests by walking the operations of its own class, runs them and keeps the failures as
 * table rows. Each check goes through a begin and complete pair: begin adds a row and counts the
 * check, complete takes the row away again if the check passed. The two counters, not the rows,
 * decide at the end whether the game starts at once or waits for a tap on the list.
 */
#include "zuvalo/selftest/unit_test_controller.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"
#include "platform/runtime/number.h"
#include "platform/runtime/string.h"

PF_DEFINE_CLASS(ZuUnitTestController)

namespace {

// The prefixes are the sole registration: an operation added to the class under such a name is run
// as a test, and it must work without arguments.
constexpr std::string_view kTestPrefix = "test";
constexpr std::string_view kMetaTestPrefix = "metaTest";
constexpr const char* kCellIdentifier = "UnitTestCell";

}  // namespace

void ZuUnitTestController::describe(pf::ClassBuilder<ZuUnitTestController>& c) {
    c.field("unitTestNames", &ZuUnitTestController::unitTestNames_)
        .field("testsExecuted", &ZuUnitTestController::testsExecuted_)
        .field("testsPassed", &ZuUnitTestController::testsPassed_)
        .field("completedExecutingTests", &ZuUnitTestController::completedExecutingTests_)
        .op("init", &ZuUnitTestController::init)
        .fn("viewDidUnload", [](ZuUnitTestController&) {})
        .op("numberOfSectionsInTableView:", &ZuUnitTestController::numberOfSectionsInTableView)
        .op("tableView:numberOfRowsInSection:", &ZuUnitTestController::tableViewNumberOfRowsInSection)
        .op("tableView:cellForRowAtIndexPath:", &ZuUnitTestController::tableViewCellForRowAtIndexPath)
        .op("startGame", &ZuUnitTestController::startGame)
        .op("tableView:didSelectRowAtIndexPath:", &ZuUnitTestController::tableViewDidSelectRowAtIndexPath)
        .op("beginUnitTest:", &ZuUnitTestController::beginUnitTestText)
        .op("completeUnitTest:", &ZuUnitTestController::completeUnitTest)
        .op("assertIntEquals:::", &ZuUnitTestController::assertIntEqualsText)
        .op("runUnitTests:", &ZuUnitTestController::runUnitTests);
}

void ZuUnitTestController::init() { unitTestNames_ = pf::make<pf::MutableArray>(); }

int ZuUnitTestController::numberOfSectionsInTableView(pf::TableView*) { return 1; }

int ZuUnitTestController::tableViewNumberOfRowsInSection(pf::TableView*, int) {
    return unitTestNames_ ? static_cast<int>(unitTestNames_->count()) : 0;
}

pf::Ref<pf::TableViewCell> ZuUnitTestController::tableViewCellForRowAtIndexPath(pf::TableView* table,
                                                                               pf::IndexPath* path) {
    pf::Ref<pf::TableViewCell> cell = table ? table->dequeueReusableCell(kCellIdentifier) : nullptr;
    if (!cell) cell = pf::TableViewCell::create(pf::TableViewCellStyle::Default, kCellIdentifier);
    std::string text = "?";
    // A missing path or a row outside the list shows "?" instead of reading past the array.
    if (path && unitTestNames_ && path->row() >= 0 && static_cast<std::size_t>(path->row()) < unitTestNames_->count())
        text = unitTestNames_->objectAtIndex(static_cast<std::size_t>(path->row()))->description();
    cell->textLabel()->setText(text);
    return cell;
}

void ZuUnitTestController::startGame() {
    if (isViewLoaded()) view()->removeFromSuperview();
    pf::NotificationCenter::defaultCenter().postNotification(kZuDidPassUnitTests, this);
}

void ZuUnitTestController::tableViewDidSelectRowAtIndexPath(pf::TableView*, pf::IndexPath*) {
    // Taps during the run are ignored, as the outcome is not known yet.
    if (completedExecutingTests_) startGame();
}

void ZuUnitTestController::appendRow(const std::string& text) {
    // Rows can be added even if init was not called.
    if (!unitTestNames_) unitTestNames_ = pf::make<pf::MutableArray>();
    unitTestNames_->addObject(pf::str(text));
    if (isViewLoaded()) tableView()->reloadData();
}

void ZuUnitTestController::beginUnitTestText(const std::string& text) {
    appendRow(text);
    ++testsExecuted_;
}

void ZuUnitTestController::completeUnitTest(bool passed) {
    if (passed) {
        // Removes whichever row is last, so a check must be completed before another one adds a
        // row that stays.
        if (unitTestNames_) unitTestNames_->removeLastObject();
        ++testsPassed_;
    } else {
        pf::log("Unit Test %@ Failed!", unitTestNames_ ? unitTestNames_->lastObject() : nullptr);
    }
}

void ZuUnitTestController::assertIntEqualsText(int expected, int actual, const std::string& message) {
    beginUnitTestText(message);
    completeUnitTest(expected == actual);
}

// Counts as one check, and the answer must be a number that is true; no answer, another kind of
// object or a pf::Failure makes it fail.
void ZuUnitTestController::runTest(pf::Sel selector, const std::string& name) {
    beginUnitTest("%s", name.c_str());
    bool passed = false;
    try {
        pf::Ref<pf::Object> answer = pf::perform(this, selector);
        auto* number = pf::as<pf::Number>(answer.get());
        passed = number && number->boolValue();
    } catch (const pf::Failure&) {
        passed = false;
    }
    completeUnitTest(passed);
}

// The operation counts its own checks. If it throws a pf::Failure, one failed check is added under
// its full name: three passed checks before the failure give 3 of 4.
void ZuUnitTestController::runMetaTest(pf::Sel selector) {
    try {
        pf::perform(this, selector);
    } catch (const pf::Failure&) {
        beginUnitTest("%s", selector.c_str());
        completeUnitTest(false);
    }
}

void ZuUnitTestController::runUnitTests(pf::View* host) {
    // Without a host the table is not touched here, yet the tests run and the counters fill in the
    // same way.
    if (host) {
        tableView()->setFrame(host->bounds());
        host->addSubview(tableView());
    }
    // This heading is not a check: it goes in without raising testsExecuted_ and stays when every
    // check passes.
    appendRow("Failed Unit Tests:");

    // The selectors first: a test may add operations to the class while the list is walked.
    // An operation a subclass overrides is listed again for the superclass; it runs once.
    std::vector<pf::Sel> selectors;
    for (const pf::Method* method : pf::allMethods(objClass()))
        if (std::find(selectors.begin(), selectors.end(), method->selector) == selectors.end())
            selectors.push_back(method->selector);
    for (pf::Sel selector : selectors) {
        std::string_view name = selector.name();
        // A plain test is listed without its prefix, so "testPuzzleSeq" appears as "PuzzleSeq".
        // "metaTest" does not begin with "test", so no name fits both branches.
        if (name.starts_with(kMetaTestPrefix)) runMetaTest(selector);
        else if (name.starts_with(kTestPrefix)) runTest(selector, std::string(name.substr(kTestPrefix.size())));
    }

    // Set before startGame or the summary row, so that a tap from here on is accepted.
    completedExecutingTests_ = true;
    if (testsPassed_ == testsExecuted_) startGame();
    else beginUnitTest("%d/%d OK", testsPassed_, testsExecuted_);
}
