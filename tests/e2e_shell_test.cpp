// The menu loop as a person sees it: scripted sessions piped into the built
// program, compared byte for byte.
#include <gtest/gtest.h>

#include "expected_screens.h"
#include "process.h"
#include "test_model.h"

namespace {

using namespace expected;

// Widths are bytes, not characters, so the same numbers hold for the Chinese and the English menu.
TEST(Screens, MenuLayout) {
    for (const Menu* menu : {&kChinese, &kEnglish}) {
        const std::string bytes = menuBytes(*menu);
        int lines = 0;
        std::size_t start = 0;
        // Each pass takes the text up to the next line end; bytes after the last one are neither
        // measured nor counted. For "ab\n\n" the widths are 2 and 0, and lines ends at 2.
        for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::size_t width = end - start;
            EXPECT_TRUE(width == 0 || width == 63) << "line " << lines + 1 << " is " << width << " bytes";
            ++lines;
        }
        EXPECT_EQ(lines, 23);
    }
}

TEST(Screens, FarewellPictureWidths) {
    const std::size_t widths[] = {64, 28, 64, 64, 64, 64, 63, 54, 58, 55, 60, 60, 63};
    // Stops the test on a wrong count, since the loop below indexes 13 lines.
    ASSERT_EQ(kBirdLines.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        // The table leaves out the leading tab, hence the + 1: the first line is 64 + 1 = 65
        // bytes.
        EXPECT_EQ(kBirdLines[i].size(), widths[i] + 1) << "line " << i + 1;
        EXPECT_EQ(kBirdLines[i][0], '\t');
    }
}

TEST(MenuLoop, ExitShowsMenuThenFarewellAndEndsWithZero) {
    // The empty line answers the wait after the farewell; without it the output gains a line end,
    // as the EndOfInput cases show.
    const RunResult run = runPiped("10\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kStart + kFarewell);
    EXPECT_EQ(run.err, "");
}

TEST(MenuLoop, ZeroSwitchesLanguageAtOnce) {
    const RunResult run = runPiped("0\n0\n10\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kStart + kEnMenu + kPrompt + kZhMenu + kPrompt + kFarewell);
}

// Each of these lines, typed at the menu prompt, gets the notice and nothing
// else; the next line is then taken as the choice.
TEST(MenuLoop, RejectedChoicesGetOnlyTheNotice) {
    // 17 is one past the last choice that leads to a pause, 2147483648 one past the largest 32-bit
    // int, and the twenty nines overflow 64 bits too.
    for (const char* line : {"abc", "-1", "17", "2147483648", "99999999999999999999", "+", "x10"}) {
        const RunResult run = runPiped(std::string(line) + "\n10\n\n");
        EXPECT_EQ(run.status, 0) << line;
        EXPECT_EQ(run.out, kStart + kNotice + kFarewell) << line;
    }
}

TEST(MenuLoop, EmptyLinesWriteNothing) {
    const RunResult run = runPiped("\n\n   \n10\n\n");
    EXPECT_EQ(run.out, kStart + kFarewell);
}

// Blanks before a number are skipped and reading stops at the first character that is no digit, so
// " 10abc" chooses 10.
TEST(MenuLoop, SignsAndLeadingZerosAndTrailingText) {
    // "+0" and "000" switch the language; "0 10" switches and drops the 10.
    const RunResult run = runPiped("+0\n000\n0 10\n 10abc\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kStart + kEnMenu + kPrompt + kZhMenu + kPrompt + kEnMenu + kPrompt + kFarewell);
}

TEST(MenuLoop, ChoicesWithoutOperationGetNoticeThenPause) {
    for (int choice = 11; choice <= 16; ++choice) {
        // The pause swallows "xyz"; read as a choice, it would add a second notice.
        const RunResult run = runPiped(std::to_string(choice) + "\nxyz\n10\n\n");
        EXPECT_EQ(run.status, 0) << choice;
        EXPECT_EQ(run.out, kStart + kNotice + kPause + "\n\n" + kStart + kFarewell) << choice;
    }
}

TEST(MenuLoop, LanguageStaysAcrossAnEntryAndItsPause) {
    const RunResult run = runPiped("0\n11\n\n10\n\n");
    EXPECT_EQ(run.out,
              kStart + kEnMenu + kPrompt + kNotice + kPause + "\n\n" + kEnMenu + kPrompt + kFarewell);
}

TEST(MenuLoop, WindowsLineEndsBehaveLikeUnixOnes) {
    // The second line holds only a carriage return and must count as empty at the menu, writing
    // nothing.
    const RunResult run = runPiped("0\r\n\r\n10\r\n\r\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kStart + kEnMenu + kPrompt + kFarewell);
}

TEST(EndOfInput, EndsQuietlyWhereTheProgramWaitsForAChoiceOrKey) {
    // Input that ends adds one line end to the output. A last line without its own line end still
    // counts: "10" acts like "10\n".
    const struct {
        const char* input;
        std::string out;
    } cases[] = {
        {"", kStart + "\n"},
        {"abc", kStart + kNotice + "\n"},
        {"13\n", kStart + kNotice + kPause + "\n"},
        {"10\n", kStart + kFarewell + "\n"},
        {"10", kStart + kFarewell + "\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = runPiped(c.input);
        EXPECT_EQ(run.status, 0) << c.input;
        EXPECT_FALSE(run.timedOut) << c.input;
        EXPECT_EQ(run.out, c.out) << c.input;
        EXPECT_EQ(run.err, "") << c.input;
    }
}

// A standard input that cannot be read is no end of input: the reason goes
// to standard error and the status is 1.
TEST(EndOfInput, ClosedStandardInputIsAReadError) {
    // The output equals that of empty input above; only the status and the error text tell the two
    // apart.
    const RunResult run = runPiped("", {}, /*stdinClosed=*/true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kStart + "\n");
    EXPECT_EQ(run.err, "linklist-demo: cannot read standard input: Bad file descriptor\n");
}

} // namespace
