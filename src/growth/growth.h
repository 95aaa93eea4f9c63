// The growth experiment (--grow): each menu entry run without prompts on
// lists of growing length n, its counts per part and counter set beside the
// order of growth its profile states, with the exponent fitted to them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entries/entry_table.h"
#include "list_monitor.h"
#include "steps/record/trace.h"

namespace growth {

// The counts of one run of an entry at length n: the sort's share and the rest.
struct Counts {
    ListCounters sorting;
    ListCounters rest;
};

// Runs the entry at length n on the lists drawn with the seed, its other
// inputs at their worst case, in a session that counts and shows nothing.
// Whatever the entry prints is dropped.
Counts measure(const entries::MenuEntry& entry, int n, std::uint32_t seed);

// The lengths measured for an entry: 8, 16, 32, ... up to 4096, and up to
// the largest n its row's growth inputs take, while the largest count its
// profile states, n^k at that n, stays within the budget.
std::vector<int> sizesFor(const entries::MenuEntry& entry, long long budget);

// The budget of the program's run.
const long long kRunBudget = 1LL << 24;

// The exponent k of the power law fitted by least squares on log count
// against log n, over the last four points (all, when fewer); NaN when a
// count is 0 or there are fewer than two points.
double fittedExponent(const std::vector<int>& sizes, const std::vector<long long>& counts);

// The whole experiment over the entries (1 to 9) as text in the menu's
// language, or as CSV.
std::string report(const std::vector<int>& entryChoices, std::uint32_t seed, bool english, bool csv,
                   long long budget = kRunBudget);

// One entry's experiment, measured once: its report as text, as CSV (with
// the header), and its series for the page's record.
struct EntryGrowth {
    std::string text;
    std::string csv;
    std::vector<steps::GrowthSeries> series;
};
EntryGrowth entryGrowth(const entries::MenuEntry& entry, std::uint32_t seed, bool english,
                        long long budget = kRunBudget);

} // namespace growth

namespace growth {

// The seed of a run without --seed.
const std::uint32_t kFixedSeed = 42;

// Writes the text to standard output as bytes, LF line ends on every
// platform; false when the output failed.
bool writeBytes(const std::string& text);

} // namespace growth
