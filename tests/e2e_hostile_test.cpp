// Hostile input and failing output through the built program: whatever comes
// in, the program ends with the expected status and output, never loops and
// never waits for input that cannot come. Each run has a generous time limit
// as a guard against a hang; no test asserts how long a run takes.
#include <gtest/gtest.h>

#include <csignal>

#include "entry_tour.h"
#include "expected_screens.h"
#include "printed_lists.h"
#include "process.h"
#include "test_model.h"

namespace {

using namespace expected;
using namespace std::string_literals;

std::string endOf(const std::string& text, std::size_t size) {
    return text.size() < size ? text : text.substr(text.size() - size);
}

// Runs the input through a pipe and from a file: a pipe hands it over in
// pieces of any size, a file in whole blocks.
std::vector<std::pair<const char*, RunResult>> runBothWays(const std::string& input) {
    return {{"pipe", runPiped(input)}, {"file", runFromFile(input)}};
}

// ------------------------------------------------------------ hostile lines at the menu

TEST(HostileInput, MenuAnswersEveryHostileLineAndGoesOn) {
    const struct {
        const char* name;
        std::string input;
        std::string out;
    } cases[] = {
        {"1 MiB line of digits", std::string(1 << 20, '7') + "\n10\n\n", kStart + kNotice + kFarewell},
        {"1 MiB line of letters", std::string(1 << 20, 'x') + "\n10\n\n", kStart + kNotice + kFarewell},
        {"1 MiB blank line", std::string((1 << 20) - 1, ' ') + "\n0\n10\n\n",
         kStart + kEnMenu + kPrompt + kFarewell},
        {"1 MiB of NUL bytes", std::string(1 << 20, '\0') + "\n10\n\n", kStart + kNotice + kFarewell},
        {"NUL after a choice", "0\0 10\n10\n\n"s, kStart + kEnMenu + kPrompt + kFarewell},
        {"invalid UTF-8", "\xff\xfe\xc0\x80\xed\xa0\x80\n10\n\n", kStart + kNotice + kFarewell},
        {"GBK text", "\xd6\xd0\xce\xc4\n10\n\n", kStart + kNotice + kFarewell},
        {"a GBK lead byte alone", "\x81\n\x81", kStart + kNotice + kNotice + "\n"},
        {"lines of blanks only", " \t \n\v\f\n   \r\n\n10\n\n", kStart + kFarewell},
        {"CR LF line ends", "0\r\n\r\n0\r\n10\r\n\r\n",
         kStart + kEnMenu + kPrompt + kZhMenu + kPrompt + kFarewell},
        {"a lone CR inside a line", "0\r10\n10\n\n", kStart + kEnMenu + kPrompt + kFarewell},
        {"100000 junk lines", repeated("abc\n", 100000) + "10\n\n",
         kStart + repeated(kNotice, 100000) + kFarewell},
        {"3000 passes through the pause", repeated("13\nxyz\n", 3000) + "10\n\n",
         kStart + repeated(kNotice + kBackToMenu, 3000) + kFarewell},
    };
    for (const auto& c : cases) {
        for (const auto& [way, run] : runBothWays(c.input)) {
            ASSERT_FALSE(run.timedOut) << c.name << " " << way;
            EXPECT_EQ(run.status, 0) << c.name << " " << way;
            EXPECT_EQ(run.err, "") << c.name << " " << way;
            EXPECT_TRUE(run.out == c.out) << c.name << " " << way << ": output ends with\n"
                                          << endOf(run.out, 300);
        }
    }
}

// The prompts inside the entries take the same hostile lines and go on.
TEST(HostileInput, EntryPromptsAnswerHostileLinesAndGoOn) {
    const std::string junk =
        std::string(1 << 20, '9') + "\n" + std::string(1 << 20, 'x') + "\n" + "\0\n"s + "\xff\xfe\n";
    const std::string josephus = shown("\n\tThe order of elimination is:", {5, 1, 7, 4, 3, 6, 9, 2, 8}) +
                                 "\n\tSo No.8 is the winner.\n" + kBackToMenu + kFarewell;
    const struct {
        const char* name;
        std::string input;
        std::string outEnd; // how the output ends
    } cases[] = {
        {"pair sum", "8\n0\n99\n\n6\n" + junk + "4\n\n10\n\n",
         toGbk("\n\tThere is no two numbers in the list add up to：4.\n") + printed({}) + kBackToMenu +
             kFarewell},
        {"ordered insertion", "8\n0\n99\n\n7\n" + junk + "4\n\n10\n\n",
         shown("\n\tThe list after insertion:", {4}) + kBackToMenu + kFarewell},
        {"interval bounds", "8\n0\n99\n\n8\n" + junk + "1\n" + junk + "2\n\n10\n\n",
         shown("\n\tThe list after deletion:", {}) + kBackToMenu + kFarewell},
        {"Josephus, CR LF", "9\r\n" + junk + "\r\n\r\n\r\n\r\n10\r\n\r\n", josephus},
    };
    for (const auto& c : cases) {
        for (const auto& [way, run] : runBothWays(c.input)) {
            ASSERT_FALSE(run.timedOut) << c.name << " " << way;
            EXPECT_EQ(run.status, 0) << c.name << " " << way;
            EXPECT_EQ(run.err, "") << c.name << " " << way;
            EXPECT_EQ(endOf(run.out, c.outEnd.size()), c.outEnd) << c.name << " " << way;
        }
    }
}

// ------------------------------------------------------------ the end of input

// Input that ends at each place where the program waits: status 0 and an end
// of line at the menu, the pause and the final key; status 1 and the message
// on standard error, the output ending where the entry stopped, inside an
// entry.
TEST(HostileInput, InputEndingAtEveryPrompt) {
    const std::string complaintAboutBounds = "\n\tThe upper bound must be great that the lower bound.\n";
    const struct {
        const char* input;
        int status;
        std::string outEnd;
    } cases[] = {
        {"", 0, kStart + "\n"},
        {"abc", 0, kNotice + "\n"},
        {"0\n", 0, kEnMenu + kPrompt + "\n"},
        {"1\n", 0, kPause + "\n"},
        {"2\n", 0, kPause + "\n"},
        {"3\n", 0, kPause + "\n"},
        {"4\n", 0, kPause + "\n"},
        {"5\n", 0, kPause + "\n"},
        {"6\n", 1, "\n\tPlease input A number:"},
        {"6\nabc\n", 1, kNotice},
        {"6\n5", 0, kPause + "\n"},
        {"7\n", 1, "\n\tPlease input a value to insert:"},
        {"7\n-", 1, kNotice},
        {"7\n5\n", 0, kPause + "\n"},
        {"8\n", 1, "\n\tPlease input the lower bound of the interval:"},
        {"8\n5\n", 1, "\n\tPlease input the upper bound of the interval:"},
        {"8\n5\n1\n", 1, complaintAboutBounds + kNotice},
        {"8\n1\n5\n", 0, kPause + "\n"},
        {"9\n", 1, "\n\tPlease input the total number of Monkeys(Default 9):"},
        {"9\n0\n", 1, kNotice}, // after the complaint about the total
        {"9\nx\n", 1, kNotice},
        {"9\n\n", 1, "\n\tPlease input the reporting value(Default 5):"},
        {"9\n\n\n", 1, "\n\tPlease input the position to start counting(Default 1):"},
        {"9\n\n\n\n", 0, kPause + "\n"},
        {"11\n", 0, kNotice + kPause + "\n"},
        {"16\n", 0, kNotice + kPause + "\n"},
        {"10\n", 0, kFarewell + "\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = runPiped(c.input);
        ASSERT_FALSE(run.timedOut) << c.input;
        EXPECT_EQ(run.status, c.status) << c.input;
        EXPECT_EQ(run.err, c.status == 0 ? "" : kEndedInEntry) << c.input;
        EXPECT_EQ(endOf(run.out, c.outEnd.size()), c.outEnd) << c.input;
    }
}

// ------------------------------------------------------------ output that cannot be written

// With standard output on /dev/full every write fails: the program stops at
// the first one and says so with status 1 instead of reporting success.
TEST(OutputFailure, FullDeviceEndsWithStatusOneAndAMessage) {
    for (const OutputFailureCase& c : outputFailureCases()) {
        const RunResult run = runFromFile(c.input, "/dev/full");
        ASSERT_FALSE(run.timedOut) << c.name;
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
    }
}

// The tour of every entry that the failing output cuts short runs, with its
// output written, through each entry to the farewell.
TEST(OutputFailure, TheEveryEntryTourRunsToTheFarewell) {
    const std::string tour = everyEntryTour();
    const RunResult run = runPiped(tour);
    EXPECT_EQ(run.status, 0) << tour;
    EXPECT_EQ(run.err, "") << tour;
    EXPECT_EQ(endOf(run.out, farewellBytes().size()), farewellBytes()) << tour;
}

// ------------------------------------------------------------ signals at a terminal

const Environment kColourTerminal = {
    {"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", ""}};
const Environment kPlainTerminal = {
    {"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", "1"}};

// A signal while the program waits at a prompt ends it with status 128 + the
// signal; with colour on, the last bytes written put the terminal's own
// colours back.
TEST(Signals, EndTheProgramAtAPromptAndResetTheColours) {
    const std::string reset = "\x1b[0m";
    const struct {
        const char* name;
        int signal;
        std::vector<TerminalStep> steps;
    } cases[] = {
        {"Ctrl-C at the menu", SIGINT, {{"Please choose:", "\x03"}}},
        {"SIGINT at the menu", SIGINT, {{"Please choose:", "", SIGINT}}},
        {"SIGTERM at the menu", SIGTERM, {{"Please choose:", "", SIGTERM}}},
        {"SIGHUP at the menu", SIGHUP, {{"Please choose:", "", SIGHUP}}},
        {"Ctrl-\\ at the menu", SIGQUIT, {{"Please choose:", "\x1c"}}},
        {"SIGABRT at the menu", SIGABRT, {{"Please choose:", "", SIGABRT}}},
        {"SIGTERM inside an entry",
         SIGTERM,
         {{"Please choose:", "8\n"}, {"lower bound of the interval:", "", SIGTERM}}},
        {"SIGHUP at the Josephus prompt", SIGHUP, {{"Please choose:", "9\n"}, {"(Default 9):", "", SIGHUP}}},
        {"SIGINT at the pause", SIGINT, {{"Please choose:", "1\n"}, {"return to the menu.", "", SIGINT}}},
    };
    for (const auto& c : cases) {
        const RunResult coloured = runAtTerminal(c.steps, kColourTerminal);
        ASSERT_FALSE(coloured.timedOut) << c.name;
        EXPECT_EQ(coloured.status, 128 + c.signal) << c.name;
        EXPECT_EQ(endOf(coloured.out, reset.size()), reset) << c.name;

        const RunResult plain = runAtTerminal(c.steps, kPlainTerminal);
        ASSERT_FALSE(plain.timedOut) << c.name;
        EXPECT_EQ(plain.status, 128 + c.signal) << c.name;
        EXPECT_EQ(plain.out.find('\x1b'), std::string::npos) << c.name;
    }
}

} // namespace
