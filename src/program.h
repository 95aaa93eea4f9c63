// The entry point's work: start-up, the menu loop and the ways out.
#pragma once

#include <string>

#include "line_input.h"
#include "options.h"

// What a run left behind, for tests and fuzzing.
struct ProgramReport {
    bool endedAtPrompt = false; // input ended at a number prompt of an entry
    bool mainListValid = true;  // the main list kept its invariants
};

// Runs the program on the console and returns its exit status: 0 after the
// farewell or when input ends at the menu, the pause or the final key; 1 when
// input ends inside a menu entry or the output could not be written; 2 when
// the options ask for an encoding that cannot be produced here. Reads
// standard input, or the source given; fills the report when one is given.
int runProgram(const Options& options = Options{});
int runProgram(const Options& options, LineInput::Source input, ProgramReport* report = nullptr);

// Runs what the command line asks for: the program, its help or version, or
// the usage error (two lines on standard error, status 2, nothing shown).
int runCommandLine(const CommandLine& commandLine);
