// The sort, menu entries 1 to 9 on a 60-element main list, and the Josephus
// elimination at its defaults and at the largest total it accepts.
#include <algorithm>
#include <string>
#include <vector>

#include "bench_support.h"
#include "entries/demos.h"
#include "entries/josephus.h"
#include "list_tools.h"

namespace {

// A fresh list of generated values is sorted at every iteration.
void BM_Ascend(benchmark::State& state) {
    const std::vector<int> values = generatedValues(static_cast<int>(state.range(0)));
    LinkList<int> list;
    for (auto _ : state) {
        fill(list, values);
        timeIteration(state, [&] { ascend(list); });
    }
}
BENCHMARK(BM_Ascend)->Arg(60)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One menu entry on a main list of initNum generated values, with its
// numbers typed in. The main list and the input are set up again, untimed,
// before every run, since entries sort, grow and shrink the main list.
template <typename Entry> void BM_Entry(benchmark::State& state, Entry entry, const std::string& input) {
    const std::vector<int> mainList = generatedValues(initNum);
    DiscardOutput discard;
    for (auto _ : state) {
        BenchRun run(mainList, input);
        timeIteration(state, [&] { entry(run.context()); });
    }
}
BENCHMARK_CAPTURE(BM_Entry, 1_intersection, interLinkList, "")->UseManualTime();
BENCHMARK_CAPTURE(BM_Entry, 2_difference, diffLinkList, "")->UseManualTime();
BENCHMARK_CAPTURE(BM_Entry, 3_union, unionLinkList, "")->UseManualTime();
BENCHMARK_CAPTURE(BM_Entry, 4_merge, mergeLinkList, "")->UseManualTime();
BENCHMARK_CAPTURE(BM_Entry, 5_subset, supList, "")->UseManualTime();
BENCHMARK_CAPTURE(BM_Entry, 6_pair_sum, sum_A, "50\n")->UseManualTime();
BENCHMARK_CAPTURE(BM_Entry, 7_ordered_insertion, insertOrderList, "42\n")->UseManualTime();
BENCHMARK_CAPTURE(BM_Entry, 8_interval_deletion, intervalDelete, "10\n20\n")->UseManualTime();
BENCHMARK_CAPTURE(BM_Entry, 9_josephus_defaults, Josephus, "\n\n\n")->UseManualTime();

// With --benchmark_repetitions, the slowest repetition too: the bound is set
// by the worst case, not the typical one.
double slowest(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

// The elimination alone, with its list released.
void eliminateOnce(int total, int reportingValue) {
    LinkList<int> order;
    eliminate(total, reportingValue, 1, order);
    benchmark::DoNotOptimize(order.getLen());
}

void BM_JosephusDefaults(benchmark::State& state) {
    for (auto _ : state) {
        eliminateOnce(9, 5);
    }
}
BENCHMARK(BM_JosephusDefaults);

// Reporting value 0: every count ends on the last person of the circle, so
// every removal walks the whole circle. Measured at the largest total the
// entry accepts, and at the bound it had before.
void BM_JosephusReportingZero(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    for (auto _ : state) {
        eliminateOnce(total, 0);
    }
}
BENCHMARK(BM_JosephusReportingZero)
    ->Arg(kMaxJosephusPeople)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", slowest);

// The same after a run with a reporting value far above the total: that run
// releases its nodes in a scattered order, the next one gets them back in
// that order, and its walks jump about memory. This is the slowest case seen,
// and a user running entry 9 again and again meets it. Measured at the bound
// and at two larger totals, to show what the bound guards against.
void BM_JosephusReportingZeroAfterScatteringRun(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    for (auto _ : state) {
        eliminateOnce(total, 1000003);
        timeIteration(state, [total] { eliminateOnce(total, 0); });
    }
}
BENCHMARK(BM_JosephusReportingZeroAfterScatteringRun)
    ->Arg(kMaxJosephusPeople)
    ->Arg(8000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", slowest);

} // namespace
