// Menu entries 1 to 8: the list demonstrations on the main list s. Each
// prints the lists it works on through printList, writes its headings in
// light green and ends in bright white on blue. Those that read a number
// stop where they are when input has ended. An entry that cannot have a
// node stops where it is and returns false: what it printed stays true, the
// result that needed the node is not shown, and its lists stay whole.
//
// The "random" second list of entries 1 to 5 is the one given on the
// command line instead, when there is one (second).
#pragma once

#include "list_tools.h"

// Entry 1: the distinct values of a new random list that occur in s.
bool interLinkList(const GivenValues& second);

// Entry 2: the distinct values of a new random list that do not occur in s.
bool diffLinkList(const GivenValues& second);

// Entry 3: the distinct values of a new random list, then those of s it lacks.
bool unionLinkList(const GivenValues& second);

// Entry 4: sorts s, merges it with a sorted random list; s stays sorted.
bool mergeLinkList(const GivenValues& second);

// Entry 5: a random second list picked from s plus one extra value, tested
// as a subset of s; false when it is not one (or a node could not be had).
bool supList(const GivenValues& second);

// Entry 6: sorts s and searches it for two elements whose sum is the number
// typed; false when there is no such pair.
bool sum_A();

// Entry 7: sorts s and inserts the number typed where s stays ascending.
void insertOrderList();

// Entry 8: removes from s every element inside the typed bounds.
bool intervalDelete();
