#include "reply_letter.h"

namespace {

// The character at the start of text, as one of the forms a letter or its
// mark takes: its ASCII counterpart and its length in bytes; 0 for any other.
struct Read {
    char ascii = 0;
    std::size_t length = 0;
};

Read readForm(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty()) {
        return {};
    }
    if (byte(0) < 0x80) {
        return {text[0], 1};
    }
    // UTF-8: U+FF01 to U+FF5E, the full-width forms of '!' to '~', are
    // EF BC 81..BF and EF BD 80..9E; U+3002 (the ideographic full stop) is
    // E3 80 82.
    if (text.size() >= 3 && byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD) && byte(2) >= 0x80 &&
        byte(2) <= 0xBF) {
        const int code = (byte(1) - 0xBC) * 0x40 + (byte(2) - 0x80); // from U+FF00
        if (code >= 0x01 && code <= 0x5E) {
            return {static_cast<char>(code + 0x20), 3};
        }
    }
    if (text.size() >= 3 && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x82) {
        return {'.', 3};
    }
    // GBK: the full-width forms of '!' to '~' are A3 A1..FE; the ideographic
    // full stop is A1 A3.
    if (text.size() >= 2 && byte(0) == 0xA3 && byte(1) >= 0xA1 && byte(1) <= 0xFE) {
        return {static_cast<char>(byte(1) - 0xA1 + '!'), 2};
    }
    if (text.size() >= 2 && byte(0) == 0xA1 && byte(1) == 0xA3) {
        return {'.', 2};
    }
    return {};
}

char lowerLetter(char c) {
    if (c >= 'a' && c <= 'z') {
        return c;
    }
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : 0;
}

} // namespace

char replyLetter(std::string_view reply) {
    const Read letter = readForm(reply);
    const char lower = lowerLetter(letter.ascii);
    if (lower == 0) {
        return 0;
    }
    std::string_view rest = reply.substr(letter.length);
    if (rest.empty()) {
        return lower;
    }
    const Read mark = readForm(rest);
    return (mark.ascii == ')' || mark.ascii == '.') && mark.length == rest.size() ? lower : 0;
}

std::optional<std::string> replyLetters(std::string_view reply) {
    std::string letters;
    while (!reply.empty()) {
        const Read form = readForm(reply);
        // U+3000, the ideographic space: E3 80 80 in UTF-8, A1 A1 in GBK.
        const bool wideBlank = reply.substr(0, 3) == "\xE3\x80\x80" || reply.substr(0, 2) == "\xA1\xA1";
        if (wideBlank) {
            reply.remove_prefix(reply[0] == '\xA1' ? 2 : 3);
            continue;
        }
        if (form.length == 0) {
            return std::nullopt;
        }
        if (form.ascii != ' ' && form.ascii != '\t' && form.ascii != ',') {
            const char lower = lowerLetter(form.ascii);
            if (lower == 0) {
                return std::nullopt;
            }
            letters += lower;
        }
        reply.remove_prefix(form.length);
    }
    if (letters.empty()) {
        return std::nullopt;
    }
    return letters;
}
