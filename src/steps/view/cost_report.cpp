/*
 * Builds the text of a cost report as one string and leaves the printing to the caller. costLines
 * writes the lengths, the work and a fixed note, then goes through the parts in order: the figures
 * of each, followed by reasons for the counters that outgrow its work. Every line is picked by
 * language, filled in and only then wrapped, so the width applies to the finished words.
 */
#include "steps/view/cost_report.h"

#include "steps/record/step_texts.h"
#include "steps/view/layout.h"

namespace steps {

namespace {

// A length that went from 3 to 5 reads "3 -> 5" after its name; one that began and ended at 3
// reads just "3".
std::string lengthsLine(const CostReport& report, bool english) {
    std::string line = inLanguage(text::kCostLengths, english);
    for (std::size_t i = 0; i < report.lengths.size(); ++i) {
        const CostLength& length = report.lengths[i];
        if (i > 0) {
            line += inLanguage(text::kCostListSeparator, english);
        }
        line += std::string(inLanguage(*length.name, english)) + " " + std::to_string(length.first);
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

// The values go to fillIn as a bare list, so their order has to agree with kCostFigures. A counter
// that stays 0 still hands over an empty piece, which keeps the later ones in place.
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

// Why each counter that grows faster than the part's work does, a line each.
std::string whyLines(const CostPart& part, bool english, int width) {
    // Indexed by the same number as counterOrder, so both must keep one order of counters.
    static const Text* const kWhy[] = {&text::kCostWhyComparisons, &text::kCostWhyVisits, &text::kCostWhyAllocated,
                                       &text::kCostWhyReleased};
    const PartProfile& profile = part.profile;
    const Text& work = profile.workName != nullptr ? *profile.workName : text::kCostTheWork;
    std::string lines;
    for (int c = 0; c < 4; ++c) {
        const int order = counterOrder(profile.orders, c);
        // Equal orders need no reason: with O(n) work, O(n^2) comparisons get a line and O(n)
        // visits none.
        if (order != kStaysZero && order > profile.workOrder) {
            lines += wrapped(fillIn(inLanguage(*kWhy[c], english),
                                    {inLanguage(*part.label, english), orderShown(order),
                                     orderShown(profile.workOrder), inLanguage(work, english)}),
                             width) +
                     '\n';
        }
    }
    return lines;
}

} // namespace

std::string costLines(const CostReport& report, bool english, int width) {
    // Each line is wrapped alone, since wrapLine takes text without line ends; wrapped adds none
    // at the end, hence the '\n' after each.
    std::string lines =
        wrapped(lengthsLine(report, english), width) + '\n' +
        wrapped(inLanguage(text::kCostWork, english) + filledIn(*report.workWords, report.work, english),
                width) +
        '\n' + wrapped(inLanguage(text::kCostIncludes, english), width) + '\n';
    for (const CostPart& part : report.parts) {
        // whyLines ends its own lines and may be empty, so nothing is added after it.
        lines += wrapped(figuresLine(part, english), width) + '\n' + whyLines(part, english, width);
    }
    return lines;
}

} // namespace steps
