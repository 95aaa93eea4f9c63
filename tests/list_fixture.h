// Builds lists from values and reads them back, for the tests.
#pragma once

#include <type_traits>
#include <vector>

#include "linklist.h"
#include "list_tools.h"

// Calls a menu entry as the menu does without --second: entries 1 to 5 get
// no given values for their second list, which is then drawn at random.
template <typename Entry> void callEntry(Entry&& entry) {
    if constexpr (std::is_invocable_v<Entry, const GivenValues&>) {
        entry(GivenValues{});
    } else {
        entry();
    }
}

inline void fill(LinkList<int>& list, const std::vector<int>& values) {
    list.clear();
    for (int value : values) {
        list.appendElem(value);
    }
}

inline std::vector<int> contents(const LinkList<int>& list) {
    std::vector<int> values;
    for (int loc = 1; loc <= list.getLen(); ++loc) {
        int value = 0;
        list.getElem(value, loc);
        values.push_back(value);
    }
    return values;
}
