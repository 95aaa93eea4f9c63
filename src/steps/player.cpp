/*
 * Draws recorded steps at the console and walks back and forth through them on the person's
 * replies. Playing moves a cursor one step at a time and has the recorder apply or undo that same
 * step, so that the lists match the step when it is drawn; the drawing itself changes nothing in
 * the recorder. The cursor, the count of steps already played and the run-on flag live in the
 * caller's state, which carries a run from one play to the next.
 */
#include "steps/player.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "console/console.h"
#include "steps/chain_drawing.h"
#include "steps/layout.h"
#include "steps/step_options.h"
#include "steps/step_texts.h"

namespace steps {

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// The index counts from 0 and the title from 1, so index 0 is announced as step 1. A negative
// phase means the step belongs to none and leaves the phase name empty.
std::string titleOf(const Recorder& recorder, std::size_t index, bool english) {
    const Step& step = recorder.step(index);
    const auto [place, count] = recorder.placeInPhase(index);
    const std::string phase =
        step.phase < 0 ? ""
                       : inLanguage(*recorder.phases()[static_cast<std::size_t>(step.phase)].title, english);
    return fillIn(inLanguage(text::kStepTitle, english),
                  {std::to_string(index + 1), phase, std::to_string(place), std::to_string(count)});
}

// Writes the prompt and reads a reply; the page, when there is one, is told
// that the program waits for a step.
Reply askForReply(const Showing& showing) {
    std::cout << inLanguage(text::kWaitPrompt, showing.english);
    console::pageEvent(R"({"type":"wait","for":"step"})");
    // Without a reader the wait counts as ended input, so playSteps runs on to the last step.
    return showing.readReply ? showing.readReply() : Reply::kEnded;
}

// The function's lines to show: all of a short function, else a window of
// kCodeWindow lines around the current line and, when near, the one before.
const int kCodeWindow = 11;

// Returns the first and last index to show, both included. With size 40, current 20 and before 18,
// the three lines spanned leave 8 spare, 4 of them above: 14 to 24.
std::pair<int, int> codeWindow(int size, int current, int before) {
    if (size <= kCodeWindow + 1) {
        return {0, size - 1};
    }
    int low = current;
    int high = current;
    // A distance of at most 10 lets both lines fit in the window; a before of -1 means there is
    // none.
    if (before >= 0 && std::abs(before - current) < kCodeWindow) {
        low = std::min(low, before);
        high = std::max(high, before);
    }
    low = std::max(0, low - (kCodeWindow - (high - low + 1)) / 2);
    high = std::min(size - 1, low + kCodeWindow - 1);
    // Near the end of the function high was cut back, so low moves up to keep the window full:
    // size 40 with current 38 and before 37 gives 29 to 39.
    low = std::max(0, high - kCodeWindow + 1);
    return {low, high};
}

// A line cut to the width, ending in >> where it was cut.
std::string cutToWidth(const std::string& line, int width) {
    if (columnsOf(line) <= width) {
        return line;
    }
    std::string cut;
    for (std::size_t at = 0; at < line.size(); ++at) {
        // The 2 keeps room for the >> added at the end.
        if (columnsOf(cut + line[at]) + 2 > width) {
            break;
        }
        cut += line[at];
    }
    return cut + ">>";
}

int indexIn(const SourceLine& function, int line) {
    for (int i = 0; i < function.functionLines; ++i) {
        if (function.function[i].line == line) {
            return i;
        }
    }
    return -1;
}

// Writes the function the step's code line stands in: its file, then its
// numbered lines (without their step tags), the step's line marked => and
// the previous step's .. .
void drawCode(const SourceLine& at, const SourceLine* before, int width) {
    const int current = indexIn(at, at.line);
    if (current < 0) {
        return;
    }
    // The previous line is marked only within the same function and when it differs from the
    // current one, which has its own mark.
    const int previous = before != nullptr && before->function == at.function && before->line != at.line
                             ? indexIn(at, before->line)
                             : -1;
    const auto [first, last] = codeWindow(at.functionLines, current, previous);
    // The last line shown sets the width of the number column; the padding below relies on no
    // earlier number having more digits. From 98 to 108, 98 gets one space in front.
    const int digits = static_cast<int>(std::to_string(at.function[last].line).size());
    std::cout << cutToWidth(std::string("\t  ") + at.file, width) << '\n';
    for (int i = first; i <= last; ++i) {
        const char* mark = i == current ? "=> " : i == previous ? ".. " : "   ";
        std::string number = std::to_string(at.function[i].line);
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), ' ');
        std::cout << cutToWidth(std::string("\t  ") + mark + number + "  " +
                                    std::string(shownCode(at.function[i].text)),
                                width)
                  << '\n';
    }
}

} // namespace

