// The menu entries through the built program: scripted sessions that build
// their own main list through entries 8 and 7, compared byte for byte.
#include <gtest/gtest.h>

#include "expected_screens.h"
#include "printed_lists.h"
#include "process.h"
#include "test_model.h"

namespace {

using namespace expected;

// Entry 8 with bounds 0 and 99 empties the freshly filled main list.
const std::string kEmptyMainList = "8\n0\n99\n\n";

// The main list starts with random values, so the output up to and including the deletion count
// cannot be compared byte for byte. What follows depends on the script alone. Without the marker
// the result is empty, which no expected text matches.
std::string afterDeletingEverything(const std::string& out) {
    const std::string marker = "\n\tThere are 60 elements deleted.\n";
    const std::size_t at = out.find(marker);
    return at == std::string::npos ? "" : out.substr(at + marker.size());
}

std::string insertion(const Values& before, const Values& after) {
    return shown("\n\tThe list before insertion:", before) +
           "\n\tPlease input a value to insert:" + shown("\n\tThe list after insertion:", after);
}

// Each blank line in the script answers the pause after an entry. From "2147483647 5" only the
// first number is inserted. The two large values would wrap to -2 in 32 bits, yet entry 6 must
// find no pair for -2; once -7 is in, -7 + 2147483647 gives 2147483640. Deleting from -7 to -7
// then restores the list of two.
TEST(Entries, MainListBuiltThroughEntriesKeepsEveryChange) {
    const RunResult run =
        runPiped(kEmptyMainList + "7\n2147483647\n\n7\n2147483647 5\n\n6\n-2\n\n7\n-7\n\n6\n2147483640\n\n" +
                 "8\n-7\n-7\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    const Values big = {2147483647, 2147483647};
    const Values withSeven = {-7, 2147483647, 2147483647};
    const std::string sumHeading = "\n\tFind two Numbers in the list: x plus y, that are exactly equal to "
                                   "A.\n\n\tPlease input A number:";
    EXPECT_EQ(
        afterDeletingEverything(run.out),
        shown("\n\tThe list after deletion:", {}) + kBackToMenu +                               // entry 8
            insertion({}, {2147483647}) + kBackToMenu +                                         // entry 7
            insertion({2147483647}, big) + kBackToMenu +                                        // entry 7
            sumHeading + toGbk("\n\tThere is no two numbers in the list add up to：-2.\n") +    // entry 6
            printed(big) + kBackToMenu +                                                        //
            insertion(big, withSeven) + kBackToMenu +                                           // entry 7
            sumHeading + "\n\tThere is : -7 + 2147483647 = 2147483640\n" + printed(withSeven) + // entry 6
            kBackToMenu +                                                                       //
            shown("\n\tThe list before deletion:", withSeven) +                                 // entry 8
            "\n\tPlease input the lower bound of the interval:" +
            "\n\tPlease input the upper bound of the interval:" + "\n\tThere are 1 elements deleted.\n" +
            shown("\n\tThe list after deletion:", big) + kBackToMenu + farewellBytes());
}

// Three empty lines accept the defaults and the fourth answers the pause. The order fits nine
// people counted by fives from No.1: 5 goes first, then 6, 7, 8, 9, 1 takes out 1, then 2, 3, 4,
// 6, 7 takes out 7. The last one named, 8, is the winner.
TEST(Entries, JosephusWithDefaults) {
    const RunResult run = runPiped("9\n\n\n\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    const std::string result = shown("\n\tThe order of elimination is:", {5, 1, 7, 4, 3, 6, 9, 2, 8}) +
                               "\n\tSo No.8 is the winner.\n" + kBackToMenu + farewellBytes();
    // Only the end of the output is compared. Were the output shorter than the expected text, the
    // unsigned subtraction below would wrap and substr would throw.
    ASSERT_GE(run.out.size(), result.size());
    EXPECT_EQ(run.out.substr(run.out.size() - result.size()), result);
}

TEST(Entries, TextAfterTheChoiceNeverAnswersAPrompt) {
    // "7 8": entry 7 starts and waits for its own line; 5 is inserted.
    const RunResult run = runPiped(kEmptyMainList + "7 8\n5\n\n10\n\n");
    // Had the 8 been taken as the answer, the list would show 8 instead of 5, and the 5 would have
    // gone to the menu as a choice.
    EXPECT_EQ(afterDeletingEverything(run.out), shown("\n\tThe list after deletion:", {}) + kBackToMenu +
                                                    insertion({}, {5}) + kBackToMenu + farewellBytes());
}

// Entries 1 to 4 still draw a random second list, so the output is searched for the parts that an
// empty main list fixes, not compared as a whole. Entry 7 is left out here, as other sessions
// insert into an empty list.
TEST(Entries, EveryEntryWorksOnAnEmptyMainList) {
    const RunResult run = runPiped(kEmptyMainList + "1\n\n2\n\n3\n\n4\n\n5\n\n6\n4\n\n8\n1\n2\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    const std::string out = afterDeletingEverything(run.out);
    const std::string empty = printed({});
    EXPECT_EQ(listAfter(out, "\n\tThe second Link List is: "), Values{}); // entry 1 shows s second
    EXPECT_EQ(listAfter(out, "\n\tThe intersection Link List is:"), Values{});
    EXPECT_NE(out.find("\n\tThe second list is not a subset of the first list.\n"), std::string::npos);
    EXPECT_NE(out.find(toGbk("\n\tThere is no two numbers in the list add up to：4.\n") + empty),
              std::string::npos);
    EXPECT_NE(out.find("\n\tThere are 0 elements deleted.\n"), std::string::npos);
}

// Input that ends inside an entry stops it there; elsewhere it ends quietly.
TEST(Entries, InputEndingInsideAnEntry) {
    // The input stops at a first prompt, after a refused answer, or between two answers. In
    // "8\n5\n1\n" the upper bound 1 is below 5, so it is asked for again and the input ends there.
    const char* cases[] = {"6\n",       "6\nabc\n", "7\n",     "8\n",   "8\n5\n",
                           "8\n5\n1\n", "9\n",      "9\n\n\n", "9\nx\n"};
    for (const char* input : cases) {
        const RunResult run = runPiped(input);
        // A prompt that asks again after a bad answer must not do so forever once the input has
        // ended.
        EXPECT_FALSE(run.timedOut) << input;
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_EQ(run.err, "input ended before the entry was complete\n") << input;
        // The message belongs on standard error alone and must not mix with what the entry
        // printed.
        EXPECT_EQ(run.out.find("input ended"), std::string::npos) << input;
    }
    // Here all three prompts of entry 9 are answered and the input ends at the pause. The entry is
    // complete by then, so the program ends with status 0 and says nothing.
    const RunResult atPause = runPiped("9\n\n\n\n");
    EXPECT_EQ(atPause.status, 0);
    EXPECT_EQ(atPause.err, "");
}

} // namespace
