// One run of the program on the console, from start() to finish(), the same
// for every back end: std::cout is routed through an OutputBuffer whose
// blocks the back end writes, the exit hook makes sure finish() runs, and a
// failed write is remembered for outputFailed() after the run.
#include <cstdlib>
#include <iostream>
#include <optional>

#include "console/backend.h"
#include "console/console.h"

namespace console {

namespace {

struct Run {
    std::optional<RoutedCout> cout; // set between start() and finish()
    bool outputFailed = false;      // of the run that finish() ended last
};

Run& run() {
    static Run instance;
    return instance;
}

void finishAtExit() { finish(); }

// The exit hook, once per process however many runs it holds.
void arrangeExitHook() {
    static bool arranged = false;
    if (!arranged) {
        arranged = true;
        std::atexit(finishAtExit);
    }
}

} // namespace

void start(const Settings& settings) {
    Run& current = run();
    if (current.cout) {
        return;
    }
    current.outputFailed = false;
    current.cout.emplace(backend::open(settings));
    arrangeExitHook();
}

void finish() {
    Run& current = run();
    if (!current.cout) {
        return;
    }
    current.cout->quiet();
    backend::closing();
    std::cout.flush();
    current.outputFailed = current.cout->failed();
    current.cout.reset();
    backend::closed();
}

void sayOnItsOwnLine(const char* line) {
    if (run().cout) {
        backend::closing();
        std::cout.flush();
    }
    std::cerr << line << std::endl;
}

bool outputFailed() {
    const Run& current = run();
    return current.outputFailed || (current.cout && current.cout->failed());
}

} // namespace console
