// The program at a real terminal: colour, the painted screen, the display
// encoding and the reset at the end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "gbk.h"
#include "process.h"
#include "terminal_session.h"

#include <algorithm>

namespace {

using namespace terminal;

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(Terminal, ColourAndUtf8Display) {
    const RunResult run = runAtTerminal(kSession, kColourTerminal);
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    const std::string& out = run.out;

    // The screen is painted bright white on blue before the first menu.
    EXPECT_EQ(out.rfind(kWhite + kClearHome + "\r\n\t===", 0), 0u) << out.substr(0, 40);
    // The Chinese menu and the notice read as UTF-8 text.
    EXPECT_NE(out.find("竹杖芒鞋轻胜马"), std::string::npos);
    EXPECT_NE(out.find("约瑟夫环（猴王问题）"), std::string::npos);
    EXPECT_NE(out.find(kGreen + "\r\n\tInvalid. Please input again：" + kWhite), std::string::npos);
    // The poem line is the only light yellow text, set back to green after it.
    EXPECT_EQ(count(out, kYellow), 1u);
    EXPECT_NE(out.find("_.-'o `-._>    " + kYellow + "\t一蓑烟雨任平生          \r\n" + kGreen),
              std::string::npos);
    // The closing message is bright white, and the colours are reset at the end.
    EXPECT_NE(out.find(kWhite + "\r\n\tThank you for using~byebye~\r\n\r\n"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - kReset.size()), kReset);
}

TEST(Terminal, NoEscapeBytesWithoutColour) {
    const Environment cases[] = {
        {{"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", "1"}},
        {{"TERM", "dumb"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", std::nullopt}},
        {{"TERM", std::nullopt}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", std::nullopt}},
        {{"TERM", ""}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", std::nullopt}},
    };
    for (const Environment& env : cases) {
        const RunResult run = runAtTerminal(kSession, env);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << env[0].second.value_or("(unset)");
        EXPECT_NE(run.out.find("竹杖芒鞋轻胜马"), std::string::npos);
    }
}

// Entries 9 and 8: the statement in yellow, headings, results and the
// complaint in green, prompts and lists in white.
TEST(Terminal, ColoursInsideTheEntries) {
    const std::vector<TerminalStep> session = {
        {"Please choose:", "9\n"},    {"(Default 9):", "\n"},      {"(Default 5):", "\n"},
        {"(Default 1):", "\n"},       {"to the menu.", "\n"},      {"Please choose:", "8\n"},
        {"of the interval:", "10\n"}, {"of the interval:", "5\n"}, {"again", "20\n"},
        {"to the menu.", "\n"},       {"Please choose:", "10\n"},  {"byebye~", "\n"},
    };
    const RunResult run = runAtTerminal(session, kColourTerminal);
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    const std::string& out = run.out;
    const std::string parts[] = {
        kYellow + "\r\n\tThere are n people standing in a circle waiting to be executed.\r\n\r\n",
        "you choose.\r\n" + kWhite + "\r\n\tPlease input the total number of Monkeys(Default 9):",
        kGreen +
            "\r\n\tThe order of elimination is:\r\n\r\n5\t1\t7\t4\t3\t6\t9\t2\t8\t\r\n"
            "\r\n\tSo No.8 is the winner.\r\n" +
            kWhite + "\r\n\tPress any key to return to the menu.",
        kGreen + "\r\n\tThe list before deletion:\r\n" + kWhite + "\r\n",
        kGreen + "\r\n\tThe upper bound must be great that the lower bound.\r\n" + kWhite + kGreen +
            "\r\n\tInvalid. Please input again：" + kWhite,
        " elements deleted.\r\n\r\n\tThe list after deletion:\r\n" + kWhite + "\r\n",
    };
    for (const std::string& part : parts) {
        EXPECT_NE(out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(count(out, kYellow), 2u); // the statement and the poem line
}

// Runs the program in an interactive shell at a colour terminal, typed as
// `command`, then these steps; the shell's prompt is "shell> ", and exit
// leaves it at the end. Where the program stopped ("Stopped"), or npos.
RunResult inShell(const std::string& command, std::vector<TerminalStep> steps, std::size_t& stopped) {
    Environment env = kColourTerminal;
    env.push_back({"PS1", "shell> "});
    steps.insert(steps.begin(), {"shell> ", command + "\n"});
    steps.push_back({"shell> ", "exit\n"});
    const RunResult run = runAtTerminal(steps, env, {"bash", "--norc", "--noprofile", "-i"});
    stopped = run.out.find("Stopped");
    return run;
}

// Ctrl-Z at the menu, then fg, in an interactive shell with job control: the
// terminal gets its own colours back while the program is stopped, and the
// program's colour again when it goes on, so the menu that follows is
// coloured as before.
TEST(Terminal, StopAndContinueKeepBothSidesColours) {
    std::size_t stopped = std::string::npos;
    const RunResult run = inShell(programPath(),
                                  {
                                      {"Please choose:", "\x1a"}, // Ctrl-Z
                                      {"shell> ", "fg\n"},
                                      {"\n", "0\n"},
                                      {"Please choose:", "10\n"},
                                      {"byebye~", "\n"},
                                  },
                                  stopped);
    ASSERT_FALSE(run.timedOut) << run.out;
    ASSERT_NE(stopped, std::string::npos) << run.out;
    const std::string beforeStop = run.out.substr(0, stopped);
    EXPECT_EQ(beforeStop.rfind(kReset), beforeStop.rfind('\x1b')) << "the last sequence before the stop";
    const std::size_t englishMenu = run.out.find("======================", stopped);
    ASSERT_NE(englishMenu, std::string::npos);
    const std::string afterContinue = run.out.substr(stopped, englishMenu - stopped);
    EXPECT_NE(afterContinue.find(kWhite), std::string::npos) << "the colour is set again after fg";
}

// Stopped (Ctrl-Z) at a question's prompt and continued (fg): the prompt is
// drawn again below the shell's lines, in the program's colour, and the
// answer typed then is taken.
TEST(Terminal, APromptIsDrawnAgainAfterAStop) {
    const std::string prompt = "\tYour answer (a-b) > ";
    std::size_t stopped = std::string::npos;
    const RunResult run = inShell(std::string(programPath()) + " --lang=en --list=1,7,4 --quiz=1",
                                  {
                                      {"Please choose:", "8\n"},
                                      {"lower bound of the interval:", "2\n"},
                                      {"upper bound of the interval:", "5\n"},
                                      {"Enter: begin > ", "\n"},
                                      {prompt, "\x1a"},
                                      {"shell> ", "fg\n"},
                                      {prompt, "b\n"},
                                      {"Enter: next", "c\n"},
                                      {"to the menu.", "\n"},
                                      {"Please choose:", "10\n"},
                                      {"byebye~", "\n"},
                                  },
                                  stopped);
    ASSERT_FALSE(run.timedOut) << run.out;
    ASSERT_NE(stopped, std::string::npos) << run.out;
    const std::size_t again = run.out.find(kWhite + prompt, stopped);
    ASSERT_NE(again, std::string::npos) << run.out.substr(stopped);
    EXPECT_NE(run.out.find("\tStep 2 - ", again), std::string::npos) << run.out.substr(again);
}

// Input that ends inside an entry at a terminal: the colours are put back and
// the prompt's line ended before the message, which stands on its own line.
TEST(Terminal, EndOfInputMessageStandsOnItsOwnLine) {
    const std::vector<TerminalStep> session = {{"Please choose:", "8\n"}, {"of the interval:", "\x04"}};
    const RunResult run = runAtTerminal(session, kColourTerminal);
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 1);
    const std::string ending =
        "lower bound of the interval:" + kReset + "\r\ninput ended before the entry was complete\r\n";
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), ending.size())), ending);
}

// A line of the class report that cannot be written (a file size limit):
// its message stands on its own line in the terminal's colours, and the
// pause and the menu after it are white on blue again.
TEST(Terminal, TheColoursComeBackAfterTheReportsMessage) {
    char name[] = "/tmp/linklist-report-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::string full(4095, 'x');
    ASSERT_EQ(write(fd, (full + "\n").data(), full.size() + 1), static_cast<ssize_t>(full.size() + 1));
    close(fd);
    const std::string program = std::string("ulimit -f 4; exec \"$0\" --lang=en --list=1,7,4,3,9 --quiz=1 "
                                            "--report=") +
                                name;
    const std::vector<TerminalStep> session = {{"Please choose:", "8\n"},
                                               {"lower bound of the interval:", "2\n"},
                                               {"upper bound of the interval:", "5\n"},
                                               {"Enter: begin > ", "\n"},
                                               {"Enter: next", "c\n"},
                                               {"(a-b) > ", "a\n"},
                                               {"to the menu.", "\n"},
                                               {"Please choose:", "10\n"},
                                               {"byebye~", "\n"}};
    const RunResult run = runAtTerminal(session, kColourTerminal, {"bash", "-c", program, programPath()});
    std::remove(name);
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 1);
    const std::string message = "linklist-demo: cannot write the report file";
    const std::size_t said = run.out.find(kReset + message);
    ASSERT_NE(said, std::string::npos) << run.out;
    const std::size_t pause = run.out.find("Press any key to return to the menu.", said);
    ASSERT_NE(pause, std::string::npos);
    const std::string between = run.out.substr(said, pause - said);
    EXPECT_NE(between.find("File too large\r\n" + kWhite), std::string::npos) << between;
}

// A GBK locale, made for these tests in a temporary folder (LOCPATH) and
// removed at exit; nothing when this system cannot make one.
class GbkLocale {
  public:
    GbkLocale() {
        char dir[] = "/tmp/linklist-locale-XXXXXX";
        if (mkdtemp(dir) == nullptr) {
            problem_ = "no temporary folder";
            return;
        }
        dir_ = dir;
        const RunResult made =
            runPiped("", {}, false, {"localedef", "-i", "zh_CN", "-f", "GBK", dir_ + "/zh_CN.GBK"});
        if (made.status == 127) {
            problem_ = "localedef is missing";
            return;
        }
        const RunResult charmap = runPiped("", environment(), false, {"locale", "charmap"});
        if (charmap.out != "GBK\n") {
            problem_ = "localedef -i zh_CN -f GBK made no GBK locale: " + made.err;
        }
    }
    ~GbkLocale() {
        if (!dir_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    GbkLocale(const GbkLocale&) = delete;
    GbkLocale& operator=(const GbkLocale&) = delete;

    // Why there is no locale; empty when there is one.
    const std::string& problem() const { return problem_; }

    Environment environment() const {
        return {{"LOCPATH", dir_}, {"LANG", "zh_CN.GBK"}, {"LC_ALL", "zh_CN.GBK"}};
    }

  private:
    std::string dir_;
    std::string problem_;
};

// A terminal whose locale is GBK shows the program's GBK bytes as they are:
// no conversion, the notice and the menu byte for byte.
TEST(Terminal, GbkLocaleGetsTheGbkBytesUnchanged) {
    static const GbkLocale locale;
    if (!locale.problem().empty()) {
        GTEST_SKIP() << "no GBK locale to test with: " << locale.problem();
    }
    Environment env = locale.environment();
    env.push_back({"TERM", "xterm"});
    env.push_back({"NO_COLOR", std::nullopt});
    const RunResult run = runAtTerminal(kSession, env);
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    const std::string& out = run.out;
    for (const char* text : {"\t========================竹杖芒鞋轻胜马========================\r\n",
                             "\t$       9. 约瑟夫环（猴王问题） 10.退出程序                  $\r\n",
                             "\t一蓑烟雨任平生          \r\n"}) {
        EXPECT_NE(out.find(toGbk(text)), std::string::npos) << text;
        EXPECT_EQ(out.find(text), std::string::npos) << text;
    }
    EXPECT_NE(out.find(kGreen + toGbk("\r\n\tInvalid. Please input again：") + kWhite), std::string::npos);
}

TEST(Pipe, NoEscapeBytesEvenWithColourTerminalEnvironment) {
    const RunResult run = runPiped("abc\n10\n\n", kColourTerminal);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

} // namespace
