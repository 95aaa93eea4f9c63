// The entries that read numbers, on fixture main lists, compared byte for
// byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_harness.h"
#include "entries/demos.h"
#include "test_model.h"

namespace {

using expected::kNotice;
// Heading and prompt follow each other with nothing between them, because scripted input is not
// echoed: neither the number typed nor its line end shows up in the captured output.
const std::string kSumHeading = "\n\tFind two Numbers in the list: x plus y, that are exactly equal to A.\n"
                                "\n\tPlease input A number:";

// The list 7, 2, 9, 4 is sorted to 2, 4, 7, 9 before the search. For 11 both 2 + 9 and 4 + 7 would
// do, so the first row fixes which pair is reported. 14 and 18 could only come from 7 + 7 and 9 +
// 9, which would use one element twice, so they count as not found.
TEST(SumA, FirstPairTheInwardWalkMeets) {
    // In the last row "x" is refused with the notice, then 5 is read from "5 7" and the 7 is
    // dropped. Its colon is given as bytes, and the literal is split after \xba because a hex
    // escape would otherwise swallow the 5 as another digit.
    const struct {
        const char* input;
        std::string result;
        bool found;
    } cases[] = {
        {"11\n", "\n\tThere is : 2 + 9 = 11\n", true},
        {"13\n", "\n\tThere is : 4 + 9 = 13\n", true},
        {"14\n", toGbk("\n\tThere is no two numbers in the list add up to：14.\n"), false},
        {"18\n", toGbk("\n\tThere is no two numbers in the list add up to：18.\n"), false},
        {"-5\n", toGbk("\n\tThere is no two numbers in the list add up to：-5.\n"), false},
        {"x\n5 7\n",
         kNotice + "\n\tThere is no two numbers in the list add up to\xa3\xba"
                   "5.\n",
         false},
    };
    for (const auto& c : cases) {
        bool found = false;
        // runEntry drops what an entry returns, so the lambda catches the result of sum_A for the
        // check below.
        const std::string out =
            runEntry([&](entries::EntryContext& run) { found = sum_A(run); }, {7, 2, 9, 4}, c.input);
        EXPECT_EQ(out, kSumHeading + c.result + printed({2, 4, 7, 9})) << c.input;
        EXPECT_EQ(found, c.found) << c.input;
        // The entry sorts the main list itself, not a copy, and leaves it that way.
        EXPECT_EQ(contents(s), (Values{2, 4, 7, 9}));
    }
}

// An element may not be paired with itself: 12 is not found in a list of one 6, but is found once
// two 6s are there.
TEST(SumA, SmallListsAndEqualElements) {
    EXPECT_EQ(runEntry(sum_A, {}, "0\n"),
              kSumHeading + toGbk("\n\tThere is no two numbers in the list add up to：0.\n") + printed({}));
    EXPECT_EQ(runEntry(sum_A, {6}, "12\n"),
              kSumHeading + toGbk("\n\tThere is no two numbers in the list add up to：12.\n") + printed({6}));
    EXPECT_EQ(runEntry(sum_A, {6, 1, 6}, "12\n"),
              kSumHeading + "\n\tThere is : 6 + 6 = 12\n" + printed({1, 6, 6}));
    // Several pairs: the one with the smallest first number.
    EXPECT_EQ(runEntry(sum_A, {5, 0, 10, 3, 7}, "10\n"),
              kSumHeading + "\n\tThere is : 0 + 10 = 10\n" + printed({0, 3, 5, 7, 10}));
}

// The two elements add up to 4294967294, which wraps to -2 in 32 bits. A sum kept in an int could
// therefore match A = -2 and report a pair that does not exist.
TEST(SumA, SumBeyondIntRangeIsNotTakenForA) {
    const std::string out = runEntry(sum_A, {2147483647, 2147483647}, "-2\n");
    EXPECT_EQ(out, kSumHeading + toGbk("\n\tThere is no two numbers in the list add up to：-2.\n") +
                       printed({2147483647, 2147483647}));
}

const std::string kBeforeInsertion = "\n\tThe list before insertion:";
const std::string kInsertPrompt = "\n\tPlease input a value to insert:";
const std::string kAfterInsertion = "\n\tThe list after insertion:";

// The rows put the value at the head (-2), beside an equal one (3), past the end (6 and 1000) and
// into an empty list (42). From "7 8" only the 7 is inserted.
TEST(InsertOrderList, PutsValueInFrontOfFirstNotSmallerElement) {
    const struct {
        Values before;
        const char* input;
        Values after;
    } cases[] = {
        {{5, 1, 3}, "3\n", {1, 3, 3, 5}},
        {{5, 1, 3}, "6\n", {1, 3, 5, 6}},
        {{5, 1, 3}, "-2\n", {-2, 1, 3, 5}},
        {{5, 1, 3}, "1000\n", {1, 3, 5, 1000}},
        {{}, "42\n", {42}},
        {{5, 1, 3}, "7 8\n", {1, 3, 5, 7}},
    };
    for (const auto& c : cases) {
        // The entry sorts the list before it first shows it, so even the "before" list is expected
        // in ascending order.
        Values sorted = c.before;
        std::sort(sorted.begin(), sorted.end());
        const std::string out = runEntry(insertOrderList, c.before, c.input);
        EXPECT_EQ(out, shown(kBeforeInsertion, sorted) + kInsertPrompt + shown(kAfterInsertion, c.after))
            << c.input;
        EXPECT_EQ(contents(s), c.after);
        EXPECT_TRUE(s.isValid());
    }
}

TEST(InsertOrderList, EqualValuesStandTogetherAndInvalidEntriesAreAskedAgain) {
    // This run only prepares the list: it leaves 10, 50, 50, 60 in s, and runAgain starts from
    // there because it does not refill s.
    runEntry(insertOrderList, {60, 10, 50}, "50\n");
    EXPECT_EQ(runAgain(insertOrderList, "fifty\n50\n"), shown(kBeforeInsertion, {10, 50, 50, 60}) +
                                                            kInsertPrompt + kNotice +
                                                            shown(kAfterInsertion, {10, 50, 50, 50, 60}));
    EXPECT_TRUE(s.isValid());
}

const std::string kBeforeDeletion = "\n\tThe list before deletion:";
const std::string kLowerPrompt = "\n\tPlease input the lower bound of the interval:";
const std::string kUpperPrompt = "\n\tPlease input the upper bound of the interval:";
const std::string kComplaint = "\n\tThe upper bound must be great that the lower bound.\n";

// The sentence keeps its plural for every count, so one deletion reads "There are 1 elements
// deleted."
std::string deletionResult(int count, const Values& after) {
    return "\n\tThere are " + std::to_string(count) + " elements deleted.\n" +
           shown("\n\tThe list after deletion:", after);
}

// Both bounds belong to the interval: 40 to 41 removes two 40s and the 41, and 40 to 40 is a valid
// interval of one value. The survivors keep their order, since this entry does not sort. In "1 70"
// the 70 must be dropped: taken as the upper bound, it would empty the list instead of leaving 50
// and 60.
TEST(IntervalDelete, RemovesEveryElementInsideTheClosedInterval) {
    const struct {
        Values before;
        const char* input;
        int count;
        Values after;
    } cases[] = {
        {{12, 40, 41, 7, 40, 99}, "40\n41\n", 3, {12, 7, 99}},
        {{12, 40, 41, 7, 40, 99}, "40\n40\n", 2, {12, 41, 7, 99}},
        {{12, 40, 41, 7, 40, 99}, "-10\n-1\n", 0, {12, 40, 41, 7, 40, 99}},
        {{12, 40, 41, 7, 40, 99}, "0\n99\n", 6, {}},
        {{1, 2, 50, 3, 4}, "1\n4\n", 4, {50}},
        {{50, 1, 2, 60}, "1 70\n2\n", 2, {50, 60}},
        {{-100, 5, 1000}, "-2147483648\n2147483647\n", 3, {}},
        {{}, "1\n2\n", 0, {}},
    };
    for (const auto& c : cases) {
        const std::string out = runEntry(intervalDelete, c.before, c.input);
        EXPECT_EQ(out, shown(kBeforeDeletion, c.before) + kLowerPrompt + kUpperPrompt +
                           deletionResult(c.count, c.after))
            << c.input;
        EXPECT_EQ(contents(s), c.after) << c.input;
        EXPECT_TRUE(s.isValid());
    }
}

// After the lower bound 10, the 5 draws the complaint and a notice, while "abc" and 2147483648,
// one past the largest int, draw a notice each: three notices in all. Then 20 is accepted and 12,
// the one element from 10 to 20, goes.
TEST(IntervalDelete, UpperBelowLowerIsComplainedAboutAndOnlyUpperIsAskedAgain) {
    const std::string out = runEntry(intervalDelete, {12, 40, 41, 7, 40, 99}, "10\n5\nabc\n2147483648\n20\n");
    EXPECT_EQ(out, shown(kBeforeDeletion, {12, 40, 41, 7, 40, 99}) + kLowerPrompt + kUpperPrompt +
                       kComplaint + kNotice + kNotice + kNotice + deletionResult(1, {40, 41, 7, 40, 99}));
}

} // namespace
