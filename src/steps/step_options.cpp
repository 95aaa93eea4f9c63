/*
 * Settles whether steps wait; kOff and kRun give false even at terminals.
 */
#include "steps/step_options.h"

namespace steps {

bool waitsFor(Pacing pacing, bool bothAreTerminals) {
    return pacing == Pacing::kWait || (pacing == Pacing::kAuto && bothAreTerminals);
}

} // namespace steps
