// The program at a real terminal: colour, the painted screen, the display
// encoding and the reset at the end.
#include <gtest/gtest.h>

#include "process.h"

namespace {

const std::string kWhite = "\x1b[97;44m";
const std::string kGreen = "\x1b[92;44m";
const std::string kYellow = "\x1b[93;44m";
const std::string kReset = "\x1b[0m";
const std::string kClearHome = "\x1b[2J\x1b[H";

const Environment kColourTerminal = {
    {"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", ""}};

// Types abc at the menu, then 10 and the final Enter.
const std::vector<TerminalStep> kSession = {
    {"Please choose:", "abc\n"},
    {"again", "10\n"},
    {"byebye~", "\n"},
};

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
        {{"TERM", "dumb"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", ""}},
        {{"TERM", ""}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", ""}},
    };
    for (const Environment& env : cases) {
        const RunResult run = runAtTerminal(kSession, env);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << env[0].second << env[3].second;
        EXPECT_NE(run.out.find("竹杖芒鞋轻胜马"), std::string::npos);
    }
}

TEST(Pipe, NoEscapeBytesEvenWithColourTerminalEnvironment) {
    const RunResult run = runPiped("abc\n10\n\n", kColourTerminal);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

} // namespace
