// linklist-demo: algorithms on a singly linked list of integers, behind a
// bilingual, coloured console menu.
#include "options.h"
#include "program.h"

int main(int argc, char** argv) { return runCommandLine(parseCommandLine(argc, argv)); }
