// Fuzzing of the whole program: arbitrary bytes as standard input (their
// first lines), run through the real menu loop in-process until input ends. Afterwards the exit status
// must be 0, or 1 for an entry cut short; the main list must keep its
// invariants and std::cout must be given back. The main list is then reset
// for the next input. A hang, a crash, a leak or undefined behaviour fails the run.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "program.h"
#include "text_source.h"

namespace {

// At most this many lines of an input reach the program. The slowest
// request, the Josephus elimination of the largest total, takes four lines
// and a second or two in this build; the cap keeps the slowest input well
// inside the fuzzer's timeout, so that a run that reaches it has really hung.
constexpr int kMaxLines = 24;

std::string firstLines(const std::uint8_t* bytes, std::size_t size, int lines) {
    const char* const text = reinterpret_cast<const char*>(bytes);
    std::size_t end = 0;
    for (int line = 0; line < lines && end < size; ++line) {
        const void* const newline = std::memchr(text + end, '\n', size - end);
        end = newline == nullptr ? size
                                 : static_cast<std::size_t>(static_cast<const char*>(newline) - text) + 1;
    }
    return std::string(text, end);
}

// Swallows everything written to it.
class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
};

[[noreturn]] void fail(const char* what, int status) {
    std::fprintf(stderr, "program fuzz: %s (exit status %d)\n", what, status);
    std::abort();
}

} // namespace

// The program's text goes to /dev/null, which also keeps colour off; its
// messages on std::cerr are dropped so that the fuzzer's own report stays
// readable.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0) {
        std::perror("/dev/null");
        std::abort();
    }
    close(null);
    static NullBuffer discarded;
    std::cerr.rdbuf(&discarded);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::streambuf* const coutBuffer = std::cout.rdbuf();

    ProgramReport report;
    const int status = runProgram(Options{}, textSource(firstLines(bytes, size, kMaxLines)), &report);

    if (status != 0 && status != 1) {
        fail("unexpected exit status", status);
    }
    if (status == 1 && !report.endedAtPrompt) {
        fail("exit status 1 although no entry was cut short", status);
    }
    if (std::cout.rdbuf() != coutBuffer) {
        fail("std::cout was not given back", status);
    }
    if (!report.mainListValid) {
        fail("main list invariants broken", status);
    }
    return 0;
}
