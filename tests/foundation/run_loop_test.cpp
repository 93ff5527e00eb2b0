/*
 * Checks a run loop's delayed performs, timers and sources against a clock that is set by hand, so
 * no outcome depends on real time passing. Tests queue work relative to the start time, then make
 * one pass per listed time. Recorders and lambdas append to a shared journal, and a bar closes
 * each pass, so one string comparison shows both the order of the work and the pass it ran in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/foundation/test_objects.h"

using namespace pf;

namespace {

// The clock starts at 10, so a delay of 0.25 is due at 10.25. The clock is declared before the
// loop that is given its address, and is therefore destroyed after it.
struct RunLoopTest : ::testing::Test {
    ManualClock clock{10.0};
    RunLoop loop;
    std::vector<std::string> journal;
    RunLoopTest() { loop.setClock(&clock); }

    Ref<Recorder> recorder(const std::string& tag) { return Recorder::create(tag, &journal); }
    // Runs the loop at each time and journals "|" between the times.
    void runAt(std::initializer_list<double> times) {
        for (double t : times) {
            clock.set(t);
            loop.runOnce();
            journal.push_back("|");
        }
    }
};

TEST_F(RunLoopTest, PerformsRunInTimeOrderAndEqualTimesInRequestOrder) {
    struct Request {
        const char* tag;
        double delay;
    };
    // d and e are both due at once: e follows d, so a negative delay counts as zero and not as an
    // earlier time. b, c and f share 10.25, and a, due at 10.5, runs late at 10.75.
    const Request requests[] = {{"a", 0.5}, {"b", 0.25}, {"c", 0.25}, {"d", 0}, {"e", -1}, {"f", 0.25}};
    for (const Request& r : requests) loop.performAfterDelay(recorder(r.tag), sel("fire"), nullptr, r.delay);
    runAt({10.0, 10.125, 10.25, 10.75});
    EXPECT_EQ(joined(journal), "d e | | b c f | a |");
    EXPECT_TRUE(std::isinf(loop.nextDueTime()));
}

TEST_F(RunLoopTest, APerformRequestedWhileRunningWaitsForTheNextPass) {
    auto later = recorder("later");
    auto first = recorder("first");
    // The new perform is already due at 10.0, yet it must wait for the second pass at that same
    // time. Otherwise work that requests itself again could keep one pass going for ever.
    first->onFire = [&] { loop.performAfterDelay(later, sel("fire"), nullptr, 0); };
    loop.performAfterDelay(first, sel("fire"), nullptr, 0);
    runAt({10.0, 10.0});
    EXPECT_EQ(joined(journal), "first | later |");
}

TEST_F(RunLoopTest, ArgumentIsPassedAndTargetAndArgumentAreHeldUntilTheyRun) {
    Weak<Recorder> target;
    Weak<Object> argument;
    {
        // The strong references end with this block, so afterwards only the loop can keep the two
        // weak ones set.
        auto r = recorder("r");
        Ref<Object> arg = str("parcel");
        target = r.get();
        argument = arg.get();
        loop.performAfterDelay(r, sel("fireWith:"), arg, 1.0);
    }
    EXPECT_TRUE(target);
    EXPECT_TRUE(argument);
    runAt({11.0});
    EXPECT_EQ(joined(journal), "r(parcel) |");
    EXPECT_FALSE(target);
    EXPECT_FALSE(argument);
}

TEST_F(RunLoopTest, CancelDropsEveryPendingPerformOfTheTargetEvenInTheSameBatch) {
    auto keep = recorder("keep"), drop = recorder("drop");
    Weak<Recorder> dropped = drop.get();
    // Captures the weak reference, so that the lambda does not itself keep the target alive.
    keep->onFire = [&] { loop.cancelPerforms(dropped.get()); };
    loop.performAfterDelay(keep, sel("fire"), nullptr, 0.25);
    loop.performAfterDelay(drop, sel("fire"), nullptr, 0.25);  // same batch, after keep
    loop.performAfterDelay(drop, sel("fireWith:"), nullptr, 5);
    drop = nullptr;
    runAt({10.25});
    EXPECT_EQ(joined(journal), "keep |");
    EXPECT_FALSE(dropped);  // released on cancelling
    EXPECT_TRUE(std::isinf(loop.nextDueTime()));
}

struct PollingSource : RunLoopSource {
    std::vector<std::string>* journal;
    void poll(RunLoop&) override { journal->push_back("poll"); }
};

TEST_F(RunLoopTest, PerformsThenTimersThenSources) {
    PollingSource source;
    source.journal = &journal;
    loop.addSource(&source);
    loop.scheduleTimer(0.5, false, [&] { journal.push_back("timer"); });
    loop.performAfterDelay(recorder("perform"), sel("fire"), nullptr, 0.5);
    // A pending perform or timer sets the due time; the source, polled in each pass even when
    // nothing is due, does not.
    EXPECT_DOUBLE_EQ(loop.nextDueTime(), 10.5);
    runAt({10.25, 10.5});
    // The loop was given the address of a local that dies before the fixture's loop does.
    loop.removeSource(&source);
    runAt({11.0});
    EXPECT_EQ(joined(journal), "poll | perform timer poll | |");
}

TEST_F(RunLoopTest, RepeatingTimerFiresOncePerPassAndSkipsMissedIntervals) {
    int fired = 0;
    TimerId id = loop.scheduleTimer(1.0, true, [&] { ++fired; });
    // Nothing is due at 10.5. The timer fires at 11.0, and once at 14.5 for the missed 12, 13 and
    // 14. The next interval counts from that late pass, giving 15.5 and not 15.
    runAt({10.5, 11.0, 14.5});
    EXPECT_EQ(fired, 2);
    EXPECT_DOUBLE_EQ(loop.nextDueTime(), 15.5);
    loop.cancelTimer(id);
    runAt({20.0});
    EXPECT_EQ(fired, 2);
}

TEST_F(RunLoopTest, ATimerMayCancelAnotherDueInTheSamePass) {
    // Declared first and captured by reference, because the id is known only after the first timer
    // has been scheduled.
    TimerId second = 0;
    loop.scheduleTimer(1.0, false, [&] {
        journal.push_back("first");
        loop.cancelTimer(second);
    });
    second = loop.scheduleTimer(1.0, false, [&] { journal.push_back("second"); });
    runAt({11.0});
    EXPECT_EQ(joined(journal), "first |");
}

TEST_F(RunLoopTest, RunReturnsOnStopAndWhenNothingIsLeft) {
    auto stopper = recorder("stopper");
    stopper->onFire = [&] { loop.stop(); };
    loop.performAfterDelay(stopper, sel("fire"), nullptr, 0);
    // Still pending when the stopper runs, so only the stop can end this run.
    loop.performAfterDelay(recorder("never"), sel("fire"), nullptr, 1000);
    loop.run();
    EXPECT_EQ(joined(journal), "stopper");

    RunLoop idle;
    idle.run();  // nothing pending, no sources: returns at once
}

TEST_F(RunLoopTest, PerformOfAnOperationTheTargetLacksFailsAtRequest) {
    EXPECT_THROW(loop.performAfterDelay(recorder("x"), sel("vanish"), nullptr, 0), Failure);
    EXPECT_THROW(loop.performAfterDelay(nullptr, sel("fire"), nullptr, 0), Failure);
}

}  // namespace
