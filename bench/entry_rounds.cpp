// A fixed workload for counting instructions rather than timing them: the
// entries that read their numbers from their prompts (the others draw a
// random list), taken from the entry table with the sample input of their
// row, on one main list of generated values, each run ROUNDS times, their
// output discarded. Under `valgrind --tool=cachegrind --cache-sim=no` its
// instruction count does not depend on the load of the machine, so two
// builds can be compared exactly:
//
//   valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null
//            build/bench/bench/entry_rounds 200
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_support.h"
#include "entries/entry_table.h"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
    const std::vector<int> mainList = generatedValues(60);
    DiscardOutput discard;
    for (int round = 0; round < rounds; ++round) {
        for (const entries::MenuEntry* row : entries::allEntries()) {
            if (row->inputs.size() == 0) {
                continue;
            }
            BenchRun run(mainList, row->sample);
            row->run(run.context());
        }
    }
    return 0;
}
