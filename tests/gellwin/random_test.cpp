/*
 * Checks that a seed makes gwRandom repeat its sequence and that another source can be put in its
 * place and taken out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support.h"

TEST(Random, SeedingRepeatsTheSequenceWithinRange) {
    auto draw = [] {
        std::vector<long> v;
        for (int i = 0; i < 5; ++i) v.push_back(gwRandom());
        return v;
    };
    gwSeedRandom(42);
    auto first = draw();
    gwSeedRandom(42);
    EXPECT_EQ(draw(), first);
    gwSeedRandom(43);
    EXPECT_NE(draw(), first);
    for (long r : first) {
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 2147483647L);
    }
}

TEST(Random, AnInjectedSourceReplacesTheGeneratorUntilRestored) {
    long n = 0;
    // The old source has to go back before n, which the new one captures by reference, goes out of
    // scope.
    GwRandomSource old = gwSetRandomSource([&] { return n++; });
    EXPECT_EQ(gwRandom(), 0);
    EXPECT_EQ(gwRandom(), 1);
    gwSetRandomSource(old);
    gwSeedRandom(7);
    long seeded = gwRandom();
    gwSeedRandom(7);
    EXPECT_EQ(gwRandom(), seeded);
    // Still 2, so the draws after the restore did not reach the injected source.
    EXPECT_EQ(n, 2);
}
