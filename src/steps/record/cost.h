// What an entry cost, as a value: the lengths of the lists it worked on, its
// own work in words, and per part (the sort's share, the rest) the four
// counters with the order of growth the entry's profile states for each.
// Views render it: the terminal's report, the trace's `cost` record.
#pragma once

#include <string>
#include <vector>

#include "list_monitor.h"
#include "steps/record/recorder.h"
#include "steps/record/text.h"

namespace steps {

// An order of growth as its exponent: n^k for k >= 0, or kStaysZero for a
// counter that stays 0; n the length of the list worked on (a second list as
// long as the first).
const int kStaysZero = -1;

// The order of growth of each counter.
struct CounterOrders {
    int comparisons;
    int visits;
    int allocated;
    int released;
};

// The order as the trace and the CSV write it: "n^k", or "0".
std::string orderId(int exponent);

// The order as it is shown, wherever it is (the cost report, the growth
// tables, the page): "n^2", "n", "1"; "0" for a counter that stays 0.
std::string orderShown(int exponent);

// The four counters in their order, by their names in the trace and the CSV.
const char* const kCounterNames[] = {"comparisons", "visits", "allocated", "released"};
long long counterValue(const ListCounters& counters, int index);
int counterOrder(const CounterOrders& orders, int index);

struct PartProfile {
    CounterOrders orders;
    const Text* orderText; // what n stands for in these orders, in words
    // The order of the part's own work (its look-ups, merge steps, rounds; a
    // sort's comparisons), and its name when not "the work": a counter that
    // grows faster is explained under the report.
    int workOrder = 1;
    const Text* workName = nullptr;
};

// What an entry's profile says about its cost.
struct CostProfile {
    const Text* workWords; // its work, with places for the work counts
    PartProfile sorting;   // the sort's share, when it sorts
    PartProfile rest;      // the rest, or all when it does not sort
};

struct CostLength {
    std::string list; // its id
    const Text* name;
    int first; // when first watched
    int last;  // at the end
};

struct CostPart {
    const char* part;  // "sorting" or "rest"
    const Text* label; // "sorting", "the rest", or "in all" when nothing was sorted
    ListCounters counters;
    PartProfile profile;
};

struct CostReport {
    std::vector<CostLength> lengths;
    const Text* workWords;
    std::vector<long long> work;
    std::vector<CostPart> parts;
};

// The report of a run: its watched lists (all but those left out of the
// lengths), the counts of the monitor and the work the entry counted.
CostReport costOf(const Recorder& recorder, const ListMonitor& monitor, const CostProfile& profile,
                  const std::vector<long long>& work);

} // namespace steps
