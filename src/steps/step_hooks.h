// The calls by which the menu entries show their algorithm in step mode.
// Each is an inline test of one null pointer unless step mode is on, so the
// entries cost what they cost without it. With it on, the menu loop opens a
// session for each entry (beginEntry), the hooks record steps as the entry
// runs, play() shows them before the entry prints its result, and endEntry()
// writes what the entry cost.
#pragma once

#include "linklist.h"

namespace steps {

class Session;

// The session of the entry running in step mode; null otherwise.
inline Session* activeSession = nullptr;

// ------------------------------------------------------------ the menu loop

// Opens the session of a menu entry from 1 to 9, when step mode is on.
void beginEntry(int choice, bool english);

// Closes it: the entry's cost report, then nothing is recorded any more.
void endEntry();

// Closes it without a report (the entry was cut short).
void dropEntry();

// The session of one menu entry, for the menu loop: finish() writes the cost
// report; a scope left otherwise (input ended inside the entry, output
// failed) drops the session, so nothing is counted after it.
class EntryScope {
  public:
    EntryScope(int choice, bool english) { beginEntry(choice, english); }
    ~EntryScope() { dropEntry(); }
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

    void finish() { endEntry(); }
};

// ------------------------------------------------------------ all entries

void playRecorded();
// Plays the steps recorded and not yet shown.
inline void play() {
    if (activeSession != nullptr) {
        playRecorded();
    }
}

// The bubble sort of list_tools.h: the sorted list is watched, each pass is
// a step. Lists of other element types are not shown.
void recordSortStart(const LinkList<int>& list);
void recordSortPass(const LinkList<int>& list, int pass);
template <typename T> void sortStarts(const LinkList<T>& /*list*/) {}
template <typename T> void sortPassDone(const LinkList<T>& /*list*/, int /*pass*/) {}
inline void sortStarts(const LinkList<int>& list) {
    if (activeSession != nullptr) {
        recordSortStart(list);
    }
}
inline void sortPassDone(const LinkList<int>& list, int pass) {
    if (activeSession != nullptr) {
        recordSortPass(list, pass);
    }
}

// ------------------------------------------------------------ entries 1 to 3

// Before the new list loses its repeats; the result is built in `result`.
void recordSetOperationStart(const LinkList<int>& newList, const LinkList<int>& result);
inline void setOperationStarts(const LinkList<int>& newList, const LinkList<int>& result) {
    if (activeSession != nullptr) {
        recordSetOperationStart(newList, result);
    }
}

void recordRepeatsRemoved();
// After the new list has lost its repeats.
inline void repeatsRemoved() {
    if (activeSession != nullptr) {
        recordRepeatsRemoved();
    }
}

// After the value at `position` was looked up and the result changed, or
// not: in the main list (entries 1, 2), in the new list (entry 3).
void recordLookUp(int position, int value);
inline void lookedUp(int position, int value) {
    if (activeSession != nullptr) {
        recordLookUp(position, value);
    }
}

// ------------------------------------------------------------ entry 4

void recordMergeStart(const LinkList<int>& merged);
inline void mergeStarts(const LinkList<int>& merged) {
    if (activeSession != nullptr) {
        recordMergeStart(merged);
    }
}

// After the smaller of the values at i and k was appended.
void recordMergeTake(int i, int k, bool fromMain);
inline void mergeTook(int i, int k, bool fromMain) {
    if (activeSession != nullptr) {
        recordMergeTake(i, k, fromMain);
    }
}

// After the value at `position` of the list not used up was appended.
void recordMergeRest(int position, bool fromMain);
inline void mergeRest(int position, bool fromMain) {
    if (activeSession != nullptr) {
        recordMergeRest(position, fromMain);
    }
}

// ------------------------------------------------------------ entry 5

void recordSubsetStart(const LinkList<int>& b, const LinkList<int>& c);
inline void subsetStarts(const LinkList<int>& b, const LinkList<int>& c) {
    if (activeSession != nullptr) {
        recordSubsetStart(b, c);
    }
}

// After a pick was appended: the bound drawn, the picks before it, the
// position picked.
void recordPick(int bound, int count, int position);
inline void picked(int bound, int count, int position) {
    if (activeSession != nullptr) {
        recordPick(bound, count, position);
    }
}

// The bound that stopped the picking (0: the main list was empty).
void recordPickingStop(int bound, int count);
inline void pickingStops(int bound, int count) {
    if (activeSession != nullptr) {
        recordPickingStop(bound, count);
    }
}

void recordExtraValue(int value);
inline void extraValueAppended(int value) {
    if (activeSession != nullptr) {
        recordExtraValue(value);
    }
}

// After the value at `position` of B was looked up in the main list.
void recordSubsetTest(int position, int value);
inline void subsetTested(int position, int value) {
    if (activeSession != nullptr) {
        recordSubsetTest(position, value);
    }
}

// After the value at `position` of the main list was looked up in B, and
// appended to C or not.
void recordSupplementTest(int position, int value);
inline void supplementTested(int position, int value) {
    if (activeSession != nullptr) {
        recordSupplementTest(position, value);
    }
}

// ------------------------------------------------------------ entry 6

// One step of the walk inwards, before an end moves.
void recordPairStep(int i, int j, long long sum, int target);
inline void pairStep(int i, int j, long long sum, int target) {
    if (activeSession != nullptr) {
        recordPairStep(i, j, sum, target);
    }
}

void recordPairNone(int i, int target);
inline void pairNotFound(int i, int target) {
    if (activeSession != nullptr) {
        recordPairNone(i, target);
    }
}

// ------------------------------------------------------------ entry 7

// The walk passed the element at `position`, smaller than the value.
void recordInsertionPass(int position, int value);
inline void insertionPassed(int position, int value) {
    if (activeSession != nullptr) {
        recordInsertionPass(position, value);
    }
}

// After the value was inserted at `position`.
void recordInsertion(int position, int value);
inline void inserted(int position, int value) {
    if (activeSession != nullptr) {
        recordInsertion(position, value);
    }
}

// ------------------------------------------------------------ entry 8

// After the element at `position` was tested, and deleted or not.
void recordIntervalTest(int position, int value, int lower, int upper);
inline void intervalTested(int position, int value, int lower, int upper) {
    if (activeSession != nullptr) {
        recordIntervalTest(position, value, lower, upper);
    }
}

// ------------------------------------------------------------ entry 9

// The circle is filled; the count starts at `start` (a position, wrapping).
void recordCircleStart(const LinkList<int>& circle, int reportingValue, int start);
inline void circleStarts(const LinkList<int>& circle, int reportingValue, int start) {
    if (activeSession != nullptr) {
        recordCircleStart(circle, reportingValue, start);
    }
}

// After the person at `position` of a circle of `people` left it.
void recordRound(int people, int position);
inline void roundDone(int people, int position) {
    if (activeSession != nullptr) {
        recordRound(people, position);
    }
}

} // namespace steps
