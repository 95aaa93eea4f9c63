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

bool isTerminal(int descriptor) {
#ifdef _WIN32
    return _isatty(descriptor) != 0;
#else
    return isatty(descriptor) != 0;
#endif
}

} // namespace

void configure(const StepOptions& options) {
    current = options;
    waiting = options.pacing == Pacing::kWait ||
              (options.pacing == Pacing::kAuto && isTerminal(0) && isTerminal(1));
}

bool enabled() { return current.pacing != Pacing::kOff; }

bool waits() { return waiting; }

int delayMs() { return current.delayMs; }

} // namespace steps
