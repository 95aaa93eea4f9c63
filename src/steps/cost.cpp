/*
 * Gathers the cost of a run into a CostReport and turns that report into lines of text. costOf()
 * copies the counters, work numbers and list lengths out of the recorder and monitor, but keeps
 * the wordings as pointers, so a report can be worded in either language later. costLines() then
 * builds one wrapped paragraph for each piece, using the small helpers for lengths, figures and
 * orders of growth.
 */
#include "steps/cost.h"

#include "steps/layout.h"
#include "steps/step_texts.h"

namespace steps {

// The exponent is always written out, so 0 gives "n^0" and 1 gives "n^1"; orderShown() replaces
// those two with "1" and "n".
std::string orderId(int exponent) { return exponent == kStaysZero ? "0" : "n^" + std::to_string(exponent); }

std::string orderShown(int exponent) {
    return exponent == kStaysZero ? "0" : exponent == 0 ? "1" : exponent == 1 ? "n" : orderId(exponent);
}

// The index runs 0 to 3 and is not checked. counterOrder() lists its fields in the same order, so
// one index names a counter and its order in both; change the two together.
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
    // The work numbers are fitted to the parameters of the wording: missing ones become 0, surplus
    // ones are dropped.
    report.work.resize(paramsOf(*profile.workWords).size());
    for (const WatchedList& list : recorder.lists()) {
        report.lengths.push_back(CostLength{list.id, list.name, static_cast<int>(list.first.size()),
                                            static_cast<int>(list.live.size())});
    }
    if (monitor.sorted) {
        report.parts.push_back(CostPart{"sorting", &text::kCostSorting, monitor.sortShare, profile.sorting});
    }
    // The id stays "rest" whether or not there was a sort; only the label changes, since without a
    // sort this part is the whole cost.
    report.parts.push_back(
        CostPart{"rest", monitor.sorted ? &text::kCostRest : &text::kCostAll, monitor.rest, profile.rest});
    return report;
}

namespace {

std::string lengthsLine(const CostReport& report, bool english) {
    std::string line = inLanguage(text::kCostLengths, english);
    for (std::size_t i = 0; i < report.lengths.size(); ++i) {
        const CostLength& length = report.lengths[i];
        if (i > 0) {
            line += inLanguage(text::kCostListSeparator, english);
        }
        line += std::string(inLanguage(*length.name, english)) + " " + std::to_string(length.first);
        // A list that went from 5 nodes to 3 reads "5 -> 3"; an unchanged length is written once,
        // even if it varied in between.
        if (length.last != length.first) {
            line += " -> " + std::to_string(length.last);
        }
    }
    return line;
}

// A counter's order as the report writes it after the count: " (O(n^2))",
// " (O(n))", " (O(1))"; nothing for a counter that stays 0.
std::string orderPiece(int order, bool english) {
    return order == kStaysZero ? "" : fillIn(inLanguage(text::kCostOrder, english), {orderShown(order)});
}

// The arguments fill numbered places in the text: the label, four counts, their four orders in the
// same sequence, then the order in words. A counter that stays zero passes an empty piece, so the
// places after it do not shift.
std::string figuresLine(const CostPart& part, bool english) {
    const ListCounters& counters = part.counters;
    const CounterOrders& orders = part.profile.orders;
    return fillIn(inLanguage(text::kCostFigures, english),
                  {inLanguage(*part.label, english), std::to_string(counters.comparisons),
                   std::to_string(counters.visits), std::to_string(counters.allocated),
                   std::to_string(counters.released), orderPiece(orders.comparisons, english),
                   orderPiece(orders.visits, english), orderPiece(orders.allocated, english),
                   orderPiece(orders.released, english), inLanguage(*part.profile.orderText, english)});
}

} // namespace

std::string costLines(const CostReport& report, bool english, int width) {
    std::string lines =
        wrapped(lengthsLine(report, english), width) + '\n' +
        wrapped(inLanguage(text::kCostWork, english) + filledIn(*report.workWords, report.work, english),
                width) +
        '\n' + wrapped(inLanguage(text::kCostIncludes, english), width) + '\n';
    for (const CostPart& part : report.parts) {
        lines += wrapped(figuresLine(part, english), width) + '\n';
    }
    return lines;
}

} // namespace steps
