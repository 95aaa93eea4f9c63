// The console helpers that read: the number prompts, the invalid-input
// notice, the return-to-menu pause. All read the program's standard input
// (programInput()); each returns false once input has ended, and then writes
// no notice, so that a caller can stop where it is.
#pragma once

#include <functional>

#include "line_input.h"

// The program's standard input. Before it waits for more, it flushes
// std::cout, so that a prompt is visible before the program waits.
LineInput& programInput();

// Replaces the program's standard input (tests and fuzzing feed it bytes).
void replaceProgramInput(LineInput::Source source);

// True once a number prompt has found that input ended before it could
// read a number; the operation that asked was cut short.
bool promptInputEnded();

// Drops the rest of the line taken in last; never waits.
void discardInput();

// The complaint about bad input, in light green, without an end of line.
void showNotice();

// The pause before the menu returns: waits for one character.
bool selection();

// Reads a whole number into value, answering every failed read, and every
// number that accept rejects, with showNotice(); complain, if given, is
// written before the notice for a number that accept rejected.
bool inputNumber(int& value, const std::function<bool(int)>& accept = nullptr, void (*complain)() = nullptr);

// Reads a whole number into value, or keeps value when Enter alone comes
// next (the line end then stays pending). A number that accept rejects is
// answered like one in inputNumber() and does not replace value.
bool inputNumberOrDefault(int& value, const std::function<bool(int)>& accept = nullptr,
                          void (*complain)() = nullptr);
