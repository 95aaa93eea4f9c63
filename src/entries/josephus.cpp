#include "entries/josephus.h"

#include "entries/demos.h"

#include <algorithm>
#include <iostream>

#include "console/console_color.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "linklist.h"
#include "steps/learn/lesson_texts.h"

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

// The moves of a round, said by who leaves (the statements the same for
// all, so that no choice repeats the question's count): the one the count
// of m from the person s stands at ends at leaves (unlinked and freed, their
// number appended to the order). The mistakes: the count one short (once
// someone has left, the count started from the person who just left, which
// ends at the same person), one over, and the person unlinked without being
// freed (said without naming them, which would name the right one twice).
steps::MoveSet leaveMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int list = scene.list(list_id::kCircle);
    const int people = scene.people();
    const std::vector<int>& values = scene.values(list);
    const auto positionOf = [&](long long person) {
        return static_cast<int>(std::find(values.begin(), values.begin() + people, person) - values.begin()) +
               1;
    };
    const long long m = scene.about(place::kReporting);
    const long long countedFrom = scene.about(place::kCountedFrom);
    const RoundCount round = countOf(static_cast<int>(m), positionOf(countedFrom), people);
    const long long removed = scene.about(place::kRemoved);
    const auto leaving = [&](int from, long long length, steps::MistakeName mistake) {
        const int at = RoundCount{people, from, round.step, length}.landing();
        const long long person = values[static_cast<std::size_t>(at - 1)];
        Move left = move(text::kMoveLeaveWho, {number(person)}, mistake,
                         {{Op::kUnlinkAndFree, list, at}, {Op::kAppend, list, 0, person}});
        left.target = {list, at, true};
        return left;
    };
    MoveSet set{{{"s", list, round.from}}, {}, leaving(round.from, round.length, nullptr), {}};
    set.container = &code::line(code::Line::kContainerUnlink);
    // Counting m from the person who just left, as if they still stood
    // there, ends where a count one short ends: the same person, offered
    // once, as counting from them once someone has left.
    const bool someoneLeft = static_cast<int>(values.size()) > people;
    if (round.length > 1) {
        set.mistakes.push_back(leaving(round.from, round.length - 1,
                                       someoneLeft ? mistake::kCountFromRemoved : mistake::kCountOneShort));
    }
    set.mistakes.push_back(leaving(round.from, round.length + 1, mistake::kCountOneOver));
    set.mistakes.push_back(
        move(text::kMoveLeaveUnlinkOnly, {number(removed)}, mistake::kUnlinkWithoutFree,
             {{Op::kUnlinkOnly, list, positionOf(removed)}, {Op::kAppend, list, 0, removed}}));
    return set;
}

// Josephus's one decision: who leaves the circle.
const steps::DecisionKind kLeave = {
    kind_id::kLeave, &text::kQuizLeaves, {}, &text::kQuizPerson, &text::kWhyLeave, false, leaveMoves};

// The steps of the elimination: the circle, each round, the winner. The
// circle keeps the people still in it in its first places, in their first
// order; a round records whom it counted and who left.
class JosephusSteps : public EntrySteps {
  public:
    using EntrySteps::EntrySteps;

