#include "line_input.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

} // namespace

LineInput::LineInput(Source source) : source_(std::move(source)) {}

// Appends one block from the source; false at its end.
bool LineInput::fill() {
    if (sourceEnded_) {
        return false;
    }
    dropConsumed();
    char block[kBlockSize];
    const long got = source_(block, sizeof block);
    if (got <= 0) {
        sourceEnded_ = true;
        return false;
    }
    buffer_.append(block, static_cast<std::size_t>(got));
    return true;
}

// Keeps the buffer from growing without end: once much has been consumed,
// drops it and moves the positions along.
void LineInput::dropConsumed() {
    if (pos_ <= kBlockSize) {
        return;
    }
    dropped_ += pos_;
    buffer_.erase(0, pos_);
    lineEnd_ = lineEnd_ > pos_ ? lineEnd_ - pos_ : 0;
    pos_ = 0;
}

// Makes the next line current once the current one is consumed. False when
// no input is left.
bool LineInput::takeLine() {
    if (pos_ < lineEnd_) {
        return true;
    }
    std::size_t newline;
    std::size_t searched = 0; // bytes after pos_ known to hold no line end
    while ((newline = buffer_.find('\n', pos_ + searched)) == std::string::npos) {
        searched = buffer_.size() - pos_;
        if (!fill()) { // may move pos_, never the bytes after it
            break;
        }
    }
    if (newline == std::string::npos) {
        lineEnd_ = buffer_.size(); // a last line without a line end
        return pos_ < lineEnd_;
    }
    lineEnd_ = newline + 1;
    return true;
}

int LineInput::peek() {
    if (pos_ >= lineEnd_ && !takeLine()) { // the current line is used up
        hitEnd_ = true;
        return EOF;
    }
    // A CR right before the LF is part of the line end.
    if (buffer_[pos_] == '\r' && pos_ + 1 < lineEnd_ && buffer_[pos_ + 1] == '\n') {
        ++pos_;
    }
    return static_cast<unsigned char>(buffer_[pos_]);
}

int LineInput::get() {
    const int c = peek();
    if (c != EOF) {
        ++pos_;
    }
    return c;
}

void LineInput::discardLine() {
    if (pos_ < lineEnd_) {
        pos_ = lineEnd_;
    }
}

LineInput::NumberRead LineInput::readNumber(int& value) {
    int c;
    while (isSpace(c = peek())) {
        ++pos_;
    }
    if (c == EOF) {
        return NumberRead::kEnded;
    }
    std::string text;
    if (c == '+' || c == '-') {
        if (c == '-') {
            text.push_back('-');
        }
        ++pos_;
    }
    while (isDigit(c = peek())) {
        text.push_back(static_cast<char>(c));
        ++pos_;
    }
    int parsed = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error != std::errc() || end != last) {
        return NumberRead::kFailed;
    }
    value = parsed;
    return NumberRead::kRead;
}
