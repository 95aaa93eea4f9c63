// Step output within the width: every entry on a seeded 60-element list, in
// both languages, through a pipe at the width COLUMNS gives and at a
// pseudo-terminal of 80 columns. Every line of a step or of the cost report
// fits, no Chinese line starts with closing punctuation, and the text is the
// same as drawn at 99 columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "entry_runs.h"
#include "gbk.h"
#include "process.h"
#include "step_lines.h"

namespace {

using namespace step_lines;

std::vector<std::string> arguments(const char* lang) {
    return {"--seed=42", lang, "--steps=run", "--color=never"};
}

// The program through a pipe, every entry in one session: the width that
// COLUMNS gives is the one its steps fit (the rule itself, entry by entry and
// width by width, is tests/width_rule_test.cpp).
TEST(StepWidth, ThroughAPipeAtTheWidthColumnsGives) {
    std::string tour;
    for (const EntryRun& run : entryRuns()) {
        tour += run.input;
    }
    tour += "10\n\n";
    for (const char* lang : {"--lang=en", "--lang=zh"}) {
        const RunResult fitted = runPiped(tour, {{"COLUMNS", "60"}}, false, programWith(arguments(lang)));
        ASSERT_EQ(fitted.status, 0) << lang;
        const RunResult narrowest = runPiped(tour, {{"COLUMNS", "99"}}, false, programWith(arguments(lang)));
        const std::vector<std::string> lines = stepLines(fitted.out);
        expectWithin(lines, 60, lang);
        EXPECT_GT(widest(stepLines(narrowest.out)), 60u) << lang;
        EXPECT_EQ(withoutBlanks(lines), withoutBlanks(stepLines(narrowest.out))) << lang;
    }
}

TEST(StepWidth, AtATerminalOfEightyColumns) {
    for (const char* lang : {"--lang=en", "--lang=zh"}) {
        for (const EntryRun& run : entryRuns()) {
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
