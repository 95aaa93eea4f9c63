// The check of one student's file, end to end through the built program:
// compiling it with the harness, its cases each in a process of its own
// under limits, the mistake named and the first wrong case traced under gdb
// (README, "Write it yourself"). The files are wrong ones of the test
// corpus, so that every part runs. Aim: under 3 s a file.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "check/sandbox.h"

namespace {

void checkOneFile(benchmark::State& state, const char* file) {
    const std::vector<std::string> argv = {
        LINKLIST_DEMO_PATH, std::string("--check=") + LINKLIST_CORPUS + file, "--seed=1", "--lang=en"};
    for (auto _ : state) {
        const check::Finished finished = check::runProgram(argv, "/tmp", check::Limits{});
        if (finished.exitStatus != 1) {
            state.SkipWithError("the check did not find the file wrong");
            break;
        }
        benchmark::DoNotOptimize(finished.output.size());
    }
}

void BM_CheckInsertOrdered(benchmark::State& state) { checkOneFile(state, "insert_front.cpp"); }
void BM_CheckDeleteRange(benchmark::State& state) { checkOneFile(state, "range_skip.cpp"); }
void BM_CheckIntersection(benchmark::State& state) { checkOneFile(state, "sets_intersection_tail.cpp"); }

BENCHMARK(BM_CheckInsertOrdered)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckDeleteRange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckIntersection)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
