// The escape sequences that show the console's attributes in a terminal or a
// stream, shared by both back ends (Windows writes them where there is no
// console to colour and colour is asked for all the same):
//   ESC [ <fg> ; <bg> m   SGR, select graphic rendition: the text colour
//                         30-37 (90-97 bright) and the background 40-47
//                         (100-107 bright); one sequence per attribute.
//   ESC [ 2 J             ED, erase display: clears the whole screen.
//   ESC [ H               CUP, cursor position: moves the cursor home.
//   ESC [ 0 m             SGR reset: the terminal's own colours again.
#pragma once

#include <string>

#include "console/console.h"

namespace console {

inline constexpr char kResetSequence[] = "\x1b[0m";
inline constexpr char kClearAndHome[] = "\x1b[2J\x1b[H";

// The SGR sequence of an attribute: 0x1F is ESC[97;44m.
std::string sgrFor(Attribute attribute);

} // namespace console
