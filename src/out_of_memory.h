// When memory runs out (std::bad_alloc): in a run of a menu entry the entry
// stops there, as it does at a node that cannot be had, and the menu goes
// on; where there is no menu to go back to, the run ends with status 1.
// Either way one line on standard error says so.
#pragma once

namespace memory {

// The line where the run ends at it.
extern const char kRanOut[];

// Holds a small reserve of memory, and has operator new give it back when
// memory runs out before it throws std::bad_alloc, so that the exception,
// and the line that says memory ran out, can have what they need even when
// the C++ runtime could not set its own emergency room aside at start (as
// under a tight address-space limit). False when not even the reserve can
// be had: the run cannot go on. Called again after memory ran out, it takes
// the reserve back where it can.
bool holdReserve();

// Gives the reserve back, as the run ends.
void dropReserve();

// Holds the reserve while it lives.
class Reserve {
  public:
    Reserve() : held_(holdReserve()) {}
    ~Reserve() { dropReserve(); }
    Reserve(const Reserve&) = delete;
    Reserve& operator=(const Reserve&) = delete;
    bool held() const { return held_; }

  private:
    bool held_;
};

// Memory ran out in a run of menu entry `entry`: says so on a line of its own
// (console::sayOnItsOwnLine), then sets the menu's colour again for the text
// that follows. `ended`: the entry had done its work, and memory ran out in
// what comes after it (its cost, its score); `lineLost`: the run's line of
// the class report was not written. Allocates nothing.
void sayEntryStopped(int entry, bool ended = false, bool lineLost = false);

} // namespace memory
