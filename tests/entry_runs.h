// Each menu entry 1 to 9 run once: its choice and the input its prompts
// read, for the end-to-end tests that go through every entry on the fixture
// lists.
#pragma once

#include <string>

struct EntryRun {
    int entry;
    std::string input;
};

inline const EntryRun kEntryRuns[] = {
    {1, "1\n\n"},     {2, "2\n\n"},    {3, "3\n\n"},        {4, "4\n\n"},          {5, "5\n\n"},
    {6, "6\n13\n\n"}, {7, "7\n9\n\n"}, {8, "8\n2\n50\n\n"}, {9, "9\n7\n3\n2\n\n"},
};
