/*
 * Runs the list exercises on the shared list s: set operations, merge, subset test, pair sum,
 * ordered insertion and interval deletion. As an exercise works it tells the steps hooks what it
 * has just done, and steps::play() is called before the matching result is printed. Changes to s
 * last into the next exercise: merge, pair sum and insertion pass it to ascend(), and insertion
 * and deletion alter its elements. A false result can mean that a list was not filled or a number
 * not read, but supList() and sum_A() also return it for a plain no.
 */
#include "demos.h"

#include <iostream>

#include "console_color.h"
#include "gbk_text.h"
#include "input.h"
#include "list_tools.h"
#include "main_list.h"
#include "random.h"
#include "steps/step_hooks.h"

namespace {

// True when the value occurs in the list.
bool contains(const LinkList<int>& list, int value) { return list.locateElem(value) != 0; }

// Positions count from 1. A position that getElem() does not fill gives 0, the same as a stored 0,
// so callers keep loc between 1 and getLen().
int elementAt(const LinkList<int>& list, int loc) {
    int value = 0;
    list.getElem(value, loc);
    return value;
}

// Writes a heading and prints the list under it.
void showList(const char* title, const LinkList<int>& list) {
    heading(title);
    list.printList();
}

} // namespace

// ------------------------------------------------------------ set operations

bool interLinkList() {
    LinkList<int> secondList;
    LinkList<int> thirdList;
    if (!createSecondList(secondList)) {
        return false;
    }
    // Here the new list is shown as the first and s as the second; the difference and the union
    // show them the other way round.
    showList("\n\tThe first Link List is: ", secondList);
    showList("\n\tThe second Link List is: ", s);
    steps::setOperationStarts(secondList, thirdList);
    // Making the second list distinct is enough to keep the result distinct, however often s holds
    // a value: 4 4 7 against 7 4 4 gives 4 7.
    secondList.deleteDuplicate();
    steps::repeatsRemoved();
    for (int p = 1; p <= secondList.getLen(); ++p) {
        const int t = elementAt(secondList, p);
        if (contains(s, t) && !thirdList.appendElem(t)) {
            return false;
        }
        steps::lookedUp(p, t);
    }
    steps::play();
    showList("\n\tThe intersection Link List is:", thirdList);
    return true;
}

namespace {

// The start of the difference and the union: s as the first list, a new
// random list as the second, which is then reduced to distinct values. False
// when the new list could not be filled.
bool showMainThenNewList(LinkList<int>& secondList) {
    showList("\n\tThe first Link List is: ", s);
    if (!createSecondList(secondList)) {
        return false;
    }
    showList("\n\tThe second Link List is: ", secondList);
    // The same list is passed twice because the difference and the union are built in place in it.
    steps::setOperationStarts(secondList, secondList);
    secondList.deleteDuplicate();
    steps::repeatsRemoved();
    return true;
}

} // namespace

bool diffLinkList() {
    LinkList<int> secondList;
    if (!showMainThenNewList(secondList)) {
        return false;
    }
    int p = 1;
    while (p <= secondList.getLen()) {
        int t = elementAt(secondList, p);
        const int lookedUp = p;
        // Values found in s go, so what stays is the second list without s: 2 5 3 against 1 2 3
        // leaves 5, the 2 being deleted at position 1 and the 3 at position 2.
        if (contains(s, t)) {
            secondList.deleteElem(t, p); // the next element moves into p
        } else {
            ++p;
        }
        steps::lookedUp(lookedUp, t);
    }
    steps::play();
    showList("\n\tThe difference set of the Link Lists is:", secondList);
    return true;
}

bool unionLinkList() {
    LinkList<int> secondList;
    if (!showMainThenNewList(secondList)) {
        return false;
    }
    for (int p = 1; p <= s.getLen(); ++p) {
        const int t = elementAt(s, p);
        // The lookup also sees what earlier rounds appended, so a value that s repeats is added
        // once: 4 7 joined with 7 9 9 gives 4 7 9.
        if (!contains(secondList, t) && !secondList.appendElem(t)) {
            return false;
        }
        steps::lookedUp(p, t);
    }
    steps::play();
    showList("\n\tThe union Link List is:", secondList);
    return true;
}

