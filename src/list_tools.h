// The random fill and the ascending sort of a list.
#pragma once

#include "linklist.h"

// The number of values in a generated list.
const int initNum = 60;

// Fills the list with initNum values from 0 to 99, clearing it first, after
// seeding the generator from the clock in whole seconds (at every call).
bool autoCreateLinkList(LinkList<int>& s);

// Sorts the list ascending in place: the exchange sort through positions,
// n(n - 1)/2 comparisons; only values move.
bool ascend(LinkList<int>& s);
