// The program's colours as escape sequences in its own text (console/sgr.h),
// written the same way by every back end that writes them: the POSIX
// terminal, the web page's terminal, and a Windows run that asks for colour
// off a console. It holds what such a stream needs between writes: whether
// colour is on, and whether the text written so far left a line open.
#pragma once

#include <string_view>

#include "console/console.h"

namespace console {

// Whether text written after a block leaves the line the block left: the
// last byte of text in the block, past any escape sequences (ESC [, digits
// and semicolons, a letter) that end it, is not a line end. A block of
// escape sequences alone, or an empty one, leaves wasOpen as it was.
bool leavesLineOpen(std::string_view block, bool wasOpen);

class AnsiStream {
  public:
    // A new run: colour on or off, and no line open.
    void begin(bool colour);

    bool colour() const { return colour_; }

    // Notes a block of the program's text as written out.
    void noteWritten(std::string_view block) { lineOpen_ = leavesLineOpen(block, lineOpen_); }

    // To std::cout, when colour is on: the SGR sequence of the attribute; the
    // attribute followed by erase display and cursor home ("color 1f").
    void writeAttribute(Attribute attribute) const;
    void writePaint(Attribute attribute) const;

    // The run's last words, to std::cout: the text written so far is flushed
    // (so that the line state is that of all of it), then the SGR reset when
    // colour is on, then a line end when endOpenLine and a line is open.
    void writeClosing(bool endOpenLine);

  private:
    bool colour_ = false;
    bool lineOpen_ = false;
};

} // namespace console