Reply readReply(LineInput& input) {
    std::string reply;
    int c = input.get();
    if (c == EOF) {
        return Reply::kEnded;
    }
    for (; c != EOF && c != '\n'; c = input.get()) {
        // Two characters are enough to tell b from a longer word, which then counts as next. The
        // loop still reads to the line's end, so the rest is not taken for another reply.
        if (!isBlank(c) && reply.size() < 2) {
            reply += static_cast<char>(c);
        }
    }
    if (reply == "b" || reply == "B") {
        return Reply::kBack;
    }
    if (reply == "c" || reply == "C") {
        return Reply::kRunOn;
    }
    return Reply::kNext;
}

// Draws the lists as the recorder holds them at the call, so playSteps moves them to this step
// first.
void showStep(const Recorder& recorder, std::size_t index, bool english) {
    const Step& step = recorder.step(index);
    const int width = outputWidth();
    std::string line = titleOf(recorder, index, english) + filledIn(*step.text, step.args, english);
    std::size_t lineStart = 0;
    while (lineStart < line.size() && line[lineStart] == '\n') {
        ++lineStart;
    }
    std::cout << line.substr(0, lineStart) << wrapped(std::string_view(line).substr(lineStart), width)
              << '\n';
    const std::vector<Mark> marks = recorder.marksOf(index);
    const std::vector<Pointer> pointers = recorder.pointersOf(index);
    for (std::size_t list = 0; list < recorder.lists().size(); ++list) {
        // Bit n of step.lists stands for list n: a value of 5 draws lists 0 and 2.
        if ((step.lists & (1u << list)) == 0) {
            continue;
        }
        std::vector<Mark> own;
        for (const Mark& mark : marks) {
            if (mark.list == static_cast<int>(list)) {
                own.push_back(mark);
            }
        }
        const WatchedList& watched = recorder.lists()[list];
        const StepChanges changes = stepChanges(recorder, index, static_cast<int>(list), pointers);
        if (watched.ring) {
            drawCircle(watched, step.circle, own, english, width, pointerNames(watched, pointers), changes);
        } else {
            drawList(watched, own, english, width, pointerNames(watched, pointers), changes);
        }
    }
    if (showsCode() && step.code != nullptr) {
        drawCode(*step.code, index > 0 ? recorder.step(index - 1).code : nullptr, width);
    }
    std::cout.flush();
}

namespace {

void showAndTell(const Recorder& recorder, std::size_t index, const Showing& showing) {
    showStep(recorder, index, showing.english);
    if (showing.drawn) {
        showing.drawn(index);
    }
}

} // namespace

void playSteps(Recorder& recorder, const Showing& showing, PlayState& state) {
    const std::size_t end = recorder.stepCount();
    if (state.played == end) {
        return;
    }
    // Bring the lists as shown up to the first new step.
    while (state.at + 1 < state.played) {
        recorder.showForward(++state.at);
    }
    // The loop below leaves only from the last step, so played is the index of the first new one:
    // after 5 steps the cursor stands at 4 and step 5 is applied here.
    state.at = state.played;
    recorder.showForward(state.at);
    showAndTell(recorder, state.at, showing);
    for (;;) {
        Reply reply = Reply::kNext;
        if (!state.runOn && showing.waits) {
            reply = askForReply(showing);
        }
        if (reply == Reply::kEnded) {
            state.inputEnded = true;
        }
        if (reply == Reply::kRunOn || reply == Reply::kEnded) {
            state.runOn = true;
        }
        if (reply == Reply::kBack) {
            if (state.at > 0) {
                // The current step is undone before the cursor moves, the mirror of going forward,
                // where the cursor moves first. At step 0 there is nothing to undo and the step is
                // drawn again.
                recorder.showBack(state.at);
                --state.at;
            }
        } else if (state.at + 1 == end) {
            // The end is tested after the reply, so the last step waits too and can still be left
            // with b.
            break;
        } else {
            if (state.runOn || !showing.waits) {
                console::pauseBetweenSteps(showing.delayMs);
            }
            recorder.showForward(++state.at);
        }
        showAndTell(recorder, state.at, showing);
    }
    state.played = end;
}

} // namespace steps
