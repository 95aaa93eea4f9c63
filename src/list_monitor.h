// What a list reports about its own work while a step session watches an
// entry: counters of what its operations cost, and the changes made to its
// elements. A list reports to the monitor it is given (the session of the
// entry's run, for the lists the entry makes and the main list while it
// runs); a list without one pays one test of a null pointer and nothing
// more.
//
// How each counter grows, operation by operation (n the length, loc the
// position given):
//   node visits: one per move along a next pointer, the move from the head
//     node to the first element included: getElem, setElem loc; insertElem,
//     deleteElem loc - 1 (they stop at the predecessor); locateElem one per
//     element it compares, all n when the value is missing; printList and
//     clear n; deleteDuplicate one per element its outer walk stands on and
//     one per element its inner walk compares, plus the walks of its
//     deletions; appendElem none (it goes through tail).
//   comparisons: one per element compared with a value or with another
//     element: locateElem and deleteDuplicate one per element they compare;
//     the algorithms of the menu entries, which compare elements they have
//     fetched, count theirs where they compare, through compared().
//   nodes allocated: one per node obtained, each list's head node included.
//   nodes released: one per node given back, each list's head node included.
#pragma once

// The four counters; also what one list operation did.
struct ListCounters {
    long long comparisons = 0;
    long long visits = 0;
    long long allocated = 0;
    long long released = 0;

    ListCounters& operator+=(const ListCounters& other) {
        comparisons += other.comparisons;
        visits += other.visits;
        allocated += other.allocated;
        released += other.released;
        return *this;
    }
};

// One change to the elements of a list; positions count from 1 as the
// list's do.
struct ListChange {
    enum class Kind { kInsert, kErase, kSet };
    Kind kind;
    int position;
    int value;    // inserted, erased, or written
    int previous; // for kSet: the value overwritten
};

// Takes the work and the changes of the lists that report to it: the counts
// go to `counting` (the sort's share while a sort runs, the rest otherwise),
// the changes to changed().
class ListMonitor {
  public:
    ListMonitor() = default;
    ListMonitor(const ListMonitor&) = delete;
    ListMonitor& operator=(const ListMonitor&) = delete;

    // A list (the LinkList) changed an element.
    virtual void changed(const void* list, const ListChange& change) = 0;

    // Adds an operation's work to the counters and, when it changed an
    // element of the list, reports the change.
    void work(const void* list, const ListCounters& work, const ListChange* change) {
        *counting += work;
        if (change != nullptr) {
            changed(list, *change);
        }
    }

    ListCounters rest;      // everything but the sorts
    ListCounters sortShare; // the sorts
    bool sorted = false;    // a sort ran
    ListCounters* counting = &rest;

  protected:
    ~ListMonitor() = default;
};

// Counts one comparison an algorithm made, on the monitor of the lists it
// works on (none: nothing is counted), and hands its result back:
// `if (compared(s, a < b))` counts where the algorithm compares.
inline bool compared(ListMonitor* monitor, bool result) {
    if (monitor != nullptr) {
        ++monitor->counting->comparisons;
    }
    return result;
}

// While it lives, the monitor's counts go to the sort's share.
class SortShareScope {
  public:
    explicit SortShareScope(ListMonitor* monitor) : monitor_(monitor) {
        if (monitor_ != nullptr) {
            saved_ = monitor_->counting;
            monitor_->counting = &monitor_->sortShare;
            monitor_->sorted = true;
        }
    }
    ~SortShareScope() {
        if (monitor_ != nullptr) {
            monitor_->counting = saved_;
        }
    }
    SortShareScope(const SortShareScope&) = delete;
    SortShareScope& operator=(const SortShareScope&) = delete;

  private:
    ListMonitor* monitor_;
    ListCounters* saved_ = nullptr;
};

// The nodes, head and data, that no list could have since the program
// started. A list answers a node it cannot have by refusing the change and
// going on, as the menu's entries do; whoever relies on a list's result
// elsewhere (the check's expected results) tells by this count that memory
// ran out on the way.
inline long nodesRefused = 0;

// A node a list just asked for, counted in nodesRefused when it is none.
template <typename Node> Node* countedRefusal(Node* node) {
    nodesRefused += node == nullptr ? 1 : 0;
    return node;
}
