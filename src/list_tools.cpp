#include "list_tools.h"

#include <utility>

#include "random.h"

namespace {

std::optional<std::vector<int>>& secondListValues() {
    static std::optional<std::vector<int>> values;
    return values;
}

} // namespace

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

void giveSecondList(std::optional<std::vector<int>> values) { secondListValues() = std::move(values); }

const std::optional<std::vector<int>>& givenSecondList() { return secondListValues(); }

bool createSecondList(LinkList<int>& list) {
    const auto& given = givenSecondList();
    return given ? fillLinkList(list, *given) : autoCreateLinkList(list);
}
