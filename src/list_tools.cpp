/*
 * Refills a list by clearing it, then appending given or drawn values in order.
 */
#include "list_tools.h"

#include <utility>

#include "random.h"

bool autoCreateLinkList(LinkList<int>& s) {
    if (!s.isEmpty()) {
        s.clear();
    }
    draws::reseed();
    for (int i = 0; i < initNum; ++i) {
        if (!s.appendElem(draws::below(100))) {
            return false;
        }
    }
    return true;
}

bool fillLinkList(LinkList<int>& list, const std::vector<int>& values) {
    list.clear();
    for (int value : values) {
        if (!list.appendElem(value)) {
            return false;
        }
    }
    return true;
}

bool createList(LinkList<int>& list, const GivenValues& given) {
    // A given but empty vector still counts as given, so the list ends empty, not random.
    return given ? fillLinkList(list, *given) : autoCreateLinkList(list);
}
