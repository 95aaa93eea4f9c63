// Menu entry 6: the main list is sorted and walked from both ends for two
// elements whose sum is the number typed; with the steps that narrate it.
#include "entries/demos.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "steps/learn/lesson_texts.h"

namespace entries {

namespace {

// The moves of the walk, i and j at the two ends: move the left end right
// (++i) when the sum is below A, the right end left (--j) when it is above,
// stop when it is A. The mistakes: the other end moved, both moved, a stop
// at another sum, and any move that passes the pair by.
steps::MoveSet walkMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int list = scene.list(list_id::kMain);
    const int i = static_cast<int>(scene.about(place::kI));
    const int j = static_cast<int>(scene.about(place::kJ));
    MoveSet set{{{"i", list, i}, {"j", list, j}}, {{list, i}, {list, j}}, {}, {}};
    const auto left = [&](MistakeName wrong) {
        Move moved = move(text::kMoveLeftEnd, {}, wrong, {point("i", list, i + 1)});
        moved.target = {list, i, true};
        return moved;
    };
    const auto right = [&](MistakeName wrong) {
        Move moved = move(text::kMoveRightEnd, {}, wrong, {point("j", list, j - 1)});
        moved.target = {list, j, true};
        return moved;
    };
    const auto both = [&](MistakeName wrong) {
        return move(text::kMoveBothEnds, {}, wrong, {point("i", list, i + 1), point("j", list, j - 1)});
    };
    // Stopping is offered at every sum, so that the choices never tell whether the pair is found.
    const Move stop = move(text::kMovePairFound, {}, mistake::kSumNotEqual);
    if (scene.taken(choice::kLeft)) {
        set.right = left({});
        set.mistakes = {right(mistake::kWrongEndMoves), both(mistake::kBothEndsMove), stop};
    } else if (scene.taken(choice::kRight)) {
        set.right = right({});
        set.mistakes = {left(mistake::kWrongEndMoves), both(mistake::kBothEndsMove), stop};
    } else {
        set.right = move(text::kMovePairFound, {});
        set.mistakes = {left(mistake::kFoundPassedBy), right(mistake::kFoundPassedBy),
                        both(mistake::kFoundPassedBy)};
    }
    return set;
}

// The walk's decision: which end moves, or is the pair found?
const steps::DecisionKind kWalk = {kind_id::kWalk,
                                   &text::kQuizPair,
                                   {{choice::kLeft, &text::kQuizLeftMoves, &text::kWhyLeft},
                                    {choice::kRight, &text::kQuizRightMoves, &text::kWhyRight},
                                    {choice::kFound, &text::kQuizPairFound, &text::kWhyPairFound}},
                                   nullptr,
                                   nullptr,
                                   false,
                                   walkMoves};

// The steps of the walk inwards from both ends.
class PairSumSteps : public EntrySteps {
  public:
    explicit PairSumSteps(const EntryContext& run) : EntrySteps(run) { watchMain(); }

    // The ends at i and j were added and the sum compared with the target;
    // the ends now stand at nextI and nextJ (one of them moved, or neither
    // when the pair is found), as the code line moved them.
    void compared(int i, int j, int nextI, int nextJ, long long sum, int target, code::Line line) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kSums);
        // A negative right-hand value stands in brackets: 5 + (-1), not 5 + -1.
        const bool negative = on_->valueAt(main_, j) < 0;
        const steps::Text& narration =
            sum == target  ? (negative ? text::kPairFoundNegative : text::kPairFound)
            : sum > target ? (negative ? text::kPairTooLargeNegative : text::kPairTooLarge)
                           : (negative ? text::kPairTooSmallNegative : text::kPairTooSmall);
        const Args args = {{kI, i},     {kLeft, on_->valueAt(main_, i)},
                           {kJ, j},     {kRight, on_->valueAt(main_, j)},
                           {kSum, sum}, {kTarget, target}};
        on_->step(
            {narration,
             args,
             code::line(line),
             {main_},
             {{main_, i}, {main_, j}},
             {{"i", main_, nextI}, {"j", main_, nextJ}},
             steps::decidedOn(sum < target   ? steps::decided(kWalk, args, choice::kLeft)
                              : sum > target ? steps::decided(kWalk, args, choice::kRight)
                                             : steps::decisive(steps::decided(kWalk, args, choice::kFound)),
                              code::line(code::Line::kPairCompare))});
    }

    void noPair(int i, int j, int target) {
        if (on_ != nullptr) {
            // With fewer than two elements the ends never met: nothing was compared.
            on_->step({on_->lengthOf(main_) < 2 ? text::kPairNoneShort : text::kPairNone,
                       {{kTarget, target}},
                       code::line(code::Line::kPairWalk),
                       {main_},
                       found({{main_, on_->lengthOf(main_) > 0 ? i : 0}}),
                       {{"i", main_, i}, {"j", main_, j}}});
        }
    }
};

} // namespace

} // namespace entries

