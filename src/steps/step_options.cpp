#include "steps/step_options.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace steps {

namespace {

StepOptions current;
bool waiting = false;

// True when standard input and standard output are both terminals; the
// web page's terminal is one.
bool bothAreTerminals() {
#if defined(__EMSCRIPTEN__)
    return true;
#elif defined(_WIN32)
    return _isatty(0) != 0 && _isatty(1) != 0;
#else
    return isatty(0) != 0 && isatty(1) != 0;
#endif
}

} // namespace

void configure(const StepOptions& options) {
    current = options;
    waiting = options.pacing == Pacing::kWait || (options.pacing == Pacing::kAuto && bothAreTerminals());
}

bool enabled() { return current.pacing != Pacing::kOff; }

bool waits() { return waiting; }

int delayMs() { return current.delayMs; }

} // namespace steps
