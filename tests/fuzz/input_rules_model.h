// A small model of the program's input rules, written from the design alone
// and independent of LineInput: it knows the whole input in advance and
// works on positions in it. The differential fuzz target compares the real
// prompts with it step by step.
//
// The rules: input is taken in one line at a time; "pending" is the
// unconsumed rest of the line taken in last; a CR right before an LF is part
// of the line end; a number read works like operator>> into an int.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdio>
#include <string>

class InputRulesModel {
  public:
    enum class Read { kNumber, kNoNumber, kEnded };

    explicit InputRulesModel(std::string input) : input_(std::move(input)) {}

    // Drops the pending rest of the line taken in last; reads nothing.
    void discardPending() {
        if (next_ < takenEnd_) {
            next_ = takenEnd_;
        }
    }

    // The next character, '\n' for a line end of either form; EOF at the end.
    int look() {
        if (next_ >= input_.size()) {
            reachedEnd_ = true;
            return EOF;
        }
        takeInLineAt(next_);
        return isCrLf(next_) ? '\n' : static_cast<unsigned char>(input_[next_]);
    }

    // Consumes the next character as look() sees it.
    int take() {
        const int c = look();
        if (c != EOF) {
            next_ += isCrLf(next_) ? 2 : 1;
        }
        return c;
    }

    // A number read: white space of any line is passed over, then an
    // optional sign and the digits; value changes only on success.
    Read readNumber(int& value) {
        while (isBlank(look())) {
            take();
        }
        if (look() == EOF) {
            return Read::kEnded;
        }
        bool negative = false;
        if (look() == '+' || look() == '-') {
            negative = take() == '-';
        }
        long long magnitude = 0;
        bool anyDigit = false;
        bool tooBig = false;
        while (look() >= '0' && look() <= '9') {
            anyDigit = true;
            magnitude = magnitude * 10 + (take() - '0');
            if (magnitude > 2147483648LL) {
                tooBig = true;
                magnitude = 2147483648LL; // keeps the sum small; the read fails anyway
            }
        }
        const long long signedValue = negative ? -magnitude : magnitude;
        if (!anyDigit || tooBig || signedValue > INT_MAX || signedValue < INT_MIN) {
            return Read::kNoNumber;
        }
        value = static_cast<int>(signedValue);
        return Read::kNumber;
    }

    // True once a look found no input left.
    bool reachedEnd() const { return reachedEnd_; }

    // Bytes consumed, a CR LF line end counted as one: see settled().
    std::size_t consumed() const { return settled(next_); }

    // A count of consumed bytes with a CR LF line end taken as one piece: a
    // count that stops right before its CR is moved past the CR.
    std::size_t settled(std::size_t count) const { return isCrLf(count) ? count + 1 : count; }

  private:
    static bool isBlank(int c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    bool isCrLf(std::size_t at) const {
        return at + 1 < input_.size() && input_[at] == '\r' && input_[at + 1] == '\n';
    }

    // Makes the line holding `at` the line taken in last, once the program
    // has gone past the one before.
    void takeInLineAt(std::size_t at) {
        if (at < takenEnd_) {
            return;
        }
        const std::size_t lf = input_.find('\n', at);
        takenEnd_ = lf == std::string::npos ? input_.size() : lf + 1;
    }

    std::string input_;
    std::size_t next_ = 0;     // the first unconsumed byte
    std::size_t takenEnd_ = 0; // one past the line taken in last
    bool reachedEnd_ = false;
};
