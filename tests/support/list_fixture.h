// Builds lists from values and reads them back, for the tests.
#pragma once

#include <vector>

#include "linklist.h"
#include "list_tools.h"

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
