#include "out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "console/console.h"
#include "console/console_color.h"

namespace memory {

const char kRanOut[] = "linklist-demo: memory ran out";

namespace {

// Enough for an exception and the line that says memory ran out; below the
// C library's threshold for a mapping of its own, so that it goes back to
// the heap that the next allocation takes from.
constexpr std::size_t kReserveBytes = 64 * 1024;
void* reserve = nullptr;

// operator new's last resort: the reserve goes back, and the allocation
// fails with the memory the exception needs free.
void releaseReserve() {
    std::free(reserve);
    reserve = nullptr;
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
}

} // namespace

bool holdReserve() {
    if (reserve == nullptr) {
        reserve = std::malloc(kReserveBytes);
    }
    if (reserve == nullptr) {
        return false;
    }
    std::set_new_handler(releaseReserve);
    return true;
}

void dropReserve() {
    std::set_new_handler(nullptr);
    std::free(reserve);
    reserve = nullptr;
}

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
    holdReserve();
}

} // namespace memory
