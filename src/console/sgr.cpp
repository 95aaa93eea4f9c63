#include "console/sgr.h"

namespace console {

namespace {

// ANSI colour numbers put red in bit 0 and blue in bit 2: the console's
// nibble has them the other way round (the swap is its own inverse).
int ansiIndex(int nibble) { return ((nibble & 1) << 2) | (nibble & 2) | ((nibble & 4) >> 2); }

// The SGR code of a colour nibble: base + index, or base + 60 + index when
// bright (base 30 for the text, 40 for the background).
int codeOf(int nibble, int base) { return ((nibble & 8) ? base + 60 : base) + ansiIndex(nibble & 7); }

// The colour nibble of an SGR code; -1 when the code is not one of base's.
int nibbleOf(int code, int base) {
    const bool bright = code >= base + 60;
    const int index = code - base - (bright ? 60 : 0);
    return index >= 0 && index <= 7 ? ansiIndex(index) | (bright ? 8 : 0) : -1;
}

} // namespace

std::size_t formatSgr(Attribute attribute, char* out) {
    const int codes[] = {codeOf(attribute & 0x0F, 30), codeOf((attribute >> 4) & 0x0F, 40)};
    std::size_t length = 0;
    out[length++] = '\x1b';
    out[length++] = '[';
    for (int code : codes) {
        if (code >= 100) {
            out[length++] = '1';
        }
        out[length++] = static_cast<char>('0' + code / 10 % 10);
        out[length++] = static_cast<char>('0' + code % 10);
        out[length++] = ';';
    }
    out[length - 1] = 'm';
    return length;
}

bool parseSgr(std::string_view text, Attribute& attribute) {
    int codes[2] = {0, 0};
    int index = 0;
    for (std::size_t i = 2; i < text.size() && i < kSgrCapacity; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            codes[index] = codes[index] * 10 + (c - '0');
        } else if (c == ';' && index == 0) {
            index = 1;
        } else {
            const int foreground = nibbleOf(codes[0], 30);
            const int background = nibbleOf(codes[1], 40);
            if (c != 'm' || index != 1 || foreground < 0 || background < 0) {
                return false;
            }
            attribute = static_cast<Attribute>(foreground | (background << 4));
            return true;
        }
    }
    return false;
}

} // namespace console
