// The main list: the program's one global list, filled once at start and
// changed by the menu entries; the changes persist from one choice to the next.
#pragma once

#include "linklist.h"

extern LinkList<int> s;
