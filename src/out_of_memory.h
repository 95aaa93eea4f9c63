// When memory runs out (std::bad_alloc): in a run of a menu entry the entry
// stops there, as it does at a node that cannot be had, and the menu goes
// on; where there is no menu to go back to, the run ends with status 1.
// Either way one line on standard error says so.
#pragma once

namespace memory {

// The line where the run ends at it.
extern const char kRanOut[];

// From now on, when the C++ runtime must end the program because it could
// not even allocate the exception that says memory ran out (under a tight
// address-space limit its reserve for exceptions may not have been had before
// main), the program says that memory ran out and ends with status 1, as
// anywhere else that memory runs out, instead of aborting. Any other end in
// std::terminate is left as it is.
void sayRanOutWhereNothingCanBeThrown();

// Memory ran out in a run of menu entry `entry`: says so on a line of its own
// (console::sayOnItsOwnLine), then sets the menu's colour again for the text
// that follows. `ended`: the entry had done its work, and memory ran out in
// what comes after it (its cost, its score); `lineLost`: the run's line of
// the class report was not written. Allocates nothing.
void sayEntryStopped(int entry, bool ended = false, bool lineLost = false);

} // namespace memory
