// linklist-demo: algorithms on a singly linked list of integers, behind a
// bilingual, coloured console menu.
#include <cstdio>
#include <new>

#include "options.h"
#include "out_of_memory.h"
#include "program.h"
#include "standard_streams.h"

int main(int argc, char** argv) {
    holdClosedStandardStreams();
    const memory::Reserve reserve;
    if (!reserve.held()) {
        std::fprintf(stderr, "%s\n", memory::kRanOut);
        return 1;
    }
    try {
        return runCommandLine(parseCommandLine(argc, argv));
    } catch (const std::bad_alloc&) {
        // Where the run itself could not say so: reading the command line,
        // opening the trace, after the console was put back.
        std::fprintf(stderr, "%s\n", memory::kRanOut);
        return 1;
    }
}
