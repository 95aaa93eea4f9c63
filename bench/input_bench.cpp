// The input path in-process: 100,000 invalid menu lines read through the
// menu's number prompt, each answered with the invalid-input notice (to a
// sink that discards it), as the whole-program script feeds them.
#include <string>

#include "bench_support.h"
#include "dialogue.h"
#include "text_source.h"

namespace {

constexpr int kLines = 100000;

// Not numbers, numbers outside 0 to 16, a number too long for an int, and
// text after a word: every kind of line the menu turns down.
std::string invalidMenuLines(int count) {
    static const char* const kinds[] = {"x\n", "17\n", "-3\n", "99999999999\n", "abc 5\n"};
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += kinds[i % 5];
    }
    return lines;
}

bool isMenuChoice(int choice) { return choice >= 0 && choice <= 16; }

void BM_InvalidMenuLines(benchmark::State& state) {
    const std::string lines = invalidMenuLines(kLines);
    DiscardOutput discard;
    for (auto _ : state) {
        Dialogue io(textSource(lines), std::cout, false);
        timeIteration(state, [&io] {
            int choice = 0;
            io.inputNumber(choice, isMenuChoice); // false once every line is refused
        });
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_InvalidMenuLines)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