// ------------------------------------------------------------ merge

bool mergeLinkList() {
    LinkList<int> secondList;
    LinkList<int> thirdList;
    ascend(s);
    steps::play();
    showList("\n\tThe first ascending Link List is: ", s);
    if (!createSecondList(secondList)) {
        return false;
    }
    heading("\n\tThe second ascending Link List is: ");
    ascend(secondList);
    steps::play();
    secondList.printList();

    steps::mergeStarts(thirdList);
    int i = 1;
    int k = 1;
    while (i <= s.getLen() && k <= secondList.getLen()) {
        const int t1 = elementAt(s, i);
        const int t2 = elementAt(secondList, k);
        // Both lists must be ascending for this choice to work. Ties go to s and no value is
        // dropped: with 1 4 in s and 1 3 in the second list, the loop takes 1 from s, then 1 and
        // 3, and leaves the 4 to the loops below, of which at most one has work.
        const bool fromFirst = t1 <= t2;
        if (!thirdList.appendElem(fromFirst ? t1 : t2)) {
            return false;
        }
        steps::mergeTook(i, k, fromFirst);
        if (fromFirst) {
            ++i;
        } else {
            ++k;
        }
    }
    for (; i <= s.getLen(); ++i) {
        if (!thirdList.appendElem(elementAt(s, i))) {
            return false;
        }
        steps::mergeRest(i, true);
    }
    for (; k <= secondList.getLen(); ++k) {
        if (!thirdList.appendElem(elementAt(secondList, k))) {
            return false;
        }
        steps::mergeRest(k, false);
    }
    steps::play();
    showList("\n\tThe merge ascending Link List is:", thirdList);
    return true;
}

// ------------------------------------------------------------ subset

namespace {

// Appends elements of s picked at random positions: before every pick a bound
// from 1 to 50 is drawn, and picking stops when it does not exceed the count
// of picks made. An empty s has no position to pick from. False when a pick
// gets no node.
bool pickFromMainList(LinkList<int>& picked) {
    if (s.isEmpty()) {
        steps::pickingStops(0, 0);
        return true;
    }
    int count = 0;
    int bound = 0;
    // A bound is at least 1, so a filled list gives at least one pick, and at most 50, so picking
    // ends by the 50th. At a count of 10, only bounds from 11 to 50 go on. Positions may repeat.
    while ((bound = draws::below(50) + 1) > count) {
        const int position = draws::below(s.getLen()) + 1;
        if (!picked.appendElem(elementAt(s, position))) {
            return false;
        }
        steps::picked(bound, count, position);
        ++count;
    }
    steps::pickingStops(bound, count);
    return true;
}

// The second list of the subset entry: a fresh copy of the given values, or
// else picks from s and one extra value from 0 to 99, drawn after a reseed.
bool fillSubsetCandidate(LinkList<int>& candidate) {
    if (givenSecondList()) {
        return fillLinkList(candidate, *givenSecondList());
    }
    draws::reseed();
    if (!pickFromMainList(candidate) || !candidate.appendElem(draws::below(100))) {
        return false;
    }
    steps::extraValueAppended(elementAt(candidate, candidate.getLen()));
    return true;
}

} // namespace

bool supList() {
    LinkList<int> B;
    LinkList<int> C;
    showList("\n\tThe first Link List is: ", s);
    steps::subsetStarts(B, C);
    if (!fillSubsetCandidate(B)) {
        return false;
    }
    steps::play();
    showList("\n\tThe second Link List is: ", B);

    for (int p = 1; p <= B.getLen(); ++p) {
        const int t = elementAt(B, p);
        const bool isMember = contains(s, t);
        steps::subsetTested(p, t);
        if (!isMember) {
            steps::play();
            heading("\n\tThe second list is not a subset of the first list.");
            return false;
        }
    }
    for (int p = 1; p <= s.getLen(); ++p) {
        const int t = elementAt(s, p);
        // The test is against B and not C, so a value that s repeats is repeated here too: 5 5 8
        // with B holding 8 gives 5 5.
        if (!contains(B, t) && !C.appendElem(t)) {
            return false;
        }
        steps::supplementTested(p, t);
    }
    steps::play();
    writeInColour(setGreenon1f, [] {
        std::cout << "\n\tThe second list is a subset of the first list." << std::endl;
        std::cout << "\n\tThe supplementary list is:" << std::endl;
    });
    C.printList();
    return true;
}

