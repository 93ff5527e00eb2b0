// The self-test runner: finding and counting tests, its table, and when it lets the game start.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/foundation/foundation.h"
#include "platform/layers/register.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"
#include "platform/ui/register.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/selftest/register_selftest.h"
#include "zuvalo/sprites/register_geometry.h"

namespace {

// A runner with tests of its own besides the built-in ones it inherits.
class SelfTestProbe : public ZuUnitTestController {
    PF_OBJECT(SelfTestProbe, ZuUnitTestController)
public:
    SelfTestProbe() = default;
    bool helperCalled = false;
    bool tapWhileRunningPosted = false;

private:
    // The registered names decide what the runner calls. A "test" function gives one result
    // through its bool, while a "metaTest" function reports through the checks it makes. The name
    // helperForTest contains "Test" but starts with neither prefix, so it must be left alone.
    static void describe(pf::ClassBuilder<SelfTestProbe>& c) {
        c.fn("testPasses", [](SelfTestProbe&) { return true; })
            .fn("testFails", [](SelfTestProbe&) { return false; })
            .fn("testRaises", [](SelfTestProbe&) -> bool { ZU_FAIL("raised on purpose"); })
            .fn("metaTestChecks",
                [](SelfTestProbe& t) {
                    t.assertIntEquals(1, 1, "one is %d", 1);
                    t.assertIntEquals(2, 3, "two is %d", 3);
                })
            .fn("metaTestRaises",
                [](SelfTestProbe& t) {
                    t.assertIntEquals(4, 4, "four");
                    ZU_FAIL("raised on purpose");
                })
            .fn("helperForTest", [](SelfTestProbe& t) { t.helperCalled = true; })
            .fn("testTapWhileRunning", [](SelfTestProbe& t) {
                // Taps a row in the middle of the run. If the runner took this for the closing
                // tap, it would announce the start of the game too early.
                pf::perform(&t, "tableView:didSelectRowAtIndexPath:", {t.tableView(), pf::IndexPath::forRow(0).get()});
                return true;
            });
    }
};

PF_DEFINE_CLASS(SelfTestProbe)

// The built-in tests with every check's message recorded and one chosen check made to fail.
class RecordingRunner : public ZuUnitTestController {
    PF_OBJECT(RecordingRunner, ZuUnitTestController)
public:
    RecordingRunner() = default;
    std::vector<std::string> messages;
    std::string failing;

    // Checks made through assertIntEquals arrive here with their message already formatted. For
    // the chosen message the actual value is raised by one, which turns a check that would pass
    // into a failure while the built-in tests stay as they are.
    void assertIntEqualsText(int expected, int actual, const std::string& message) override {
        messages.push_back(message);
        ZuUnitTestController::assertIntEqualsText(expected, message == failing ? actual + 1 : actual, message);
    }
};

PF_DEFINE_CLASS(RecordingRunner)

void installRegistry() {
    // The registry is built on the first call and kept until the process ends, so the classes are
    // added to it once however many tests run. Installing it is repeated on each call.
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        pf::registerClasses(*r);
        pf::registerFoundationClasses(*r);
        pf::registerLayerClasses(*r);
        pf::registerUIClasses(*r);
        zuRegisterDiffCodingClasses(*r);
        zuRegisterConditionClasses(*r);
        zuRegisterGeometryClasses(*r);
        zuRegisterSelfTestClasses(*r);
        r->add(SelfTestProbe::staticClass(), false);
        r->add(RecordingRunner::staticClass(), false);
        return r;
    }();
    pf::ClassRegistry::install(registry);
}

