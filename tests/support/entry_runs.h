// Each menu entry of the table run once: its choice and the input its
// prompts read (the sample its row gives, then the key that returns to the
// menu), for the end-to-end tests that go through every entry on the fixture
// lists. An entry added to the table is run too.
#pragma once

#include <string>
#include <vector>

#include "entries/entry_table.h"

struct EntryRun {
    int entry;
    std::string input;
};

inline const std::vector<EntryRun>& entryRuns() {
    static const std::vector<EntryRun> runs = [] {
        std::vector<EntryRun> all;
        for (const entries::MenuEntry* row : entries::allEntries()) {
            all.push_back({row->choice, std::to_string(row->choice) + "\n" + row->sample + "\n"});
        }
        return all;
    }();
    return runs;
}
