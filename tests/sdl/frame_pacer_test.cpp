// When refreshes are due, with and without vsync, driven by hand-made times.

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/failure.h"
#include "platform/sdl/frame_pacer.h"

using namespace pf;

namespace {

// `polls` and `refreshes` are times in seconds; the refreshes are those polls at which the pacer
// should say yes.
struct Pacing {
    const char* name;
    bool vsync;
    std::vector<double> polls;  // when the run loop polls
    std::vector<double> refreshes;
};

void PrintTo(const Pacing& c, std::ostream* out) { *out << c.name; }

class FramePacing : public testing::TestWithParam<Pacing> {};

TEST_P(FramePacing, RefreshesAtTheExpectedPolls) {
    FramePacer pacer(50, GetParam().vsync);  // a period of 0.02 s
    std::vector<double> got;
    for (double t : GetParam().polls)
        if (pacer.take(t)) got.push_back(t);
    EXPECT_EQ(got, GetParam().refreshes);
}

// A late poll does not move the grid: the refresh at 1.025 stands for 1.02, so the next is due at
// 1.04 and not at 1.045. After a stall the missed refreshes are not made up for, and the grid
// starts again at 1.5. With vsync a poll slightly before the full period is enough: 0.017 after
// the last refresh is refused, 0.018 is taken.
INSTANTIATE_TEST_SUITE_P(
    Pacer, FramePacing,
    testing::Values(
        Pacing{"FirstPollRefreshesThenOncePerPeriod", false,
               {1.0, 1.005, 1.019, 1.02, 1.03, 1.04, 1.041, 1.06}, {1.0, 1.02, 1.04, 1.06}},
        Pacing{"ALatePollKeepsTheGrid", false, {1.0, 1.025, 1.04, 1.061}, {1.0, 1.025, 1.04, 1.061}},
        Pacing{"AfterAStallRefreshesOnceAndStartsAFreshGrid", false,
               {1.0, 1.5, 1.501, 1.515, 1.52, 1.54}, {1.0, 1.5, 1.52, 1.54}},
        Pacing{"VsyncRefreshesWheneverThePresentReturned", true,
               {1.0, 1.0205, 1.0395, 1.061}, {1.0, 1.0205, 1.0395, 1.061}},
        Pacing{"VsyncThatDoesNotWaitIsHeldNearTheRate", true,
               {1.0, 1.001, 1.017, 1.018, 1.035, 1.036}, {1.0, 1.018, 1.036}}),
    [](const testing::TestParamInfo<Pacing>& info) { return std::string(info.param.name); });

TEST(FramePacer, VsyncRefreshesThatPresentNothingKeepTheRate) {
    FramePacer pacer(50, true);
    std::vector<double> got;
    for (double t : {1.0, 1.018, 1.019, 1.02, 1.03, 1.04, 1.058, 1.06})
        if (pacer.take(t)) {
            got.push_back(t);
            // A refresh without a present did not wait for the display, so the full period
            // applies: after 1.0 the poll at 1.018 is refused and 1.02 is taken. After 1.04, which
            // did present, 0.018 is enough again.
            if (t < 1.035) pacer.presentedNothing();  // from 1.04 on the presents wait again
        }
    EXPECT_EQ(got, (std::vector<double>{1.0, 1.02, 1.04, 1.058}));
}

TEST(FramePacer, ARateMustBePositive) {
    EXPECT_THROW(FramePacer(0, false), Failure);
    EXPECT_DOUBLE_EQ(FramePacer(60, false).period(), 1.0 / 60);
}

}  // namespace
