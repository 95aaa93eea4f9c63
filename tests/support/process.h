// Runs the built program with bytes on its standard input, in a pipe or at a
// pseudo-terminal, and collects what it writes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RunResult {
    std::string out; // standard output (at a terminal: everything shown)
    std::string err; // standard error (pipes only)
    int status = -1; // exit status, or 128 + signal
    bool timedOut = false;
    long peakKb = -1; // the child's peak resident memory (getrusage), in KiB
};

// Variables to set for the program; std::nullopt unsets one.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The bytes of a file (empty when it cannot be read).
std::string fileText(const std::string& path);

// The program's path, as the build gives it.
const char* programPath();

// A command line: the program to run (found on PATH) and its arguments.
using Command = std::vector<std::string>;

// The built program, without arguments.
Command programCommand();

// The built program with these arguments.
Command programWith(const std::vector<std::string>& arguments);

// Standard input and output on pipes. stdinClosed runs it with standard
// input closed.
RunResult runPiped(const std::string& input, const Environment& env = {}, bool stdinClosed = false,
                   const Command& command = programCommand());

// Standard input redirected from a file that holds `input` (the program then
// reads it in whole blocks, as with `< file`); standard output written to the
// file stdoutPath (for instance /dev/full), or collected when it is empty.
RunResult runFromFile(const std::string& input, const std::string& stdoutPath = "",
                      const Command& command = programCommand(), const Environment& env = {});

// Standard input read from the path as it is (a directory, for instance);
// standard output collected.
RunResult runWithStdinFrom(const std::string& path);

// Standard input on a pipe that the program finds non-blocking and empty at
// first: the input is sent after delayMs milliseconds.
RunResult runPipedNonBlocking(const std::string& input, int delayMs);

// Standard input and output on a pseudo-terminal. Each step waits until the
// output so far contains `until` (when not empty) and then types `keys`, or
// sends the program `signal` when that is not 0. The terminal is `columns`
// wide.
struct TerminalStep {
    std::string until;
    std::string keys;
    int signal = 0;
};
RunResult runAtTerminal(const std::vector<TerminalStep>& steps, const Environment& env,
                        const Command& command = programCommand(), unsigned short columns = 120);
