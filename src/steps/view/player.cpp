#include "steps/view/player.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "console/console.h"
#include "reply_letter.h"
#include "steps/record/code_view.h"
#include "steps/record/step_texts.h"
#include "steps/record/trace.h"
#include "steps/view/chain_drawing.h"
#include "steps/view/layout.h"
#include "steps/view/page_events.h"

namespace steps {

namespace {

// True when the steps drawn so far go past the last recorded step of the
// step's phase: the phase is over.
bool phaseOver(const Recorder& recorder, std::size_t index, std::size_t seen) {
    const int phase = recorder.step(index).phase;
    for (std::size_t later = index + 1; later < recorder.stepCount(); ++later) {
        if (recorder.step(later).phase != phase) {
            return later < seen;
        }
    }
    return false;
}

std::string titleOf(const Recorder& recorder, std::size_t index, bool english, bool total) {
    const Step& step = recorder.step(index);
    const auto [place, count] = recorder.placeInPhase(index);
    const std::string phase =
        step.phase < 0 ? ""
                       : inLanguage(*recorder.phases()[static_cast<std::size_t>(step.phase)].title, english);
    return fillIn(inLanguage(total ? text::kStepTitle : text::kStepTitleOpen, english),
                  {std::to_string(index + 1), phase, std::to_string(place), std::to_string(count)});
}

// Writes the prompt and reads a reply; the page, when there is one, is told
// that the program waits for a step.
Reply askForReply(const Showing& showing) {
    std::cout << inLanguage(showing.skips ? text::kWaitPrompt : text::kWaitPromptHeld, showing.english);
    console::pageEvent(page_events::waitEvent("step", showing.skips));
    return replyOf(showing.replies != nullptr ? showing.replies->replyLine() : std::nullopt);
}

// A line cut to the width, ending in >> where it was cut.
std::string cutToWidth(const std::string& line, int width) {
    if (columnsOf(line) <= width) {
        return line;
    }
    std::string cut;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (columnsOf(cut + line[at]) + 2 > width) {
            break;
        }
        cut += line[at];
    }
    return cut + ">>";
}

} // namespace

namespace {

// A code line after its number, wrapped to the width at blanks: the
// continuation lines stand under the code, four blanks further in than its
// own indent, so that a long condition is read whole, never cut.
void writeCodeLine(const std::string& prefix, const std::string& text, int width) {
    std::string rest = text;
    std::string lead = prefix;
    const std::size_t indent = text.find_first_not_of(' ');
    const std::string under = "\t  " + std::string(static_cast<std::size_t>(columnsOf(prefix) - 8 - 2) + 4 +
                                                       (indent == std::string::npos ? 0 : indent),
                                                   ' ');
    while (columnsOf(lead + rest) > width) {
        std::size_t cut = std::string::npos;
        for (std::size_t at = rest.find(' ', rest.find_first_not_of(' ')); at != std::string::npos;
             at = rest.find(' ', at + 1)) {
            if (columnsOf(lead + rest.substr(0, at)) > width) {
                break;
            }
            cut = at;
        }
        if (cut == std::string::npos) {
            // No blank to wrap at: broken at the width itself.
            cut = 1;
            while (cut < rest.size() && columnsOf(lead + rest.substr(0, cut + 1)) <= width) {
                ++cut;
            }
            std::cout << lead << rest.substr(0, cut) << '\n';
            rest = rest.substr(cut);
            lead = under;
            continue;
        }
        std::cout << lead << rest.substr(0, cut) << '\n';
        const std::size_t next = rest.find_first_not_of(' ', cut);
        rest = next == std::string::npos ? "" : rest.substr(next);
        lead = under;
    }
    std::cout << lead << rest << '\n';
}

} // namespace

void drawCode(const CodeView& code, int width) {
    if (code.file == nullptr) {
        return;
    }
    const std::size_t digits = std::to_string(code.lines.back().line).size();
    std::cout << cutToWidth(std::string("\t  ") + code.file, width) << '\n';
    for (const CodeViewLine& line : code.lines) {
        std::string number = std::to_string(line.line);
        number.insert(0, digits - number.size(), ' ');
        writeCodeLine(std::string("\t  ") + line.mark + number + "  ", std::string(line.text), width);
    }
}

namespace {

// The prompt after a move's feedback: Enter (or any other reply) runs on
// to the next move, n steps the steps, b goes back one (and steps).
Reply askAfterMove(const Showing& showing, PlayState& state) {
    std::cout << inLanguage(text::kMoveWaitPrompt, showing.english);
    console::pageEvent(page_events::waitEvent("step"));
    const std::optional<std::string> line =
        showing.replies != nullptr ? showing.replies->replyLine() : std::nullopt;
    const Reply reply = replyOf(line);
    state.stepping = reply == Reply::kBack || (line && (*line == "n" || *line == "N"));
    return reply == Reply::kBack || reply == Reply::kEnded ? reply : Reply::kNext;
}

} // namespace

Reply replyOf(const std::optional<std::string>& line) {
    if (!line) {
        return Reply::kEnded;
    }
    switch (replyLetter(*line)) {
    case 'b':
        return Reply::kBack;
    case 's':
        return Reply::kSkipPhase;
    case 'c':
        return Reply::kRunOn;
    default:
        return Reply::kNext;
    }
}

