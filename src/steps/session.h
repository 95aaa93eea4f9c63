// The step-mode session of one menu entry: the record of its steps, the
// counters its lists add to, and what the hooks need to word each step.
#pragma once

#include <memory>

#include "list_monitor.h"
#include "steps/recorder.h"

namespace steps {

class Session {
  public:
    Session(int entry, bool english);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The entry's cost: lengths, the sort's share, the rest.
    void writeCostReport() const;

    const int entry;
    const bool english;
    bool runOn = false; // c typed, or input ended: nothing waits any more

    Recorder recorder;
    ListCounters rest;      // everything but the sorts
    ListCounters sortShare; // the sorts
    bool sorted = false;

    // Indexes of the watched lists (-1: not watched).
    int mainList = -1;
    int newList = -1;
    int result = -1;
    int b = -1;
    int c = -1;
    int circle = -1;

    // Units of work for the report (look-ups, merge steps, rounds, ...).
    long long work[2] = {0, 0};

    // The sort: changes recorded before its pass began.
    std::size_t changesBeforePass = 0;

    // The Josephus elimination.
    int reportingValue = 0;
    int people = 0;
    int countStart = 1; // the position of the person who counts 1 next

  private:
    ListChangeSink sink_;
};

} // namespace steps
