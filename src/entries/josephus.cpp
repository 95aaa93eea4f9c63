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

// The steps of the elimination: the circle, each round, the winner. The
// circle keeps the people still in it in its first places, in their first
// order; a round marks the people it counted and draws the one leaving.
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
        countStart_ = floorMod(static_cast<long long>(start) - 1, people_) + 1;
        const steps::Text& narration = people_ == 1          ? text::kCircleStartOne
                                       : reportingValue <= 0 ? text::kCircleStartBackwards
                                                             : text::kCircleStart;
        on_->step({narration,
                   {{"people", people_},
                    {"start", on_->valueAt(circle_, countStart_)},
                    {"reporting", reportingValue}},
                   code::line(code::Line::kCircleFill),
                   {circle_},
                   {{circle_, countStart_}},
                   {{"s", circle_, countStart_}},
                   people_});
    }

    // The person at `position` of a circle of `people` left it.
    void roundDone(int people, int position) {
        if (on_ == nullptr) {
            return;
        }
        ++on_->work[0];
        const long long round = people_ - people + 1;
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
        // The person who counted 1 still stands in the circle, one place
        // further forward when the person removed stood before them.
        const int startBefore = countStart_;
        const int startNow = startBefore > position ? startBefore - 1 : startBefore;
        const long long countedFrom = startBefore == position ? removed : on_->valueAt(circle_, startNow);
        countStart_ = position <= remaining ? position : 1;
        const bool backwards = reportingValue_ <= 0;
        const steps::Text& narration = remaining == 1
                                           ? (backwards ? text::kRoundOneBackwards : text::kRoundOne)
                                           : (backwards ? text::kRoundBackwards : text::kRound);
        on_->step({narration,
                   {{"round", round},
                    {"reporting", reportingValue_},
                    {"countedFrom", countedFrom},
                    {"removed", removed},
                    {"remaining", remaining},
                    {"next", on_->valueAt(circle_, countStart_)}},
                   code::line(code::Line::kRoundRemove),
                   {circle_},
                   countedMarks(people, startBefore, position),
                   {{"s", circle_, countStart_}},
                   remaining});
        if (remaining == 1) {
            addWinnerStep();
        }
    }

  private:
    // The people a round counted, as marks on the circle after the round:
    // the run of positions from the one who counted 1 to the one who left
    // (backwards: from the one who left to the one who counted 1), all of
    // the circle when the count goes round it, less the one who left. A run
    // longer than a circle drawn whole is marked at its two ends.
    std::vector<Mark> countedMarks(int people, int startBefore, int removedAt) const {
        const long long count = reportingValue_ >= 1 ? reportingValue_ : 2LL - reportingValue_;
        const bool forwards = reportingValue_ >= 1;
        int first = forwards ? startBefore : removedAt;
        const int length = count >= people ? people : static_cast<int>(count);
        if (count >= people) {
            first = removedAt % people + 1; // all of them, round from the one after the one who left
        }
        std::vector<int> positions;
        for (int k = 0; k < length; ++k) {
            const int position = (first - 1 + k) % people + 1;
            if (position != removedAt) {
                positions.push_back(position > removedAt ? position - 1 : position);
            }
        }
        if (positions.size() > static_cast<std::size_t>(steps::kWholeListUpTo)) {
            positions = {positions.front(), positions.back()};
        }
        std::vector<Mark> marks;
        for (int position : positions) {
            marks.push_back(Mark{circle_, position});
        }
        return marks;
    }

    // The last person standing, drawn still in the circle: the step is added
    // before the last round moves them out of its first place.
    void addWinnerStep() {
        on_->step({text::kWinner,
                   {{"winner", on_->valueAt(circle_, 1)}},
                   code::line(code::Line::kRounds),
                   {circle_},
                   {{circle_, 1}},
                   {{"s", circle_, 1}},
                   1});
    }

    int circle_ = -1;
    int reportingValue_ = 0;
    int people_ = 0;
    int countStart_ = 1; // the position of the person who counts 1 next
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
        s = nextPosition(m, s, i);
        int temp = 0;
        L1.deleteElem(temp, s); // @round-remove
        if (!L1.appendElem(temp)) {
            return false;
        }
        narration.roundDone(i, s);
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
