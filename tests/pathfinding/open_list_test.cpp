#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "tests/pathfinding/sorted_array_search.h"
#include "zuvalo/pathfinding/bucket_open_list.h"
#include "zuvalo/pathfinding/open_list.h"

namespace {

TEST(OpenList, CheapestFirstAndEqualCostsInTheOrderOpened) {
    ZuOpenList list(8);
    list.open(0, 5);
    list.open(1, 5);
    list.open(2, 3);
    list.open(3, 5);
    list.open(4, 7);
    std::vector<int> order;
    while (!list.empty()) order.push_back(list.removeCheapest());
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1, 3, 4}));
}

TEST(OpenList, APromotedNodeCountsAsOpenedAnew) {
    ZuOpenList list(8);
    list.open(0, 5);
    list.open(1, 6);
    list.open(2, 4);
    list.promote(1, 4);  // now ties with 2, opened after it
    list.promote(0, 5);  // same cost, but now behind nothing cheaper and opened last
    std::vector<int> order;
    while (!list.empty()) order.push_back(list.removeCheapest());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_THROW(list.promote(3, 1), pf::Failure);
}

// Random runs of opening, promoting and removing, with many equal costs, come out exactly as
// from the sorted array. Costs are whole multiples of the unit, as the lists per cost need.
template <class OpenList, class Make>
void expectSortedArrayOrderOnRandomRuns(Make make, double unit) {
    std::mt19937 rng(7);
    for (int run = 0; run < 200; ++run) {
        const int nodes = 64;
        OpenList list = make(nodes);
        SortedArrayOpenList array(nodes);
        std::vector<double> cost(nodes, 0);
        std::vector<int> open;
        int next = 0;
        for (int step = 0; step < 300; ++step) {
            const unsigned what = rng() % 3;
            if (what == 0 && next < nodes) {
                cost[next] = unit * static_cast<double>(rng() % 6);
                list.open(next, cost[next]);
                array.open(next, cost[next]);
                open.push_back(next++);
            } else if (what == 1 && !open.empty()) {
                const int n = open[rng() % open.size()];
                cost[n] = std::max(0.0, cost[n] - unit * static_cast<double>(rng() % 3));
                list.promote(n, cost[n]);
                array.promote(n, cost[n]);
            } else if (!open.empty()) {
                const int a = list.removeCheapest(), b = array.removeCheapest();
                ASSERT_EQ(a, b) << "run " << run << " step " << step;
                std::erase(open, a);
            }
        }
        EXPECT_EQ(list.size(), static_cast<int>(open.size()));
    }
}

TEST(OpenList, MatchesTheSortedArrayOnRandomRuns) {
    expectSortedArrayOrderOnRandomRuns<ZuOpenList>([](int nodes) { return ZuOpenList(nodes); }, 1);
}

TEST(BucketOpenList, MatchesTheSortedArrayOnRandomRuns) {
    // 39.0625 is 6.25 squared; the bitmap has three levels for 5000 costs.
    for (const auto& [unit, keys] : {std::pair{1.0, 6}, std::pair{25.0, 6}, std::pair{39.0625, 5000}})
        expectSortedArrayOrderOnRandomRuns<ZuBucketOpenList>(
            [&](int nodes) { return ZuBucketOpenList(nodes, unit, keys); }, unit);
}

TEST(BucketOpenList, CheapestAcrossDistantCostsAndRefusesCostsItCannotHold) {
    ZuBucketOpenList list(8, 25, 300000);
    list.open(0, 25.0 * 299999);
    list.open(1, 25.0 * 4097);
    list.open(2, 25.0 * 64);
    list.open(3, 25.0 * 4097);
    list.promote(0, 25.0 * 4097);
    std::vector<int> order;
    while (!list.empty()) order.push_back(list.removeCheapest());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0}));
    for (double cost : {25.0 * 300000, 30.0, -25.0, std::nan("")}) EXPECT_THROW(list.open(4, cost), pf::Failure) << cost;
    list.open(4, 0);
    EXPECT_THROW(list.open(4, 25), pf::Failure);
    EXPECT_THROW(list.promote(5, 25), pf::Failure);
}

}  // namespace
