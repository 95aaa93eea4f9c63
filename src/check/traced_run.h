// Their run, drawn: one case of the student's function run under gdb (its
// Python interface, src/check/harness/check_trace.py), line by line through
// their own functions, each line reached drawn as step mode draws a step:
// their line, their list from the head node with their Node* variables by
// their names at their nodes, the nodes they freed. Without --steps only the
// lines up to the first change where their list parts from the program's;
// with it every line, waiting after each as step mode does (Enter: next,
// b: back, s or c: run on to the end). The steps also go to the trace.
#pragma once

#include <string>
#include <vector>

#include "check/cases.h"
#include "steps/record/trace.h"
#include "steps/view/replies.h"

namespace check {

struct TracedRun {
    int task;
    int number; // the case's, from 1
    const Case* c;
    std::string script;                 // check_trace.py
    std::string executable;             // the checked program
    std::string folder;                 // where it runs
    std::string sourceName;             // the student's file as its #line names it
    std::string studentText;            // the file, for its lines
    std::vector<std::string> arguments; // the harness's, for the case
    bool english;
    bool everyLine; // --steps
    steps::TraceWriter* trace;
    steps::Replies* waits = nullptr; // with --steps=wait (or auto at a terminal): where the replies come from
    double wallSeconds = 40;         // each run under gdb is stopped after this long
};

// Traces the case and draws it on standard output; says so when gdb cannot
// be run (the check goes on without the drawing).
void drawTheirRun(const TracedRun& run);

// The cost of their function against the program's on the largest of the
// cases and on one twice its size, each traced under gdb: their pointer
// moves (a Node* variable set to a node) and allocations, the program's node
// visits and allocations, and how each grows. Nothing when gdb cannot be run
// or their run on either did not return. `ended[i]`: whether case i ended
// when it ran untraced; a largest case that did not is not traced again (it
// would run to its limits twice under gdb for nothing).
void compareCost(const TracedRun& run, const std::vector<Case>& cases, const std::vector<bool>& ended);

// The most lines a traced run follows.
const int kMostTracedLines = 20000;

} // namespace check