    // The circle is filled; the count starts at `start` (a position, wrapping).
    void circleFilled(const LinkList<int>& circle, int reportingValue, int start) {
        if (on_ == nullptr) {
            return;
        }
        circle_ = on_->watch(circle, list_id::kCircle, true);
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
                   {{kPeople, people_}, {kStart, on_->valueAt(circle_, from)}, {kReporting, reportingValue}},
                   code::line(code::Line::kCircleFill),
                   {circle_},
                   {{circle_, from}},
                   {},
                   {},
                   {circle_, people_, from, {}, 0, from}});
    }

    // A round of the count: the person it landed on left the circle.
    void roundDone(const RoundCount& round) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kRounds);
        const int remaining = round.people - 1;
        if (remaining > 0) {
            addRoundStep(round);
        }
        // A lone person wins without a round of counting; with more, the
        // winner comes after the round that leaves one.
        if (remaining == 1 || (remaining == 0 && people_ == 1)) {
            addWinnerStep();
        }
    }

  private:
    // Who leaves, among people around them: about the circle, drawn whole
    // with the question; the last round the decisive one.
    steps::Decision leaveDecision(const Args& about, const std::vector<long long>& around, long long removed,
                                  int people, bool last) const {
        steps::Decision decision =
            steps::aboutList(steps::decidedOn(steps::decidedAmong(kLeave, about, around, removed,
                                                                  people <= 2 * kSidePeople + 1),
                                              code::line(code::Line::kRoundCount)),
                             circle_);
        return last ? steps::decisive(decision) : decision;
    }

    // The step of a round that leaves people standing: who counted, who
    // left, who counts next, and the decision of who leaves.
    void addRoundStep(const RoundCount& round) {
        const int people = round.people;
        const int position = round.landing();
        const long long removed = on_->live(circle_).back();
        const int remaining = people - 1;
        const long long countedFrom = personBefore(round.from, position, removed);
        const int next = position <= remaining ? position : 1;
        const bool backwards = reportingValue_ <= 0;
        const steps::Text& narration = remaining == 1
                                           ? (backwards ? text::kRoundOneBackwards : text::kRoundOne)
                                           : (backwards ? text::kRoundBackwards : text::kRound);
        // Who leaves is decided by the count: its reporting value, the person
        // it counted from and the one it removed.
        const Args about = {{kReporting, reportingValue_}, {kCountedFrom, countedFrom}, {kRemoved, removed}};
        on_->step(
            {narration,
             {{kRound, people_ - people + 1},
              {kReporting, reportingValue_},
              {kCountedFrom, countedFrom},
              {kRemoved, removed},
              {kRemaining, remaining},
              {kNext, on_->valueAt(circle_, next)}},
             code::line(code::Line::kRoundRemove),
             {circle_},
             {},
             {},
             leaveDecision(about, peopleAround(people, position, removed), removed, people, remaining == 1),
             {circle_, people, round.from, round.counted(), position, next}});
    }

    // The person at a position of the circle as it stood before the round,
    // in which `removed` stood at `removedAt`.
    long long personBefore(int position, int removedAt, long long removed) const {
        return position == removedAt ? removed
                                     : on_->valueAt(circle_, position > removedAt ? position - 1 : position);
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
                   {{kWinner, on_->valueAt(circle_, 1)}},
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
const steps::Text* const kStatementParagraphs[] = {&words::kJosephusCircle, &words::kJosephusCount,
                                                   &words::kJosephusTask};

void showStatement(Dialogue& io) {
    io.inColour(setYellowon1f, [&io] {
        for (const steps::Text* paragraph : kStatementParagraphs) {
            io.out() << io.say(*paragraph) << std::endl;
        }
    });
}

bool isAcceptedTotal(int n) { return n >= 1 && n <= kMaxJosephusPeople; }

// Asks for one number; Enter alone keeps the value it holds.
bool askNumber(Dialogue& io, const steps::Text& prompt, int& value, const Accept& accept = nullptr,
               const Complain& complain = nullptr) {
    io.discardInput();
    io.out() << io.say(prompt);
    return io.inputNumberOrDefault(value, accept, complain);
}

// The next position to remove, 1 to i: where a round of m counts from
// position s lands (RoundCount), computed in 64 bits with a floored
// remainder, so that every count lands on a person.
int nextPosition(int m, int s, int i) { return countOf(m, s, i).landing(); }

} // namespace

bool eliminate(int n, int m, int s, LinkList<int>& L1) { return eliminate(n, m, s, L1, nullptr); }

bool eliminate(int n, int m, int s, LinkList<int>& L1, const EntryContext* run) {
    JosephusSteps narration(run);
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
        s = nextPosition(m, s, i); // @round-count
        int temp = 0;
        L1.deleteElem(temp, s); // @round-remove
        if (!L1.appendElem(temp)) {
            return false;
        }
        narration.roundDone(countOf(m, countFrom, i));
    }
    return true;
}

bool Josephus(EntryContext& run) {
    Dialogue& io = run.dialogue;
    showStatement(io);
    int n = 9;
    int m = 5;
    int s = 1;
    const auto complainAboutTotal = [&io] {
        io.inColour(setGreenon1f, [&io] {
            io.out() << io.say(words::kTotalRange, {std::to_string(kMaxJosephusPeople)}) << std::endl;
        });
    };
    if (!askNumber(io, words::kAskTotal, n, isAcceptedTotal, complainAboutTotal) ||
        !askNumber(io, words::kAskReporting, m) || !askNumber(io, words::kAskStart, s)) {
        return false;
    }
    LinkList<int> L1(run.monitor());
    if (!eliminate(n, m, s, L1, &run)) {
        return false;
    }
    int temp = 0;
    L1.getElem(temp, L1.getLen());

    playRecordedSteps(run.steps);
    io.inColour(setGreenon1f, [&io, &L1, temp] {
        io.out() << io.say(words::kEliminationOrder) << std::endl;
        io.printList(L1);
        io.out() << io.say(words::kWinnerIs, {std::to_string(temp)}) << std::endl;
    });
    return true;
}

namespace entries {

namespace {

const steps::Text kJosephusWords = {"josephus", "", "Josephus Problem", gbk::kItemJosephusZh};

// A total given ahead (an assignment's) that the total's prompt would refuse.
std::string totalOutOfRange(const std::vector<int>& inputs) {
    return isAcceptedTotal(inputs[0]) ? "" : "n is not from 1 to " + std::to_string(kMaxJosephusPeople);
}

// n people, reporting value 5, counting from position 1.
std::string fivesFromTheFirst(int n) { return std::to_string(n) + "\n5\n1\n"; }

} // namespace

extern const MenuEntry kJosephusEntry; // the row, read by the entry table
const MenuEntry kJosephusEntry = {
    9,
    &kJosephusWords,
    Josephus,
    {{list_id::kCircle, &text::kCircle}},
    {&text::kWorkRounds, kNoSort, {{steps::kStaysZero, 2, 1, 1}, &text::kOrderRounds}},
    {fivesFromTheFirst, &growth::text::kGrowInputs9, {}, false, kMaxJosephusPeople},
    {&kLeave},
    "7\n3\n2\n",
    &steps::text::kLessonJosephus,
    {"n", "m", "start"},
    totalOutOfRange,
};

} // namespace entries
