/*
 * Serves the number prompts, the notice and the pause from one shared ProgramInput. A number
 * prompt repeats single attempts until one is accepted or input ends, and the unread rest of an
 * accepted number's line stays pending until discardInput() drops it.
 */
#include "input.h"

#include <iostream>
#include <memory>

#include "console/console.h"
#include "console_color.h"
#include "gbk_text.h"

namespace {

// Reads standard input, after showing all pending output.
long readStandardInput(char* buf, std::size_t size) {
    std::cout.flush();
    return console::readInput(buf, size);
}

// Built on first use. Replacing the held object destroys the old one, so a reference from
// programInput() must not be kept across replaceProgramInput().
std::unique_ptr<ProgramInput>& inputSlot() {
    static std::unique_ptr<ProgramInput> input = std::make_unique<ProgramInput>(readStandardInput);
    return input;
}

// The result of a number prompt that found input ended.
bool endedAtPrompt() {
    programInput().noteEndedAtPrompt();
    return false;
}

} // namespace

ProgramInput& programInput() { return *inputSlot(); }

void replaceProgramInput(LineInput::Source source) {
    inputSlot() = std::make_unique<ProgramInput>(std::move(source));
}

void discardInput() { programInput().lines().discardLine(); }

void showNotice() {
    // A failed read leaves the offending character unread: after "abc" the next attempt would meet
    // the same 'a' again without this.
    discardInput();
    writeInColour(setGreenon1f, [] { std::cout << gbk::kInvalidNotice; });
}

bool waitForKey() { return programInput().lines().get() != EOF; }

bool selection() {
    // Otherwise the line end left behind by the last number would count as the key.
    discardInput();
    std::cout << "\n\tPress any key to return to the menu.";
    if (!waitForKey()) {
        return false;
    }
    std::cout << "\n\n";
    return true;
}

namespace {

enum class Attempt { kAccepted, kRefused, kEnded };

// One attempt at a number: an accepted number goes into value; a failed read,
// or a number that accept rejects (after its complaint), gets the notice.
Attempt attemptNumber(int& value, const Accept& accept, const Complain& complain) {
    // Reading into a copy keeps value intact on refusal: with value 9 and a refused 0, it stays 9.
    int candidate = value;
    const LineInput::NumberRead outcome = programInput().lines().readNumber(candidate);
    if (outcome == LineInput::NumberRead::kEnded) {
        endedAtPrompt();
        return Attempt::kEnded;
    }
    if (outcome == LineInput::NumberRead::kRead) {
        if (!accept || accept(candidate)) {
            value = candidate;
            return Attempt::kAccepted;
        }
        if (complain) {
            complain();
        }
    }
    showNotice();
    return Attempt::kRefused;
}

} // namespace

bool inputNumber(int& value, const Accept& accept, const Complain& complain) {
    Attempt attempt;
    while ((attempt = attemptNumber(value, accept, complain)) == Attempt::kRefused) {
    }
    return attempt == Attempt::kAccepted;
}

bool inputNumberOrDefault(int& value, const Accept& accept, const Complain& complain) {
    for (;;) {
        const int next = programInput().lines().peek();
        if (next == EOF) {
            return endedAtPrompt();
        }
        // peek() reports CR LF as '\n' too, so Enter is recognised with either line end.
        if (next == '\n') {
            return true;
        }
        // A line of blanks gets here, and readNumber() skips past its end to wait for a number.
        const Attempt attempt = attemptNumber(value, accept, complain);
        if (attempt != Attempt::kRefused) {
            return attempt == Attempt::kAccepted;
        }
    }
}
