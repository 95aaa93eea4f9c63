// When memory runs out (std::bad_alloc): in a run of a menu entry the entry
// stops there, as it does at a node that cannot be had, and the menu goes
// on; where there is no menu to go back to, the run ends with status 1.
// Either way one line on standard error says so.
#pragma once

namespace memory {

// The line where the run ends at it.
extern const char kRanOut[];

// Whether the heap has room for the program to start and to say that memory
// ran out: a process started under a tight address-space limit may find no
// room even for the exception that says so (the C++ runtime's reserve for it
// could not be had before main), which would end it in std::terminate. The
// room asked for stays in the heap for what follows.
bool roomToStart();

// Memory ran out in a run of menu entry `entry`: says so on a line of its own
// (console::sayOnItsOwnLine), then sets the menu's colour again for the text
// that follows. `ended`: the entry had done its work, and memory ran out in
// what comes after it (its cost, its score); `lineLost`: the run's line of
// the class report was not written. Allocates nothing.
void sayEntryStopped(int entry, bool ended = false, bool lineLost = false);

} // namespace memory