// ------------------------------------------------------------ pair sum

bool sum_A() {
    heading("\n\tFind two Numbers in the list: x plus y, that are exactly equal to A.");
    std::cout << "\n\tPlease input A number:";
    int A = 0;
    if (!inputNumber(A)) {
        return false;
    }
    int i = 1;
    int j = s.getLen();
    ascend(s);
    int t1 = 0;
    int t2 = 0;
    bool found = false;
    // With s ascending, a sum that is too large rules out the element at j, and one that is too
    // small the element at i. For A = 9 in 2 3 6 8, 2 + 8 is too large, 2 + 6 too small and 3 + 6
    // fits. Stopping when i meets j keeps an element from being paired with itself, and a list of
    // fewer than two elements finds nothing.
    while (i < j) {
        t1 = elementAt(s, i);
        t2 = elementAt(s, j);
        // In 64 bits, so that a sum beyond the int range is never taken for A.
        const long long sum = static_cast<long long>(t1) + t2;
        steps::pairStep(i, j, sum, A);
        if (sum == A) {
            found = true;
            break;
        }
        if (sum > A) {
            --j;
        } else {
            ++i;
        }
    }
    if (!found) {
        steps::pairNotFound(i, A);
    }
    steps::play();
    writeInColour(setGreenon1f, [&] {
        if (found) {
            std::cout << "\n\tThere is : " << t1 << " + " << t2 << " = " << A << std::endl;
        } else {
            std::cout << gbk::kNoPairPrefix << A << "." << std::endl;
        }
    });
    s.printList();
    return found;
}

// ------------------------------------------------------------ ordered insertion

void insertOrderList() {
    ascend(s);
    steps::play();
    showList("\n\tThe list before insertion:", s);
    std::cout << "\n\tPlease input a value to insert:";
    discardInput();
    int value = 0;
    if (!inputNumber(value)) {
        return;
    }
    discardInput();
    int i = 1;
    // The length test comes first, so no position past the end is read. The walk stops at the
    // first element that is not smaller: in 2 5 9 a 5 goes to position 2, ahead of its equal, and
    // a 10 to position 4, one past the end.
    while (i <= s.getLen() && value > elementAt(s, i)) {
        steps::insertionPassed(i, value);
        ++i;
    }
    if (!s.insertElem(value, i)) {
        return;
    }
    steps::inserted(i, value);
    steps::play();
    showList("\n\tThe list after insertion:", s);
}

// ------------------------------------------------------------ interval deletion

namespace {

void complainAboutBounds() { heading("\n\tThe upper bound must be great that the lower bound."); }

} // namespace

bool intervalDelete() {
    showList("\n\tThe list before deletion:", s);
    std::cout << "\n\tPlease input the lower bound of the interval:";
    discardInput();
    int lower = 0;
    if (!inputNumber(lower)) {
        return false;
    }
    discardInput();
    std::cout << "\n\tPlease input the upper bound of the interval:";
    discardInput();
    int upper = 0;
    // Equal bounds are accepted, and the interval is then that single value.
    if (!inputNumber(
            upper, [lower](int candidate) { return candidate >= lower; }, complainAboutBounds)) {
        return false;
    }
    discardInput();

    int cnt = 0;
    int i = 1;
    while (i <= s.getLen()) {
        const int tmp = elementAt(s, i);
        const int tested = i;
        // Both bounds belong to the interval. For 5 to 7 in 3 7 5 9, the 7 and then the 5 are
        // deleted at position 2, leaving 3 9; advancing after a deletion would skip the 5.
        if (lower <= tmp && tmp <= upper) {
            int removed = 0;
            s.deleteElem(removed, i); // the next element moves into i
            ++cnt;
        } else {
            ++i;
        }
        steps::intervalTested(tested, tmp, lower, upper);
    }
    steps::play();
    writeInColour(setGreenon1f, [cnt] {
        std::cout << "\n\tThere are " << cnt << " elements deleted." << std::endl;
        std::cout << "\n\tThe list after deletion:" << std::endl;
    });
    s.printList();
    return true;
}
