// The web page's own events: what the page is told beyond the trace file's
// records (trace.h), as JSON lines for console::pageEvent. The file never
// holds them; a run without a page sends none of them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "steps/record/code_view.h"
#include "steps/record/cost.h"
#include "steps/record/recorder.h"
#include "steps/record/trace.h"

namespace steps::page_events {

// The step now drawn, with its heading as the terminal wrote it and the code
// shown beside it (none when its file is null).
void shown(std::size_t index, const std::string& heading, int entry, int run, const CodeView& code,
           bool english);

// Quiz mode: a question before its answer; the feedback on an answer, as the
// terminal prints it.
void asking(std::size_t index, const std::string& text, const std::vector<std::string>& choices, int entry,
            int run, bool english);
void answered(std::size_t index, bool right, const std::string& text, int entry, int run, bool english);

// Practice mode: a move's choices before an answer (try from 1). At a move
// its step makes after others (a long list's pass), the event carries the
// step's changes before the move (`changes`), so that the page draws the
// lists as they stand at the move; and the code as it stands before the
// move (`code`, none when its file is null). It names the lists the move's
// drawing shows, the list its decision is about (drawn whole) and, at a
// circle, the circle before the move.
void moveAsking(const Recorder& recorder, std::size_t index, const std::string& text,
                const std::vector<TraceWriter::MoveChoice>& choices, const std::vector<Pointer>& pointers,
                const CodeView& code, int attempt, int entry, int run, bool english);

// A list as a wrong move leaves it, for the page's drawing: the values a
// walk from the head reaches, those drawn leaving, leaked and lost, and what
// the last node's next holds ("null", "freed", "loop").
struct MovedList {
    std::string name;
    bool ring;
    std::vector<int> values;
    std::vector<int> leaving;
    std::vector<int> leaked;
    std::vector<int> lost;
    const char* end;
};
// What an answer to a move did.
struct MoveResult {
    std::optional<int> answer;
    bool right;
    const char* mistake;               // of the answer; null for the right move
    std::string feedback;              // what the terminal says about it, lines joined by line ends
    std::string drawing;               // a wrong move's drawing as the terminal draws it, plain
    std::string explanation;           // the misconception's explanation
    bool again;                        // the same move is asked again (undo)
    bool fixed;                        // the program makes the right move now
    std::vector<MovedList> lists = {}; // a wrong move's lists, for the page's drawing
};
void moveResult(std::size_t index, const MoveResult& result, int entry, int run, bool english);

// The statements of a move's acting choice, as lettered at this try, before
// the student puts them in order, and the choice taken.
void poolAsking(std::size_t index, const std::vector<std::string>& statements, int attempt, int chosen,
                int entry, int run, bool english);

// The event that the program waits: for a step, a question...; a step's
// wait where s and c skip nothing (an assignment's) says so.
std::string waitEvent(const char* what, bool skips = true);

// A run's class report line (its header and the line, without line ends),
// which the page's Download results collects.
std::string reportEvent(const std::string& header, const std::string& line);

// The lesson before an entry's first step (quiz and practice modes): its
// lines, without their indent, in UTF-8.
std::string introEvent(int entry, int run, const std::string& lesson, bool english);

// One part's counter as the growth experiment measured it: the order its
// entry states (an exponent, or kStaysZero) and the count at each length.
struct GrowthSeries {
    const char* part;
    const char* counter;
    int exponent;
    std::vector<std::pair<int, long long>> points;
};

// One entry's growth experiment: its points as the CSV of --grow
// --format=csv, each order the CSV names as it is shown, and the series
// with their exponents as numbers (docs/trace-format.md).
std::string growthRecord(int entry, const std::string& csv, const CostProfile& profile,
                         const std::vector<GrowthSeries>& series);

} // namespace steps::page_events
