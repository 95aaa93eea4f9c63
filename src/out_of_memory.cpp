#include "out_of_memory.h"

#include <cstdio>
#include <iostream>

#include "console/console.h"
#include "console_color.h"

namespace memory {

const char kRanOut[] = "linklist-demo: memory ran out";

void sayEntryStopped(int entry) {
    std::cout.clear(); // the failure may have come out of a write, which left its mark on the stream
    char line[sizeof kRanOut + 32];
    std::snprintf(line, sizeof line, "%s; entry %d stopped", kRanOut, entry);
    console::sayOnItsOwnLine(line);
    setWhiteon1f();
}

} // namespace memory
