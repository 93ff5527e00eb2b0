#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "tests/pathfinding/sorted_array_search.h"
#include "zuvalo/pathfinding/cost_buckets.h"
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

// Random runs of putting and taking with many equal costs, against the cheapest of a plain list
// by cost and order put in. Costs are whole multiples of `spread`, as far apart as that. One
// set of buckets serves every run, emptied or not before it is reset.
TEST(CostBuckets, CheapestFirstAndEqualCostsInTheOrderPutInOverRandomRuns) {
    // The bitmap has one level for 6 costs, two for 3000 (costs in different words) and three
    // for 300000 (in different words of the second level).
    ZuCostBuckets buckets;
    std::mt19937 rng(7);
    for (const auto& [keys, spread] : {std::pair{6, 1}, std::pair{3000, 500}, std::pair{300000, 50000}, std::pair{6, 1}}) {
        for (int run = 0; run < 100; ++run) {
            buckets.reset(keys);
            struct Put {
                int cost;
                int node;
            };
            std::vector<Put> plain;  // in the order put in
            int next = 0;
            for (int step = 0; step < 300; ++step) {
                if (rng() % 2 == 0) {
                    const int cost = spread * static_cast<int>(rng() % 6);
                    buckets.put(next, cost);
                    plain.push_back({cost, next++});
                } else if (!plain.empty()) {
                    const auto cheapest = std::min_element(plain.begin(), plain.end(),
                                                           [](const Put& a, const Put& b) { return a.cost < b.cost; });
                    ASSERT_EQ(buckets.takeCheapest(), cheapest->node) << keys << ", run " << run << " step " << step;
                    plain.erase(cheapest);
                }
                ASSERT_EQ(buckets.empty(), plain.empty());
            }
        }
    }
}

TEST(CostBuckets, CheapestAcrossDistantCostsAndRefusesCostsOutOfRange) {
    ZuCostBuckets buckets;
    buckets.reset(300000);
    for (auto [cost, node] : {std::pair{299999, 0}, std::pair{4097, 1}, std::pair{64, 2}, std::pair{4097, 3}})
        buckets.put(node, cost);
    std::vector<int> order;
    while (!buckets.empty()) order.push_back(buckets.takeCheapest());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0}));
    EXPECT_THROW(buckets.takeCheapest(), pf::Failure);
    for (int cost : {300000, -1}) EXPECT_THROW(buckets.put(4, cost), pf::Failure) << cost;
    // A dearer cost, then one cheaper than any taken before.
    buckets.put(6, 299998);
    buckets.put(7, 3);
    EXPECT_EQ(buckets.takeCheapest(), 7);
    EXPECT_EQ(buckets.takeCheapest(), 6);
    // A smaller bound after a larger one.
    buckets.reset(5);
    EXPECT_TRUE(buckets.empty());
    EXPECT_THROW(buckets.put(0, 5), pf::Failure);
    buckets.put(1, 4);
    buckets.put(2, 0);
    EXPECT_EQ(buckets.takeCheapest(), 2);
}

}  // namespace
