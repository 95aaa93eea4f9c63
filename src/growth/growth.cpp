#include "growth/growth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <streambuf>

#include "dialogue.h"
#include "growth/growth_texts.h"
#include "list_tools.h"
#include "random.h"
#include "steps/record/text.h"
#include "steps/session.h"

namespace growth {

namespace {

// Takes whatever is written and keeps none of it.
class DroppedOutput : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// An input source that hands out a fixed text: the entry's replies.
LineInput::Source replies(std::string text) {
    auto offset = std::make_shared<std::size_t>(0);
    return [text = std::move(text), offset](char* buf, std::size_t size) -> long {
        const std::size_t n = std::min(size, text.size() - *offset);
        std::memcpy(buf, text.data() + *offset, n);
        *offset += n;
        return static_cast<long>(n);
    };
}

} // namespace

// The entry runs in a context of its own: its own main list, a dialogue that
// reads the replies its row gives for length n and drops what it writes, a
// session that counts and shows nothing.
Counts measure(const entries::MenuEntry& entry, int n, std::uint32_t seed) {
    draws::SplitMix64 generator(draws::reseedState(seed, static_cast<std::uint32_t>(n)));
    const auto below = [&generator](int bound) { return static_cast<int>(generator.next() % bound); };
    std::vector<int> mainValues(static_cast<std::size_t>(n));
    for (int& value : mainValues) {
        value = below(4 * n);
    }
    std::vector<int> secondValues(static_cast<std::size_t>(n));
    for (int& value : secondValues) {
        value = entry.growth.secondFromMain ? mainValues[static_cast<std::size_t>(below(n))] : below(4 * n);
    }
    DroppedOutput dropped;
    std::ostream nowhere(&dropped);
    Dialogue dialogue(replies(entry.growth.replies(n)), nowhere, false);
    steps::Session session(entries::sessionSetupOf(entry, 0));
    LinkList<int> mainList;
    fillLinkList(mainList, mainValues);
    mainList.setMonitor(&session);
    const GivenValues second = secondValues;
    entries::EntryContext context{mainList, second, dialogue, &session};
    entry.run(context);
    mainList.setMonitor(nullptr);
    return {session.sortShare, session.rest};
}

// The longest lists the experiment runs an entry on, where the entry's row
// bounds it by nothing smaller.
const int kLargestN = 4096;

std::vector<int> sizesFor(const entries::MenuEntry& entry, long long budget) {
    int highest = 0;
    for (const steps::PartProfile* part : {&entry.profile.sorting, &entry.profile.rest}) {
        for (int c = 0; c < 4; ++c) {
            highest = std::max(highest, steps::counterOrder(part->orders, c));
        }
    }
    std::vector<int> sizes;
    const int largest = entry.growth.largestN > 0 ? std::min(kLargestN, entry.growth.largestN) : kLargestN;
    for (int n = 8; n <= largest; n *= 2) {
        long long largest = 1;
        for (int k = 0; k < highest; ++k) {
            largest *= n;
        }
        if (largest > budget) {
            break;
        }
        sizes.push_back(n);
    }
    return sizes;
}

double fittedExponent(const std::vector<int>& sizes, const std::vector<long long>& counts) {
    const std::size_t first = sizes.size() > 4 ? sizes.size() - 4 : 0;
    const double points = static_cast<double>(sizes.size() - first);
    if (points < 2) {
        return NAN;
    }
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (std::size_t i = first; i < sizes.size(); ++i) {
        if (counts[i] <= 0) {
            return NAN;
        }
        const double x = std::log(static_cast<double>(sizes[i]));
        const double y = std::log(static_cast<double>(counts[i]));
        sumX += x;
        sumY += y;
        sumXX += x * x;
        sumXY += x * y;
    }
    return (points * sumXY - sumX * sumY) / (points * sumXX - sumX * sumX);
}

namespace {

const char* in(const text::Text& t, bool english) { return english ? t.en : t.zh; }

std::string fill(const text::Text& t, bool english, const std::vector<std::string>& args) {
    return steps::fillIn(in(t, english), args);
}

std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string rightAligned(const std::string& item, std::size_t width) {
    return std::string(width > item.size() ? width - item.size() : 0, ' ') + item;
}

// One series: the lengths and the counts of one part and counter.
struct Series {
    std::vector<int> sizes;
    std::vector<long long> counts;
};

// The counts' log2 for the plot, NAN where a count is 0; and the stated
// order k's line through the count at the largest n.
std::vector<double> measuredLogs(const Series& series) {
    std::vector<double> logs;
    for (long long count : series.counts) {
        logs.push_back(count > 0 ? std::log2(static_cast<double>(count)) : NAN);
    }
    return logs;
}

std::vector<double> statedLogs(const Series& series, int k) {
    const std::size_t last = series.sizes.size() - 1;
    std::vector<double> logs;
    for (int n : series.sizes) {
        logs.push_back(
            std::log2(static_cast<double>(series.counts[last])) -
            k * (std::log2(static_cast<double>(series.sizes[last])) - std::log2(static_cast<double>(n))));
    }
    return logs;
}

// The range of log2 counts that every plot of one entry shares, so that the
// slopes of its counters compare: n, n^2 and n^3 rise at different angles.
struct Scale {
    double low = INFINITY;
    double high = -INFINITY;
};

void widen(Scale& scale, const Series& series, int k) {
    if (series.sizes.empty() || series.counts.back() <= 0) {
        return;
    }
    for (const std::vector<double>& logs : {measuredLogs(series), statedLogs(series, k)}) {
        for (double y : logs) {
            if (!std::isnan(y)) {
                scale.low = std::min(scale.low, y);
                scale.high = std::max(scale.high, y);
            }
        }
    }
}

// The plot's measures: rows, columns between doubled lengths, label width.
constexpr int kPlotRows = 12;
constexpr int kPlotStep = 5;
constexpr std::size_t kPlotLabel = 4;

// The row of a log2 count on the entry's scale, the top row 0.
int plotRow(double y, const Scale& scale) {
    const double span = scale.high > scale.low ? scale.high - scale.low : 1;
    return kPlotRows - 1 - static_cast<int>(std::lround((y - scale.low) / span * (kPlotRows - 1)));
}

// The marks: '*' the counts, '.' the stated order where no count covers it.
std::vector<std::string> plotGrid(const Series& series, int k, const Scale& scale) {
    const std::vector<double> measured = measuredLogs(series);
    const std::vector<double> stated = statedLogs(series, k);
    const std::size_t width = 2 + kPlotStep * (series.sizes.size() - 1);
    std::vector<std::string> grid(kPlotRows, std::string(width, ' '));
    const auto put = [&](std::size_t i, double y, char mark) {
        if (std::isnan(y)) {
            return;
        }
        char& cell = grid[static_cast<std::size_t>(plotRow(y, scale))][1 + kPlotStep * i];
        if (cell != '*') {
            cell = mark;
        }
    };
    for (std::size_t i = 0; i < measured.size(); ++i) {
        put(i, stated[i], '.');
        put(i, measured[i], '*');
    }
    return grid;
}

// The powers of ten within the scale, each at its row (the lowest power
// where two fall on one row).
std::vector<std::string> plotLabels(const Scale& scale) {
    std::vector<std::string> labels(kPlotRows);
    for (int power = 0; power * std::log2(10.0) <= scale.high + 1e-9; ++power) {
        const double y = power * std::log2(10.0);
        if (y < scale.low - 1e-9) {
            continue; // below the plot
        }
        std::string& label = labels[static_cast<std::size_t>(plotRow(y, scale))];
        if (label.empty()) {
            label = "10^" + std::to_string(power);
        }
    }
    return labels;
}

// The x axis: its line, and each length under its column.
std::string plotAxis(const Series& series, std::size_t width) {
    std::string out = std::string(kPlotLabel, ' ') + "+" + std::string(width, '-') + " log n\n" +
                      std::string(kPlotLabel, ' ');
    std::string sizes;
    for (std::size_t i = 0; i < series.sizes.size(); ++i) {
        sizes.resize(kPlotStep * i, ' ');
        sizes += std::to_string(series.sizes[i]);
    }
    return out + sizes + "\n";
}

// The plot: log n across, log count up on the entry's scale, its powers of
// ten marked; '*' the counts, '.' the stated order through the count at the
// largest n. At most 58 columns wide.
std::string plot(const Series& series, int k, const Scale& scale, bool english) {
    std::vector<std::string> grid = plotGrid(series, k, scale);
    const std::vector<std::string> labels = plotLabels(scale);
    const std::size_t width = grid.front().size();
    std::string out = std::string("  ") + in(text::kGrowAxisUp, english) + "\n";
    for (std::size_t r = 0; r < grid.size(); ++r) {
        std::string& row = grid[r];
        while (!row.empty() && row.back() == ' ') {
            row.pop_back();
        }
        out += rightAligned(labels[r], kPlotLabel) + "|" + row + "\n";
    }
    return out + plotAxis(series, width);
}

std::string table(const Series& series, int k, const Scale& scale, bool english) {
    std::string out = "  " + rightAligned("n", 6) + rightAligned(in(text::kGrowCount, english), 14);
    out += k >= 0 ? rightAligned(std::string(in(text::kGrowCount, english)) + "/" + steps::orderShown(k), 16)
                  : "";
    out += "\n";
    for (std::size_t i = 0; i < series.sizes.size(); ++i) {
        out += "  " + rightAligned(std::to_string(series.sizes[i]), 6) +
               rightAligned(std::to_string(series.counts[i]), 14);
        if (k >= 0) {
            out += rightAligned(
                formatted("%.4f", static_cast<double>(series.counts[i]) / std::pow(series.sizes[i], k)), 16);
        }
        out += "\n";
    }
    const double fitted = fittedExponent(series.sizes, series.counts);
    out += "  " + fill(text::kGrowFitted, english, {std::isnan(fitted) ? "-" : formatted("%.2f", fitted)}) +
           "\n";
    return out + plot(series, std::max(k, 0), scale, english);
}

// The inputs the entry is given, in words, as its row states them.
std::string inputsOf(const entries::MenuEntry& entry, bool english) {
    return fill(*entry.growth.words, english, {entry.growth.wordsArgs.begin(), entry.growth.wordsArgs.end()});
}

const text::Text* const kCounterTexts[] = {&text::kGrowComparisons, &text::kGrowVisits, &text::kGrowAllocated,
                                           &text::kGrowReleased};
const char* const kPartNames[] = {"sorting", "rest"};
const text::Text* const kPartTexts[] = {&text::kGrowSorting, &text::kGrowRest};

// One entry's measured counts: [part][counter], part 0 the sort, 1 the rest.
struct EntrySeries {
    Series series[2][4];
    const steps::PartProfile* profiles[2];

