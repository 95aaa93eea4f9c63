// How step mode runs: whether it is on, whether it waits between steps, and
// the pause between steps that run on. Set once at program start.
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

// Sets the options for the run that follows.
void configure(const StepOptions& options);

// True when step mode is on.
bool enabled();

// True when the steps wait for the user (kAuto resolved at configure()).
bool waits();

// The pause between steps that run on, in milliseconds.
int delayMs();

// True when each step shows the code it is at.
bool showsCode();

} // namespace steps