// Copies the entries as text, so the result can be sorted and compared without touching the
// runner's own list. After a finished run the list starts with a heading, followed by the failures
// and, if there were any, a summary.
std::vector<std::string> rows(const ZuUnitTestController& runner) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < runner.unitTestNames()->count(); ++i)
        out.push_back(runner.unitTestNames()->objectAtIndex(i)->description());
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// Collects what a run makes visible outside the runner: the pass notices in `posted` and the log
// lines in `logged`. Each test starts with an empty host view, and with `releaseOnPass` set the
// fixture plays an application that drops its runner as soon as the notice arrives.
class SelfTest : public ::testing::Test {
protected:
    void SetUp() override {
        installRegistry();
        host = pf::makeView<pf::View>({{0, 0}, {480, 320}});
        // No sender is given because the runners are made later, inside the tests; a notice from
        // whichever runner must be seen.
        pf::NotificationCenter::defaultCenter().addObserver(observer.get(), kZuDidPassUnitTests, nullptr,
                                                            [this](pf::Notification* n) {
                                                                // The address is noted before the release, because
                                                                // dropping `held` may destroy the runner that sent
                                                                // the notice.
                                                                posted.push_back(n->object());
                                                                if (releaseOnPass) held = nullptr;
                                                            });
        previousSink = pf::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    // Both the sink and the observer block capture this fixture, so they have to be taken out
    // before it is destroyed.
    void TearDown() override {
        pf::setLogSink(previousSink);
        pf::NotificationCenter::defaultCenter().removeObserver(observer.get());
    }

    pf::Ref<pf::View> host;
    // Serves only as the identity under which the block is registered and later removed.
    pf::Ref<pf::Object> observer = pf::make<pf::Object>();
    std::vector<const pf::Object*> posted;  // not held: an observer may release the runner
    std::vector<std::string> logged;
    pf::LogSink previousSink;
    bool releaseOnPass = false;
    // Owns the runner in the tests where the notice itself is to release it.
    pf::Ref<ZuUnitTestController> held;
};

TEST_F(SelfTest, BuiltInChecksAllPassAndTheGameStartsAtOnce) {
    pf::Ref<ZuUnitTestController> runner = zuRunUnitTests(host.get());
    // Polygon containment 2 + 1, the concave line 1, the segment table 128, the puzzle 1.
    EXPECT_EQ(runner->testsExecuted(), 133) << joined(rows(*runner));
    EXPECT_EQ(runner->testsPassed(), 133) << joined(rows(*runner));
    // With no failure there is no summary row, which is why the count stays at 133 instead of
    // going up by one.
    EXPECT_EQ(rows(*runner), std::vector<std::string>{"Failed Unit Tests:"});
    EXPECT_TRUE(runner->completedExecutingTests());
    EXPECT_TRUE(host->subviews().empty());
    // The notice came during the call itself: a clean run waits for no tap and leaves no table in
    // the host.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], runner.get());
    EXPECT_TRUE(logged.empty()) << joined(logged);
}

TEST_F(SelfTest, HeadlessRunNeedsNoHost) {
    pf::Ref<ZuUnitTestController> runner = zuRunUnitTests();
    EXPECT_EQ(runner->testsPassed(), runner->testsExecuted());
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(SelfTest, AnObserverMayReleaseTheRunnerWhenTheGameStarts) {
    releaseOnPass = true;
    held = pf::make<ZuUnitTestController>();
    held->init();
    // `held` is the one strong reference, and it is cleared while runUnitTests is still on the
    // stack. The runner has to get through the rest of that call, yet be gone afterwards, which
    // the weak reference shows.
    pf::Weak<ZuUnitTestController> weak(held.get());
    held->runUnitTests(host.get());
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(SelfTest, FailuresAreListedCountedAndLoggedUntilARowIsTapped) {
    pf::Ref<SelfTestProbe> runner = pf::make<SelfTestProbe>();
    runner->init();
    runner->runUnitTests(host.get());

    // Beside the 133 built-in checks: four tests, two checks in metaTestChecks, and in metaTestRaises
    // the check before the raise and the raise itself. Passes, TapWhileRunning, "one is 1" and "four"
    // pass. The summary row counts as one more check started.
    EXPECT_EQ(runner->testsExecuted(), 133 + 4 + 2 + 2 + 1);
    // The four passes are testPasses, testTapWhileRunning, "one is 1" and "four", making 137.
    EXPECT_EQ(runner->testsPassed(), 133 + 4);
    EXPECT_FALSE(runner->helperCalled);
    EXPECT_TRUE(posted.empty()) << "a tap while the tests run must not end the runner";
    ASSERT_EQ(host->subviews().size(), 1u);
    EXPECT_EQ(host->subviews()[0].get(), runner->tableView());

    std::vector<std::string> table = rows(*runner);
    // Six rows: the heading, four failures and the summary.
    ASSERT_EQ(table.size(), 6u) << joined(table);
    EXPECT_EQ(table.front(), "Failed Unit Tests:");
    // The text gives 141 although testsExecuted() now says 142: the summary does not count its own
    // row.
    EXPECT_EQ(table.back(), "137/141 OK");
    std::vector<std::string> failed(table.begin() + 1, table.end() - 1);
    // Sorting keeps the test independent of the order in which the runner finds its tests.
    std::sort(failed.begin(), failed.end());
    // A failed "test" function is listed without its prefix, a raising "metaTest" function under
    // its full name, and a failed check under its formatted message.
    EXPECT_EQ(failed, (std::vector<std::string>{"Fails", "Raises", "metaTestRaises", "two is 3"}));

    std::vector<std::string> logs;
    // Other lines may be logged during the run, so only those announcing a failed test are
    // compared.
    std::copy_if(logged.begin(), logged.end(), std::back_inserter(logs),
                 [](const std::string& line) { return line.starts_with("Unit Test "); });
    std::sort(logs.begin(), logs.end());
    EXPECT_EQ(logs, (std::vector<std::string>{"Unit Test Fails Failed!", "Unit Test Raises Failed!",
                                              "Unit Test metaTestRaises Failed!", "Unit Test two is 3 Failed!"}));

    // The table the player sees: one section, a row per entry, "?" past the end.
    pf::TableView* tableView = runner->tableView();
    EXPECT_EQ(pf::perform(runner.get(), "numberOfSectionsInTableView:", {tableView})->description(), "1");
    EXPECT_EQ(runner->tableViewNumberOfRowsInSection(tableView, 0), 6);
    // Row 5 is the last of the six; row 6, asked for below, is the first past the end.
    pf::Ref<pf::TableViewCell> cell = runner->tableViewCellForRowAtIndexPath(tableView, pf::IndexPath::forRow(5).get());
    EXPECT_EQ(cell->textLabel()->text(), "137/141 OK");
    EXPECT_EQ(cell->reuseIdentifier(), "UnitTestCell");
    cell = runner->tableViewCellForRowAtIndexPath(tableView, pf::IndexPath::forRow(6).get());
    EXPECT_EQ(cell->textLabel()->text(), "?");

    // Now that the run is over, a tap on any row will do. This one hits a failure, not the
    // summary, and it both posts the notice and removes the table.
    pf::perform(runner.get(), "tableView:didSelectRowAtIndexPath:", {tableView, pf::IndexPath::forRow(2).get()});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], runner.get());
    EXPECT_TRUE(host->subviews().empty());
}

TEST_F(SelfTest, EachSegmentRowIsCheckedInItsOrders) {
    pf::Ref<RecordingRunner> runner = pf::make<RecordingRunner>();
    runner->init();
    runner->runUnitTests(host.get());
    const auto& m = runner->messages;
    // Counting instead of searching also catches a check that is made twice. A message consists of
    // the row's name, its expected result in brackets and the order of the points.
    auto has = [&](const std::string& message) { return std::count(m.begin(), m.end(), message); };
    // 2 containment checks and 1 line check besides the segment table.
    EXPECT_EQ(m.size(), 3u + 128u);
    EXPECT_EQ(has("Middle point contained"), 1);
    EXPECT_EQ(has("0,0 -> -1,10"), 1);
    // A symmetric row: eight orders, once each.
    for (const char* order : {"p1, p2, q1, q2", "p2, p1, q2, q1", "-p1, -p2, -q1, -q2", "-p2, -p1, -q2, -q1",
                              "q1, q2, p1, p2", "q2, q1, p2, p1", "-q1, -q2, -p1, -p2", "-q2, -q1, -p2, -p1"})
        EXPECT_EQ(has(std::string("X (1): ") + order), 1) << order;
    // A one-way row: only the four orders of P before Q.
    EXPECT_EQ(has("VH-AdjL2 (0): -p2, -p1, -q2, -q1"), 1);
    // Swapping P and Q could change the result of a one-way row, so the orders that begin with Q
    // must be absent.
    EXPECT_EQ(has("VH-AdjL2 (0): q1, q2, p1, p2"), 0);
    // Rows sharing a name add up: the two "VV" rows, one of each result.
    EXPECT_EQ(has("VV (0): p1, p2, q1, q2") + has("VV (1): p1, p2, q1, q2"), 2);
}

TEST_F(SelfTest, OneFailingSegmentCheckIsListedWithTheSummary) {
    pf::Ref<RecordingRunner> runner = pf::make<RecordingRunner>();
    runner->init();
    // Picks one of the 133 checks by its full message, so the summary must read 133 - 1 = 132
    // passed.
    runner->failing = "Parallel lines, end-to-end (0): -q1, -q2, -p1, -p2";
    runner->runUnitTests(host.get());
    EXPECT_EQ(rows(*runner),
              (std::vector<std::string>{"Failed Unit Tests:", runner->failing, "132/133 OK"}));
    EXPECT_TRUE(posted.empty());

    // The application holds the runner only until the tap ends it.
    pf::Ref<pf::TableView> table = runner->tableView();
    held = runner;
    releaseOnPass = true;
    // Once `runner` is cleared, `held` alone keeps the object alive. The raw pointer is good for
    // the tap below and not after it, because the notice sent by the tap clears `held`.
    ZuUnitTestController* tapped = runner.get();
    runner = nullptr;
    pf::perform(tapped, "tableView:didSelectRowAtIndexPath:", {table.get(), pf::IndexPath::forRow(0).get()});
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(table->superview(), nullptr);
}

TEST_F(SelfTest, CompleteUnitTestKeepsOnlyFailedRows) {
    // The runner is driven by hand without a run, so its list has neither heading nor summary.
    pf::Ref<ZuUnitTestController> runner = pf::make<ZuUnitTestController>();
    runner->init();
    runner->beginUnitTest("kept %d", 1);
    runner->completeUnitTest(false);
    runner->beginUnitTest("dropped");
    runner->completeUnitTest(true);
    runner->assertIntEquals(7, 7, "equal");
    runner->assertIntEquals(7, 8, "%@ differs", pf::str("eight").get());
    EXPECT_EQ(rows(*runner), (std::vector<std::string>{"kept 1", "eight differs"}));
    // Two begin/complete pairs and two checks make four; "dropped" and "equal" pass and leave no
    // row.
    EXPECT_EQ(runner->testsExecuted(), 4);
    EXPECT_EQ(runner->testsPassed(), 2);
}

}  // namespace