    int order(int p, int c) const { return steps::counterOrder(profiles[p]->orders, c); }
};

EntrySeries measureEntry(const entries::MenuEntry& entry, std::uint32_t seed, long long budget) {
    EntrySeries all{{}, {&entry.profile.sorting, &entry.profile.rest}};
    for (int n : sizesFor(entry, budget)) {
        const Counts counts = measure(entry, n, seed);
        const ListCounters* parts[] = {&counts.sorting, &counts.rest};
        for (int p = 0; p < 2; ++p) {
            for (int c = 0; c < 4; ++c) {
                all.series[p][c].sizes.push_back(n);
                all.series[p][c].counts.push_back(steps::counterValue(*parts[p], c));
            }
        }
    }
    return all;
}

Scale sharedScale(const EntrySeries& all) {
    Scale scale;
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < 4; ++c) {
            widen(scale, all.series[p][c], std::max(all.order(p, c), 0));
        }
    }
    return scale;
}

std::string csvRows(int choice, const EntrySeries& all) {
    std::string out;
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < 4; ++c) {
            const Series& one = all.series[p][c];
            for (std::size_t i = 0; i < one.sizes.size(); ++i) {
                out += std::to_string(choice) + "," + kPartNames[p] + "," + steps::kCounterNames[c] + "," +
                       std::to_string(one.sizes[i]) + "," + std::to_string(one.counts[i]) + "," +
                       steps::orderId(all.order(p, c)) + "\n";
            }
        }
    }
    return out;
}

