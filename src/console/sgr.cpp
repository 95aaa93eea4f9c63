#include "console/sgr.h"

namespace console {

namespace {

// ANSI colour numbers put red in bit 0 and blue in bit 2: the console's
// nibble has them the other way round.
int ansiIndex(int nibble) { return ((nibble & 1) << 2) | (nibble & 2) | ((nibble & 4) >> 2); }

} // namespace

std::string sgrFor(Attribute attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x0F;
    const int fg = ((foreground & 8) ? 90 : 30) + ansiIndex(foreground & 7);
    const int bg = ((background & 8) ? 100 : 40) + ansiIndex(background & 7);
    return "\x1b[" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
}

} // namespace console
