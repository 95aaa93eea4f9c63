#include "entries/josephus.h"

#include <iostream>

#include "console_color.h"
#include "entries/entry_support.h"
#include "input.h"
#include "linklist.h"

namespace {

using namespace entries;

// The position from 1 that a count lands on in a circle of n, wrapping.
int floorMod(long long value, int divisor) {
    const long long rest = value % divisor;
    return static_cast<int>(rest < 0 ? rest + divisor : rest);
}

// The one rule of the count: a round counts m people from position s of a
// circle of i, forwards for m >= 1, backwards from s otherwise (m = 0 counts
// s, then the person before it); positions wrap, and the person counted
// last leaves. The algorithm takes where it lands, the steps whom it counts.
struct RoundCount {
    int people;       // in the circle before the round
    int from;         // the first person counted, 1 to people
    int step;         // +1 forwards, -1 backwards
    long long length; // how many counts the round makes

    int landing() const { return floorMod(from - 1 + step * (length - 1), people) + 1; }

    // The people counted, each once, in the order counted, the one who
    // leaves last: when the count goes round the circle, its last lap.
    std::vector<int> counted() const {
        std::vector<int> positions;
        if (length >= people) {
            for (int k = people - 1; k >= 0; --k) {
                positions.push_back(floorMod(landing() - 1 - static_cast<long long>(step) * k, people) + 1);
            }
            return positions;
        }
        for (long long k = 0; k < length; ++k) {
            positions.push_back(floorMod(from - 1 + step * k, people) + 1);
        }
        return positions;
    }
};

RoundCount countOf(int m, int s, int i) {
    const bool forwards = m >= 1;
    return {i, floorMod(static_cast<long long>(s) - 1, i) + 1, forwards ? 1 : -1, forwards ? m : 2LL - m};
}

// The people offered as who leaves: those standing before the round, in the
// circle's order, all of them in a small circle, else the three on each side
// of the one who leaves.
const int kSidePeople = 3;

// Josephus's one decision: who leaves the circle.
const steps::DecisionKind kLeave = {"leave", &text::kQuizLeaves, {}, &text::kQuizPerson};

// The steps of the elimination: the circle, each round, the winner. The
// circle keeps the people still in it in its first places, in their first
// order; a round records whom it counted and who left.
class JosephusSteps : public EntrySteps {
  public:
    // The circle is filled; the count starts at `start` (a position, wrapping).
    void circleFilled(const LinkList<int>& circle, int reportingValue, int start) {
        if (on_ == nullptr) {
            return;
        }
        circle_ = on_->watch(circle, "circle", text::kCircle, true);
        on_->phase("rounds", text::kPhaseRounds);
        reportingValue_ = reportingValue;
        people_ = on_->lengthOf(circle_);
        if (people_ == 0) {
            return;
        }
        const int from = countOf(reportingValue, start, people_).from;
        const steps::Text& narration = people_ == 1          ? text::kCircleStartOne
                                       : reportingValue <= 0 ? text::kCircleStartBackwards
                                                             : text::kCircleStart;
        on_->step({narration,
                   {{"people", people_}, {"start", on_->valueAt(circle_, from)}, {"reporting", reportingValue}},
                   code::line(code::Line::kCircleFill),
                   {circle_},
                   {{circle_, from}},
                   {},
                   {},
                   {circle_, people_, from, {}, 0, from}});
    }

    // A round of the count: the person it landed on left the circle.
    void roundDone(const RoundCount& count) {
        if (on_ == nullptr) {
            return;
        }
        ++on_->work[0];
        const int people = count.people;
        const int position = count.landing();
        const long long removed = on_->live(circle_).back();
        const int remaining = people - 1;
        if (remaining == 0) {
            // With more than one person the winner was shown after the round
            // before; a lone person wins without a round of counting.
            if (people_ == 1) {
                addWinnerStep();
            }
            return;
        }
        const long long countedFrom = personBefore(count.from, position, removed);
        const int next = position <= remaining ? position : 1;
        const bool backwards = reportingValue_ <= 0;
        const steps::Text& narration = remaining == 1
                                           ? (backwards ? text::kRoundOneBackwards : text::kRoundOne)
                                           : (backwards ? text::kRoundBackwards : text::kRound);
        on_->step({narration,
                   {{"round", people_ - people + 1},
                    {"reporting", reportingValue_},
                    {"countedFrom", countedFrom},
                    {"removed", removed},
                    {"remaining", remaining},
                    {"next", on_->valueAt(circle_, next)}},
                   code::line(code::Line::kRoundRemove),
                   {circle_},
                   {},
                   {},
                   steps::decidedAmong(
                       kLeave,
                       {{"reporting", reportingValue_}, {"countedFrom", countedFrom}, {"removed", removed}},
                       peopleAround(people, position, removed), removed, people <= 2 * kSidePeople + 1),
                   {circle_, people, count.from, count.counted(), position, next}});
        if (remaining == 1) {
            addWinnerStep();
        }
    }

  private:
    // The person at a position of the circle as it stood before the round,
    // in which `removed` stood at `removedAt`.
    long long personBefore(int position, int removedAt, long long removed) const {
        return position == removedAt ? removed : on_->valueAt(circle_, position > removedAt ? position - 1 : position);
    }

    // The people offered as who leaves, in the circle's order before the round.
    std::vector<long long> peopleAround(int people, int removedAt, long long removed) const {
        std::vector<long long> around;
        if (people <= 2 * kSidePeople + 1) {
            for (int position = 1; position <= people; ++position) {
                around.push_back(personBefore(position, removedAt, removed));
            }
            return around;
        }
        for (int k = -kSidePeople; k <= kSidePeople; ++k) {
            around.push_back(personBefore(floorMod(removedAt - 1 + k, people) + 1, removedAt, removed));
        }
        return around;
    }

    // The last person standing, drawn still in the circle: the step is added
    // before the last round moves them out of its first place.
    void addWinnerStep() {
        on_->step({text::kWinner,
                   {{"winner", on_->valueAt(circle_, 1)}},
                   code::line(code::Line::kRounds),
                   {circle_},
                   {{circle_, 1}},
                   {},
                   {},
                   {circle_, 1, 0, {}, 0, 1}});
    }

    int circle_ = -1;
    int reportingValue_ = 0;
    int people_ = 0;
};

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

// The next position to remove, 1 to i: where a round of m counts from
// position s lands (RoundCount), computed in 64 bits with a floored
// remainder, so that every count lands on a person.
int nextPosition(int m, int s, int i) { return countOf(m, s, i).landing(); }

} // namespace

bool eliminate(int n, int m, int s, LinkList<int>& L1) {
    JosephusSteps narration;
    for (int person = 1; person <= n; ++person) {
        if (!L1.appendElem(person)) { // @circle-fill
            return false;
        }
    }
    narration.circleFilled(L1, m, s);
    // Positions 1 to i hold the people still in the circle; the rest hold
    // those removed, in the order of their removal.
    for (int i = n; i >= 1; --i) { // @rounds
        const int countFrom = s;
        s = nextPosition(m, s, i);
        int temp = 0;
        L1.deleteElem(temp, s); // @round-remove
        if (!L1.appendElem(temp)) {
            return false;
        }
        narration.roundDone(countOf(m, countFrom, i));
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

    playRecordedSteps();
    writeInColour(setGreenon1f, [&L1, temp] {
        std::cout << "\n\tThe order of elimination is:" << std::endl;
        L1.printList();
        std::cout << "\n\tSo No." << temp << " is the winner." << std::endl;
    });
}
