// The menu entries 1 to 9, one row each: the choice, the function that runs
// it and its step profile (the words for its work, the order of growth of
// each counter, per part). The menu loop finds an entry here; nothing else
// numbers the entries. The lists' names stand beside each entry's algorithm,
// where it hands its lists to the step session.
#pragma once

#include "list_tools.h"
#include "steps/cost.h"

namespace entries {

struct MenuEntry {
    int choice;
    void (*run)(const GivenValues& second); // second: --second, for entries 1 to 5
    steps::CostProfile profile;
};

// The entry of a menu choice, or null for a choice without one.
const MenuEntry* findEntry(int choice);

// All entries, in menu order.
const MenuEntry* begin();
const MenuEntry* end();

} // namespace entries
