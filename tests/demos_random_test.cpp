// The entries that draw a random list: every relation between the printed
// lists is checked, whatever values were drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <set>

#include "demo_harness.h"
#include "entries/demos.h"

namespace {

using model::has;

const std::string kFirst = "\n\tThe first Link List is: ";
const std::string kSecond = "\n\tThe second Link List is: ";

// The drawn values cannot be known in advance, so only what holds for every draw is checked: 60
// values, each from 0 to 99.
void expectGenerated(const Values& values) {
    EXPECT_EQ(values.size(), 60u);
    for (int v : values) {
        EXPECT_TRUE(v >= 0 && v <= 99) << v;
    }
}

// Main lists for the set operations: the usual kind, one with repeats and
// values the generator never draws, and an empty one.
const Values kMainLists[] = {
    {3, 50, 7, 99, 0, 50, 12, 64, 7, 81, 23, 45, 5, 38, 70, 11, 96, 2, 58, 33},
    {1, 1, 1, 200, -4, 200, 30, 30},
    {},
};

// Entries 1 to 3 and the model of each, in the order of kSetOperations.
bool (*const kSetOperationEntries[])(entries::EntryContext&) = {interLinkList, diffLinkList, unionLinkList};

// The generated list is read back from the output and handed to the model with the main list, so
// the expected result follows from whatever was drawn. One index picks both the entry and its
// model, so the two tables must stay in the same order.
TEST(SetOperations, IntersectionDifferenceAndUnion) {
    for (std::size_t i = 0; i < std::size(kSetOperationEntries); ++i) {
        const model::SetOperation& op = model::kSetOperations[i];
        for (const auto& mainList : kMainLists) {
            const std::string out = runEntry(kSetOperationEntries[i], mainList);
            const auto generated = listAfter(out, op.generatedHeading);
            // Stops the test here when the heading is missing, because the next lines dereference
            // the optional.
            ASSERT_TRUE(generated) << op.resultHeading;
            expectGenerated(*generated);
            EXPECT_EQ(listAfter(out, op.mainHeading), mainList) << op.resultHeading;
            EXPECT_EQ(listAfter(out, op.resultHeading), op.result(*generated, mainList)) << op.resultHeading;
            // The operations only read the main list: it must come out with the same elements in
            // the same order.
            EXPECT_EQ(contents(s), mainList) << op.resultHeading;
        }
    }
}

// Every value from 0 to 99, `times` times over.
Values everyValue(int times) {
    Values values;
    // Whole rounds from 0 to 99 follow one another, so the copies of a value stand 100 places
    // apart, not side by side.
    for (int round = 0; round < times; ++round) {
        for (int v = 0; v < 100; ++v) {
            values.push_back(v);
        }
    }
    return values;
}

TEST(SetOperations, DifferenceIsEmptyWhenMainListHoldsEveryValue) {
    const std::string out = runEntry(diffLinkList, everyValue(1));
    // Compared with an empty list, not with an absent one: the heading must still be printed when
    // nothing is left under it.
    EXPECT_EQ(listAfter(out, "\n\tThe difference set of the Link Lists is:"), Values{});
}

// The drawn values lie between 0 and 99, so the main list of negatives is used up first in the
// merge, the one from 100 up comes last as a whole, and the empty one leaves the second list
// alone.
TEST(Merge, MergedListIsBothListsInAscendingOrder) {
    const Values mainLists[] = {{50, 3, 99, 3, 0, 71}, {-5, -1, -3}, {100, 250, 101}, {}};
    for (const auto& mainList : mainLists) {
        const std::string out = runEntry(mergeLinkList, mainList);
        Values sortedMain(mainList);
        std::sort(sortedMain.begin(), sortedMain.end());
        EXPECT_EQ(listAfter(out, "\n\tThe first ascending Link List is: "), sortedMain);
        const auto second = listAfter(out, "\n\tThe second ascending Link List is: ");
        ASSERT_TRUE(second);
        expectGenerated(*second);
        EXPECT_TRUE(std::is_sorted(second->begin(), second->end()));
        EXPECT_EQ(listAfter(out, "\n\tThe merge ascending Link List is:"),
                  model::merged(*second, sortedMain));
        // The entry sorts the main list in place, but merging takes nothing from it and adds
        // nothing to it.
        EXPECT_EQ(contents(s), sortedMain);
        EXPECT_TRUE(s.isValid());
    }
}

TEST(Merge, SecondCallPrintsTheSameOrder) {
    const std::string first = runEntry(mergeLinkList, {9, 4, 4, 1});
    EXPECT_EQ(listAfter(runAgain(mergeLinkList, ""), "\n\tThe first ascending Link List is: "),
              (Values{1, 4, 4, 9}));
}

// The outcome of the subset entry, read back from its output.
struct SubsetOutcome {
    Values second;
    bool subset = false;
    // Has no value when no supplement was printed, which differs from a supplement printed as an
    // empty list.
    std::optional<Values> supplement;
};

SubsetOutcome runSubset(const Values& mainList) {
    SubsetOutcome outcome;
    const std::string out =
        runEntry([&](entries::EntryContext& run) { outcome.subset = supList(run); }, mainList);
    EXPECT_EQ(listAfter(out, kFirst), mainList);
    const auto second = listAfter(out, kSecond);
    EXPECT_TRUE(second);
    // An ASSERT cannot be used in a function that returns a value, so a missing list is reported
    // above and an empty one stands in for it here.
    outcome.second = second.value_or(Values{});
    const bool saysSubset =
        out.find("\n\tThe second list is a subset of the first list.\n") != std::string::npos;
    const bool saysNot =
        out.find("\n\tThe second list is not a subset of the first list.\n") != std::string::npos;
    // Exactly one of the two sentences must appear: both, or neither, is a failure.
    EXPECT_NE(saysSubset, saysNot);
    EXPECT_EQ(saysSubset, outcome.subset);
    // The heading searched for includes the sentence before it, so a supplement is found only
    // directly after the statement that the list is a subset.
    outcome.supplement =
        listAfter(out, "\n\tThe second list is a subset of the first list.\n\n\tThe supplementary list is:");
    EXPECT_EQ(contents(s), mainList);
    return outcome;
}

// The number of picks is checked against a bound drawn anew from 1 to 50 each round. The first
// round always passes and the 51st never does, so 1 to 50 picks plus the extra value give 2 to 51
// elements.
TEST(Subset, SecondListIsPicksFromMainListAndOneExtraValue) {
    const Values mainLists[] = {{3, 50, 7, 99, 0, 50, 12, 64, 7, 81}, {42}, {200, 300}};
    for (const auto& mainList : mainLists) {
        const SubsetOutcome outcome = runSubset(mainList);
        const Values& second = outcome.second;
        ASSERT_GE(second.size(), 2u);
        EXPECT_LE(second.size(), 51u);
        for (std::size_t i = 0; i + 1 < second.size(); ++i) {
            EXPECT_TRUE(has(mainList, second[i])) << second[i];
        }
        const int extra = second.back();
        EXPECT_TRUE(extra >= 0 && extra <= 99);
        // The picks come from the main list, so the extra value alone decides. With 200 and 300 as
        // the main list it can never be a subset, as the extra value is at most 99.
        EXPECT_EQ(outcome.subset, has(mainList, extra));
        EXPECT_EQ(outcome.supplement.has_value(), outcome.subset);
    }
}

TEST(Subset, SupplementKeepsRepeatsOfMainListInOrder) {
    // Every value the extra draw can take is in the main list: always a subset.
    const Values everyValueTwice = everyValue(2);
    // The second list holds at most 51 different values, so at least 49 values, 98 elements with
    // their repeats, remain for the supplement.
    const SubsetOutcome outcome = runSubset(everyValueTwice);
    ASSERT_TRUE(outcome.subset);
    ASSERT_TRUE(outcome.supplement);
    Values expected;
    for (int v : everyValueTwice) {
        // Membership goes by value: one pick of 7 removes both 7s from the supplement.
        if (!has(outcome.second, v)) {
            expected.push_back(v);
        }
    }
    EXPECT_EQ(*outcome.supplement, expected);
}

// Replayed from the same clock seed, the draws come in the order bound,
// position, bound, position, ..., then the extra value.
TEST(Subset, DrawsReplayFromTheClockSeed) {
    const Values mainList = {3, 50, 7, 99, 0, 50, 12, 64, 7, 81};
    // A run counts only if it begins and ends within the same second, since only then is the seed
    // certain. Several attempts keep a turn of the second from failing the test.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const SubsetOutcome outcome = runSubset(mainList);
        if (std::time(nullptr) != before) {
            continue; // the second turned: the seed is not known
        }
        std::srand(static_cast<unsigned>(before));
        Values expected;
        // The bound is drawn in the loop condition, so the round that ends the loop uses up a draw
        // too. Moving it would shift every later value, the extra one included.
        for (int count = 0; std::rand() % 50 + 1 > count; ++count) {
            expected.push_back(mainList[static_cast<std::size_t>(std::rand()) % mainList.size()]);
        }
        expected.push_back(std::rand() % 100);
        EXPECT_EQ(outcome.second, expected);
        return;
    }
    FAIL() << "the clock's second turned during every attempt";
}

// There is nothing to pick from, so the second list is the extra value alone, and no value is in
// an empty list.
TEST(Subset, EmptyMainListGivesOnlyTheExtraValueAndNoSubset) {
    const SubsetOutcome outcome = runSubset({});
    EXPECT_EQ(outcome.second.size(), 1u);
    EXPECT_FALSE(outcome.subset);
}

} // namespace
