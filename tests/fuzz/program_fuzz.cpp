// Fuzzing of the whole program: arbitrary bytes as standard input (their
// first lines), run through the real menu loop in-process until input ends. Afterwards the exit status
// must be 0, or 1 for an entry cut short; the main list must keep its
// invariants and std::cout must be given back. The main list is then reset
// for the next input. A hang, a crash, a leak or undefined behaviour fails the run.
#include <cstdint>
#include <string>

#include "program_run.h"
#include "text_source.h"

namespace {

// At most this many lines of an input reach the program. The slowest
// request, the Josephus elimination of the largest total, takes four lines
// and a second or two in this build; the cap keeps the slowest input well
// inside the fuzzer's timeout, so that a run that reaches it has really hung.
constexpr int kMaxLines = 24;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzzing::silenceTheProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::streambuf* const coutBuffer = std::cout.rdbuf();
    ProgramReport report;
    const int status = runProgram(
        Options{}, textSource(fuzzing::firstLines(reinterpret_cast<const char*>(bytes), size, kMaxLines)),
        &report);
    fuzzing::checkRun(status, report, coutBuffer);
    return 0;
}
