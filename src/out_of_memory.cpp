#include "out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "console/console.h"
#include "console_color.h"

namespace memory {

const char kRanOut[] = "linklist-demo: memory ran out";

namespace {

std::terminate_handler runtimeHandler = nullptr;

// std::terminate without an exception being handled: in this program, which
// runs one thread and rethrows nothing, that is an exception that could not
// be allocated. Says so without allocating anything.
[[noreturn]] void onTerminate() {
    if (std::current_exception() == nullptr) {
        std::fputs(kRanOut, stderr);
        std::fputs("\n", stderr);
        std::_Exit(1);
    }
    if (runtimeHandler != nullptr) {
        runtimeHandler();
    }
    std::abort();
}

} // namespace

void sayRanOutWhereNothingCanBeThrown() { runtimeHandler = std::set_terminate(onTerminate); }

void sayEntryStopped(int entry, bool ended, bool lineLost) {
    std::cout.clear(); // the failure may have come out of a write, which left its mark on the stream
    char line[sizeof kRanOut + 96];
    const char* const lost = lineLost ? "; its line of the report was not written" : "";
    if (ended) {
        std::snprintf(line, sizeof line, "%s at the end of entry %d%s", kRanOut, entry, lost);
    } else {
        std::snprintf(line, sizeof line, "%s; entry %d stopped%s", kRanOut, entry, lost);
    }
    console::sayOnItsOwnLine(line);
    setWhiteon1f();
}

} // namespace memory
