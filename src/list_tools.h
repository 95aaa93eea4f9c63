// The random fill and the ascending sort of a list.
#pragma once

#include <optional>
#include <vector>

#include "linklist.h"

// The number of values in a generated list.
const int initNum = 60;

// Fills the list with initNum values from 0 to 99, clearing it first, after
// reseeding the generator (from the clock in whole seconds, at every call,
// unless the run has a seed: see random.h). Stops at the first value that
// gets no node and returns false: the list then holds the values drawn
// before it.
bool autoCreateLinkList(LinkList<int>& s);

// Fills the list with the values, clearing it first. Stops at the first value
// that gets no node and returns false.
bool fillLinkList(LinkList<int>& list, const std::vector<int>& values);

// The values the command line gives for a list (--list, --second); none
// (the default): the list is drawn at random.
using GivenValues = std::optional<std::vector<int>>;

// Fills the list with the given values, or else by a random fill: the main
// list at start, and the second list of entries 1 to 4 at each run.
bool createList(LinkList<int>& list, const GivenValues& given);

// What a sort tells whoever watches it; the default watches nothing.
struct NoSortObserver {
    // Positions j and j + 1 were compared, and exchanged or not.
    void compared(int /*j*/, bool /*exchanged*/) {}
    // Pass `pass` (from 1) is over: the element at n - pass + 1 is settled.
    void passDone(int /*pass*/) {}
};

// Sorts the list ascending in place: the exchange sort through positions,
// exactly n(n - 1)/2 comparisons, every pass to its end; equal neighbours are
// never exchanged, and only values move (no node is relinked). Each access
// walks from the front, so the time is cubic in the length. On the list's
// monitor, its cost counts as the sort's share.
template <typename T, typename Observer = NoSortObserver>
bool ascend(LinkList<T>& s, Observer&& observer = {}) {
    const SortShareScope sortShare(s.monitor());
    for (int i = 1; i <= s.getLen(); ++i) { // @sort-pass
        for (int j = 1; j <= s.getLen() - i; ++j) {
            T t1{};
            T t2{};
            s.getElem(t1, j);
            s.getElem(t2, j + 1);
            const bool exchange = compared(s, t2 < t1); // @sort-compare
            if (exchange) {
                s.setElem(t2, j); // @sort-exchange
                s.setElem(t1, j + 1);
            }
            observer.compared(j, exchange);
        }
        observer.passDone(i);
    }
    return true;
}
