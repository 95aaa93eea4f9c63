// Menu entry 9: the Josephus elimination, played on a list of its own.
#pragma once

#include "linklist.h"

// The largest total the elimination accepts. Its slowest case is reporting
// value 0 (every removal walks the whole circle) right after a run that left
// the nodes scattered in memory: about 0.07 s on the 2-core machine, and
// under 0.3 s with that machine fully loaded, against the half second
// allowed (docs/performance.md).
const int kMaxJosephusPeople = 6000;

// Asks for the total, the reporting value and the start position (Enter
// alone keeps 9, 5 and 1) and prints the order of elimination and the winner.
void Josephus();

// The order in which the people 1 to n leave the circle, the winner last,
// counting m from position s; empty when n is less than 1. False when a
// node could not be had: the order is then incomplete and not to be shown.
// Exposed so that tests and benchmarks can run the elimination alone.
bool eliminate(int n, int m, int s, LinkList<int>& order);
