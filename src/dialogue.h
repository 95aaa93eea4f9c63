// The conversation of a run with its user: whole numbers and reply lines read
// from its input a line at a time, text and colours written to its output.
// The program talks through one at the console; the growth experiment
// through one of its own, which reads the replies it is given and drops what
// is written. Every prompt an entry shows goes through the dialogue it is
// handed; nothing reaches a global input.
//
// The dialogue is the one owner of the end of input: where input first
// ended (at a prompt of an entry, at a wait between steps, at a question, at
// the menu) decides how the program ends.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "line_input.h"
#include "linklist.h"
#include "steps/record/text.h"
#include "steps/view/replies.h"

// Which numbers a prompt takes: accept answers whether a number is taken
// (any is, when empty); complain, when given, is written before the notice
// for a number that accept refused.
using Accept = std::function<bool(int)>;
using Complain = std::function<void()>;

class Dialogue final : public steps::Replies {
  public:
    // Reads from the source; writes to `out`, with the console's colours
    // when `colours` holds (never for output that is dropped).
    Dialogue(LineInput::Source source, std::ostream& out, bool colours);
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;

    std::ostream& out() { return out_; }
    LineInput& lines() { return lines_; }

    // ------------------------------------------------------------ voice
    // In step, quiz and practice modes the entries speak the menu's language
    // and break their list printouts at the width; otherwise they say the
    // program's own words, its lists on one line each. In quiz and practice
    // modes (learning) their English is mended where the program's own is not
    // good English.
    void speakAsSteps(bool stepModes, bool english, bool learning) {
        stepModes_ = stepModes;
        english_ = english;
        learning_ = learning;
    }

    // An entry's text, in the language it speaks now.
    const char* say(const steps::Text& text) const;
    std::string say(const steps::Text& text, const std::vector<std::string>& args) const;

    // Prints a list as the entries do.
    void printList(const LinkList<int>& list);

    // ------------------------------------------------------------ colour
    // Sets a colour (one of the colour setters), when the output takes them.
    void colour(void (*setter)()) const;

    // Writes in a colour, then returns to bright white on blue.
    void inColour(void (*setter)(), const std::function<void()>& write);

    // A heading: light green text and an end of line, then bright white again.
    void heading(const char* text);
    void heading(const steps::Text& text) { heading(say(text)); }

    // ------------------------------------------------------------ prompts
    // Each returns false once input has ended, and then writes no notice, so
    // that a caller can stop where it is.

    // Drops the rest of the line taken in last; reads no further line.
    void discardInput();

    // The complaint about bad input, in light green, without an end of line.
    void showNotice();

    // Waits for one character (a key and Enter at a keyboard).
    bool waitForKey();

    // The pause before the menu returns: waits for one character.
    bool selection();

    // Reads a whole number into value, answering every failed read, and
    // every number that accept rejects, with showNotice().
    bool inputNumber(int& value, const Accept& accept = nullptr, const Complain& complain = nullptr);

    // Reads a whole number into value, or keeps value when Enter alone comes
    // next (the line end then stays pending). A number that accept rejects
    // is answered like one in inputNumber() and does not replace value.
    bool inputNumberOrDefault(int& value, const Accept& accept = nullptr, const Complain& complain = nullptr);

    // Numbers that answer the next prompts in place of the input, one each,
    // each written as if typed (an assignment's). A number that the prompt
    // refuses gets its complaint and the notice, and the prompt then reads
    // the input as usual.
    void answerPromptsWith(std::vector<int> numbers);

    // The numbers the prompts took since the last call, in order (the menu's
    // choice included); for the class report.
    std::vector<int> takenNumbers();

    // ------------------------------------------------------------ replies
    std::optional<std::string> replyLine() override;
    void refuse() override { showNotice(); }
    bool inputEnded() const override { return endedAt_ != EndedAt::kNowhere; }

    // Where input first ended.
    enum class EndedAt { kNowhere, kPrompt, kWait, kMenu };
    EndedAt endedAt() const { return endedAt_; }

    // True once a number prompt found input ended, wherever it ended first.
    bool endedAtPrompt() const { return endedAtPrompt_; }

    // Input ended at the menu, the pause or the final key.
    bool endedAtMenu() {
        noteEnded(EndedAt::kMenu);
        return false;
    }

  private:
    enum class Attempt { kAccepted, kRefused, kEnded };
    Attempt attemptNumber(int& value, const Accept& accept, const Complain& complain);
    bool promptFoundTheEnd();
    std::optional<bool> answerGiven(int& value, const Accept& accept, const Complain& complain);
    void noteEnded(EndedAt where);

    LineInput lines_;
    std::ostream& out_;
    bool colours_;
    bool stepModes_ = false;
    bool english_ = true;
    bool learning_ = false;
    EndedAt endedAt_ = EndedAt::kNowhere;
    bool endedAtPrompt_ = false;
    std::vector<int> given_; // the numbers still to answer prompts with, the next one last
    std::vector<int> taken_;
};

// The source of the program's standard input: it shows all pending output
// before it waits for more.
LineInput::Source standardInput();
