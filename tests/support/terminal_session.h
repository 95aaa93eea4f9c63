// What the program sends a terminal, and a short session typed at one.
#pragma once

#include <string>
#include <vector>

#include "process.h"

namespace terminal {

// The colours as SGR sequences, the painting of the screen and the reset.
inline const std::string kWhite = "\x1b[97;44m";
inline const std::string kGreen = "\x1b[92;44m";
inline const std::string kYellow = "\x1b[93;44m";
inline const std::string kRed = "\x1b[91;44m";
inline const std::string kReset = "\x1b[0m";
inline const std::string kClearHome = "\x1b[2J\x1b[H";

// A UTF-8 terminal that takes colour; an empty NO_COLOR leaves colour on.
inline const Environment kColourTerminal = {
    {"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", ""}};

// Types abc at the menu, then 10 and the final Enter.
inline const std::vector<TerminalStep> kSession = {
    {"Please choose:", "abc\n"},
    {"again", "10\n"},
    {"byebye~", "\n"},
};

} // namespace terminal
