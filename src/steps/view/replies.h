// Where the steps read their replies from: a wait between steps, a question,
// a move. Whoever runs the steps hands them one; the steps know no input
// object of the program.
#pragma once

#include <optional>
#include <string>

namespace steps {

class Replies {
  public:
    // Drops what is left of the line typed before, then reads one line: its
    // text without the blanks around it (at most a few characters are kept:
    // a longer line comes back as "??", which is no reply); none once input
    // has ended, here or before.
    virtual std::optional<std::string> replyLine() = 0;

    // Answers a line that is no answer: the invalid-input notice.
    virtual void refuse() = 0;

    // True once input has ended anywhere.
    virtual bool inputEnded() const = 0;

  protected:
    ~Replies() = default;
};

} // namespace steps
