// Standard input taken in one line at a time, from a keyboard, a pipe or a
// file alike. "Pending" input is the unconsumed rest of the line taken in
// last; nothing beyond it is ever dropped, so a scripted session behaves
// exactly as the same lines typed at the keyboard.
//
// Memory does not depend on the input: a line is taken in whole before its
// first character is read, up to a block of it; a longer one streams past
// in blocks, bytes held only until they are consumed, and a number keeps
// only its value, however many digits it has.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class LineInput {
  public:
    // Fills buf with up to size bytes: the count, 0 at the end of input, or
    // minus an error number (errno) when the input cannot be read.
    using Source = std::function<long(char* buf, std::size_t size)>;

    // The outcome of a number read.
    enum class NumberRead { kRead, kFailed, kEnded };

    explicit LineInput(Source source);

    // The next character, taking in a new line when the current one is
    // consumed; EOF when input has ended. Does not consume it.
    int peek();

    // Consumes and returns the next character, as peek() finds it.
    int get();

    // Drops the rest of the line taken in last, its line end included; the
    // part of a line longer than a block that has not been received yet is
    // received and dropped as it streams past. Reads no further line.
    void discardLine();

    // Reads a whole number like operator>> into an int: white space, line
    // ends included, is passed over; then an optional sign and decimal
    // digits, stopping before the first character that cannot continue the
    // number. kFailed when there is no digit or the number does not fit (its
    // digits are consumed); kEnded when input ends before anything but white
    // space. value changes only on kRead.
    NumberRead readNumber(int& value);

    // True once a read has found no input left. Never reads.
    bool ended() const { return hitEnd_; }

    // The error number of a read that failed (it ended the input), or 0.
    int readError() const { return readError_; }

    // How many bytes of input have been consumed so far (a CR that peek()
    // passed over as part of a line end included). Never reads; for tests.
    std::size_t consumed() const { return dropped_ + pos_; }

  private:
    bool fill();
    bool takeLine();
    void advance();

    Source source_;
    std::string buffer_;       // bytes received; those before pos_ are consumed
    std::size_t pos_ = 0;      // the next unconsumed byte
    std::size_t dropped_ = 0;  // consumed bytes no longer held in buffer_
    bool lineTaken_ = false;   // a line is taken in and its end not consumed
    bool sourceEnded_ = false; // the source said its end (or failed)
    bool hitEnd_ = false;
    int readError_ = 0;
};
