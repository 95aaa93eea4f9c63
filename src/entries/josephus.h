// Menu entry 9: the Josephus elimination, played on a list of its own.
#pragma once

#include "entries/entry_table.h"
#include "linklist.h"

// The largest total the elimination accepts: its slowest case, reporting
// value 0 (every removal walks the whole circle) right after a run that left
// the nodes scattered in memory, stays well inside the half second the
// entry is allowed (docs/performance.md, "The Josephus bound", has the
// figures and the machine).
const int kMaxJosephusPeople = 6000;

// Asks for the total, the reporting value and the start position (Enter
// alone keeps 9, 5 and 1) and prints the order of elimination and the winner;
// false when input ended or no node could be had.
bool Josephus(entries::EntryContext& run);

// The order in which the people 1 to n leave the circle, the winner last,
// counting m from position s; empty when n is less than 1. False when a
// node could not be had: the order is then incomplete and not to be shown.
// Exposed so that tests and benchmarks can run the elimination alone.
bool eliminate(int n, int m, int s, LinkList<int>& order);

// The same in a run of the entry, whose steps it records.
bool eliminate(int n, int m, int s, LinkList<int>& order, const entries::EntryContext* run);
