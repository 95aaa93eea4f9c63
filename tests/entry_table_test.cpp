// The entry table: the program's nine entries (and the tenth, choice 11, in
// a build with LINKLIST_TENTH_ENTRY) in the order of their choices, and
// registerEntry, which refuses the menu's own choices (0, the language; 10,
// exit), a taken one and one the menu does not take.
#include <gtest/gtest.h>

#include "entries/entry_table.h"

namespace {

// The choices of the build's entries.
std::vector<int> builtChoices() {
    std::vector<int> choices = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    if (LINKLIST_TENTH_ENTRY) {
        choices.push_back(11);
    }
    return choices;
}

TEST(EntryTable, HoldsItsEntriesInTheOrderOfTheirChoices) {
    std::vector<int> choices;
    for (const entries::MenuEntry* row : entries::allEntries()) {
        choices.push_back(row->choice);
        EXPECT_EQ(entries::findEntry(row->choice), row);
    }
    EXPECT_EQ(choices, builtChoices());
    EXPECT_EQ(entries::findEntry(entries::kExitChoice), nullptr);
    EXPECT_EQ(entries::findEntry(entries::kLanguageChoice), nullptr);
}

// (Taking a free choice changes the table for the rest of the process: the
// end-to-end tests run a program whose table has the tenth entry.)
TEST(EntryTable, RegisterRefusesTheMenusOwnChoicesATakenOneAndOneBeyond) {
    entries::MenuEntry row = *entries::findEntry(8);
    for (int refused : {entries::kLanguageChoice, entries::kExitChoice, 8, -1, entries::kLastChoice + 1}) {
        row.choice = refused;
        EXPECT_FALSE(entries::registerEntry(row)) << refused;
    }
    EXPECT_EQ(entries::allEntries().size(), builtChoices().size());
    EXPECT_NE(entries::findEntry(8), &row) << "the table keeps its own entry 8";
}

} // namespace
