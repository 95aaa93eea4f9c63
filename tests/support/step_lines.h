// Step output measured against the width: the lines of the steps and the
// cost reports in a program's output, their columns, their text without
// blanks, and the check that each fits and breaks where the rule allows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "gbk.h"

namespace step_lines {

// The columns a GBK line takes: a tab to the next multiple of 8, a
// double-byte character two.
inline std::size_t gbkDisplayWidth(const std::string& line) {
    std::size_t column = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte == '\t') {
            column += 8 - column % 8;
        } else if (byte >= 0x81 && byte <= 0xFE && at + 1 < line.size()) {
            column += 2;
            ++at;
        } else {
            ++column;
        }
    }
    return column;
}

inline std::vector<std::string> linesOf(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= out.size()) {
        std::size_t end = out.find('\n', at);
        if (end == std::string::npos) {
            end = out.size();
        }
        std::string line = out.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

inline bool opensStepBlock(const std::string& line) {
    static const std::string zhStep = toGbk("\t第 ");
    static const std::string zhCost = toGbk("\t开销（由链表自己计数）：");
    return line.rfind("\tStep ", 0) == 0 || line.rfind(zhStep, 0) == 0 ||
           line == "\tWhat it cost, counted by the lists themselves:" || line == zhCost;
}

// The lines of the steps and the cost reports: each block's first line and
// the lines indented by a tab and two blanks after it.
inline std::vector<std::string> stepLines(const std::string& out) {
    std::vector<std::string> kept;
    bool inBlock = false;
    for (const std::string& line : linesOf(out)) {
        inBlock = opensStepBlock(line) || (inBlock && line.rfind("\t  ", 0) == 0);
        if (inBlock) {
            kept.push_back(line);
        }
    }
    return kept;
}

// Without blanks, and without the code, whose long lines wrap under the
// code (ten blanks in or more) rather than as the narration wraps.
inline std::string withoutBlanks(const std::vector<std::string>& lines) {
    static const std::regex codeLine("\t  (src/.*|(=>|\\.\\.|  ) +[0-9]+  .*| {8,}.*)");
    std::string text;
    for (const std::string& line : lines) {
        if (std::regex_match(line, codeLine)) {
            continue;
        }
        for (char c : line) {
            if (!std::isspace(static_cast<unsigned char>(c))) {
                text += c;
            }
        }
    }
    return text;
}

inline std::size_t widest(const std::vector<std::string>& lines) {
    std::size_t most = 0;
    for (const std::string& line : lines) {
        most = std::max(most, gbkDisplayWidth(line));
    }
    return most;
}

inline void expectWithin(const std::vector<std::string>& lines, std::size_t width, const std::string& label) {
    static const std::vector<std::string> noLineStart = {toGbk("，"), toGbk("。"), toGbk("、"),
                                                         toGbk("；"), toGbk("："), toGbk("？"),
                                                         toGbk("！"), toGbk("）"), toGbk("」")};
    ASSERT_FALSE(lines.empty()) << label;
    for (const std::string& line : lines) {
        EXPECT_LE(gbkDisplayWidth(line), width) << label << ": " << utf8FromGbk(line);
        std::size_t start = line.find_first_not_of(" \t");
        for (const std::string& mark : noLineStart) {
            EXPECT_NE(line.compare(start == std::string::npos ? 0 : start, mark.size(), mark), 0)
                << label << ": " << utf8FromGbk(line);
        }
    }
}

} // namespace step_lines
