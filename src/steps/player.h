// Plays recorded steps: one after another without waiting, or, when the
// steps wait, one at a time with a short prompt: Enter (or any other reply)
// shows the next step, b goes back one, c runs on to the end.
#pragma once

#include "steps/recorder.h"

namespace steps {

// What the person asked for at a wait.
enum class Reply { kNext, kBack, kRunOn, kEnded };

// Reads one reply line, after dropping the rest of the line taken in last:
// b (back) and c (run on), blanks around them allowed; anything else is
// next; kEnded when input has ended.
Reply readReply();

// Plays the steps recorded since the last play, numbered from 1. runOn is
// set once c is typed or input has ended, and then nothing waits any more.
void playSteps(Recorder& recorder, bool english, bool& runOn);

} // namespace steps
