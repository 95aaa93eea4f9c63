// Runs a command at a pseudo-terminal, typing keys whenever its output shows
// a given text, and writes everything the terminal received (the program's
// output and the terminal's echo of the keys) to standard output; the exit
// status goes to standard error as "status N". The web tests render this in
// a terminal emulator and compare it with what the page shows.
//
//   terminal_transcript [UNTIL KEYS]... -- COMMAND [ARGUMENT]...
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "process.h"

namespace {

int usage() {
    std::cerr << "usage: terminal_transcript [UNTIL KEYS]... -- COMMAND [ARGUMENT]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<TerminalStep> steps;
    int arg = 1;
    while (arg + 1 < argc && std::strcmp(argv[arg], "--") != 0) {
        steps.push_back({argv[arg], argv[arg + 1]});
        arg += 2;
    }
    if (arg >= argc || std::strcmp(argv[arg], "--") != 0 || arg + 1 >= argc) {
        return usage();
    }
    const Command command(argv + arg + 1, argv + argc);
    const Environment env = {{"TERM", "xterm-256color"},
                             {"LANG", "C.UTF-8"},
                             {"LC_ALL", std::nullopt},
                             {"LC_CTYPE", std::nullopt},
                             {"NO_COLOR", std::nullopt}};
    // 80 columns, the width the web page's program gives its step output.
    const RunResult result = runAtTerminal(steps, env, command, 80);
    std::cout << result.out << std::flush;
    std::cerr << "status " << result.status << (result.timedOut ? " (timed out)" : "") << "\n";
    return result.timedOut ? 1 : 0;
}
