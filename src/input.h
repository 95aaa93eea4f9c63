// The console helpers that read: the number prompts, the invalid-input
// notice, the return-to-menu pause. All read the program's standard input
// (programInput()); each returns false once input has ended, and then writes
// no notice, so that a caller can stop where it is.
#pragma once

#include <functional>
#include <memory>

#include "line_input.h"

// The program's standard input, and what the prompts found out about it.
class ProgramInput {
  public:
    explicit ProgramInput(LineInput::Source source) : lines_(std::move(source)) {}

    LineInput& lines() { return lines_; }

    // True once a number prompt found input ended before it could read a
    // number: the menu entry that asked was cut short. Set by the prompts
    // below (never by the menu's own choice, the pause or the final key);
    // it does not reset, since input that has ended stays ended: a new run
    // makes a new ProgramInput.
    bool endedAtPrompt() const { return endedAtPrompt_; }
    void noteEndedAtPrompt() { endedAtPrompt_ = true; }

  private:
    LineInput lines_;
    bool endedAtPrompt_ = false;
};

// The program's standard input. Before it waits for more, it flushes
// std::cout, so that a prompt is visible before the program waits.
ProgramInput& programInput();

// For tests and fuzzing: a new ProgramInput that reads the given bytes.
void replaceProgramInput(LineInput::Source source);

// Drops the rest of the line taken in last; reads no further line.
void discardInput();

// The complaint about bad input, in light green, without an end of line.
void showNotice();

// Waits for one character (a key and Enter at a keyboard); false when input
// has ended.
bool waitForKey();

// The pause before the menu returns: waits for one character.
bool selection();

// Which numbers a prompt takes: accept answers whether a number is taken
// (any is, when empty); complain, when given, is written before the notice
// for a number that accept refused.
using Accept = std::function<bool(int)>;
using Complain = std::function<void()>;

// Reads a whole number into value, answering every failed read, and every
// number that accept rejects, with showNotice().
bool inputNumber(int& value, const Accept& accept = nullptr, const Complain& complain = nullptr);

// Reads a whole number into value, or keeps value when Enter alone comes
// next (the line end then stays pending). A number that accept rejects is
// answered like one in inputNumber() and does not replace value.
bool inputNumberOrDefault(int& value, const Accept& accept = nullptr, const Complain& complain = nullptr);
