// The growth experiment in-process: every order of growth an entry's profile
// states holds on the experiment's inputs, and the fit finds known exponents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "capture.h"
#include "growth/growth.h"
#include "random.h"
#include "test_model.h"

namespace {

// Sizes that keep the sanitizer build quick: up to 128 for a cubic count.
const long long kTestBudget = 1LL << 21;

TEST(Growth, FitFindsTheExponentOfAPowerLaw) {
    const std::vector<int> sizes = {8, 16, 32, 64, 128};
    for (int k = 0; k <= 3; ++k) {
        std::vector<long long> counts;
        for (int n : sizes) {
            counts.push_back(3 * static_cast<long long>(std::pow(n, k)));
        }
        EXPECT_NEAR(growth::fittedExponent(sizes, counts), k, 1e-9) << k;
    }
    // Only the four largest count: a first point far off changes nothing.
    EXPECT_NEAR(growth::fittedExponent(sizes, {1000000, 16, 32, 64, 128}), 1, 1e-9);
    EXPECT_TRUE(std::isnan(growth::fittedExponent(sizes, {1, 2, 0, 4, 5})));
}

// The lengths stop at 4096, at the budget, and at the largest n the entry's
// row takes: its own bound, not another entry's.
TEST(Growth, SizesStopAtTheBudgetAndTheRowsLargestN) {
    entries::MenuEntry row = *entries::findEntry(8); // its largest order: n^2
    row.growth.largestN = 0;
    EXPECT_EQ(growth::sizesFor(row, 100000000).back(), 4096);
    EXPECT_EQ(growth::sizesFor(row, 1000).back(), 16);
    row.growth.largestN = 100;
    EXPECT_EQ(growth::sizesFor(row, 100000000), (std::vector<int>{8, 16, 32, 64}));
    row.growth.largestN = 6000; // the Josephus entry's: above the cap
    EXPECT_EQ(growth::sizesFor(row, 100000000).back(), 4096);
}

// Every entry, part and counter: a counter 0 at every n states "0"; any
// other states n^k, and the exponent fitted over its four largest n is
// within 0.2 of k (a constant one states n^0).
TEST(Growth, EveryStatedOrderHolds) {
    for (const entries::MenuEntry* entry : entries::allEntries()) {
        const std::vector<int> sizes = growth::sizesFor(*entry, kTestBudget);
        ASSERT_GE(sizes.size(), 4u) << entry->choice;
        std::vector<growth::Counts> runs;
        for (int n : sizes) {
            runs.push_back(growth::measure(*entry, n, 7));
        }
        const steps::PartProfile* profiles[] = {&entry->profile.sorting, &entry->profile.rest};
        for (int part = 0; part < 2; ++part) {
            for (int c = 0; c < 4; ++c) {
                std::vector<long long> counts;
                for (const growth::Counts& run : runs) {
                    counts.push_back(steps::counterValue(part == 0 ? run.sorting : run.rest, c));
                }
                const int stated = steps::counterOrder(profiles[part]->orders, c);
                const std::string where = "entry " + std::to_string(entry->choice) +
                                          (part == 0 ? " sorting " : " rest ") + steps::kCounterNames[c];
                const bool allZero =
                    std::all_of(counts.begin(), counts.end(), [](long long v) { return v == 0; });
                if (allZero) {
                    EXPECT_EQ(stated, steps::kStaysZero) << where;
                    continue;
                }
                ASSERT_NE(stated, steps::kStaysZero) << where;
                EXPECT_NEAR(growth::fittedExponent(sizes, counts), stated, 0.2) << where;
            }
        }
    }
}

// The lists of a seed are those README documents: the seed's generator
// reseeded for n, the main list's n values from 0 to 4n - 1 drawn first,
// then the second list's; another seed gives other counts.
TEST(Growth, TheSeedFixesTheLists) {
    const entries::MenuEntry& entry = *entries::findEntry(1);
    const int n = 32;
    for (std::uint32_t seed : {5u, 6u}) {
        draws::SplitMix64 generator(draws::reseedState(seed, n));
        std::vector<int> lists[2];
        for (std::vector<int>& list : lists) {
            for (int i = 0; i < n; ++i) {
                list.push_back(static_cast<int>(generator.next() % (4 * n)));
            }
        }
        EXPECT_EQ(growth::measure(entry, n, seed).rest.comparisons,
                  model::intersectionComparisons(lists[0], lists[1]))
            << seed;
    }
    EXPECT_NE(growth::measure(entry, n, 5).rest.comparisons, growth::measure(entry, n, 6).rest.comparisons);
}

} // namespace
