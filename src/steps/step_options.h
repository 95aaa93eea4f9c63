// How step mode runs, as the command line asks: whether it is on, whether it
// waits between steps, the pause between steps that run on and whether the
// code is shown. The program hands them to each session it opens.
#pragma once

namespace steps {

enum class Pacing {
    kOff,  // no step mode: nothing is recorded or counted
    kAuto, // --steps: wait when standard input and output are both terminals
    kWait, // --steps=wait: always wait
    kRun,  // --steps=run: never wait
};

struct StepOptions {
    Pacing pacing = Pacing::kOff;
    int delayMs = 0;  // --delay: the pause between steps that run on, 0 to 10000
    bool code = true; // --code: the function's code under each step
};

// The largest --delay accepted.
const int kMaxDelayMs = 10000;

// --quiz: the questions per run of an entry without a number, and the most.
const int kDefaultQuestions = 5;
const int kMostQuestions = 99;

// True when the steps wait for the user: always, or (auto) when standard
// input and output are both terminals.
bool waitsFor(Pacing pacing, bool bothAreTerminals);

} // namespace steps
