// The command line through the built program: good and bad command lines with
// the exact bytes and status they give.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <regex>

#include "expected_screens.h"
#include "printed_lists.h"
#include "process.h"
#include "terminal_session.h"

namespace {

using namespace expected;
using namespace terminal;

// The second line of every usage error in this file, after the line with the message. The tests
// compare standard error as a whole, so a reworded hint breaks every refused command line at once.
const std::string kTry = "Try 'linklist-demo --help'.\n";
// The shortest way out of a session: 10 chooses the exit at the menu and the empty line answers
// the wait for a final key. Tests append it to their own input so that the run ends with the
// farewell and status 0.
const std::string kExitSession = "10\n\n";
// What a run in Chinese shows first, and again each time it comes back to the menu in that
// language. It is held as the GBK bytes the program writes into a pipe.
const std::string kZhStart = menuBytes(kChinese) + kPrompt;
const std::string kEnStart = menuBytes(kEnglish) + kPrompt;

// Unless the test gives other input, the session leaves the menu at once. A command line that was
// accepted by mistake would therefore show a menu and end with status 0, which the checks for
// status 2 and empty output catch.
RunResult runWith(const std::vector<std::string>& arguments, const std::string& input = kExitSession,
                  const Environment& env = {}) {
    return runPiped(input, env, false, programWith(arguments));
}

// A file that lives as long as the test that made it.
class TextFile {
  public:
    explicit TextFile(const std::string& text) {
        // An array and not a pointer to a literal, because mkstemp writes the unique name over the
        // six X characters. Each object thus has a file of its own, and one test can hold several.
        char name[] = "/tmp/linklist-values-XXXXXX";
        const int fd = mkstemp(name);
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which GoogleTest
        // does not allow in a constructor.
        EXPECT_GE(fd, 0);
        // Comparing with the full size also reports a short write. For an empty text both sides
        // are 0.
        EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        // Closed but not removed: the program under test opens the file by its name, so the name
        // has to stay until the destructor runs.
        close(fd);
        path_ = name;
    }
    ~TextFile() { unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// 1, 2, ..., n
Values upTo(int n) {
    Values values;
    // For n below 1 the loop does not run and the result is empty.
    for (int i = 1; i <= n; ++i) {
        values.push_back(i);
    }
    return values;
}

// "1,2,...,n"
std::string countTo(int n) {
    std::string text;
    for (int value : upTo(n)) {
        // The comma goes before every value but the first, so countTo(3) is "1,2,3" with no comma
        // at the end. A trailing comma would make one more, empty item, which --list refuses.
        text += (value > 1 ? "," : "") + std::to_string(value);
    }
    return text;
}

// ------------------------------------------------------------ bad command lines

TEST(BadCommandLine, OneLineNamingTheItemThenTheHintAndStatusTwo) {
    // In a file the items are counted over all lines: 1, 2 and 3 come first, so the message must
    // call x7 item 4 although it is the second one on its line.
    const TextFile badFile("1, 2\n3 x7\n");
    // 5 and then 1 to 1000 make 1001 values, one more than the limit.
    const TextFile longFile("5," + countTo(1000));
    // 65 digits are one more than the 64 characters an item in a file may have. The message quotes
    // only the first 40 of them and then three dots.
    const TextFile longItemFile("1\n" + std::string(65, '7') + "\n");
    // Each case pairs a command line with the text between the program's name and the hint. Values
    // are quoted as they were given, except that an escape byte appears as \x1B and a long item is
    // cut after 40 characters, so an error message cannot itself control the terminal or flood it.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--se=5"}, "unknown option \"--se\""}, // no abbreviations
        {{"--SEED=5"}, "unknown option \"--SEED\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"-hV"}, "unknown option \"-hV\""},
        {{"foo"}, "unexpected argument \"foo\""},
        {{"-"}, "unexpected argument \"-\""},
        {{"--", "--lang=en"}, "unexpected argument \"--lang=en\""},
        {{"--bogus", "--lang=fr"}, "unknown option \"--bogus\""}, // the first problem
        {{"--help=yes"}, "--help: takes no value"},
        {{"-V=1"}, "unknown option \"-V=1\""},
        {{"--seed"}, "--seed: missing value"},
        {{"--lang=en", "--list"}, "--list: missing value"},
        {{"--seed="}, "--seed: \"\" is not a number from 0 to 4294967295, nor \"random\""},
        {{"--seed=-1"}, "--seed: \"-1\" is not a number from 0 to 4294967295, nor \"random\""},
        {{"--seed=+1"}, "--seed: \"+1\" is not a number from 0 to 4294967295, nor \"random\""},
        {{"--seed", "4294967296"},
         "--seed: \"4294967296\" is not a number from 0 to 4294967295, nor \"random\""},
        {{"--seed=12x"}, "--seed: \"12x\" is not a number from 0 to 4294967295, nor \"random\""},
        {{"--list=1,2,x7"}, "--list: item 3 \"x7\" is not a whole number"},
        {{"--list=1,,2"}, "--list: item 2 \"\" is not a whole number"},
        {{"--list=1,2,"}, "--list: item 3 \"\" is not a whole number"},
        {{"--list=,"}, "--list: item 1 \"\" is not a whole number"},
        {{"--list= 5"}, "--list: item 1 \" 5\" is not a whole number"},
        {{"--list=5 ,6"}, "--list: item 1 \"5 \" is not a whole number"},
        {{"--list=1;2"}, "--list: item 1 \"1;2\" is not a whole number"},
        {{"--list=-"}, "--list: item 1 \"-\" is not a whole number"},
        {{"--list=+-3"}, "--list: item 1 \"+-3\" is not a whole number"},
        {{"--list=0x10"}, "--list: item 1 \"0x10\" is not a whole number"},
        {{"--list=1.5"}, "--list: item 1 \"1.5\" is not a whole number"},
        {{"--list=2147483648"}, "--list: item 1 \"2147483648\" does not fit in 32 bits"},
        {{"--list=1,-2147483649"}, "--list: item 2 \"-2147483649\" does not fit in 32 bits"},
        {{"--list=99999999999999999999999"},
         "--list: item 1 \"99999999999999999999999\" does not fit in 32 bits"},
        {{"--list", "--lang=en"}, "--list: item 1 \"--lang=en\" is not a whole number"},
        {{"--list=" + countTo(1001)}, "--list: more than 1000 values"},
        {{"--list=1,\x1b[31m"}, "--list: item 2 \"\\x1B[31m\" is not a whole number"},
        {{"--list=" + std::string(50, '7') + "x"},
         "--list: item 1 \"" + std::string(40, '7') + "...\" is not a whole number"},
        {{"--second=3,x"}, "--second: item 2 \"x\" is not a whole number"},
        {{"--list=@" + badFile.path()},
         "--list: file \"" + badFile.path() + "\": item 4 \"x7\" is not a whole number"},
        {{"--second=@" + longFile.path()},
         "--second: file \"" + longFile.path() + "\": more than 1000 values"},
        {{"--list=@" + longItemFile.path()},
         "--list: file \"" + longItemFile.path() + "\": item 2 \"" + std::string(40, '7') +
             "...\" is longer than 64 characters"},
        {{"--list=@/nonexistent/values"},
         "--list: cannot read \"/nonexistent/values\": No such file or directory"},
        {{"--list=@/"}, "--list: cannot read \"/\": Is a directory"},
        {{"--lang=fr"}, "--lang: \"fr\" is neither zh nor en"},
        {{"--lang="}, "--lang: \"\" is neither zh nor en"},
        {{"--color=sometimes"}, "--color: \"sometimes\" is not auto, always or never"},
        {{"--color="}, "--color: \"\" is not auto, always or never"},
        {{"--color", "always"}, "unexpected argument \"always\""}, // an optional value only with '='
        {{"--encoding=latin1"}, "--encoding: \"latin1\" is not gbk, utf-8 or auto"},
        {{"--encoding"}, "--encoding: missing value"},
    };
    for (const auto& c : cases) {
        const std::string line = c.arguments.empty() ? "" : c.arguments[0];
        const RunResult run = runWith(c.arguments);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.out, "") << line; // nothing shown, no colour set
        // Standard error is compared whole, so a line with two problems, such as --bogus with
        // --lang=fr, must report the first and nothing about the second.
        EXPECT_EQ(run.err, "linklist-demo: " + c.message + "\n" + kTry) << line;
    }
}

// Checked before anything is shown: at a terminal too, no byte but the error.
TEST(BadCommandLine, NothingPaintedAtATerminal) {
    // This terminal allows colour and the command line even demands it, so a missing escape
    // sequence can only come from the check running before any output.
    const Environment colourTerminal = {{"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
    const RunResult run = runAtTerminal({}, colourTerminal, programWith({"--color=always", "--lang=xx"}));
    EXPECT_EQ(run.status, 2);
    // At the terminal standard error arrives in the same stream as standard output, and the
    // terminal turns each line end into CR LF. The equality therefore shows both that the error
    // came and that nothing else did.
    EXPECT_EQ(run.out,
              "linklist-demo: --lang: \"xx\" is neither zh nor en\r\nTry 'linklist-demo --help'.\r\n");
}

// ------------------------------------------------------------ help and version

TEST(HelpAndVersion, HelpListsEveryOptionOnItsOwnLine) {
    const RunResult run = runWith({"--help"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // rfind with position 0 can match only at the very start, so this tests a prefix without
    // searching the rest of the text.
    ASSERT_EQ(run.out.rfind("Usage: linklist-demo [OPTION]...\n", 0), 0u) << run.out;
    // Each pattern begins with a line end, so an option mentioned in the middle of another line
    // does not count. The indent is part of the pattern: options without a short form are set in
    // under the long names of the others.
    for (const char* option : {"\n  -h, --help ", "\n  -V, --version ", "\n      --seed=N",
                               "\n      --list=", "\n      --second=", "\n      --lang=zh|en ",
                               "\n      --color[=WHEN] ", "\n      --encoding="}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    // The doubled backslashes are meant: the help shows backslash and n as two characters, which
    // printf in the user's shell turns into line ends.
    EXPECT_NE(run.out.find("\n  $ printf '1\\n\\n10\\n\\n' | linklist-demo --seed=7"), std::string::npos);
    EXPECT_NE(run.out.find("README.md"), std::string::npos);
    std::size_t start = 0;
    // Walks from line end to line end: start is the first character of a line and end its line
    // end, so end - start is the length without the line end.
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 79u) << run.out.substr(start, end - start);
    }
    // After the loop start stands one past the last line end. Text after it would leave start
    // short of the size.
    EXPECT_EQ(start, run.out.size()); // ends with a line end
}

TEST(HelpAndVersion, VersionIsTheProjectVersion) {
    const RunResult run = runWith({"--version"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The compiler joins the neighbouring literals, so LINKLIST_VERSION has to be defined as a
    // string literal.
    EXPECT_EQ(run.out, "linklist-demo " LINKLIST_VERSION "\n");
    // regex_match needs the whole text to fit: three numbers with dots between them, as in 1.2.3,
    // and no suffix.
    EXPECT_TRUE(std::regex_match(LINKLIST_VERSION, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")));
}

// --entries: the entry table, each entry's choice, English menu words (as
// the menu writes them, GBK) and the lines its prompts read in a tour; with
// the tenth entry where the build has it. A bad option still wins over it.
TEST(Entries, ListsTheTableWithEachEntrysSample) {
    // Three fields divided by tabs; an entry that asks nothing keeps its last tab with an empty
    // sample. Several answers stand in the order of the prompts: for entry 8 the lower bound 2 and
    // then the upper bound 50, for entry 9 the total 7, the reporting value 3 and the starting
    // position 2.
    std::string expected = "entry\tname\tsample\n" +
                           toGbk("1\tIntersection(交集)\t\n2\tSubtraction(差集)\t\n") +
                           toGbk("3\tUnion(并集)\t\n4\tMerge(归并)\t\n") +
                           "5\tSubset & Supset\t\n6\tSum of A\t13\n7\tOrder List Insertion\t9\n"
                           "8\tInterval Delete\t2 50\n9\tJosephus Problem\t7 3 2\n";
    // The tenth entry is listed under 11 because 10 is the menu's exit. The macro is used in a
    // plain if, so it must have a value in every build, 0 where the entry is absent.
    if (LINKLIST_TENTH_ENTRY) {
        expected += "11\tReverse in place\t\n";
    }
    const RunResult run = runWith({"--entries"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected);
    const RunResult bad = runWith({"--entries", "--lang=xx"}, "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "linklist-demo: --lang: \"xx\" is neither zh nor en\nTry 'linklist-demo --help'.\n");
}

// --help wins over everything on the line, then --version; neither reads input.
TEST(HelpAndVersion, WinOverTheRestOfTheLine) {
    // Both texts are taken from a run with the option alone, and the tests above check what they
    // say. Here only the choice between them matters.
    const std::string help = runWith({"--help"}, "").out;
    const std::string version = runWith({"-V"}, "").out;
    const struct {
        std::vector<std::string> arguments;
        // A reference to one of the two strings above, which must live as long as the table does.
        const std::string& out;
    } cases[] = {
        {{"-h"}, help},
        {{"--bogus", "--help"}, help},
        {{"--list=x", "-h", "stray"}, help},
        {{"--version", "--help"}, help},
        {{"--version"}, version},
        {{"--seed=99", "--version", "--lang=fr"}, version},
        {{"--color", "-V"}, version},
    };
    for (const auto& c : cases) {
        const RunResult run = runWith(c.arguments, "10\n\n");
        EXPECT_EQ(run.status, 0) << c.arguments[0];
        EXPECT_EQ(run.out, c.out) << c.arguments[0];
        EXPECT_EQ(run.err, "") << c.arguments[0];
    }
    // The value of --list is the next argument, whatever it is.
    const RunResult listOfH = runWith({"--list", "-h"});
    // Status 2 and not 0 proves that -h was used up as a value before the search for a help option
    // could see it.
    EXPECT_EQ(listOfH.status, 2);
    EXPECT_EQ(listOfH.err, "linklist-demo: --list: item 1 \"-h\" is not a whole number\n" + kTry);
}

TEST(HelpAndVersion, OutputThatFailsGivesStatusOne) {
    for (const char* option : {"--help", "--version"}) {
        // Every write to /dev/full fails for want of space, while standard error goes elsewhere
        // and can still carry the message.
        const RunResult run = runFromFile("", "/dev/full", programWith({option}));
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_EQ(run.err, "linklist-demo: output failed\n") << option;
    }
}

// ------------------------------------------------------------ language

TEST(Language, StartsInTheLanguageGivenAndZeroStillSwitches) {
    // The expected output shows each menu in the order it appears. With --lang=en, a 0 brings the
    // Chinese menu after the English one. The choice 13 gives the notice and the pause, and the
    // menu that follows is English again, so the language outlasts a return to the menu.
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string out;
    } cases[] = {
        {{"--lang=en"}, kExitSession, kEnStart + farewellBytes()},
        {{"--lang", "en"}, kExitSession, kEnStart + farewellBytes()},
        {{"--lang=EN"}, kExitSession, kEnStart + farewellBytes()},
        {{"--lang=zh"}, kExitSession, kZhStart + farewellBytes()},
        {{"--lang=zh", "--lang=en"}, kExitSession, kEnStart + farewellBytes()}, // the last wins
        {{"--lang=en", "--lang=zh"}, kExitSession, kZhStart + farewellBytes()},
        {{"--lang=en"}, "0\n" + kExitSession, kEnStart + kZhStart + farewellBytes()},
        {{"--lang=en"},
         "13\n\n" + kExitSession,
         kEnStart + kNotice + kPause + "\n\n" + kEnStart + farewellBytes()},
    };
    for (const auto& c : cases) {
        const RunResult run = runWith(c.arguments, c.input);
        EXPECT_EQ(run.status, 0) << c.arguments.back();
        EXPECT_EQ(run.out, c.out) << c.arguments.back();
        EXPECT_EQ(run.err, "") << c.arguments.back();
    }
}

// With no option at all, and with "--" alone, the program is the plain one.
TEST(Language, NoOptionIsThePlainProgram) {
    // Both vectors are written with their type because the elements of a braced list in a
    // range-based for must agree on one type.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
        const RunResult run = runWith(arguments);
        EXPECT_EQ(run.status, 0);
        // Without --lang the menu starts in Chinese.
        EXPECT_EQ(run.out, kZhStart + farewellBytes());
        EXPECT_EQ(run.err, "");
    }
}

// ------------------------------------------------------------ lists

// Entry 1 with a given second list prints it, then the main list, unchanged.
const std::string kShowBothLists = "1\n\n" + kExitSession;

// An optional without a value never equals a list, not even an empty one. A list that was not
// found in the output therefore cannot pass for an empty list.
struct ShownLists {
    std::optional<Values> mainList, secondList;
};

ShownLists listsShownByEntryOne(const std::vector<std::string>& arguments) {
    const RunResult run = runWith(arguments, kShowBothLists);
    // EXPECT, because this function returns a value and a fatal assertion may only stand in a
    // function that returns void.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The headings are crossed on purpose: entry 1 prints the --second list under "first" and the
    // main list under "second".
    return {listAfter(run.out, "\n\tThe second Link List is: "),
            listAfter(run.out, "\n\tThe first Link List is: ")};
}

TEST(Lists, ValuesAsGivenInlineAsTheNextArgumentOrFromAFile) {
    // In a file any run of blanks, line ends and commas divides two values, so the doubled comma
    // adds no empty item as it would on the command line. The five values come out as -5, 3, 3,
    // 2147483647 and -2147483648, and the last needs no line end after it.
    const TextFile file("  -5, 3\r\n\n\t3 ,,2147483647\n-2147483648");
    const TextFile emptyFile("");
    const TextFile blankFile(" \n,\t\r\n");
    // Numbers are decimal with an optional sign: +7 and 007 are both 7, and -0 is 0. An empty
    // value is a valid empty list, and 1000 values are still accepted where the table of errors
    // has 1001 refused.
    const struct {
        std::vector<std::string> arguments;
        Values mainList, secondList;
    } cases[] = {
        {{"--list=-5,3", "--second=1"}, {-5, 3}, {1}},
        {{"--list", "-5,3", "--second", "1"}, {-5, 3}, {1}},
        {{"--list=", "--second="}, {}, {}},
        {{"--list", "", "--second", ""}, {}, {}},
        {{"--list=+7,007,-0", "--second=2147483647,-2147483648"}, {7, 7, 0}, {2147483647, -2147483648}},
        {{"--list=@" + file.path(), "--second=@" + emptyFile.path()},
         {-5, 3, 3, 2147483647, -2147483648},
         {}},
        {{"--list=@" + blankFile.path(), "--second=@" + file.path()},
         {},
         {-5, 3, 3, 2147483647, -2147483648}},
        {{"--list=1", "--list=2,2", "--second=9", "--second=8"}, {2, 2}, {8}}, // the last wins
        {{"--list=" + countTo(1000), "--second=1"}, upTo(1000), {1}},
    };
    for (const auto& c : cases) {
        const ShownLists shown = listsShownByEntryOne(c.arguments);
        EXPECT_EQ(shown.mainList, c.mainList) << c.arguments[0];
        EXPECT_EQ(shown.secondList, c.secondList) << c.arguments[0];
    }
}

// ------------------------------------------------------------ seeds

// Entries 1 to 5 with the pauses, then the farewell.
const std::string kRandomEntries = "1\n\n2\n\n3\n\n4\n\n5\n\n" + kExitSession;

TEST(Seed, SameSeedSameBytesOtherSeedOtherLists) {
    const RunResult first = runWith({"--seed=12345"}, kRandomEntries);
    const RunResult again = runWith({"--seed", "12345"}, kRandomEntries);
    const RunResult other = runWith({"--seed=12346"}, kRandomEntries);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, again.out);
    const std::string mainListHeading = "\n\tThe second Link List is: "; // entry 1 shows s second
    // Without this check a run that printed no list would still differ from the other seed's list,
    // and the comparison below would pass for the wrong reason.
    ASSERT_TRUE(listAfter(first.out, mainListHeading));
    EXPECT_NE(listAfter(first.out, mainListHeading), listAfter(other.out, mainListHeading));
    EXPECT_NE(listAfter(first.out, "\n\tThe first Link List is: "),
              listAfter(other.out, "\n\tThe first Link List is: "));
}

// Every fill reseeds from the seed and the count of fills before it, so the
// lists of one session differ as lists made in different seconds do.
TEST(Seed, SuccessiveListsOfOneSessionDiffer) {
    // The fixed main list leaves only the second list to be drawn at random, once for each call of
    // entry 1.
    const RunResult run = runWith({"--seed=7", "--list=1"}, "1\n\n1\n\n" + kExitSession);
    const std::string heading = "\n\tThe first Link List is: ";
    // The inner search finds the first heading and the outer one starts a character later. If
    // there is no heading at all, npos + 1 wraps to 0, the outer search fails too and the
    // assertion below stops the test.
    const std::size_t second = run.out.find(heading, run.out.find(heading) + 1);
    ASSERT_NE(second, std::string::npos);
    const auto firstList = listAfter(run.out, heading);
    // Cutting the output at the second heading makes that heading the first one in the text
    // searched.
    const auto secondList = listAfter(run.out.substr(second), heading);
    ASSERT_TRUE(firstList && secondList);
    // 60 is the length of a list drawn at random; the golden lists of seed 42 have the same
    // length.
    EXPECT_EQ(firstList->size(), 60u);
    EXPECT_NE(*firstList, *secondList);
}

// The generator, the reseeds and the mapping to 0..99 are a contract: these
// lists of seed 42 must come back in every later version, on every platform.
TEST(Seed, GoldenListsOfSeed42) {
    // Entry 1 prints this list under "second" and its own list under "first", so the two are
    // checked against the headings the other way round.
    const Values mainList = {75, 40, 73, 2,  33, 68, 60, 61, 58, 34, 88, 49, 23, 62, 16, 48, 26, 39, 27, 85,
                             1,  68, 55, 43, 63, 41, 61, 12, 51, 68, 19, 53, 82, 73, 89, 90, 52, 23, 19, 95,
                             95, 91, 45, 12, 30, 50, 19, 3,  82, 60, 21, 53, 40, 29, 67, 52, 87, 27, 35, 79};
    const Values entryOneList = {16, 72, 51, 26, 84, 44, 45, 29, 6,  78, 68, 74, 14, 22, 46,
                                 7,  17, 40, 91, 82, 12, 48, 93, 28, 86, 51, 94, 87, 14, 48,
                                 57, 28, 92, 71, 38, 96, 75, 4,  92, 40, 60, 74, 13, 33, 46,
                                 4,  4,  98, 4,  50, 38, 69, 30, 46, 69, 56, 98, 70, 22, 20};
    // Entry 5 after it: picks from the main list, then the extra value.
    const Values entryFiveList = {49, 27, 63, 82, 60, 21, 49, 51, 51, 12, 19, 68, 82, 40, 26, 98};
    // Both entries must run in this one session and in this order. A fill depends on how many came
    // before it, so another entry in between, or entry 5 alone, would give other values.
    const RunResult run = runWith({"--seed=42"}, "1\n\n5\n\n" + kExitSession);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(listAfter(run.out, "\n\tThe first Link List is: "), entryOneList);
    EXPECT_EQ(listAfter(run.out, "\n\tThe second Link List is: "), mainList);
    // Both entries use the same headings, so the search for entry 5 starts at the first pause,
    // which ends entry 1.
    const std::size_t entryFive = run.out.find("\n\tThe first Link List is: ", run.out.find(kPause));
    ASSERT_NE(entryFive, std::string::npos);
    // A value may be picked more than once: 51 stands once in the main list and twice here. The
    // extra value 98 is not in the main list at all.
    EXPECT_EQ(listAfter(run.out.substr(entryFive), "\n\tThe second Link List is: "), entryFiveList);
}

TEST(Seed, BoundsOfTheRangeAndCaseOfRandom) {
    // The limit is on the value and not on the number of digits: the last seed has 20 characters
    // and is still 42.
    for (const char* seed : {"0", "4294967295", "00000000000000000042"}) {
        const RunResult run = runWith({std::string("--seed=") + seed}, kRandomEntries);
        EXPECT_EQ(run.status, 0) << seed;
        EXPECT_EQ(run.err, "") << seed;
        EXPECT_EQ(run.out, runWith({std::string("--seed=") + seed}, kRandomEntries).out) << seed;
    }
    EXPECT_EQ(runWith({"--seed=00000000000000000042"}, kRandomEntries).out,
              runWith({"--seed=42"}, kRandomEntries).out);
}

// --seed=random says its seed on standard error when the run ends; that seed
// repeats the session.
TEST(Seed, RandomSeedIsSaidAndRepeatsTheSession) {
    // The word is accepted in either case, as the names of languages are.
    for (const char* word : {"random", "RANDOM"}) {
        const RunResult run = runWith({std::string("--seed=") + word}, kRandomEntries);
        EXPECT_EQ(run.status, 0);
        std::smatch said;
        // The whole of standard error must be this one line. The assertion is fatal because the
        // group read below exists only after a match, and the match refers into run.err, which has
        // to stay alive with it.
        ASSERT_TRUE(std::regex_match(run.err, said, std::regex("linklist-demo: seed ([0-9]+)\n"))) << run.err;
        // Read into a type wider than 32 bits, so a seed just above the range is caught by the
        // comparison.
        EXPECT_LE(std::stoull(said[1].str()), 4294967295ULL);
        EXPECT_EQ(runWith({"--seed=" + said[1].str()}, kRandomEntries).out, run.out);
    }
}

// ------------------------------------------------------------ entries on given lists

// Duplicates, negatives and both ends of the int range.
const std::vector<std::string> kFixture = {"--list=5,-3,5,2147483647,-2147483648,0", "--second=0,5,7,7,-3"};
// The values are picked for the edges: 5 stands twice, and 2147483647 and -2147483648 are the ends
// of the 32-bit range, where a sum or difference of two values no longer fits.
const Values kMain = {5, -3, 5, 2147483647, -2147483648, 0};
// What the entries that need order show: 4, 6 and 7 print the main list sorted, with both fives
// kept.
const Values kSortedMain = {-2147483648, -3, 0, 5, 5, 2147483647};
// The set results keep the order of their lists and give each value once. The intersection follows
// this list: 0, 5, -3. The difference is what this list has and the main one lacks, 7. The union
// is 0, 5, 7, -3 and then the main list's 2147483647 and -2147483648.
const Values kSecond = {0, 5, 7, 7, -3};

// The arguments of the fixture, with the second list replaced.
std::vector<std::string> fixtureWithSecond(const std::string& second) {
    // Takes the main list from kFixture by position, so --list must stay its first argument.
    return {kFixture[0], "--second=" + second};
}

// No line end follows the prompt: input from a pipe is not echoed, so the entry's next output
// comes directly after the colon.
const std::string kSumHeading = "\n\tFind two Numbers in the list: x plus y, that are exactly equal to A.\n"
                                "\n\tPlease input A number:";

TEST(GivenLists, EachEntryOnce) {
    // In the wrap case 5 + 2147483647 is 2147483652, which cut to 32 bits would be -2147483644; as
    // no true sum has that value, the answer must be that there is none. The two numbers typed
    // before it do not fit in 32 bits, and each brings the notice. The interval from -3 to 5
    // includes both bounds and so removes -3, 0 and both fives, 4 elements.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string input; // the entry's own lines, the pause's included
        std::string out;   // what the entry prints
    } cases[] = {
        {"intersection", kFixture, "1\n\n",
         shown("\n\tThe first Link List is: ", kSecond) + shown("\n\tThe second Link List is: ", kMain) +
             shown("\n\tThe intersection Link List is:", {0, 5, -3})},
        {"difference", kFixture, "2\n\n",
         shown("\n\tThe first Link List is: ", kMain) + shown("\n\tThe second Link List is: ", kSecond) +
             shown("\n\tThe difference set of the Link Lists is:", {7})},
        {"union", kFixture, "3\n\n",
         shown("\n\tThe first Link List is: ", kMain) + shown("\n\tThe second Link List is: ", kSecond) +
             shown("\n\tThe union Link List is:", {0, 5, 7, -3, 2147483647, -2147483648})},
        {"merge", kFixture, "4\n\n",
         shown("\n\tThe first ascending Link List is: ", kSortedMain) +
             shown("\n\tThe second ascending Link List is: ", {-3, 0, 5, 7, 7}) +
             shown("\n\tThe merge ascending Link List is:",
                   {-2147483648, -3, -3, 0, 0, 5, 5, 5, 7, 7, 2147483647})},
        {"not a subset", kFixture, "5\n\n",
         shown("\n\tThe first Link List is: ", kMain) + shown("\n\tThe second Link List is: ", kSecond) +
             "\n\tThe second list is not a subset of the first list.\n"},
        {"a subset", fixtureWithSecond("5,-3,5"), "5\n\n",
         shown("\n\tThe first Link List is: ", kMain) + shown("\n\tThe second Link List is: ", {5, -3, 5}) +
             "\n\tThe second list is a subset of the first list.\n" +
             shown("\n\tThe supplementary list is:", {2147483647, -2147483648, 0})},
        {"the empty subset", fixtureWithSecond(""), "5\n\n",
         shown("\n\tThe first Link List is: ", kMain) + shown("\n\tThe second Link List is: ", {}) +
             "\n\tThe second list is a subset of the first list.\n" +
             shown("\n\tThe supplementary list is:", kMain)},
        {"pair sum of the ends", kFixture, "6\n-1\n\n",
         kSumHeading + "\n\tThere is : -2147483648 + 2147483647 = -1\n" + printed(kSortedMain)},
        {"pair sum of duplicates", kFixture, "6\n10\n\n",
         kSumHeading + "\n\tThere is : 5 + 5 = 10\n" + printed(kSortedMain)},
        {"no pair sum, though 5 + 2147483647 wraps to it in 32 bits", kFixture,
         "6\n4294967294\n-4294967296\n-2147483644\n\n",
         kSumHeading + kNotice + kNotice +
             toGbk("\n\tThere is no two numbers in the list add up to：-2147483644.\n") +
             printed(kSortedMain)},
        {"insertion among duplicates", kFixture, "7\n5\n\n",
         shown("\n\tThe list before insertion:", kSortedMain) + "\n\tPlease input a value to insert:" +
             shown("\n\tThe list after insertion:", {-2147483648, -3, 0, 5, 5, 5, 2147483647})},
        {"insertion at the front", kFixture, "7\n-2147483648\n\n",
         shown("\n\tThe list before insertion:", kSortedMain) + "\n\tPlease input a value to insert:" +
             shown("\n\tThe list after insertion:", {-2147483648, -2147483648, -3, 0, 5, 5, 2147483647})},
        {"interval deletion", kFixture, "8\n-3\n5\n\n",
         shown("\n\tThe list before deletion:", kMain) + "\n\tPlease input the lower bound of the interval:" +
             "\n\tPlease input the upper bound of the interval:" + "\n\tThere are 4 elements deleted.\n" +
             shown("\n\tThe list after deletion:", {2147483647, -2147483648})},
        {"intersection with an empty main list",
         {"--list=", "--second=1,1"},
         "1\n\n",
         shown("\n\tThe first Link List is: ", {1, 1}) + shown("\n\tThe second Link List is: ", {}) +
             shown("\n\tThe intersection Link List is:", {})},
        {"merge with an empty second list",
         {"--list=3,1", "--second="},
         "4\n\n",
         shown("\n\tThe first ascending Link List is: ", {1, 3}) +
             shown("\n\tThe second ascending Link List is: ", {}) +
             shown("\n\tThe merge ascending Link List is:", {1, 3})},
    };
    for (const auto& c : cases) {
        const RunResult run = runWith(c.arguments, c.input + kExitSession);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
        // The whole session is compared: the menu, the entry, the pause, the menu again and the
        // farewell. Anything an entry printed beyond its expected text would show.
        EXPECT_EQ(run.out, kZhStart + c.out + kPause + "\n\n" + kZhStart + farewellBytes()) << c.name;
    }
}

// The second list is a fresh copy at every call: entry 2 removes values from
// its copy, and the next call starts from all of them again.
TEST(GivenLists, FreshCopyAtEveryCall) {
    // If the removals of the first call lasted, the second would print a shorter list under its
    // "second" heading.
    const RunResult run = runWith(kFixture, "2\n\n2\n\n" + kExitSession);
    const std::string difference = shown("\n\tThe first Link List is: ", kMain) +
                                   shown("\n\tThe second Link List is: ", kSecond) +
                                   shown("\n\tThe difference set of the Link Lists is:", {7});
    // What stands between two entries: the pause, the line ends and the menu, at which the next
    // choice is read.
    const std::string back = kPause + "\n\n" + kZhStart;
    EXPECT_EQ(run.out, kZhStart + difference + back + difference + back + farewellBytes());
}

// ------------------------------------------------------------ colour and encoding

// What the text says, without its escape sequences.
std::string withoutEscapes(const std::string& out) {
    // Matches ESC, a bracket, digits and semicolons, and one closing letter, which covers colours
    // as well as clearing the screen. It is static so that the pattern is compiled only once.
    static const std::regex escape("\x1b\\[[0-9;]*[A-Za-z]");
    return std::regex_replace(out, escape, "");
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A rejected choice, then the farewell: the notice in green and the poem in
// yellow, GBK text with full-width punctuation in both.
const std::string kNoticeSession = "abc\n" + kExitSession;
// The program stays at the prompt after a wrong choice, so the farewell follows the notice with no
// second menu. The encoding tests use the same text, converted where needed.
const std::string kNoticeSessionOut = kZhStart + kNotice + farewellBytes();

// The environment asks for no colour and the output is a pipe, so sequences can come only from the
// option.
const Environment kNoColourWanted = {{"TERM", std::nullopt}, {"NO_COLOR", "1"}, {"LC_ALL", "C.UTF-8"}};

TEST(Colour, AlwaysWritesTheSequencesIntoAPipe) {
    const RunResult run = runWith({"--color=always"}, kNoticeSession, kNoColourWanted);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind(kWhite + kClearHome + "\n\t===", 0), 0u) << run.out.substr(0, 40);
    EXPECT_TRUE(contains(run.out, kGreen + kNotice + kWhite));
    EXPECT_EQ(run.out.substr(run.out.size() - kReset.size()), kReset);
    // Taking the sequences out must leave exactly the plain output, so colour may add bytes but
    // not change or move the text.
    EXPECT_EQ(withoutEscapes(run.out), kNoticeSessionOut); // the text itself unchanged
    // A bare --color means always; the last one wins.
    EXPECT_EQ(runWith({"--color"}, kNoticeSession, kNoColourWanted).out, run.out);
    EXPECT_EQ(runWith({"--color=never", "--color=always"}, kNoticeSession, kNoColourWanted).out, run.out);
    // The later auto overrides always, and auto finds a pipe and writes no colour.
    EXPECT_EQ(runWith({"--color=always", "--color=auto"}, kNoticeSession, kNoColourWanted).out,
              kNoticeSessionOut);
}

TEST(Colour, AtATerminal) {
    const Environment dumbTerminal = {{"TERM", "dumb"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        Environment env;
        // The checks compare with this flag instead of asserting it, so one loop proves the
        // sequences present in some cases and absent in the others.
        bool colour;
    } cases[] = {
        {"auto, as without options", {"--color=auto"}, kColourTerminal, true},
        {"never", {"--color=never"}, kColourTerminal, false},
        {"always, though TERM is dumb", {"--color=always"}, dumbTerminal, true},
        {"auto at a dumb terminal", {"--color=auto"}, dumbTerminal, false},
    };
    for (const auto& c : cases) {
        const RunResult run = runAtTerminal(kSession, c.env, programWith(c.arguments));
        ASSERT_FALSE(run.timedOut) << c.name << run.out;
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(contains(run.out, "\x1b"), c.colour) << c.name;
        EXPECT_EQ(run.out.rfind(kWhite + kClearHome, 0) == 0, c.colour) << c.name;
        // Searched as the terminal delivers it: CR LF for the line end and UTF-8 for the
        // full-width colon, as the locale asks.
        EXPECT_EQ(contains(run.out, kGreen + "\r\n\tInvalid. Please input again："), c.colour) << c.name;
        EXPECT_TRUE(contains(withoutEscapes(run.out), "\r\n\tThank you for using~byebye~\r\n")) << c.name;
    }
}

TEST(Encoding, ThroughAPipe) {
    const std::string utf8 = utf8FromGbk(kNoticeSessionOut);
    // Makes sure the converted text really holds the poem before the cases rely on it.
    ASSERT_TRUE(contains(utf8, "竹杖芒鞋轻胜马"));
    const Environment utf8Locale = {{"LC_ALL", "C.UTF-8"}};
    // LC_ALL overrides LANG, and LANG is cleared as well so that nothing from the tester's own
    // environment remains.
    const Environment plainLocale = {{"LC_ALL", "C"}, {"LANG", std::nullopt}};
    const struct {
        std::vector<std::string> arguments;
        Environment env;
        std::string out;
    } cases[] = {
        {{"--encoding=utf-8"}, utf8Locale, utf8},
        {{"--encoding", "UTF8"}, plainLocale, utf8},
        {{"--encoding=gbk"}, utf8Locale, kNoticeSessionOut},
        {{"--encoding=utf-8", "--encoding=gbk"}, utf8Locale, kNoticeSessionOut},
        {{"--encoding=auto"}, utf8Locale, utf8},
        {{"--encoding=auto"}, plainLocale, utf8}, // anything but a GBK character set
        {{}, utf8Locale, kNoticeSessionOut},      // off a terminal, GBK as always
    };
    for (const auto& c : cases) {
        const RunResult run = runWith(c.arguments, kNoticeSession, c.env);
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments.back();
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.out, c.out) << name;
    }
    // Entries too: lists, the empty-list message in Chinese, the prompts.
    const RunResult entry =
        runWith({"--encoding=utf-8", "--list=", "--lang=en"}, "8\n1\n2\n\n" + kExitSession);
    EXPECT_TRUE(contains(entry.out, "\n\tThe list after deletion:\n\n当前顺序表为空。\n")) << entry.out;
    // This byte begins the first character of the empty-list message in GBK. It can also occur
    // inside a UTF-8 character, so the check relies on no text of this session having one with it.
    EXPECT_EQ(entry.out.find('\xb5'), std::string::npos); // no GBK byte left
}

#ifdef LINKLIST_GBK_LOCPATH
// LOCPATH makes the C library look for locales in the directory where the build put this one, so
// none needs to be installed. The macro is defined only if that locale could be built.
const Environment kGbkLocale = {
    {"LOCPATH", LINKLIST_GBK_LOCPATH}, {"LANG", "zh_CN.GBK"}, {"LC_ALL", "zh_CN.GBK"}, {"TERM", "xterm"}};
#endif

TEST(Encoding, AutoFollowsAGbkLocaleOffATerminalToo) {
#ifndef LINKLIST_GBK_LOCPATH
    // Skipped and not passed, so the report shows that the GBK locale was not tried.
    GTEST_SKIP() << "no GBK locale could be built (localedef or its GBK charmap is missing)";
#else
    EXPECT_EQ(runWith({"--encoding=auto"}, kNoticeSession, kGbkLocale).out, kNoticeSessionOut);
    EXPECT_EQ(runWith({"--encoding=utf-8"}, kNoticeSession, kGbkLocale).out, utf8FromGbk(kNoticeSessionOut));
#endif
}

TEST(Encoding, AtATerminal) {
    const std::string utf8Title = "竹杖芒鞋轻胜马";
    const std::string gbkTitle = toGbk(utf8Title);
    // A named type and a vector, because the GBK cases are added below only where that locale
    // exists.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        Environment env;
        bool utf8;
    };
    std::vector<Case> cases = {
        {"default at a UTF-8 terminal", {}, kColourTerminal, true},
        {"gbk at a UTF-8 terminal", {"--encoding=gbk"}, kColourTerminal, false},
        {"auto at a UTF-8 terminal", {"--encoding=auto"}, kColourTerminal, true},
    };
#ifdef LINKLIST_GBK_LOCPATH
    cases.push_back({"default at a GBK terminal", {}, kGbkLocale, false});
    cases.push_back({"utf-8 at a GBK terminal", {"--encoding=utf-8"}, kGbkLocale, true});
    cases.push_back({"auto at a GBK terminal", {"--encoding=auto"}, kGbkLocale, false});
#endif
    for (const auto& c : cases) {
        const RunResult run = runAtTerminal(kSession, c.env, programWith(c.arguments));
        ASSERT_FALSE(run.timedOut) << c.name << run.out;
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(contains(run.out, utf8Title), c.utf8) << c.name;
        // Each run must show the title in one encoding and not in the other, so output that mixed
        // the two would fail.
        EXPECT_EQ(contains(run.out, gbkTitle), !c.utf8) << c.name;
        // The notice is checked besides the title because its full-width colon has to be converted
        // too.
        EXPECT_TRUE(contains(run.out, c.utf8 ? "Please input again：" : toGbk("Please input again：")))
            << c.name;
    }
}

} // namespace
