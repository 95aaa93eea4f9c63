// Shows recorded steps at the console: one after another without waiting,
// or, when the steps wait, one at a time with a short prompt: Enter (or any
// other reply) shows the next step, b goes back one (across the phases of
// the run), c runs on to the end.
#pragma once

#include <functional>

#include "line_input.h"
#include "steps/recorder.h"

namespace steps {

// What the person asked for at a wait.
enum class Reply { kNext, kBack, kRunOn, kEnded };

// Reads one reply; the session is handed one by whoever opens it.
using ReplyReader = std::function<Reply()>;

// Reads one reply line from the input: b (back) and c (run on), blanks
// around them allowed; anything else is next; kEnded when input has ended.
Reply readReply(LineInput& input);

// How the steps are shown.
struct Showing {
    bool english = false;
    bool waits = false;                     // one step at a time, with the prompt
    int delayMs = 0;                        // the pause between steps that run on
    ReplyReader readReply;                  // for the waits
    std::function<void(std::size_t)> drawn; // told each step drawn, after Back too
};

// Where the showing stands within a run.
struct PlayState {
    std::size_t played = 0; // steps recorded and shown once
    std::size_t at = 0;     // the step drawn last (valid once played > 0)
    bool runOn = false;     // c typed or input ended: nothing waits any more
    bool inputEnded = false;
};

// Writes one step: its title and narration, then the lists it draws as the
// steps up to it leave them.
void showStep(const Recorder& recorder, std::size_t index, bool english);

class Quiz;

// Shows the steps recorded since the last play; back may return to steps
// of an earlier play within the run. With a quiz, a step it asks about is
// asked first, in place of the wait before it.
void playSteps(Recorder& recorder, const Showing& showing, PlayState& state, Quiz* quiz = nullptr);

} // namespace steps
