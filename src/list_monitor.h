// What a list reports about its own work while step mode watches an entry:
// counters of what its operations cost, and the changes made to its elements.
// The counters' pointer is null unless step mode is on, so that without it a
// list operation pays one test of a null pointer and nothing more.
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
//     fetched, count theirs through countComparisons().
//   nodes allocated: one per node obtained, each list's head node included.
//   nodes released: one per node given back, each list's head node included.
#pragma once

// The four counters.
struct ListCounters {
    long long comparisons = 0;
    long long visits = 0;
    long long allocated = 0;
    long long released = 0;
};

// One change to the elements of a list, as step mode records it; positions
// count from 1 as the list's do.
struct ListChange {
    enum class Kind { kInsert, kErase, kSet };
    Kind kind;
    int position;
    int value;    // inserted, erased, or written
    int previous; // for kSet: the value overwritten
};

// Where the changes of every list go while step mode records them.
struct ListChangeSink {
    void (*record)(void* context, const void* list, const ListChange& change);
    void* context;
};

// What one list operation did.
struct ListWork {
    long long visits;
    long long comparisons;
    long long allocated;
    long long released;
};

// The counters that list operations add to now; null: nothing is counted
// and nothing is reported.
inline ListCounters* activeListCounters = nullptr;

// Where the counts of a sort go while it runs (the sort's share of an
// entry's cost); null: a sort counts with the rest.
inline ListCounters* sortShareCounters = nullptr;

// Where list changes are reported now; null: nothing is reported.
inline const ListChangeSink* activeChangeSink = nullptr;

// Adds an operation's work to the active counters and, when it changed an
// element of a list, reports the change (list is the LinkList). Called only
// while activeListCounters is set.
void monitorListWork(const void* list, const ListWork& work, const ListChange* change);

// Adds to the comparisons counted, when counting is on.
inline void countComparisons(long long count) {
    if (ListCounters* counters = activeListCounters) {
        counters->comparisons += count;
    }
}

// While it lives, the counts go to the sort's share (when there is one).
class SortShareScope {
  public:
    SortShareScope() : saved_(activeListCounters) {
        if (saved_ != nullptr && sortShareCounters != nullptr) {
            activeListCounters = sortShareCounters;
        }
    }
    ~SortShareScope() { activeListCounters = saved_; }
    SortShareScope(const SortShareScope&) = delete;
    SortShareScope& operator=(const SortShareScope&) = delete;

  private:
    ListCounters* saved_;
};
