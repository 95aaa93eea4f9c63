// The mistake, named: which misconception of the table, made by the entry's
// own algorithm at every step where it applies, gives the student's results.
// At each step the entry's decision comes from running the entry itself on
// the list as the run has left it from the walk's pointer on, and the move
// made is the first of the practice mode's moves there that carries one of
// the misconceptions tried (else the right move); the run goes on from the
// list and pointer as that move left them, as the workbench carries a move
// out: a node unlinked and not freed is counted as leaked, a link read from
// a freed node stops the run as a read of a freed node does, a walk that does
// not move on never ends, a node linked to itself makes the list loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/cases.h"
#include "list_monitor.h"

namespace check {

// What a run of the walk gives: its list, the nodes it leaked, and how it
// stopped when it did not end well.
struct Predicted {
    std::vector<int> result;
    long long leaked = 0;
    std::string fault; // "", "read-after-free", "endless-loop", "cycle"
    int cycleAt = 0;
    std::vector<std::vector<int>> states; // the list after each change, in order
};

// The entry's walk on the case with the misconceptions `ids` made wherever
// they apply (none: the entry's own run). Tasks 7, 8 and 9.
Predicted predict(int task, const Case& c, const std::vector<std::string>& ids);

// The misconceptions that the moves of the entry's runs on the cases offer,
// in the order met.
std::vector<std::string> offeredMistakes(int task, const std::vector<Case>& cases);

// What the entry's own run on the case costs: its counters, the sort's
// share left out (the student's function is handed a sorted list).
ListCounters programCost(int task, const Case& c);

// Whether the task's mistakes can be named.
bool namesMistakes(int task);

} // namespace check
