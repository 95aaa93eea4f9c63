#include "steps/step_options.h"

#include "console/console.h"

namespace steps {

namespace {

StepOptions current;
bool waiting = false;

} // namespace

void configure(const StepOptions& options) {
    current = options;
    waiting =
        options.pacing == Pacing::kWait || (options.pacing == Pacing::kAuto && console::bothAreTerminals());
}

bool enabled() { return current.pacing != Pacing::kOff; }

bool waits() { return waiting; }

int delayMs() { return current.delayMs; }

bool showsCode() { return current.code; }

} // namespace steps
