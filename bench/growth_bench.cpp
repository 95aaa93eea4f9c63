// The whole growth experiment (--grow, every entry, the tables and plots),
// in processor time: what a run of `linklist-demo --grow` computes.
#include "bench_support.h"
#include "growth/growth.h"

namespace {

void BM_GrowEveryEntry(benchmark::State& state) {
    const std::vector<int> everyEntry = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (auto _ : state) {
        benchmark::DoNotOptimize(growth::report(everyEntry, growth::kFixedSeed, true, false));
    }
}
BENCHMARK(BM_GrowEveryEntry)->Unit(benchmark::kMillisecond);

} // namespace
