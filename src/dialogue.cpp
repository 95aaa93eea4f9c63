/*
 * Carries a run's conversation: takes whole numbers and reply lines from one line reader and
 * writes notices, lists and coloured text to one stream. A number prompt first tries one queued
 * number, then reads input until a number is accepted or input ends. Accepted numbers, from either
 * path, collect until the caller takes them. Whichever call first meets the end of input fixes
 * where the run counts as ended, and later calls leave that as it is.
 */
#include "dialogue.h"

#include <iostream>

#include "ascii.h"
#include "console/console.h"
#include "console/console_color.h"
#include "entries/entry_texts.h"
#include "gbk_text.h"
#include "steps/view/layout.h"

namespace {

// Past this many characters a reply line can be no reply any more.
const std::size_t kLongestReply = 40;

// Reads standard input, after showing all pending output.
long readStandardInput(char* buf, std::size_t size) {
    std::cout.flush();
    return console::readInput(buf, size);
}

} // namespace

LineInput::Source standardInput() { return readStandardInput; }

Dialogue::Dialogue(LineInput::Source source, std::ostream& out, bool colours)
    : lines_(std::move(source)), out_(out), colours_(colours) {}

const char* Dialogue::say(const steps::Text& text) const {
    // Outside step modes the text is English whatever english_ holds.
    const bool english = english_ || !stepModes_;
    if (english && learning_) {
        for (const entries::words::LearningEnglish& mended : entries::words::kLearningEnglish) {
            // Entries match by address, not by wording, so a copy of a Text would miss its mended
            // English.
            if (mended.text == &text) {
                return mended.en;
            }
        }
    }
    return steps::inLanguage(text, english);
}

std::string Dialogue::say(const steps::Text& text, const std::vector<std::string>& args) const {
    return steps::fillIn(say(text), args);
}

void Dialogue::printList(const LinkList<int>& list) {
    list.printList(out_, stepModes_ ? steps::outputWidth() : 0);
}

void Dialogue::colour(void (*setter)()) const {
    if (colours_) {
        setter();
    }
}

void Dialogue::inColour(void (*setter)(), const std::function<void()>& write) {
    colour(setter);
    write();
    colour(setWhiteon1f);
}

void Dialogue::heading(const char* text) {
    inColour(setGreenon1f, [this, text] { out_ << text << std::endl; });
}

void Dialogue::noteEnded(EndedAt where) {
    // Only the first end is kept: a wait that ends input stays kWait even if a prompt or the menu
    // meets the end afterwards.
    if (endedAt_ == EndedAt::kNowhere) {
        endedAt_ = where;
    }
}

bool Dialogue::promptFoundTheEnd() {
    endedAtPrompt_ = true;
    noteEnded(EndedAt::kPrompt);
    return false;
}

void Dialogue::discardInput() { lines_.discardLine(); }

void Dialogue::showNotice() {
    discardInput();
    inColour(setGreenon1f, [this] { out_ << gbk::kInvalidNotice; });
}

// endedAtMenu() returns false, so the right side records the end and still makes the result false.
bool Dialogue::waitForKey() { return lines_.get() != EOF || endedAtMenu(); }

bool Dialogue::selection() {
    discardInput();
    out_ << "\n\tPress any key to return to the menu.";
    if (!waitForKey()) {
        return false;
    }
    out_ << "\n\n";
    return true;
}

// One attempt at a number: an accepted number goes into value; a failed read,
// or a number that accept rejects (after its complaint), gets the notice.
Dialogue::Attempt Dialogue::attemptNumber(int& value, const Accept& accept, const Complain& complain) {
    // Reading into a copy keeps value unchanged when the number is refused, which
    // inputNumberOrDefault() needs to offer its default again.
    int candidate = value;
    const LineInput::NumberRead outcome = lines_.readNumber(candidate);
    if (outcome == LineInput::NumberRead::kEnded) {
        promptFoundTheEnd();
        return Attempt::kEnded;
    }
    if (outcome == LineInput::NumberRead::kRead) {
        if (!accept || accept(candidate)) {
            value = candidate;
            taken_.push_back(candidate);
            return Attempt::kAccepted;
        }
        if (complain) {
            complain();
        }
    }
    showNotice();
    return Attempt::kRefused;
}

