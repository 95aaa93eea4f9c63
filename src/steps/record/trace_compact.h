// The trace file's compact steps (docs/trace-format.md, "Compact steps"): on
// a step that draws a ring (the Josephus circle), the step's `circle` and its
// `leave` decision are left out of the file where they follow from the
// step's older fields and the ring as replayed from the records before it;
// the ring's `list` record says that they may be. The writer leaves a field
// out only where this derivation gives it exactly (it derives and compares);
// a reader derives it again (TraceExpander). The page gets the records in
// full, and never the compact ones.
#pragma once

#include <string>
#include <vector>

namespace steps {

// A ring of a run as replayed from its records: its nodes in list order, and
// how many of them (its first) stand in the circle.
struct ReplayedRing {
    std::string id;
    std::vector<int> ids;
    std::vector<long long> values;
    long long standing = 0;
};

// The rings of the run being written or read.
struct CompactRun {
    std::vector<ReplayedRing> rings;
};

// Reads a trace file back as the records in full, as the program gives them
// to the page: a compact step with its fields derived again, a ring's `list`
// record without the mark that its steps are compact. Lines in the file's
// order, each without its line end; other records come back as they are.
class TraceExpander {
  public:
    std::string expand(const std::string& line);

  private:
    CompactRun run_;
};

} // namespace steps
