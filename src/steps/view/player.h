// Shows recorded steps at the console: one after another without waiting,
// or, when the steps wait, one at a time with a short prompt: Enter (or any
// other reply) shows the next step, b goes back one (across the phases of
// the run), s runs on to the end of the step's phase, c runs on to the end.
// In practice mode no move is ever run past: the steps run on from one move
// to the next by themselves, a move's feedback waits for a key (Enter: on
// to the next move, n: step by step, b: back), and s and c, typed while
// stepping, run on to the next move.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "steps/record/code_view.h"
#include "steps/record/recorder.h"
#include "steps/view/replies.h"

namespace steps {

// What the person asked for at a wait.
enum class Reply { kNext, kBack, kSkipPhase, kRunOn, kEnded };

// The reply a line asks for: b (back), s (to the end of the phase) and c
// (run on) in either case; anything else is next; kEnded for no line
// (input has ended).
Reply replyOf(const std::optional<std::string>& line);

// What may stand in for the wait before a step that is shown for the first
// time: a question about it (quiz mode). False when input ended there.
class BeforeStep {
  public:
    // Chooses among the steps [from, end) of a new play those it will take.
    virtual void plan(const Recorder& recorder, std::size_t from, std::size_t end) = 0;
    // True when it takes the step, in place of the wait before it.
    virtual bool takes(std::size_t index) const = 0;
    // Takes it (asks, grades); false when input ended.
    virtual bool take(Recorder& recorder, std::size_t index) = 0;
    // Lets it go by untaken: the person skipped its phase.
    virtual void pass(std::size_t index) = 0;

  protected:
    ~BeforeStep() = default;
};

// How the steps are shown.
struct Showing {
    bool english = false;
    bool waits = false;           // one step at a time, with the prompt
    int delayMs = 0;              // the pause between steps that run on
    bool code = true;             // the code under each step
    bool openTotals = true;       // a phase's total shown before it is over (no quiz)
    bool skips = true;            // s and c skip steps (an assignment may say no)
    bool movesStop = false;       // practice: the steps run on from move to move
    Replies* replies = nullptr;   // for the waits
    BeforeStep* before = nullptr; // the quiz, in quiz mode
    // Told each step drawn, after Back too, with its heading as the terminal
    // wrote it (without the blank line and indent before it).
    std::function<void(std::size_t, const std::string&)> drawn;
    std::function<void(std::size_t)> firstShown; // told each step drawn for the first time
    std::function<void(std::size_t)> taking;     // told each step taken, before it is asked
};

// Where the showing stands within a run.
struct PlayState {
    std::size_t played = 0; // steps recorded and shown once
    std::size_t at = 0;     // the step drawn last (valid once played > 0)
    std::size_t seen = 0;   // steps drawn at least once
    bool runOn = false;     // c typed or input ended: nothing waits any more
    int skipPhase = -1;     // s typed: the phase whose steps run on
    // Practice (movesStop): the student steps the steps between two moves
    // (n typed, or b) instead of letting them run on; the step drawn last is
    // the one a move made, and its feedback waits for a key.
    bool stepping = false;
    bool afterMove = false;
};

// Writes one step: its title and narration, then the lists it draws as the
// steps up to it leave them, and its code when shown. `seen` steps have been
// drawn: a phase's total is said once it is over, or always (openTotals).
void showStep(const Recorder& recorder, std::size_t index, bool english, bool code, bool openTotals = true,
              std::size_t seen = 0);

// Writes the code a step stands at: its file, then its numbered lines
// (without their step tags), each wrapped to the width at blanks, the
// continuation lines under the code.
void drawCode(const CodeView& code, int width);

// Shows the steps recorded since the last play; back may return to steps
// of an earlier play within the run. What stands before a step (a question)
// takes the place of the wait before it.
void playSteps(Recorder& recorder, const Showing& showing, PlayState& state);

} // namespace steps