void Dialogue::answerPromptsWith(std::vector<int> numbers) {
    // Stored in reverse so that pop_back() yields the next one: 3, 7 is held as 7, 3 and gives 3
    // first. Numbers left from an earlier call are replaced.
    given_.assign(numbers.rbegin(), numbers.rend());
}

std::vector<int> Dialogue::takenNumbers() {
    std::vector<int> taken;
    taken.swap(taken_);
    return taken;
}

// The prompt answered with the next given number, shown as typed: true when
// it was taken, false when refused (after its complaint and the notice);
// none when no number is left to give.
std::optional<bool> Dialogue::answerGiven(int& value, const Accept& accept, const Complain& complain) {
    if (given_.empty()) {
        return std::nullopt;
    }
    const int number = given_.back();
    given_.pop_back();
    out_ << number << std::endl;
    if (!accept || accept(number)) {
        value = number;
        taken_.push_back(number);
        return true;
    }
    if (complain) {
        complain();
    }
    showNotice();
    return false;
}

bool Dialogue::inputNumber(int& value, const Accept& accept, const Complain& complain) {
    // A refused number and an empty queue both become false here and go on to the input, so a
    // prompt uses up at most one queued number.
    if (answerGiven(value, accept, complain).value_or(false)) {
        return true;
    }
    Attempt attempt;
    // The body is empty because a refused attempt has already shown the notice and dropped its
    // line.
    while ((attempt = attemptNumber(value, accept, complain)) == Attempt::kRefused) {
    }
    return attempt == Attempt::kAccepted;
}

bool Dialogue::inputNumberOrDefault(int& value, const Accept& accept, const Complain& complain) {
    if (answerGiven(value, accept, complain).value_or(false)) {
        return true;
    }
    for (;;) {
        // Peeking leaves a lone line end unread. After a refusal the bad line is already dropped,
        // so this looks at fresh input.
        const int next = lines_.peek();
        if (next == EOF) {
            return promptFoundTheEnd();
        }
        if (next == '\n') {
            // The default is recorded as taken without being put to accept.
            taken_.push_back(value);
            return true;
        }
        const Attempt attempt = attemptNumber(value, accept, complain);
        if (attempt != Attempt::kRefused) {
            return attempt == Attempt::kAccepted;
        }
    }
}

std::optional<std::string> Dialogue::replyLine() {
    // Drops what an earlier read left, such as the line end pending after a default was kept.
    discardInput();
    int c = lines_.get();
    // Only an end before any character gives no reply; an end later in the line closes it like a
    // line end, and an empty line gives an empty string.
    if (c == EOF) {
        noteEnded(EndedAt::kWait);
        return std::nullopt;
    }
    std::string line;
    bool tooLong = false;
    std::size_t blanks = 0; // blanks after the last character kept, kept only if more follow
    for (; c != EOF && c != '\n'; c = lines_.get()) {
        if (isBlank(c)) {
            // Leading blanks are not counted and trailing ones are never appended: two blanks, a,
            // two blanks, b, one blank gives "a", two blanks, "b".
            blanks += line.empty() ? 0 : 1;
            continue;
        }
        // Inner blanks count towards the limit: 39 characters held plus one blank makes 40, so the
        // next character is too many. The loop still reads on to the line's end.
        if (line.size() + blanks < kLongestReply) {
            line.append(blanks, ' ');
            line += static_cast<char>(c);
        } else {
            tooLong = true;
        }
        blanks = 0;
    }
    return tooLong ? std::string("??") : line;
}
