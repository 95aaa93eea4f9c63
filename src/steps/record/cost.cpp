/*
 * Builds the cost report from the recorder's list sizes, the monitor's counters and the entry's
 * profile, and turns growth exponents into text. The report keeps pointers to the profile's texts,
 * so these must outlive it.
 */
#include "steps/record/cost.h"

#include "steps/record/step_texts.h"

namespace steps {

std::string orderId(int exponent) { return exponent == kStaysZero ? "0" : "n^" + std::to_string(exponent); }

// Exponents -1, 0, 1 and 2 give "0", "1", "n" and "n^2", where orderId writes "n^0" and "n^1" for
// the middle two.
std::string orderShown(int exponent) {
    return exponent == kStaysZero ? "0" : exponent == 0 ? "1" : exponent == 1 ? "n" : orderId(exponent);
}

// The array follows the order of kCounterNames, as counterOrder does; index is unchecked and must
// be 0 to 3.
long long counterValue(const ListCounters& counters, int index) {
    const long long values[] = {counters.comparisons, counters.visits, counters.allocated, counters.released};
    return values[index];
}

int counterOrder(const CounterOrders& orders, int index) {
    const int values[] = {orders.comparisons, orders.visits, orders.allocated, orders.released};
    return values[index];
}

CostReport costOf(const Recorder& recorder, const ListMonitor& monitor, const CostProfile& profile,
                  const std::vector<long long>& work) {
    CostReport report{{}, profile.workWords, work, {}};
    // One count for each place in the work words: missing counts become 0, surplus ones are
    // dropped.
    report.work.resize(paramsOf(*profile.workWords).size());
    for (const WatchedList& list : recorder.lists()) {
        report.lengths.push_back(CostLength{list.id, list.name, static_cast<int>(list.first.size()),
                                            static_cast<int>(list.live.size())});
    }
    if (monitor.sorted) {
        report.parts.push_back(CostPart{"sorting", &text::kCostSorting, monitor.sortShare, profile.sorting});
    }
    report.parts.push_back(
        CostPart{"rest", monitor.sorted ? &text::kCostRest : &text::kCostAll, monitor.rest, profile.rest});
    return report;
}

} // namespace steps
