// What the fuzz targets that run the whole program in-process share: its
// text to /dev/null (which also keeps colour off) and its messages dropped,
// the input cut to its first lines, and the checks made after each run.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "program.h"

namespace fuzzing {

// The first `lines` lines of the bytes (all of them when there are fewer).
inline std::string firstLines(const char* text, std::size_t size, int lines) {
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

[[noreturn]] inline void fail(const char* what, int status) {
    std::fprintf(stderr, "program fuzz: %s (exit status %d)\n", what, status);
    std::abort();
}

// Standard output to /dev/null, std::cerr dropped so that the fuzzer's own
// report stays readable.
inline void silenceTheProgram() {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0) {
        std::perror("/dev/null");
        std::abort();
    }
    close(null);
    static NullBuffer discarded;
    std::cerr.rdbuf(&discarded);
}

// After a run: the exit status is 0, or 1 for an entry cut short; the main
// list keeps its invariants; std::cout is given back (coutBuffer, as it was
// before the run).
inline void checkRun(int status, const ProgramReport& report, const std::streambuf* coutBuffer) {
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
}

} // namespace fuzzing
