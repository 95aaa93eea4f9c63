/*
 * Writes colour sequences to std::cout and tracks whether the text ended in the middle of a line.
 * Blocks reported through noteWritten update that state, which writeClosing reads to decide on a
 * last line end.
 */
#include "console/ansi_stream.h"

#include <iostream>

#include "console/sgr.h"

namespace console {

namespace {

// True when the text is one escape sequence: ESC [, digits and semicolons,
// and a final letter (SGR, ED, CUP).
bool isEscapeSequence(std::string_view text) {
    if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[') {
        return false;
    }
    const char last = text.back();
    const bool finalLetter = (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z');
    // The middle part excludes letters, so a sequence with text after it, as in ESC[0mabc, does
    // not pass.
    return finalLetter &&
           text.substr(2, text.size() - 3).find_first_not_of("0123456789;") == std::string_view::npos;
}

} // namespace

bool leavesLineOpen(std::string_view block, bool wasOpen) {
    // Strips trailing sequences one by one: "x\n" followed by ESC[0m shrinks to "x\n", so the line
    // counts as closed.
    for (std::size_t escape; (escape = block.rfind('\x1b')) != std::string_view::npos &&
                             isEscapeSequence(block.substr(escape));) {
        block = block.substr(0, escape);
    }
    return block.empty() ? wasOpen : block.back() != '\n';
}

void AnsiStream::begin(bool colour) {
    colour_ = colour;
    lineOpen_ = false;
}

void AnsiStream::writeAttribute(Attribute attribute) const {
    if (colour_) {
        char sgr[kSgrCapacity];
        std::cout.write(sgr, static_cast<std::streamsize>(formatSgr(attribute, sgr)));
    }
}

void AnsiStream::writePaint(Attribute attribute) const {
    if (colour_) {
        // The attribute comes first, as many terminals erase with the current background colour.
        writeAttribute(attribute);
        std::cout << kClearAndHome;
    }
}

void AnsiStream::writeClosing(bool endOpenLine) {
    std::cout.flush();
    if (colour_) {
        std::cout << kResetSequence;
    }
    if (endOpenLine && lineOpen_) {
        std::cout << '\n';
    }
}

} // namespace console
