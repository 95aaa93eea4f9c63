// The byte rule of GBK (code page 936), the encoding of the program's text:
// a byte from 0x81 to 0xFE leads a double-byte character and takes the byte
// after it along; any other byte is a character of its own. Everything that
// splits GBK text into characters or measures it asks here.
#pragma once

#include <cstddef>
#include <string_view>

// True when the byte leads a double-byte character.
constexpr bool isGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The number of bytes of the character that starts at text[at]: 2 for a lead
// byte with a byte after it, 1 otherwise (a lead byte cut off by the end of
// the text counts alone).
constexpr std::size_t gbkCharacterLength(std::string_view text, std::size_t at) {
    return isGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// The columns the text takes on a terminal when it starts at column `column`
// (from 0): 1 for each single-byte character, 2 for each double-byte one, and
// a tab up to the next multiple of 8.
constexpr std::size_t gbkDisplayWidth(std::string_view text, std::size_t column = 0) {
    const std::size_t start = column;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = gbkCharacterLength(text, at);
        if (text[at] == '\t') {
            column += 8 - column % 8;
        } else {
            column += length;
        }
        at += length;
    }
    return column - start;
}
