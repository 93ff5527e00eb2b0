/*
 * Drives display links by hand: tick sends refreshes with made-up timestamps, and a Recorder
 * target journals the calls it gets. The tests cover the interval between calls, pausing, removal
 * during a refresh, and ownership: the loop keeps a link alive, while the link does not keep its
 * target.
 */
#include <gtest/gtest.h>

#include "tests/foundation/test_objects.h"

using namespace pf;

namespace {

struct DisplayLinkTest : ::testing::Test {
    RunLoop loop;
    // Built from loop, so it must stay declared after it: members are constructed in that order.
    ManualRefreshSource screen{loop};
    std::vector<std::string> journal;
    double t = 0;

    void tick(int n) {
        for (int i = 0; i < n; ++i) screen.tick(t += 1.0 / 60);
    }
};

TEST_F(DisplayLinkTest, FiresOnEveryFrameIntervalthRefreshWhileNotPaused) {
    auto target = Recorder::create("round", &journal);
    std::vector<double> stamps;
    auto link = DisplayLink::create(target, sel("fireWith:"));
    target->onFire = [&] { stamps.push_back(link->timestamp()); };
    link->setFrameInterval(2);
    link->addToRunLoop(loop);
    tick(5);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_DOUBLE_EQ(stamps[0], 2.0 / 60);
    EXPECT_DOUBLE_EQ(stamps[1], 4.0 / 60);
    link->setPaused(true);
    // Refreshes 6 to 9 move the clock but are not counted. Refresh 5 was left over from the first
    // run, so refresh 10 completes the pair and gives the stamp 10/60.
    tick(4);
    EXPECT_EQ(stamps.size(), 2u);
    link->setPaused(false);
    tick(1);  // the refresh before the pause counts: this one completes the interval
    ASSERT_EQ(stamps.size(), 3u);
    EXPECT_DOUBLE_EQ(stamps[2], 10.0 / 60);
    EXPECT_EQ(journal[0], "round(" + link->description() + ")");  // the link is the argument
}

TEST_F(DisplayLinkTest, InvalidateFromTheOperationStopsTheLinkAndLeavesTheLoop) {
    auto target = Recorder::create("once", &journal);
    Weak<DisplayLink> weak;
    {
        auto link = DisplayLink::create(target, sel("fire"));
        weak = link.get();
        // The strong reference ends with the block, so the callback has to reach the link through
        // the weak handle.
        target->onFire = [&] { weak->invalidate(); };
        link->addToRunLoop(loop);
    }
    tick(3);
    EXPECT_EQ(journal, std::vector<std::string>{"once"});
    EXPECT_TRUE(loop.displayLinks().empty());
    EXPECT_FALSE(weak);  // the loop held the last reference
}

TEST_F(DisplayLinkTest, ALinkRemovedByAnEarlierOneIsNotRefreshed) {
    auto a = Recorder::create("a", &journal), b = Recorder::create("b", &journal);
    auto first = DisplayLink::create(a, sel("fire"));
    auto second = DisplayLink::create(b, sel("fire"));
    a->onFire = [&] { second->removeFromRunLoop(loop); };
    first->addToRunLoop(loop);
    second->addToRunLoop(loop);
    // Both links are on the loop when the first refresh starts, so second has to be skipped in a
    // pass already under way.
    tick(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));
}

TEST_F(DisplayLinkTest, LinkDoesNotKeepItsTargetAndInvalidatesItselfWhenItIsGone) {
    Weak<Recorder> gone;
    // The target dies when this lambda returns, while the link is handed out and stays held. One
    // refresh later the link has to be invalid and off the loop.
    auto link = [&] {
        auto target = Recorder::create("t", &journal);
        gone = target.get();
        auto l = DisplayLink::create(target, sel("fire"));
        l->addToRunLoop(loop);
        return l;
    }();
    EXPECT_FALSE(gone);
    tick(1);
    EXPECT_FALSE(link->isValid());
    EXPECT_TRUE(loop.displayLinks().empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(DisplayLinkTest, RejectsBadTargetsAndIntervals) {
    auto target = Recorder::create("t", &journal);
    EXPECT_THROW(DisplayLink::create(target, sel("vanish")), Failure);
    EXPECT_THROW(DisplayLink::create(nullptr, sel("fire")), Failure);
    auto link = DisplayLink::create(target, sel("fire"));
    EXPECT_THROW(link->setFrameInterval(0), Failure);
}

}  // namespace
