// Step mode: every menu entry on a main list of 1,000 generated values, with
// --steps=run (recorded, counted, played without waiting, output discarded)
// and without, in processor time, the set-up untimed. Arg 0 is without step
// mode, 1 with it; the difference is what step mode adds.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "entries/demos.h"
#include "entries/entry_table.h"
#include "entries/josephus.h"
#include "steps/session.h"
#include "steps/step_options.h"
#include "steps/record/trace.h"
#include "text_source.h"

namespace {

const int kMainListLength = 1000;

template <typename Entry>
void BM_EntryAt1000(benchmark::State& state, int choice, Entry entry, const std::string& input) {
    const bool withSteps = state.range(0) != 0;
    const std::vector<int> mainList = generatedValues(kMainListLength);
    DiscardOutput discard;
    for (auto _ : state) {
        if (withSteps) {
            state.PauseTiming();
            steps::Session session(sessionOf(choice, true));
            BenchRun run(mainList, input, &session);
            state.ResumeTiming();
            entry(run.context());
            session.finish();
        } else {
            state.PauseTiming();
            BenchRun run(mainList, input);
            state.ResumeTiming();
            entry(run.context());
        }
    }
}

#define STEPS_BENCHMARK(name, choice, entry, input)                                                          \
    BENCHMARK_CAPTURE(BM_EntryAt1000, name, choice, entry, input)                                            \
        ->Arg(0)                                                                                             \
        ->Arg(1)                                                                                             \
        ->MeasureProcessCPUTime()                                                                            \
        ->Unit(benchmark::kMillisecond)

STEPS_BENCHMARK(1_intersection, 1, interLinkList, "");
STEPS_BENCHMARK(2_difference, 2, diffLinkList, "");
STEPS_BENCHMARK(3_union, 3, unionLinkList, "");
STEPS_BENCHMARK(4_merge, 4, mergeLinkList, "")->Iterations(3);
STEPS_BENCHMARK(5_subset, 5, supList, "");
STEPS_BENCHMARK(6_pair_sum, 6, sum_A, "50\n")->Iterations(3);
STEPS_BENCHMARK(7_ordered_insertion, 7, insertOrderList, "42\n")->Iterations(3);
STEPS_BENCHMARK(8_interval_deletion, 8, intervalDelete, "10\n20\n");
// Josephus at the largest total it accepts, reporting value 0 (the slowest).
STEPS_BENCHMARK(9_josephus_bound, 9, Josephus, "6000\n0\n1\n");

// The Josephus entry at its largest total with its trace written, as
// --trace does: the time of the entry and the size of its trace (bytes).
void BM_JosephusTraceAtTheBound(benchmark::State& state) {
    const std::string path = "linklist-bench-trace.jsonl";
    const std::string input = state.range(0) == 0 ? "6000\n0\n1\n" : "6000\n5\n1\n";
    DiscardOutput discard;
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        steps::TraceWriter trace(path);
        state.ResumeTiming();
        {
            steps::Session session(sessionOf(9, false, &trace));
            BenchRun run({}, input, &session);
            Josephus(run.context());
            session.finish();
        }
        state.PauseTiming();
        std::ifstream written(path, std::ios::binary | std::ios::ate);
        bytes = static_cast<long long>(written.tellg());
        state.ResumeTiming();
    }
    std::remove(path.c_str());
    state.counters["trace_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JosephusTraceAtTheBound)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
