// The program's GBK texts and its palette, checked against independent
// sources: iconv for the encoding, the naming rule for the attributes, the
// attribute-to-SGR rule for what a terminal receives.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/console_color.h"
#include "console/sgr.h"
#include "gbk.h"
#include "gbk_text.h"

namespace {

// Every text of the generated header is GBK as the C library's iconv reads
// it: decoded and encoded again, it gives its own bytes, and it holds a
// character beyond ASCII (the reason it is in the header).
TEST(GbkText, EveryTextIsGbkAsIconvReadsIt) {
    for (const char* text : gbk::kAllTexts) {
        const std::string bytes = text;
        const std::string utf8 = utf8FromGbk(bytes);
        EXPECT_EQ(toGbk(utf8), bytes) << utf8;
        EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; })) << utf8;
    }
    // The poem line fills its place beside the bird's head.
    EXPECT_EQ(std::string(gbk::kPoemLine).size(), 25u);
}

// The palette: attribute = background nibble * 16 + foreground nibble, the
// nibbles named as the setter names spell them.
TEST(ColourSetters, AttributesFollowTheNamingRule) {
    const std::map<std::string, int> foreground = {{"Black", 0x0},  {"Green", 0xA}, {"Cyan", 0xB},
                                                   {"Cayon", 0xB},  {"Red", 0xC},   {"Magenta", 0xD},
                                                   {"Yellow", 0xE}, {"White", 0xF}};
    const std::map<std::string, int> background = {{"Black", 0x0}, {"1f", 0x1}, {"2f", 0x2}, {"3f", 0x3},
                                                   {"4f", 0x4},    {"5f", 0x5}, {"6f", 0x6}, {"9f", 0x9},
                                                   {"Cf", 0xC},    {"Df", 0xD}, {"D", 0xD},  {"White", 0xF}};
    const std::regex rule("set(Black|Green|Cyan|Cayon|Red|Magenta|Yellow|White)on(.+)");
    std::map<std::string, int> seen;
    for (const ColourSetter& setter : kColourSetters) {
        std::cmatch parts;
        ASSERT_TRUE(std::regex_match(setter.name, parts, rule)) << setter.name;
        ASSERT_EQ(background.count(parts[2]), 1u) << setter.name;
        EXPECT_EQ(setter.attribute, background.at(parts[2]) * 16 + foreground.at(parts[1])) << setter.name;
        ++seen[setter.name];
    }
    EXPECT_EQ(seen.size(), 72u);
    EXPECT_EQ(seen.count("setCyanonBlack"), 1u);
    EXPECT_EQ(seen.count("setMagentaonD"), 1u);
    EXPECT_EQ(std::string(kColourSetters[0].name), "setRedonBlack");
    EXPECT_EQ(std::string(kColourSetters[71].name), "setMagentaonD");
}

// The SGR sequence of an attribute: text 30 + index (90 + index when
// bright), background 40 + index (100 + index when bright), where index is
// the ANSI number of the colour the nibble's blue, green and red bits make.
std::string sgrOf(int attribute) {
    // black, blue, green, cyan, red, magenta, yellow, white
    const int ansiIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int text = attribute & 0x0F;
    const int background = attribute >> 4;
    const int textCode = (text & 8 ? 90 : 30) + ansiIndex[text & 7];
    const int backgroundCode = (background & 8 ? 100 : 40) + ansiIndex[background & 7];
    return "\x1b[" + std::to_string(textCode) + ";" + std::to_string(backgroundCode) + "m";
}

// The program's own SGR of the three attributes it uses, as documented.
TEST(ColourSetters, TheProgramWritesTheDocumentedSequences) {
    const std::pair<int, const char*> documented[] = {
        {0x1F, "\x1b[97;44m"}, {0x1A, "\x1b[92;44m"}, {0x1E, "\x1b[93;44m"}};
    for (const auto& [attribute, sequence] : documented) {
        char out[console::kSgrCapacity];
        const std::size_t size = console::formatSgr(static_cast<console::Attribute>(attribute), out);
        EXPECT_EQ(std::string(out, size), sequence) << attribute;
    }
}

// Standard output on a new pseudo-terminal, with a TERM that takes colour,
// while it lives.
class StdoutAtTerminal {
  public:
    StdoutAtTerminal() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        std::cout.flush();
        savedStdout_ = dup(STDOUT_FILENO);
        dup2(slave_, STDOUT_FILENO);
        for (const char* name : {"TERM", "NO_COLOR"}) {
            const char* value = std::getenv(name);
            savedEnvironment_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("TERM", "xterm", 1);
        unsetenv("NO_COLOR");
    }

    ~StdoutAtTerminal() {
        dup2(savedStdout_, STDOUT_FILENO);
        close(savedStdout_);
        close(slave_);
        close(master_);
        for (const auto& [name, value] : savedEnvironment_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    StdoutAtTerminal(const StdoutAtTerminal&) = delete;
    StdoutAtTerminal& operator=(const StdoutAtTerminal&) = delete;

    // What the terminal received up to and including the marker (or what came
    // before nothing more arrived for a few seconds).
    std::string takeThrough(char marker) {
        std::string got;
        while (got.empty() || got.back() != marker) {
            pollfd fd = {master_, POLLIN, 0};
            char buf[256];
            if (poll(&fd, 1, 5000) <= 0) {
                break;
            }
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    int savedStdout_ = -1;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

// At a terminal each of the 72 setters writes the one SGR sequence of its
// attribute; the results are compared once standard output is back.
TEST(ColourSetters, EachWritesTheSgrOfItsAttributeAtATerminal) {
    std::vector<std::pair<const ColourSetter*, std::string>> received;
    {
        StdoutAtTerminal terminal;
        console::start();
        for (const ColourSetter& setter : kColourSetters) {
            setter.set();
            std::cout << '|' << std::flush;
            received.emplace_back(&setter, terminal.takeThrough('|'));
        }
        console::finish();
        // finish() leaves colour on for setters called later; a run with colour
        // off puts the in-process default back for the tests after this one.
        setenv("NO_COLOR", "1", 1);
        console::start();
        console::finish();
    }
    ASSERT_EQ(received.size(), 72u);
    for (const auto& [setter, bytes] : received) {
        EXPECT_EQ(bytes, sgrOf(setter->attribute) + "|") << setter->name;
    }
}

} // namespace
