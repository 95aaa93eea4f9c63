// The Windows build, run under Wine. Piped, it writes the same bytes as this
// build, each line end as CR LF, with the same options too (a seed gives the
// same random lists); at a terminal, Wine's console shows the colours it was
// given and the GBK text in the terminal's UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include <sstream>

#include "entry_tour.h"
#include "expected_screens.h"
#include "process.h"
#include "terminal_pens.h"
#include "test_model.h"

namespace {

using expected::withCrLf;

const Environment kWine = {{"WINEPREFIX", LINKLIST_WINE_PREFIX},
                           {"WINEDEBUG", "-all"},
                           {"DISPLAY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt}};

const Environment kWineAtTerminal = {{"WINEPREFIX", LINKLIST_WINE_PREFIX},
                                     {"WINEDEBUG", "-all"},
                                     {"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"TERM", "xterm"},
                                     {"LANG", "C.UTF-8"},
                                     {"LC_ALL", "C.UTF-8"}};

// The Windows executable under Wine, with standard streams as given.
Command windowsProgram() { return {LINKLIST_WINE_PATH, LINKLIST_WINDOWS_EXE_PATH}; }

// A Windows command line under Wine at a terminal. The terminal is put in raw
// mode first: Wine's console reads Enter as CR and switches the terminal to
// raw mode only when the program first reads, so keys typed earlier would
// reach it through a cooked terminal, their CR turned into LF.
Command atRawTerminal(const std::vector<std::string>& windowsCommand) {
    Command command = {"/bin/sh", "-c", "stty raw -echo && exec \"$0\" \"$@\"", LINKLIST_WINE_PATH};
    command.insert(command.end(), windowsCommand.begin(), windowsCommand.end());
    return command;
}

// The executable's path as a Windows program sees it (drive Z: is /).
std::string windowsPath(std::string path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return "Z:" + path;
}

// What follows the first occurrence of marker; all of it when marker is empty.
std::string from(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    return at == std::string::npos ? "(no " + marker + ")" : text.substr(at);
}

// ------------------------------------------------------------ piped

// The Windows executable with these arguments.
Command windowsProgramWith(const std::vector<std::string>& arguments) {
    Command command = windowsProgram();
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// Entry 8 with bounds 0 and 99 empties the main list, whose random values
// differ from run to run; what follows is the same in every run.
const std::string kEmptyMainList = "8\n0\n99\n\n";
const std::string kAfterEmptying = "\n\tThe list after deletion:";

TEST(WinePiped, SameBytesAsThisBuildWithCrLf) {
    const struct {
        std::string input;
        int status;
        std::string compareFrom; // the random list before it differs
    } cases[] = {
        {"10\n\n", 0, ""},
        {"0\n0\n10\n\n", 0, ""},
        {"abc\n-1\n17\n2147483648\n99999999999999999999\n+\nx10\n\n   \n+0\n000\n0 10\n 10abc\n\n", 0, ""},
        {"11\nxyz\n12\n\n13\n\n14\n\n15\n\n16\n\n10\n\n", 0, ""},
        {"0\r\n\r\n10\r\n\r\n", 0, ""},
        {"9\n\n\n\n\n10\n\n", 0, ""},
        {"9\n0\n10001\n\nx\n-3\n\n\n10\n\n", 0, ""},
        {kEmptyMainList + "7\n2147483647\n\n7\n5 8\n\n6\n2147483652\n\n6\n-2\n\n8\n9\n2\n7\n\n10\n\n", 0,
         kAfterEmptying},
        {"", 0, ""},
        {"13\n", 0, ""},
        {"10", 0, ""},
        {"9\n\n\n", 1, ""},
        {kEmptyMainList + "8\n5\n", 1, kAfterEmptying},
        // Piped input is bytes: 0x1A (Ctrl-Z) is no end of input there.
        {"0\n\x1a\n10\n\n", 0, ""},
        {"9\n\x1a\n\n\n\n10\n\n", 0, ""},
    };
    for (const auto& c : cases) {
        const RunResult native = runPiped(c.input);
        ASSERT_NE(native.out.find(c.compareFrom), std::string::npos) << c.input;
        const RunResult windows = runPiped(c.input, kWine, false, windowsProgram());
        ASSERT_FALSE(windows.timedOut) << c.input;
        EXPECT_EQ(native.status, c.status) << c.input;
        EXPECT_EQ(windows.status, c.status) << c.input;
        EXPECT_EQ(from(windows.out, withCrLf(c.compareFrom)), withCrLf(from(native.out, c.compareFrom)))
            << c.input;
        EXPECT_EQ(windows.err, withCrLf(native.err)) << c.input;
    }
}

// With standard output on a full device every write fails: the program still
// ends when its input ends, with status 1 and the message on standard error,
// as this build does.
TEST(WinePiped, FullDeviceEndsWithStatusOneAndAMessage) {
    for (const expected::OutputFailureCase& c : outputFailureCases()) {
        const RunResult native = runFromFile(c.input, "/dev/full");
        const RunResult windows = runFromFile(c.input, "/dev/full", windowsProgram(), kWine);
        ASSERT_FALSE(windows.timedOut) << c.name;
        EXPECT_EQ(native.status, 1) << c.name;
        EXPECT_EQ(native.err, c.err) << c.name;
        EXPECT_EQ(windows.status, 1) << c.name;
        EXPECT_EQ(windows.err, withCrLf(c.err)) << c.name;
    }
}

TEST(WinePiped, ExitSessionIsTheMenuAndFarewellInGbk) {
    const RunResult run = runPiped("10\n\n", kWine, false, windowsProgram());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, withCrLf(expected::menuBytes(expected::kChinese) + expected::kPrompt +
                                expected::farewellBytes()));
    EXPECT_EQ(run.err, "");
}

// ------------------------------------------------------------ options

// Every entry, the random ones included, then the language switch.
const std::string kTour =
    "1\n\n2\n\n3\n\n4\n\n5\n\n6\n100\n\n7\n50\n\n8\n10\n20\n\n9\n\n\n\n\n0\n1\n\n10\n\n";

// A file of values, kept while the test runs.
struct ValuesFile {
    std::string path = "/tmp/linklist-wine-values-" + std::to_string(getpid());
    explicit ValuesFile(const std::string& text) {
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    ~ValuesFile() { std::remove(path.c_str()); }
};

// The same command line on both builds: the same bytes, status and messages.
TEST(WineOptions, SameBytesAsThisBuildWithTheSameOptions) {
    const ValuesFile values("7, -1\r\n-2147483648 2147483647\r\n7\r\n");
    const struct {
        std::vector<std::string> native, windows; // windows: the same when empty
    } cases[] = {
        {{"--seed=2024"}, {}},
        {{"--seed=0", "--lang=en"}, {}},
        {{"--seed", "4294967295", "--list=5,-3,5,2147483647,-2147483648,0"}, {}},
        {{"--seed=77", "--second=1,2,2,99"}, {}},
        {{"--list=@" + values.path, "--second=-1,7"},
         {"--list=@" + windowsPath(values.path), "--second=-1,7"}},
        {{"--seed=9", "--encoding=utf-8"}, {}},
        {{"--seed=9", "--color=always"}, {}},
        {{"--seed=9", "--color=never", "--encoding=gbk"}, {}},
        {{"--help"}, {}},
        {{"--version"}, {}},
        {{"--bogus"}, {}},
        {{"--list=1,x7"}, {}},
        {{"--seed=4294967296"}, {}},
        {{"--color", "always"}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string>& windowsArguments = c.windows.empty() ? c.native : c.windows;
        const RunResult native = runPiped(kTour, {}, false, programWith(c.native));
        const RunResult windows = runPiped(kTour, kWine, false, windowsProgramWith(windowsArguments));
        ASSERT_FALSE(windows.timedOut) << c.native[0];
        EXPECT_EQ(windows.status, native.status) << c.native[0];
        EXPECT_EQ(windows.out, withCrLf(native.out)) << c.native[0];
        EXPECT_EQ(windows.err, withCrLf(native.err)) << c.native[0];
    }
}

// The tour reaches every entry, and the seeded lists are the random ones.
TEST(WineOptions, SeededTourShowsEveryEntry) {
    const RunResult windows = runPiped(kTour, kWine, false, windowsProgramWith({"--seed=2024"}));
    EXPECT_EQ(windows.status, 0);
    for (const char* part :
         {"The intersection Link List is:", "The difference set of the Link Lists is:",
          "The union Link List is:", "The merge ascending Link List is:", "The second Link List is: ",
          "Please input A number:", "The list after insertion:", "The list after deletion:",
          "So No.8 is the winner."}) {
        EXPECT_NE(windows.out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(windows.out, runPiped(kTour, kWine, false, windowsProgramWith({"--seed=2024"})).out);
}

// The trace of a seeded tour, in both languages and with the steps shown:
// the Windows build writes the same file, byte for byte (LF line ends,
// UTF-8), as this build.
TEST(WineOptions, TraceOfASeededTourIsThisBuildsTrace) {
    const auto readAll = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const char* lang : {"--lang=en", "--lang=zh"}) {
        const std::string nativePath = ::testing::TempDir() + "native-trace.jsonl";
        const std::string windowsFile = ::testing::TempDir() + "windows-trace.jsonl";
        const RunResult native = runPiped(
            kTour, {}, false, programWith({"--seed=2024", lang, "--steps=run", "--trace=" + nativePath}));
        const RunResult windows = runPiped(
            kTour, kWine, false,
            windowsProgramWith({"--seed=2024", lang, "--steps=run", "--trace=" + windowsPath(windowsFile)}));
        ASSERT_FALSE(windows.timedOut) << lang;
        EXPECT_EQ(windows.status, native.status) << lang;
        const std::string trace = readAll(nativePath);
        EXPECT_GT(trace.size(), 1000u) << lang;
        EXPECT_EQ(trace.find('\r'), std::string::npos) << lang;
        EXPECT_EQ(readAll(windowsFile), trace) << lang;
        std::remove(nativePath.c_str());
        std::remove(windowsFile.c_str());
    }
}

// The growth experiment's CSV for a seed: the same bytes (LF line ends) from
// the Windows build as from this one.
TEST(WineOptions, GrowthCsvOfASeedIsThisBuilds) {
    const std::vector<std::string> arguments = {"--grow=1,6,9", "--seed=11", "--format=csv"};
    const RunResult native = runPiped("", {}, false, programWith(arguments));
    const RunResult windows = runPiped("", kWine, false, windowsProgramWith(arguments));
    ASSERT_FALSE(windows.timedOut);
    EXPECT_EQ(native.status, 0);
    EXPECT_EQ(windows.status, 0);
    EXPECT_EQ(native.out.rfind("entry,part,counter,n,count,order\n", 0), 0u);
    EXPECT_EQ(windows.out, native.out);
}

// ------------------------------------------------------------ at a terminal

// What the terminal was sent, less the cursor being hidden and shown.
std::string withoutCursorToggles(std::string out) {
    for (const std::string toggle : {"\x1b[?25l", "\x1b[?25h"}) {
        for (std::size_t at; (at = out.find(toggle)) != std::string::npos;) {
            out.erase(at, toggle.size());
        }
    }
    return out;
}

// The window of runAtTerminal, 50 rows of 120 columns, all painted.
std::string paintedWindow() {
    std::string rows;
    for (int row = 0; row < 50; ++row) {
        rows += (row > 0 ? "\r\n" : "") + std::string(120, ' ');
    }
    return "\x1b[97m\x1b[44m" + rows + "\x1b[H";
}

TEST(WineTerminal, PaintedWindowColouredTextAndChineseMenu) {
    const RunResult run = runAtTerminal({{"Please choose:", "abc\r"}, {"again", "10\r"}, {"byebye~", "\r"}},
                                        kWineAtTerminal, atRawTerminal({LINKLIST_WINDOWS_EXE_PATH}));
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    // "color 1f": the whole window turns bright white on blue first.
    EXPECT_EQ(withoutCursorToggles(run.out).rfind(paintedWindow(), 0), 0u) << run.out.substr(0, 80);
    const struct {
        const char* text;
        Pen pen;
        std::size_t times;
    } cases[] = {
        {"========================竹杖芒鞋轻胜马========================", kWhiteOnBlue, 1},
        {"*********************链表综合应用演示系统*********************", kWhiteOnBlue, 1},
        {"$       9. 约瑟夫环（猴王问题） 10.退出程序                  $", kWhiteOnBlue, 1},
        {"Please choose:", kWhiteOnBlue, 1},
        {"Invalid. Please input again：", kGreenOnBlue, 1},
        {"abc", kWhiteOnBlue, 1}, // the echo of what is typed
        {"10", kWhiteOnBlue, 2},  // item line 5, then the typed choice's echo
        {"一蓑烟雨任平生", kYellowOnBlue, 1},
        {"Thank you for using~byebye~", kWhiteOnBlue, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pensAt(run.out, c.text), std::vector<Pen>(c.times, c.pen)) << c.text;
    }
}

TEST(WineTerminal, JosephusWithDefaults) {
    const RunResult run = runAtTerminal({{"Please choose:", "9\r"},
                                         {"(Default 9):", "\r"},
                                         {"(Default 5):", "\r"},
                                         {"(Default 1):", "\r"},
                                         {"return to the menu.", "\r"},
                                         {"Please choose:", "10\r"},
                                         {"byebye~", "\r"}},
                                        kWineAtTerminal, atRawTerminal({LINKLIST_WINDOWS_EXE_PATH}));
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    // The console shows tabs as spaces to the next multiple of eight.
    const std::string order = "5       1       7       4       3       6       9       2       8";
    EXPECT_EQ(pensAt(run.out, "The order of elimination is:"), std::vector<Pen>{kGreenOnBlue});
    EXPECT_EQ(pensAt(run.out, order), std::vector<Pen>{kGreenOnBlue});
    EXPECT_EQ(pensAt(run.out, "So No.8 is the winner."), std::vector<Pen>{kGreenOnBlue});
    EXPECT_EQ(pensAt(run.out, "There are n people standing in a circle"), std::vector<Pen>{kYellowOnBlue});
}

// Runs the program in one console between two runs of the console probe,
// which reports the output code page and the attribute of the text after it.
// The options are words without blanks or quotes.
Command programBetweenProbes(const std::string& options = "") {
    const std::string probe = windowsPath(LINKLIST_CONSOLE_PROBE_PATH);
    const std::string program =
        windowsPath(LINKLIST_WINDOWS_EXE_PATH) + (options.empty() ? "" : " " + options);
    return atRawTerminal({"cmd", "/c", probe + " & " + program + " & " + probe});
}

// The probe's first report, as "console: code page N, attribute 0xNN".
std::string firstProbeReport(const std::string& out) {
    const std::size_t at = out.find("console: ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\r', at) - at);
}

// "color 1f" recolours the text already on the screen and clears nothing;
// after the program, however it ends, the console's code page and text
// attribute are as they were.
TEST(WineTerminal, ConsoleRecolouredNotClearedAndPutBackAfterwards) {
    const struct {
        const char* name;
        std::vector<TerminalStep> steps;
    } endings[] = {
        {"farewell", {{"Please choose:", "10\r"}, {"byebye~", "\r"}}},
        {"Ctrl-C at the menu", {{"Please choose:", "\x03"}}},
    };
    for (const auto& ending : endings) {
        const RunResult run = runAtTerminal(ending.steps, kWineAtTerminal, programBetweenProbes());
        ASSERT_FALSE(run.timedOut) << ending.name << run.out;
        EXPECT_EQ(run.status, 0) << ending.name;
        const std::string before = firstProbeReport(run.out);
        ASSERT_EQ(before.rfind("console: code page ", 0), 0u) << ending.name << run.out;
        // The console starts other than the program leaves it while it runs.
        EXPECT_EQ(before.find("code page 936,"), std::string::npos) << before;
        EXPECT_EQ(before.find("attribute 0x1F"), std::string::npos) << before;
        // The report before, drawn in the terminal's colours; the same text
        // repainted white on blue where it stands; the same report after.
        EXPECT_EQ(pensAt(run.out, before), (std::vector<Pen>{kTerminalOwn, kWhiteOnBlue, kTerminalOwn}))
            << ending.name;
        EXPECT_EQ(pensAt(run.out, "console: ").size(), 3u) << ending.name;
        EXPECT_NE(withoutCursorToggles(run.out).find("\x1b[97m\x1b[44m\x1b[H" + before + "   "),
                  std::string::npos)
            << ending.name;
    }
}

// --encoding=utf-8: the console shows the UTF-8 text as the GBK text is shown
// without it (its code page is 65001 for the run), and the code page found
// at start is put back.
TEST(WineTerminal, Utf8OutputReadsCorrectlyAndTheCodePageIsPutBack) {
    const std::vector<TerminalStep> steps = {
        {"Please choose:", "abc\r"}, {"again", "10\r"}, {"byebye~", "\r"}};
    const RunResult run = runAtTerminal(steps, kWineAtTerminal, programBetweenProbes("--encoding=utf-8"));
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    for (const char* text :
         {"竹杖芒鞋轻胜马", "约瑟夫环（猴王问题）", "Invalid. Please input again：", "一蓑烟雨任平生"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
    const std::string before = firstProbeReport(run.out);
    ASSERT_EQ(before.rfind("console: code page ", 0), 0u) << run.out;
    EXPECT_EQ(before.find("code page 65001,"), std::string::npos) << before;
    EXPECT_EQ(pensAt(run.out, before).size(), 3u); // before, repainted, and the same after
}

// --color=never: no attribute changes and the window is not painted; the
// text is drawn in the terminal's own colours.
TEST(WineTerminal, NeverColourLeavesTheConsoleItsColours) {
    const RunResult run =
        runAtTerminal({{"Please choose:", "abc\r"}, {"again", "10\r"}, {"byebye~", "\r"}}, kWineAtTerminal,
                      atRawTerminal({LINKLIST_WINDOWS_EXE_PATH, "--color=never"}));
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(withoutCursorToggles(run.out).rfind(paintedWindow(), 0), 0u);
    for (const char* text :
         {"竹杖芒鞋轻胜马", "Please choose:", "Invalid. Please input again：", "一蓑烟雨任平生"}) {
        const std::vector<Pen> pens = pensAt(run.out, text);
        ASSERT_FALSE(pens.empty()) << text;
        for (const Pen& pen : pens) {
            EXPECT_EQ(pen, kTerminalOwn) << text;
        }
    }
}

} // namespace
