#include "entries/entry_table.h"

#include <iterator>

#include "entries/demos.h"
#include "entries/josephus.h"
#include "steps/step_texts.h"

namespace entries {

namespace {

namespace text = steps::text;
using steps::CounterOrders;
using steps::PartProfile;

// The bubble sort: n(n - 1)/2 comparisons; each access walks from the front.
const PartProfile kSorting = {{"n^2", "n^3", "0", "0"}, &text::kOrderSort};
// An entry that does not sort: its sort's share stays 0.
const PartProfile kNoSort = {{"0", "0", "0", "0"}, &text::kOrderSort};

// Orders of growth with the second list as long as the main list: a look-up
// of each value of one list in the other, and positional reads and deletions
// that walk from the front, are quadratic; each node made and freed once.
const CounterOrders kLookUps = {"n^2", "n^2", "n^1", "n^1"};

const MenuEntry kEntries[] = {
    {1,
     [](const GivenValues& second) { interLinkList(second); },
     {&text::kWorkLookups, kNoSort, {kLookUps, &text::kOrderTwoLists}}},
    {2,
     [](const GivenValues& second) { diffLinkList(second); },
     {&text::kWorkLookups, kNoSort, {kLookUps, &text::kOrderTwoLists}}},
    {3,
     [](const GivenValues& second) { unionLinkList(second); },
     {&text::kWorkUnion, kNoSort, {kLookUps, &text::kOrderTwoLists}}},
    {4,
     [](const GivenValues& second) { mergeLinkList(second); },
     {&text::kWorkMerge, kSorting, {{"n^1", "n^2", "n^1", "n^1"}, &text::kOrderTwoLists}}},
    {5,
     [](const GivenValues& second) { supList(second); },
     {&text::kWorkSubset, kNoSort, {{"n^2", "n^2", "n^1", "n^1"}, &text::kOrderSubset}}},
    {6,
     [](const GivenValues&) { sum_A(); },
     {&text::kWorkSums, kSorting, {{"n^1", "n^2", "0", "0"}, &text::kOrderWalk}}},
    {7,
     [](const GivenValues&) { insertOrderList(); },
     {&text::kWorkWalk, kSorting, {{"n^1", "n^2", "n^0", "0"}, &text::kOrderWalk}}},
    {8,
     [](const GivenValues&) { intervalDelete(); },
     {&text::kWorkTests, kNoSort, {{"n^1", "n^2", "0", "n^1"}, &text::kOrderWalk}}},
    {9,
     [](const GivenValues&) { Josephus(); },
     {&text::kWorkRounds, kNoSort, {{"0", "n^2", "n^1", "n^1"}, &text::kOrderRounds}}},
};

} // namespace

const MenuEntry* findEntry(int choice) {
    for (const MenuEntry& entry : kEntries) {
        if (entry.choice == choice) {
            return &entry;
        }
    }
    return nullptr;
}

const MenuEntry* begin() { return std::begin(kEntries); }
const MenuEntry* end() { return std::end(kEntries); }

} // namespace entries