void showStep(const Recorder& recorder, std::size_t index, bool english, bool code, bool openTotals,
              std::size_t seen) {
    const Step& step = recorder.step(index);
    const int width = outputWidth();
    const bool total = openTotals || phaseOver(recorder, index, seen);
    std::string line = titleOf(recorder, index, english, total) + filledIn(*step.text, step.args, english);
    std::size_t lineStart = 0;
    while (lineStart < line.size() && line[lineStart] == '\n') {
        ++lineStart;
    }
    std::cout << line.substr(0, lineStart) << wrapped(std::string_view(line).substr(lineStart), width)
              << '\n';
    const std::vector<Mark> marks = recorder.marksOf(index);
    const std::vector<Pointer> pointers = recorder.pointersOf(index);
    for (std::size_t list = 0; list < recorder.lists().size(); ++list) {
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
    if (code) {
        drawCode(codeViewOf(recorder, index), width);
    }
    std::cout.flush();
}

namespace {

void showAndTell(const Recorder& recorder, std::size_t index, const Showing& showing, PlayState& state) {
    const bool first = index >= state.seen;
    state.seen = std::max(state.seen, index + 1);
    if (first && showing.firstShown) {
        showing.firstShown(index);
    }
    showStep(recorder, index, showing.english, showing.code, showing.openTotals, state.seen);
    if (showing.drawn) {
        const bool total = showing.openTotals || phaseOver(recorder, index, state.seen);
        const std::string title = titleOf(recorder, index, showing.english, total);
        showing.drawn(index, title.substr(std::min(title.size(), title.find_first_not_of("\n\t"))));
    }
}

// True when the steps run on at step `index`: c was typed or input ended,
// or s was typed in its phase; in practice, unless the student steps them.
bool runsOn(const Recorder& recorder, const Showing& showing, const PlayState& state, std::size_t index) {
    if (showing.movesStop) {
        return state.runOn || !state.stepping;
    }
    return state.runOn || (state.skipPhase >= 0 && recorder.step(index).phase == state.skipPhase);
}

// Lets what stands before a step take it before it is first shown, when it
// does (or let it go by in a phase skipped); input that ends there runs the
// steps on, as at a wait.
void askFirst(Recorder& recorder, std::size_t index, PlayState& state, const Showing& showing) {
    BeforeStep* const before = showing.before;
    if (before == nullptr || !before->takes(index)) {
        return;
    }
    if (state.skipPhase >= 0 && recorder.step(index).phase == state.skipPhase) {
        before->pass(index);
        return;
    }
    if (showing.taking) {
        showing.taking(index);
    }
    if (!before->take(recorder, index)) {
        state.runOn = true;
    }
    state.afterMove = showing.movesStop;
}

} // namespace

namespace {

// The reply in practice: a move's feedback waits for a key; while the
// student steps, each step waits as in step mode, and s and c run on to the
// next move (never past it).
Reply replyInPractice(const Showing& showing, PlayState& state, bool nextIsTaken) {
    const bool afterMove = state.afterMove;
    state.afterMove = false;
    if (state.runOn || !showing.waits) {
        return Reply::kNext;
    }
    if (afterMove) {
        return askAfterMove(showing, state);
    }
    if (!state.stepping || nextIsTaken) {
        return Reply::kNext;
    }
    const Reply reply = askForReply(showing);
    if (reply == Reply::kSkipPhase || reply == Reply::kRunOn) {
        state.stepping = false;
        return Reply::kNext;
    }
    return reply;
}

// The reply at the wait after the step drawn: none (next) where nothing
// waits, because the steps run on to the next one, or a question takes the
// next step's wait.
Reply replyAfterStep(const Recorder& recorder, const Showing& showing, PlayState& state, bool nextIsTaken) {
    if (showing.movesStop) {
        return replyInPractice(showing, state, nextIsTaken);
    }
    const bool nextRunsOn =
        state.at + 1 < recorder.stepCount() && runsOn(recorder, showing, state, state.at + 1);
    if (state.runOn || nextRunsOn || !showing.waits || nextIsTaken) {
        return Reply::kNext;
    }
    return askForReply(showing);
}

// Draws step `index` for the first time or again: what stands before a new
// step takes it first; a step that runs on pauses before it.
void forwardTo(Recorder& recorder, std::size_t index, const Showing& showing, PlayState& state, bool taken) {
    if ((runsOn(recorder, showing, state, index) || !showing.waits) && !taken) {
        console::pauseBetweenSteps(showing.delayMs);
    }
    askFirst(recorder, index, state, showing);
    recorder.showForward(index);
}

} // namespace

void playSteps(Recorder& recorder, const Showing& showing, PlayState& state) {
    const std::size_t end = recorder.stepCount();
    if (state.played == end) {
        return;
    }
    BeforeStep* const before = showing.before;
    if (before != nullptr) {
        before->plan(recorder, state.played, end);
    }
    // Bring the lists as shown up to the first new step.
    while (state.at + 1 < state.played) {
        recorder.showForward(++state.at);
    }
    state.at = state.played;
    askFirst(recorder, state.at, state, showing);
    recorder.showForward(state.at);
    showAndTell(recorder, state.at, showing, state);
    for (;;) {
        const bool nextIsTaken = before != nullptr && state.at + 1 < end && before->takes(state.at + 1) &&
                                 (showing.movesStop || !runsOn(recorder, showing, state, state.at + 1));
        Reply reply = replyAfterStep(recorder, showing, state, nextIsTaken);
        if (!showing.skips && (reply == Reply::kSkipPhase || reply == Reply::kRunOn)) {
            reply = Reply::kNext;
        }
        state.runOn = state.runOn || reply == Reply::kRunOn || reply == Reply::kEnded;
        if (reply == Reply::kSkipPhase) {
            state.skipPhase = recorder.step(state.at).phase;
        }
        if (reply == Reply::kBack) {
            if (state.at > 0) {
                recorder.showBack(state.at--);
            }
        } else if (state.at + 1 == end) {
            break;
        } else {
            forwardTo(recorder, ++state.at, showing, state, nextIsTaken);
        }
        showAndTell(recorder, state.at, showing, state);
    }
    state.played = end;
}

} // namespace steps
