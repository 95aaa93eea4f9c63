/*
 * Gives the extern list its single definition, shared by its includers.
 */
#include "main_list.h"

LinkList<int> s;
