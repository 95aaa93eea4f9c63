// The menu entries: the list demonstrations on the main list (1 to 8) and the
// Josephus elimination (9). Each is handed its run (entry_table.h): it reads
// and may change the main list, makes its further lists reporting to the
// run's monitor, reads its numbers through the run's dialogue, writes its
// headings in light green and ends in bright white on blue. Those that read
// a number stop where they are when input has ended. An entry that cannot
// have a node stops where it is and returns false: what it printed stays
// true, the result that needed the node is not shown, and its lists stay
// whole.
//
// The "random" second list of entries 1 to 5 is the one given on the
// command line instead, when there is one (run.second).
#pragma once

#include "entries/entry_table.h"

// Entry 1: the distinct values of a new random list that occur in s.
bool interLinkList(entries::EntryContext& run);

// Entry 2: the distinct values of a new random list that do not occur in s.
bool diffLinkList(entries::EntryContext& run);

// Entry 3: the distinct values of a new random list, then those of s it lacks.
bool unionLinkList(entries::EntryContext& run);

// Entry 4: sorts s, merges it with a sorted random list; s stays sorted.
bool mergeLinkList(entries::EntryContext& run);

// Entry 5: a random second list picked from s plus one extra value, tested
// as a subset of s; false when it is not one (or a node could not be had).
bool supList(entries::EntryContext& run);

// Entry 6: sorts s and searches it for two elements whose sum is the number
// typed; false when there is no such pair.
bool sum_A(entries::EntryContext& run);

// Entry 7: sorts s and inserts the number typed where s stays ascending;
// false when input ended or no node could be had.
bool insertOrderList(entries::EntryContext& run);

// Entry 8: removes from s every element inside the typed bounds.
bool intervalDelete(entries::EntryContext& run);
