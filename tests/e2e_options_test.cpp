// The command line through the built program: good and bad command lines with
// the exact bytes and status they give.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <regex>

#include "expected_screens.h"
#include "printed_lists.h"
#include "process.h"

namespace {

using namespace expected;

const std::string kTry = "Try 'linklist-demo --help'.\n";
const std::string kExitSession = "10\n\n";
const std::string kZhStart = menuBytes(kChinese) + kPrompt;
const std::string kEnStart = menuBytes(kEnglish) + kPrompt;

RunResult runWith(const std::vector<std::string>& arguments, const std::string& input = kExitSession,
                  const Environment& env = {}) {
    return runPiped(input, env, false, programWith(arguments));
}

// A file that lives as long as the test that made it.
class TextFile {
  public:
    explicit TextFile(const std::string& text) {
        char name[] = "/tmp/linklist-values-XXXXXX";
        const int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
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
    for (int i = 1; i <= n; ++i) {
        values.push_back(i);
    }
    return values;
}

// "1,2,...,n"
std::string countTo(int n) {
    std::string text;
    for (int value : upTo(n)) {
        text += (value > 1 ? "," : "") + std::to_string(value);
    }
    return text;
}

// ------------------------------------------------------------ bad command lines

TEST(BadCommandLine, OneLineNamingTheItemThenTheHintAndStatusTwo) {
    const TextFile badFile("1, 2\n3 x7\n");
    const TextFile longFile("5," + countTo(1000));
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
        EXPECT_EQ(run.err, "linklist-demo: " + c.message + "\n" + kTry) << line;
    }
}

// Checked before anything is shown: at a terminal too, no byte but the error.
TEST(BadCommandLine, NothingPaintedAtATerminal) {
    const Environment colourTerminal = {{"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
    const RunResult run = runAtTerminal({}, colourTerminal, programWith({"--color=always", "--lang=xx"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out,
              "linklist-demo: --lang: \"xx\" is neither zh nor en\r\nTry 'linklist-demo --help'.\r\n");
}

// ------------------------------------------------------------ help and version

TEST(HelpAndVersion, HelpListsEveryOptionOnItsOwnLine) {
    const RunResult run = runWith({"--help"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.out.rfind("Usage: linklist-demo [OPTION]...\n", 0), 0u) << run.out;
    for (const char* option : {"\n  -h, --help ", "\n  -V, --version ", "\n      --seed=N",
                               "\n      --list=", "\n      --second=", "\n      --lang=zh|en ",
                               "\n      --color[=WHEN] ", "\n      --encoding="}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(run.out.find("\n  printf '1\\n\\n10\\n\\n' | linklist-demo --seed=7"), std::string::npos);
    EXPECT_NE(run.out.find("README.md"), std::string::npos);
    std::size_t start = 0;
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 79u) << run.out.substr(start, end - start);
    }
    EXPECT_EQ(start, run.out.size()); // ends with a line end
}

TEST(HelpAndVersion, VersionIsTheProjectVersion) {
    const RunResult run = runWith({"--version"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "linklist-demo " LINKLIST_VERSION "\n");
    EXPECT_TRUE(std::regex_match(LINKLIST_VERSION, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")));
}

// --help wins over everything on the line, then --version; neither reads input.
TEST(HelpAndVersion, WinOverTheRestOfTheLine) {
    const std::string help = runWith({"--help"}, "").out;
    const std::string version = runWith({"-V"}, "").out;
    const struct {
        std::vector<std::string> arguments;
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
    EXPECT_EQ(listOfH.status, 2);
    EXPECT_EQ(listOfH.err, "linklist-demo: --list: item 1 \"-h\" is not a whole number\n" + kTry);
}

TEST(HelpAndVersion, OutputThatFailsGivesStatusOne) {
    for (const char* option : {"--help", "--version"}) {
        const RunResult run = runFromFile("", "/dev/full", programWith({option}));
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_EQ(run.err, "linklist-demo: output failed\n") << option;
    }
}

// ------------------------------------------------------------ language

TEST(Language, StartsInTheLanguageGivenAndZeroStillSwitches) {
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
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
        const RunResult run = runWith(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, kZhStart + farewellBytes());
        EXPECT_EQ(run.err, "");
    }
}

// ------------------------------------------------------------ lists

// Entry 1 with a given second list prints it, then the main list, unchanged.
const std::string kShowBothLists = "1\n\n" + kExitSession;

struct ShownLists {
    std::optional<Values> mainList, secondList;
};

ShownLists listsShownByEntryOne(const std::vector<std::string>& arguments) {
    const RunResult run = runWith(arguments, kShowBothLists);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return {listAfter(run.out, "\n\tThe second Link List is: "),
            listAfter(run.out, "\n\tThe first Link List is: ")};
}

TEST(Lists, ValuesAsGivenInlineAsTheNextArgumentOrFromAFile) {
    const TextFile file("  -5, 3\r\n\n\t3 ,,2147483647\n-2147483648");
    const TextFile emptyFile("");
    const TextFile blankFile(" \n,\t\r\n");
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

} // namespace
