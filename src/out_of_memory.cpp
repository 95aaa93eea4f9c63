#include "out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "console/console.h"
#include "console_color.h"

namespace memory {

const char kRanOut[] = "linklist-demo: memory ran out";

bool roomToStart() {
    // Below the C library's threshold for a mapping of its own, so that the
    // heap keeps it once freed.
    const std::size_t kRoom = 64 * 1024;
    void* room = std::malloc(kRoom);
    if (room == nullptr) {
        return false;
    }
    std::free(room);
    return true;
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
}

} // namespace memory
