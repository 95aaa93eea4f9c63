// Step output within the width: every entry on a seeded 60-element list, in
// both languages, through a pipe at the widths COLUMNS gives and at a
// pseudo-terminal of 80 columns. Every line of a step or of the cost report
// fits, no Chinese line starts with closing punctuation, and the text is the
// same as drawn on one line at the widest width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "entry_runs.h"
#include "gbk.h"
#include "process.h"

namespace {

// The columns a GBK line takes: a tab to the next multiple of 8, a
// double-byte character two.
std::size_t gbkDisplayWidth(const std::string& line) {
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

std::vector<std::string> linesOf(const std::string& out) {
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

bool opensStepBlock(const std::string& line) {
    static const std::string zhStep = toGbk("\t第 ");
    static const std::string zhCost = toGbk("\t开销（由链表自己计数）：");
    return line.rfind("\tStep ", 0) == 0 || line.rfind(zhStep, 0) == 0 ||
           line == "\tWhat it cost, counted by the lists themselves:" || line == zhCost;
}

// The lines of the steps and the cost reports: each block's first line and
// the lines indented by a tab and two blanks after it.
std::vector<std::string> stepLines(const std::string& out) {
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
std::string withoutBlanks(const std::vector<std::string>& lines) {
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

std::size_t widest(const std::vector<std::string>& lines) {
    std::size_t most = 0;
    for (const std::string& line : lines) {
        most = std::max(most, gbkDisplayWidth(line));
    }
    return most;
}

void expectWithin(const std::vector<std::string>& lines, std::size_t width, const std::string& label) {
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

std::vector<std::string> arguments(const char* lang) {
    return {"--seed=42", lang, "--steps=run", "--color=never"};
}

TEST(StepWidth, ThroughAPipeAtTheWidthColumnsGives) {
    for (const char* lang : {"--lang=en", "--lang=zh"}) {
        for (const EntryRun& run : kEntryRuns) {
            const std::string input = run.input + "10\n\n";
            const RunResult wide =
                runPiped(input, {{"COLUMNS", "1000"}}, false, programWith(arguments(lang)));
            const std::vector<std::string> whole = stepLines(wide.out);
            // Below 100 columns a long list keeps fewer nodes around those at
            // hand: the narrow widths hold the same text as 99 columns.
            const RunResult narrowest =
                runPiped(input, {{"COLUMNS", "99"}}, false, programWith(arguments(lang)));
            const std::vector<std::string> narrow = stepLines(narrowest.out);
            // (The circle of entry 9, 7 people here, is drawn whole at any width.)
            if (run.entry != 9) {
                EXPECT_LT(withoutBlanks(narrow).size(), withoutBlanks(whole).size())
                    << lang << " entry " << run.entry;
            }
            for (const Environment& env :
                 {Environment{{"COLUMNS", "60"}}, Environment{{"COLUMNS", std::nullopt}},
                  Environment{{"COLUMNS", "132"}}}) {
                const std::size_t width = env.front().second ? std::stoul(*env.front().second) : 80;
                const std::string label = std::string(lang) + " entry " + std::to_string(run.entry) +
                                          " width " + std::to_string(width);
                const RunResult fitted = runPiped(input, env, false, programWith(arguments(lang)));
                ASSERT_EQ(fitted.status, 0) << label;
                const std::vector<std::string> lines = stepLines(fitted.out);
                expectWithin(lines, width, label);
                EXPECT_EQ(withoutBlanks(lines), withoutBlanks(width < 100 ? narrow : whole)) << label;
            }
            // Drawn on single lines the steps would not fit at 80.
            EXPECT_GT(widest(whole), 80u) << lang << " entry " << run.entry;
        }
    }
}

TEST(StepWidth, AtATerminalOfEightyColumns) {
    for (const char* lang : {"--lang=en", "--lang=zh"}) {
        for (const EntryRun& run : kEntryRuns) {
            const std::string label = std::string(lang) + " entry " + std::to_string(run.entry);
            // UTF-8 at the terminal, measured as the GBK it stands for.
            std::vector<std::string> utf8 = arguments(lang);
            utf8.back() = "--encoding=utf-8";
            const RunResult result =
                runAtTerminal({{"", run.input + "10\n\n"}}, {{"COLUMNS", "1000"}}, programWith(utf8), 80);
            ASSERT_FALSE(result.timedOut) << label;
            EXPECT_EQ(result.status, 0) << label;
            // Colour escapes take no columns.
            const std::string plain =
                std::regex_replace(result.out, std::regex("\x1b\\[[0-9;]*[A-Za-z]"), "");
            expectWithin(stepLines(toGbk(plain)), 80, label);
        }
    }
}

} // namespace
