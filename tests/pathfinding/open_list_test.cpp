#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/pathfinding/sorted_array_search.h"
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
// from the sorted array.
TEST(OpenList, MatchesTheSortedArrayOnRandomRuns) {
    std::mt19937 rng(7);
    for (int run = 0; run < 200; ++run) {
        const int nodes = 64;
        ZuOpenList heap(nodes);
        SortedArrayOpenList array(nodes);
        std::vector<double> cost(nodes, 0);
        std::vector<int> open;
        int next = 0;
        for (int step = 0; step < 300; ++step) {
            const unsigned what = rng() % 3;
            if (what == 0 && next < nodes) {
                cost[next] = static_cast<double>(rng() % 6);
                heap.open(next, cost[next]);
                array.open(next, cost[next]);
                open.push_back(next++);
            } else if (what == 1 && !open.empty()) {
                const int n = open[rng() % open.size()];
                cost[n] -= static_cast<double>(rng() % 3);
                heap.promote(n, cost[n]);
                array.promote(n, cost[n]);
            } else if (!open.empty()) {
                const int a = heap.removeCheapest(), b = array.removeCheapest();
                ASSERT_EQ(a, b) << "run " << run << " step " << step;
                std::erase(open, a);
            }
        }
        EXPECT_EQ(heap.size(), static_cast<int>(open.size()));
    }
}

}  // namespace
