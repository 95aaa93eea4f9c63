// The escape sequences that show the console's attributes in a terminal or a
// stream, shared by the back ends (Windows writes them where there is no
// console to colour and colour is asked for all the same):
//   ESC [ <fg> ; <bg> m   SGR, select graphic rendition: the text colour
//                         30-37 (90-97 bright) and the background 40-47
//                         (100-107 bright); one sequence per attribute.
//   ESC [ 2 J             ED, erase display: clears the whole screen.
//   ESC [ H               CUP, cursor position: moves the cursor home.
//   ESC [ 0 m             SGR reset: the terminal's own colours again.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.h"

namespace console {

inline constexpr char kResetSequence[] = "\x1b[0m";
inline constexpr char kClearAndHome[] = "\x1b[2J\x1b[H";

// The longest SGR sequence of an attribute, ESC[107;107m, and room to spare.
inline constexpr std::size_t kSgrCapacity = 16;

// Writes the SGR sequence of an attribute into out (kSgrCapacity bytes) and
// returns its length. Allocates nothing, so a signal handler may call it.
std::size_t formatSgr(Attribute attribute, char* out);

// The attribute that the SGR colour sequence at the start of text sets;
// false when the text starts with another sequence (ED, CUP, the reset).
bool parseSgr(std::string_view text, Attribute& attribute);

} // namespace console
