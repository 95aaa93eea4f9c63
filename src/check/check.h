// "Write it yourself": --task=E writes the starter file of entry E's task;
// --check=FILE compiles the student's function with the program's harness,
// runs it on the task's cases under limits, and says, case by case, whether
// it is right, what it did to memory and where it faulted; each expected
// result comes from the entry's own algorithm.
#pragma once

#include "options.h"

namespace check {

// --task alone: the starter file on standard output, as bytes; status 0.
int writeStarter(const Options& options);

// --check: the report on the console; status 0 when every case is right and
// nothing leaked or faulted, 1 otherwise, 2 for a usage error.
int checkFile(const Options& options);

} // namespace check
