/*
 * Builds the text byte by byte and counts the limit in input bytes, so an escape's four characters
 * use up one of the forty.
 */
#include "quote.h"

#include <cstdio>

std::string quote(const std::string& item) {
    const std::size_t kMostShown = 40;
    std::string text = "\"";
    for (std::size_t i = 0; i < item.size() && i < kMostShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(item[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        } else {
            text += item[i];
        }
    }
    // Exactly 40 bytes close plainly; 41 show 40 and the dots.
    return text + (item.size() > kMostShown ? "...\"" : "\"");
}
