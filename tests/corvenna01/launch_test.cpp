/*
 * Checks that launching runs the self-tests to a full pass and then leaves the main menu in front
 * with no game. An observer set just before the launch copies the runner's results into the
 * fixture, and the tests read those copies afterwards, when the runner itself is gone.
 */
#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/selftest/unit_test_controller.h"

namespace {

// Watches the self-test runner's report from before the launch.
class LaunchTest : public GameTest {
protected:
    void beforeLaunch() override {
        pf::NotificationCenter::defaultCenter().addObserver(
            &controller(), kZuDidPassUnitTests, nullptr, [this](pf::Notification* notification) {
                // Counted before the cast, so a report without a runner still counts and leaves
                // watched null for the test to name.
                ++reports;
                runner = pf::as<ZuUnitTestController>(notification->object());
                if (!runner) return;
                executed = runner->testsExecuted();
                passed = runner->testsPassed();
                completed = runner->completedExecutingTests();
                watched = runner.get();
            });
    }

    int reports = 0;
    // Weak, so that watching does not keep the runner alive and its release can be seen.
    pf::Weak<ZuUnitTestController> runner;
    // Compared with null and never dereferenced, since the runner is released by the time a test
    // body runs.
    ZuUnitTestController* watched = nullptr;
    int executed = 0;
    int passed = 0;
    bool completed = false;
};

TEST_F(LaunchTest, TheSelfTestsRunAndPassThenTheMenuComesToTheFront) {
    EXPECT_EQ(reports, 1);
    ASSERT_NE(watched, nullptr) << "the report carries no test runner";
    EXPECT_TRUE(completed);
    // Without this, a run of no tests would pass the next check as 0 of 0.
    EXPECT_GT(executed, 0);
    EXPECT_EQ(passed, executed);
    EXPECT_EQ(controller().view()->subviews().back().get(), controller().mainMenuView());
    EXPECT_TRUE(controller().mainMenuIsOpen());
    EXPECT_EQ(controller().game(), nullptr);
}

TEST_F(LaunchTest, TheRunnerLeavesTheScreenAndIsReleasedOnceTheTestsPassed) {
    ASSERT_EQ(reports, 1);
    EXPECT_EQ(runner.get(), nullptr) << "the view controller still holds the test runner";
    for (const auto& view : controller().view()->subviews())
        EXPECT_TRUE(view.get() == controller().mainMenuView()) << view->description();
}

}  // namespace
