#include "line_input.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "ascii.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// The largest magnitude a 32-bit number can have (that of INT_MIN); a
// magnitude is counted no higher than one past it, since more digits only
// keep the number from fitting.
constexpr long long kMagnitudeBound = 2147483648LL;

} // namespace

LineInput::LineInput(Source source) : source_(std::move(source)) {}

// Drops the consumed bytes, then appends one block from the source; false at
// its end or on an error. Only unconsumed bytes are kept, so the buffer
// never holds much more than a block.
bool LineInput::fill() {
    if (sourceEnded_) {
        return false;
    }
    dropped_ += pos_;
    buffer_.erase(0, pos_);
    pos_ = 0;
    char block[kBlockSize];
    const long got = source_(block, sizeof block);
    if (got <= 0) {
        sourceEnded_ = true;
        readError_ = got < 0 ? static_cast<int>(-got) : 0;
        return false;
    }
    buffer_.append(block, static_cast<std::size_t>(got));
    return true;
}

// Consumes the byte at pos_; a line feed ends the line taken in.
void LineInput::advance() {
    if (buffer_[pos_] == '\n') {
        lineTaken_ = false;
    }
    ++pos_;
}

// Takes in the next line: waits until its line end has come, the input has
// ended, or a block of it is held (a longer line streams on from there).
// False when no input is left.
bool LineInput::takeLine() {
    std::size_t searched = 0; // bytes after pos_ known to hold no line end
    for (;;) {
        const std::size_t held = buffer_.size() - pos_;
        const char* const from = buffer_.data() + pos_ + searched;
        if (std::memchr(from, '\n', held - searched) != nullptr || held >= kBlockSize) {
            return true;
        }
        searched = held;
        if (!fill()) { // keeps the unconsumed bytes, moving them to the front
            return held > 0;
        }
    }
}

int LineInput::peek() {
    const bool inputLeft = lineTaken_ ? pos_ < buffer_.size() || fill() : takeLine();
    if (!inputLeft) {
        hitEnd_ = true;
        lineTaken_ = false;
        return EOF;
    }
    lineTaken_ = true;
    // A CR right before the LF is part of the line end. fill() keeps the CR,
    // which is not consumed yet.
    if (buffer_[pos_] == '\r' && (pos_ + 1 < buffer_.size() || fill()) && buffer_[pos_ + 1] == '\n') {
        ++pos_;
    }
    return static_cast<unsigned char>(buffer_[pos_]);
}

int LineInput::get() {
    const int c = peek();
    if (c != EOF) {
        advance();
    }
    return c;
}

void LineInput::discardLine() {
    while (lineTaken_) {
        const char* const next = buffer_.data() + pos_;
        const void* const lineFeed = std::memchr(next, '\n', buffer_.size() - pos_);
        if (lineFeed != nullptr) {
            pos_ += static_cast<std::size_t>(static_cast<const char*>(lineFeed) - next) + 1;
            lineTaken_ = false;
        } else {
            pos_ = buffer_.size();
            lineTaken_ = fill(); // a last line without a line end ends here
        }
    }
}

LineInput::NumberRead LineInput::readNumber(int& value) {
    int c;
    while (isSpace(c = peek())) {
        advance();
    }
    if (c == EOF) {
        return NumberRead::kEnded;
    }
    const bool negative = c == '-';
    if (c == '+' || c == '-') {
        advance();
    }
    bool anyDigit = false;
    long long magnitude = 0;
    while (isAsciiDigit(c = peek())) {
        anyDigit = true;
        magnitude = std::min(magnitude * 10 + (c - '0'), kMagnitudeBound + 1);
        advance();
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (!anyDigit || signedValue > INT_MAX || signedValue < INT_MIN) {
        return NumberRead::kFailed;
    }
    value = static_cast<int>(signedValue);
    return NumberRead::kRead;
}
