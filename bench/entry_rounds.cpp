// A fixed workload for counting instructions rather than timing them: the
// entries that draw no random list (6 to 9) on one main list of generated
// values, each run ROUNDS times, their output discarded. Under
// `valgrind --tool=cachegrind --cache-sim=no` its instruction count does not
// depend on the load of the machine, so two builds can be compared exactly:
//
//   valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null
//            build/bench/bench/entry_rounds 200
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "entries/demos.h"
#include "entries/josephus.h"

namespace {

struct Round {
    bool (*entry)(entries::EntryContext&);
    const char* input;
};

const Round kRounds[] = {
    {sum_A, "50\n"},
    {insertOrderList, "42\n"},
    {intervalDelete, "10\n20\n"},
    {Josephus, "\n\n\n"},
};

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    const std::vector<int> mainList = generatedValues(60);
    DiscardOutput discard;
    for (int round = 0; round < rounds; ++round) {
        for (const Round& r : kRounds) {
            BenchRun run(mainList, r.input);
            r.entry(run.context());
        }
    }
    return 0;
}
