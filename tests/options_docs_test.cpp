// Every option of the program's option table is documented: a row of
// README's option table and, where the build makes it, a paragraph of the
// manual page. The options come from the table itself, so a new row there
// is checked here without a change to this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "options.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rows of the table under README's heading "## Options".
std::vector<std::string> readmeOptionRows() {
    std::istringstream readme(readFile(LINKLIST_README_PATH));
    std::vector<std::string> rows;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Options";
        } else if (inSection && line.rfind("| `-", 0) == 0) {
            rows.push_back(line);
        }
    }
    return rows;
}

// True when the row's first cell names the option: `--name` alone or with
// its value (`--name=...`, `--name[=...]`).
bool rowNames(const std::string& row, const std::string& option) {
    const std::string cell = row.substr(0, row.find(" |", 1));
    for (std::size_t at = cell.find("`" + option); at != std::string::npos;
         at = cell.find("`" + option, at + 1)) {
        const char after = cell[at + 1 + option.size()];
        if (after == '`' || after == '=' || after == '[') {
            return true;
        }
    }
    return false;
}

// Every way the table's options are written: --name, and -x for a short one.
std::vector<std::string> optionSpellings() {
    std::vector<std::string> names;
    for (const OptionName& option : optionNames()) {
        names.push_back("--" + option.longName);
        if (option.shortName != 0) {
            names.push_back(std::string("-") + option.shortName);
        }
    }
    return names;
}

// True when one of the places names the option.
template <typename Names>
bool anyNames(const std::vector<std::string>& places, const std::string& option, Names names) {
    return std::any_of(places.begin(), places.end(),
                       [&](const std::string& place) { return names(place, option); });
}

TEST(OptionsDocumented, EveryOptionHasItsRowInReadme) {
    const std::vector<std::string> rows = readmeOptionRows();
    ASSERT_FALSE(rows.empty()) << "no option table under \"## Options\" in " << LINKLIST_README_PATH;
    const std::vector<std::string> options = optionSpellings();
    ASSERT_GE(options.size(), 12u);
    for (const std::string& option : options) {
        EXPECT_TRUE(anyNames(rows, option, rowNames)) << option << " has no row in README's option table";
    }
    // And no row for an option the program does not take.
    for (const std::string& row : rows) {
        const bool known = std::any_of(options.begin(), options.end(),
                                       [&](const std::string& option) { return rowNames(row, option); });
        EXPECT_TRUE(known) << "README's row of no option: " << row;
    }
}

#ifdef LINKLIST_MAN_PAGE_PATH
// The manual page as the build made it, uncompressed with gzip.
std::string manualPage() {
    const std::string command = std::string(LINKLIST_GZIP_PATH) + " -dc '" + LINKLIST_MAN_PAGE_PATH + "'";
    std::string text;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            text.append(buffer, got);
        }
        pclose(pipe);
    }
    return text;
}

// roff writes a hyphen of an option as \-.
std::string inRoff(const std::string& name) {
    std::string text;
    for (char c : name) {
        text += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return text;
}

// The tags of the paragraphs (.TP) of the page's section OPTIONS.
std::vector<std::string> manualPageOptionTags(const std::string& page) {
    std::istringstream lines(page);
    std::vector<std::string> tags;
    bool inSection = false;
    bool tagNext = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH ", 0) == 0) {
            inSection = line == ".SH OPTIONS";
        } else if (inSection && tagNext) {
            tags.push_back(line);
        }
        tagNext = line == ".TP";
    }
    return tags;
}

// True when the tag names the option in bold, whole: not a longer name.
bool tagNames(const std::string& tag, const std::string& option) {
    const std::string bold = "\\fB" + inRoff(option);
    for (std::size_t at = tag.find(bold); at != std::string::npos; at = tag.find(bold, at + 1)) {
        const std::string after = tag.substr(at + bold.size(), 2);
        if (after.empty() || after == "\\f" || after[0] == '[' || after[0] == '=' || after[0] == ',') {
            return true;
        }
    }
    return false;
}

TEST(OptionsDocumented, EveryOptionHasItsParagraphInTheManualPage) {
    const std::vector<std::string> tags = manualPageOptionTags(manualPage());
    ASSERT_FALSE(tags.empty()) << "no option paragraphs in " << LINKLIST_MAN_PAGE_PATH;
    for (const std::string& option : optionSpellings()) {
        EXPECT_TRUE(anyNames(tags, option, tagNames))
            << option << " has no paragraph in the manual page's section OPTIONS";
    }
}
#endif

} // namespace
