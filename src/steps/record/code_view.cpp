/*
 * Picks the source lines to show with a step and marks where the algorithm stands. The public
 * functions find a line's index in its function's table, choose which line to centre on, and let
 * window cut and mark the range. They differ in that choice: the step's own line, the line known
 * before the move, or a line shown without marks. A step without code, or whose line is not in its
 * table, gives an empty view.
 */
#include "steps/record/code_view.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace steps {

namespace {

// A long function shows kCodeWindow lines around the current line and, when
// near, the one before.
const int kCodeWindow = 11;

// Returns inclusive indexes. Functions of up to 12 lines are shown whole, so a cut never hides
// just one line. Otherwise the range is centred, then shifted to stay 11 long: with size 30,
// current 20 and before 17, the span of 4 gets 3 lines ahead and becomes 14 to 24. With current 29
// and no before, it is first 24 to 29, then widened to 19 to 29.
std::pair<int, int> codeWindow(int size, int current, int before) {
    if (size <= kCodeWindow + 1) {
        return {0, size - 1};
    }
    int low = current;
    int high = current;
    if (before >= 0 && std::abs(before - current) < kCodeWindow) {
        low = std::min(low, before);
        high = std::max(high, before);
    }
    low = std::max(0, low - (kCodeWindow - (high - low + 1)) / 2);
    high = std::min(size - 1, low + kCodeWindow - 1);
    low = std::max(0, high - kCodeWindow + 1);
    return {low, high};
}

// Turns a file line number into an index in the function's table, or -1, which codeWindow and
// window take as "no previous line".
int indexIn(const SourceLine& function, int line) {
    for (int i = 0; i < function.functionLines; ++i) {
        if (function.function[i].line == line) {
            return i;
        }
    }
    return -1;
}

// The window of a function's lines from first to last, marked.
CodeView window(const SourceLine& at, int current, int previous) {
    CodeView view;
    const auto [first, last] = codeWindow(at.functionLines, current, previous);
    view.file = at.file;
    for (int i = first; i <= last; ++i) {
        const char* mark = i == current ? "=> " : i == previous ? ".. " : "   ";
        view.lines.push_back({at.function[i].line, shownCode(at.function[i].text), mark});
    }
    return view;
}

} // namespace

CodeView codeViewOf(const Recorder& recorder, std::size_t index) {
    CodeView view;
    const SourceLine* at = recorder.step(index).code;
    if (at == nullptr) {
        return view;
    }
    const int current = indexIn(*at, at->line);
    if (current < 0) {
        return view;
    }
    const SourceLine* before = index > 0 ? recorder.step(index - 1).code : nullptr;
    // Tables are compared by address, so a previous step in another function gets no mark; nor
    // does a repeat of the current line.
    const int previous = before != nullptr && before->function == at->function && before->line != at->line
                             ? indexIn(*at, before->line)
                             : -1;
    return window(*at, current, previous);
}

CodeView codeViewBefore(const Recorder& recorder, std::size_t index) {
    const SourceLine* at = recorder.step(index).code;
    const SourceLine* before = index > 0 ? recorder.step(index - 1).code : nullptr;
    if (at == nullptr || indexIn(*at, at->line) < 0) {
        return {};
    }
    // The line whose test the move decides, where the entry names it.
    const Decision* decision = recorder.decisionOf(index);
    // The deciding line comes first, ahead of the previous step's. If it is in another function or
    // not in the table, the choice falls through to the previous step's line.
    if (decision != nullptr && decision->decidedAt != nullptr &&
        decision->decidedAt->function == at->function) {
        const int decided = indexIn(*at, decision->decidedAt->line);
        if (decided >= 0) {
            return window(*at, decided, -1);
        }
    }
    const int previous =
        before != nullptr && before->function == at->function ? indexIn(*at, before->line) : -1;
    if (previous < 0) {
        // Nowhere in this function yet: its lines around the step's, unmarked.
        CodeView view = window(*at, indexIn(*at, at->line), -1);
        // window marks the line it centres on, so the marks are wiped afterwards to keep the
        // step's line from standing out.
        for (CodeViewLine& line : view.lines) {
            line.mark = "   ";
        }
        return view;
    }
    return window(*at, previous, -1);
}

// A long function is still cut to the window around the given line.
CodeView functionOf(const SourceLine& line) {
    const int at = indexIn(line, line.line);
    if (at < 0) {
        return {};
    }
    CodeView view = window(line, at, -1);
    for (CodeViewLine& shown : view.lines) {
        shown.mark = "   ";
    }
    return view;
}

} // namespace steps
