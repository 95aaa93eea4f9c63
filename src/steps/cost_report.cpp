// What an entry cost, written after its results: the lengths of the lists it
// worked on, then the counters, the sort's share on a line of its own, each
// with the order of growth of the algorithm.
#include <iostream>
#include <string>

#include "console_color.h"
#include "main_list.h"
#include "steps/session.h"
#include "steps/step_texts.h"

namespace steps {

namespace {

// The wording of an entry's own work and of its order of growth.
struct Wording {
    const Text* work;
    const Text* order;
};

Wording wordingOf(int entry) {
    switch (entry) {
    case 1:
    case 2:
        return {&text::kWorkLookups, &text::kOrderSetOps};
    case 3:
        return {&text::kWorkUnion, &text::kOrderUnion};
    case 4:
        return {&text::kWorkMerge, &text::kOrderMerge};
    case 5:
        return {&text::kWorkSubset, &text::kOrderSubset};
    case 6:
    case 7:
        return {&text::kWorkWalk, &text::kOrderWalk};
    case 8:
        return {&text::kWorkTests, &text::kOrderWalk};
    default:
        return {&text::kWorkRounds, &text::kOrderRounds};
    }
}

// The lengths of the lists the entry worked on (the Josephus elimination
// does not touch the main list), as first seen and, if changed, at the end.
std::string lengths(const Recorder& recorder, int entry, bool english) {
    std::string line = inLanguage(text::kCostLengths, english);
    bool first = true;
    for (const WatchedList& list : recorder.lists()) {
        if (entry == 9 && list.identity == &s) {
            continue;
        }
        if (!first) {
            line += inLanguage(text::kCostListSeparator, english);
        }
        first = false;
        line += std::string(inLanguage(*list.name, english)) + " " + std::to_string(list.firstLength);
        const auto now = static_cast<int>(list.live.size());
        if (now != list.firstLength) {
            line += " -> " + std::to_string(now);
        }
    }
    return line;
}

std::string figures(const std::string& label, const ListCounters& counters, const Text& order, bool english) {
    return fillIn(inLanguage(text::kCostFigures, english),
                  {label, std::to_string(counters.comparisons), std::to_string(counters.visits),
                   std::to_string(counters.allocated), std::to_string(counters.released),
                   inLanguage(order, english)});
}

} // namespace

void Session::writeCostReport() const {
    const Wording wording = wordingOf(entry);
    const long long second = entry <= 2 ? static_cast<long long>(recorder.live(mainList).size()) : work[1];
    heading(inLanguage(text::kCostTitle, english));
    std::cout << lengths(recorder, entry, english) << '\n'
              << inLanguage(text::kCostWork, english)
              << fillIn(inLanguage(*wording.work, english), {std::to_string(work[0]), std::to_string(second)})
              << '\n';
    if (sorted) {
        std::cout << figures(inLanguage(text::kCostSorting, english), sortShare, text::kOrderSort, english)
                  << '\n';
    }
    const Text& restLabel = sorted ? text::kCostRest : text::kCostAll;
    std::cout << figures(inLanguage(restLabel, english), rest, *wording.order, english) << std::endl;
}

} // namespace steps
