// The width rule on every entry's steps, in-process: each entry of the table
// on a 60-element list, in both languages, its steps and cost report drawn
// with their code at the widths COLUMNS gives. Every line fits, no Chinese
// line starts with closing punctuation, and the text is the same as drawn on
// one line at the widest width (below 100 columns, as at 99: a long list
// keeps fewer nodes around those at hand). tests/e2e_width_test.cpp holds
// the program to the same rule through a pipe and at a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_harness.h"
#include "entries/entry_table.h"
#include "step_lines.h"

namespace {

using namespace step_lines;

// Sixty values from 0 to 99, and a second list as long.
std::vector<int> valuesFrom(int start) {
    std::vector<int> values;
    for (int i = 0; i < 60; ++i) {
        values.push_back((start + 37 * i) % 100);
    }
    return values;
}

std::vector<std::string> stepsAt(const entries::MenuEntry& row, bool english, const char* columns) {
    // What its prompts read: the sample its row gives.
    return stepLines(runWithSteps(row.choice, english, row.run, valuesFrom(5), row.sample,
                                  steps::Pacing::kRun, valuesFrom(11), columns, true));
}

TEST(WidthRule, EveryEntrysStepsFitEachWidthWithTheSameText) {
    for (bool english : {true, false}) {
        for (const entries::MenuEntry* row : entries::allEntries()) {
            const std::string label =
                std::string(english ? "en" : "zh") + " entry " + std::to_string(row->choice);
            const std::vector<std::string> whole = stepsAt(*row, english, "1000");
            const std::vector<std::string> narrow = stepsAt(*row, english, "99");
            // (The circle of entry 9, 7 people here, is drawn whole at any width.)
            if (row->choice != 9) {
                EXPECT_LT(withoutBlanks(narrow).size(), withoutBlanks(whole).size()) << label;
            }
            for (const char* columns : {"60", static_cast<const char*>(nullptr), "132"}) {
                const std::size_t width = columns != nullptr ? std::stoul(columns) : 80;
                const std::vector<std::string> lines = stepsAt(*row, english, columns);
                expectWithin(lines, width, label + " width " + std::to_string(width));
                EXPECT_EQ(withoutBlanks(lines), withoutBlanks(width < 100 ? narrow : whole))
                    << label << " width " << width;
            }
            // Drawn on single lines the steps would not fit at 80.
            EXPECT_GT(widest(whole), 80u) << label;
        }
    }
}

} // namespace