// An entry's report as text: what it was given, then each counter's table
// and plot (or one line when it stays 0), every plot on one scale.
std::string textReport(const entries::MenuEntry& entry, const EntrySeries& all, std::uint32_t seed,
                       bool english) {
    std::string out = "\n" +
                      fill(text::kGrowTitle, english, {std::to_string(entry.choice), std::to_string(seed)}) +
                      "\n  " + in(text::kGrowLists, english) + "\n  " + in(text::kGrowSecond, english) +
                      "\n  " + inputsOf(entry, english) + "\n";
    const Scale scale = sharedScale(all);
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < 4; ++c) {
            const Series& one = all.series[p][c];
            const int order = all.order(p, c);
            out += "\n  " +
                   fill(text::kGrowHeading, english,
                        {in(*kPartTexts[p], english), in(*kCounterTexts[c], english),
                         steps::orderShown(order)}) +
                   "\n";
            const bool allZero =
                std::all_of(one.counts.begin(), one.counts.end(), [](long long v) { return v == 0; });
            out += allZero ? std::string("  ") + in(text::kGrowStaysZero, english) + "\n"
                           : table(one, order, scale, english);
        }
    }
    return out;
}

} // namespace

const char* const kCsvHeader = "entry,part,counter,n,count,order\n";

std::string report(const std::vector<int>& entryChoices, std::uint32_t seed, bool english, bool csv,
                   long long budget) {
    std::string out = csv ? kCsvHeader : "";
    for (int choice : entryChoices) {
        const entries::MenuEntry* entry = entries::findEntry(choice);
        if (entry == nullptr) {
            continue; // the options take only the table's choices
        }
        const EntrySeries all = measureEntry(*entry, seed, budget);
        out += csv ? csvRows(choice, all) : textReport(*entry, all, seed, english);
    }
    return out;
}

EntryGrowth entryGrowth(const entries::MenuEntry& entry, std::uint32_t seed, bool english, long long budget) {
    const EntrySeries all = measureEntry(entry, seed, budget);
    EntryGrowth growth{textReport(entry, all, seed, english), kCsvHeader + csvRows(entry.choice, all), {}};
    for (int p = 0; p < 2; ++p) {
        for (int c = 0; c < 4; ++c) {
            const Series& one = all.series[p][c];
            steps::GrowthSeries& added = growth.series.emplace_back(
                steps::GrowthSeries{kPartNames[p], steps::kCounterNames[c], all.order(p, c), {}});
            for (std::size_t i = 0; i < one.sizes.size(); ++i) {
                added.points.emplace_back(one.sizes[i], one.counts[i]);
            }
        }
    }
    return growth;
}

} // namespace growth
