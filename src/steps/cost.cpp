#include "steps/cost.h"

#include "steps/layout.h"
#include "steps/step_texts.h"

namespace steps {

CostReport costOf(const Recorder& recorder, const ListMonitor& monitor, const CostProfile& profile,
                  const std::vector<long long>& work) {
    CostReport report{{}, profile.workWords, work, {}};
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

namespace {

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

std::string figuresLine(const CostPart& part, bool english) {
    const ListCounters& counters = part.counters;
    return fillIn(inLanguage(text::kCostFigures, english),
                  {inLanguage(*part.label, english), std::to_string(counters.comparisons),
                   std::to_string(counters.visits), std::to_string(counters.allocated),
                   std::to_string(counters.released), inLanguage(*part.profile.orderText, english)});
}

} // namespace

std::string costLines(const CostReport& report, bool english, int width) {
    std::string lines =
        wrapped(lengthsLine(report, english), width) + '\n' +
        wrapped(inLanguage(text::kCostWork, english) + filledIn(*report.workWords, report.work, english),
                width) +
        '\n';
    for (const CostPart& part : report.parts) {
        lines += wrapped(figuresLine(part, english), width) + '\n';
    }
    return lines;
}

} // namespace steps
