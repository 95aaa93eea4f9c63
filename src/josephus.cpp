#include "josephus.h"

#include <iostream>

#include "console_color.h"
#include "input.h"
#include "linklist.h"
#include "steps/step_hooks.h"

namespace {

// The statement of the problem, one paragraph a row, each ended by an end of
// line: the first line indented, then two paragraphs, each line starting with
// its own newline.
const char* const kStatementParagraphs[] = {
    "\n\tThere are n people standing in a circle waiting to be executed.",

    "\nCounting starts at one person of the circle and goes round in one direction."
    "\nAt every step a number of people are passed over and the next one is"
    "\nexecuted. The circle grows smaller with each execution, and the count goes"
    "\non from the person after the one just removed, until a single survivor is"
    "\nleft, who is set free.",

    "\nThe task: for n people, where each step skips k - 1 people and kills the"
    "\nk-th one, find the place in the first circle that survives. Here the"
    "\npeople are numbered from 1 in the direction of the count, k is the"
    "\nreporting value, and the count begins at the position you choose.",
};

void showStatement() {
    writeInColour(setYellowon1f, [] {
        for (const char* paragraph : kStatementParagraphs) {
            std::cout << paragraph << std::endl;
        }
    });
}

bool isAcceptedTotal(int n) { return n >= 1 && n <= kMaxJosephusPeople; }

void complainAboutTotal() {
    writeInColour(setGreenon1f, [] {
        std::cout << "\n\tThe total number must be from 1 to " << kMaxJosephusPeople << "." << std::endl;
    });
}

// Asks for one number; Enter alone keeps the value it holds.
bool askNumber(const char* prompt, int& value, const Accept& accept = nullptr,
               const Complain& complain = nullptr) {
    discardInput();
    std::cout << prompt;
    return inputNumberOrDefault(value, accept, complain);
}

// The next position to remove, 1 to i: m people counted from position s, a
// position beyond the circle wrapping to its start. The remainder is floored
// and computed in 64 bits, so that every count lands on a person.
int nextPosition(int m, int s, int i) {
    long long position = (static_cast<long long>(m) + s - 1) % i;
    if (position < 0) {
        position += i;
    }
    return position == 0 ? i : static_cast<int>(position);
}

} // namespace

bool eliminate(int n, int m, int s, LinkList<int>& L1) {
    for (int person = 1; person <= n; ++person) {
        if (!L1.appendElem(person)) {
            return false;
        }
    }
    steps::circleStarts(L1, m, s);
    // Positions 1 to i hold the people still in the circle; the rest hold
    // those removed, in the order of their removal.
    for (int i = n; i >= 1; --i) {
        s = nextPosition(m, s, i);
        int temp = 0;
        L1.deleteElem(temp, s);
        if (!L1.appendElem(temp)) {
            return false;
        }
        steps::roundDone(i, s);
    }
    return true;
}

void Josephus() {
    showStatement();
    int n = 9;
    int m = 5;
    int s = 1;
    if (!askNumber("\n\tPlease input the total number of Monkeys(Default 9):", n, isAcceptedTotal,
                   complainAboutTotal) ||
        !askNumber("\n\tPlease input the reporting value(Default 5):", m) ||
        !askNumber("\n\tPlease input the position to start counting(Default 1):", s)) {
        return;
    }
    LinkList<int> L1;
    if (!eliminate(n, m, s, L1)) {
        return;
    }
    int temp = 0;
    L1.getElem(temp, L1.getLen());

    steps::play();
    writeInColour(setGreenon1f, [&L1, temp] {
        std::cout << "\n\tThe order of elimination is:" << std::endl;
        L1.printList();
        std::cout << "\n\tSo No." << temp << " is the winner." << std::endl;
    });
}