using namespace entries;

namespace {

// Walks s (sorted) inwards from both ends until the two values there add up
// to A; true and those values when they do.
bool findPair(const LinkList<int>& s, int A, int& t1, int& t2, PairSumSteps& narration) {
    int i = 1;
    int j = s.getLen();
    while (i < j) { // @pair-walk
        t1 = s.getElem(i);
        t2 = s.getElem(j);
        // In 64 bits, so that a sum beyond the int range is never taken for A.
        const long long sum = static_cast<long long>(t1) + t2;
        const int order = threeWay(s, sum, A); // @pair-compare
        if (order == 0) {
            narration.compared(i, j, i, j, sum, A, code::Line::kPairCompare);
            return true;
        }
        if (order > 0) {
            --j; // @pair-move-right-end
            narration.compared(i, j + 1, i, j, sum, A, code::Line::kPairMoveRightEnd);
        } else {
            ++i; // @pair-move-left-end
            narration.compared(i - 1, j, i, j, sum, A, code::Line::kPairMoveLeftEnd);
        }
    }
    narration.noPair(i, j, A);
    return false;
}

} // namespace

bool sum_A(EntryContext& run) {
    LinkList<int>& s = run.main;
    Dialogue& io = run.dialogue;
    PairSumSteps narration(run);
    io.heading(words::kFindTwo);
    io.out() << io.say(words::kAskA);
    int A = 0;
    if (!io.inputNumber(A)) {
        return false;
    }
    sortWithSteps(run, s, list_id::kMain, "sort", text::kPhaseSort);
    narration.beginPhase("pair-walk", text::kPhasePairWalk);
    int t1 = 0;
    int t2 = 0;
    const bool found = findPair(s, A, t1, t2, narration);
    narration.play();
    io.inColour(setGreenon1f, [&] {
        if (found) {
            io.out() << io.say(words::kPairIs, {std::to_string(t1), std::to_string(t2), std::to_string(A)})
                     << std::endl;
        } else {
            io.out() << io.say(words::kNoPair, {std::to_string(A)}) << std::endl;
        }
    });
    io.printList(s);
    return found;
}

namespace entries {

namespace {

const steps::Text kSumWords = {"sum", "", "Sum of A", gbk::kItemSumZh};

// A sum above that of the two largest values (from 0 to 4n - 1): no pair reaches it.
std::string sumBeyondEveryPair(int n) { return std::to_string(8 * n) + "\n"; }

} // namespace

extern const MenuEntry kPairSumEntry; // the row, read by the entry table
const MenuEntry kPairSumEntry = {
    6,
    &kSumWords,
    sum_A,
    {{list_id::kMain, &text::kMainList}},
    {&text::kWorkSums, kSorting, {{1, 2, steps::kStaysZero, steps::kStaysZero}, &text::kOrderWalk}},
    {sumBeyondEveryPair, &growth::text::kGrowInputs6, {"8n"}},
    {&kExchange, &kWalk},
    "13\n",
    &steps::text::kLessonPairSum,
    {"A"},
};

} // namespace entries
