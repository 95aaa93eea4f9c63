// What the menu entries share: reading an element, showing a list under its
// heading, and the recording of a sort's passes as steps.
#pragma once

#include <algorithm>

#include "console/console_color.h"
#include "entries/code_lines.h"
#include "entries/decision_ids.h"
#include "entries/entry_moves.h"
#include "entries/entry_table.h"
#include "entries/entry_texts.h"
#include "entries/list_ids.h"
#include "linklist.h"
#include "list_tools.h"
#include "steps/learn/practice_texts.h"
#include "steps/learn/quiz_texts.h"
#include "steps/record/place_names.h"
#include "steps/record/step_texts.h"
#include "steps/session.h"
#include "steps/view/chain_drawing.h"

namespace entries {

namespace text = steps::text;
namespace mistake = steps::text::mistake;
namespace place = steps::place;
// A step's arguments name their places by the constants alone: {kPosition, i}.
using namespace steps::place;
using steps::Args;
using steps::Mark;
using steps::MistakeName;
using steps::PointerAt;

// Writes a heading and prints the list under it.
inline void showList(Dialogue& io, const steps::Text& title, const LinkList<int>& list) {
    io.heading(title);
    io.printList(list);
}

// Compares a with b once, counted as one comparison on the list's monitor:
// -1, 0 or 1 as a is less than, equal to or greater than b.
inline int threeWay(const LinkList<int>& on, long long a, long long b) {
    compared(on, true);
    return a < b ? -1 : (a == b ? 0 : 1);
}

// A mark on the last element of a watched list.
inline Mark atEnd(const steps::Session& on, int list) { return Mark{list, on.lengthOf(list)}; }

// Marks without those at position 0 (a value not found).
inline std::vector<Mark> found(std::vector<Mark> marks) {
    std::vector<Mark> kept;
    for (const Mark& mark : marks) {
        if (mark.position > 0) {
            kept.push_back(mark);
        }
    }
    return kept;
}

// Shows the steps recorded and not yet shown, when a session records.
inline void playRecordedSteps(steps::Session* on) {
    if (on != nullptr) {
        on->play();
    }
}

// What the steps of every entry share: the session of the run that records
// them (null when none does), the main list and its index in the session,
// and the showing of what was recorded. Each entry's own steps derive from
// it, beside its algorithm.
class EntrySteps {
  public:
    explicit EntrySteps(const EntryContext& run) : on_(run.steps), mainList_(&run.main) {}
    // Steps recorded only when there is a run, and a session in it.
    explicit EntrySteps(const EntryContext* run)
        : on_(run != nullptr ? run->steps : nullptr), mainList_(nullptr) {}

    void play() const { playRecordedSteps(on_); }

    // Steps from now on belong to this phase.
    void beginPhase(const char* id, const steps::Text& title) {
        if (on_ != nullptr) {
            on_->phase(id, title);
        }
    }

  protected:
    // Watches the main list, under the name the entry's row gives it.
    void watchMain() {
        if (on_ != nullptr) {
            main_ = on_->watch(*mainList_, list_id::kMain);
        }
    }

    // Counts one unit of the entry's own work, by its name in the work words.
    void countWork(steps::PlaceName name) const {
        if (on_ != nullptr) {
            on_->count(name);
        }
    }

    steps::Session* const on_;
    const LinkList<int>* mainList_;
    int main_ = -1;
};

// The orders of growth of the sort's share: n(n - 1)/2 comparisons, each
// access walking from the front; of an entry that does not sort: none.
inline const steps::PartProfile kSorting = {
    {2, 3, steps::kStaysZero, steps::kStaysZero}, &text::kOrderSort, 2, &text::kCostSortWork};
inline const steps::PartProfile kNoSort = {
    {steps::kStaysZero, steps::kStaysZero, steps::kStaysZero, steps::kStaysZero}, &text::kOrderSort};

// The orders of a look-up of each value of one list in the other, with the
// second list as long as the main list: quadratic look-ups, and positional
// reads and deletions that walk from the front; each node made and freed once.
inline const steps::CounterOrders kLookUps = {2, 2, 1, 1};

// The moves at a comparison of the sort, j at the first of the two
// neighbours: exchange them, or move on. The mistakes: the comparison read
// backwards, an exchange that overwrites t1, exchanging equal neighbours;
// where they stay, either exchange is the misreading, so that
// the same moves are offered either way.
inline steps::MoveSet exchangeMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int list = scene.decision().list;
    const int j = static_cast<int>(scene.about(place::kJ));
    const int k = static_cast<int>(scene.about(place::kK));
    const long long first = scene.about(place::kFirst);
    const long long second = scene.about(place::kSecond);
    MoveSet set{{{"j", list, j}}, {{list, j}, {list, k}}, {}, {}};
    const std::vector<MoveOp> exchange = {{Op::kSet, list, j, second}, {Op::kSet, list, k, first}};
    if (scene.taken(choice::kExchanged)) {
        set.right = move(text::kMoveExchange, {});
        set.mistakes.push_back(move(text::kMoveOn, {code("j")}, mistake::kExchangeInverted));
        set.mistakes.push_back(move(text::kMoveExchangeOverwriting, {}, mistake::kSwapOverwrites,
                                    {{Op::kSet, list, j, second}, {Op::kSet, list, k, second}}));
    } else {
        // Exchanging is the misreading here, and so is the faulty exchange.
        const steps::MistakeName misread =
            first == second ? mistake::kExchangeEqual : mistake::kExchangeInverted;
        set.right = move(text::kMoveOn, {code("j")});
        set.mistakes.push_back(move(text::kMoveExchange, {}, misread, exchange));
        set.mistakes.push_back(move(text::kMoveExchangeOverwriting, {}, misread,
                                    {{Op::kSet, list, j, second}, {Op::kSet, list, k, second}}));
    }
    // No "test it again": the for loop's header moves j on whatever the body does.
    return set;
}

// The sort's decision at a comparison: are the two neighbours exchanged?
inline const steps::DecisionKind kExchange = {
    kind_id::kExchange,
    &text::kQuizSwap,
    {{choice::kExchanged, &text::kQuizExchanged, &text::kWhyExchanged},
     {choice::kStay, &text::kQuizStay, &text::kWhyStay}},
    nullptr,
    nullptr,
    true,
    exchangeMoves};

// The choices of a member test: the value is found (yes) or missing (no).
// A list of its own, which every member test's kind shares: a kind holds its
// choices as a list kept elsewhere, never as one of its own making.
inline const std::initializer_list<steps::ChoiceWords> kFoundOrMissing = {
    {choice::kYes, &text::kQuizYes, &text::kWhyFound}, {choice::kNo, &text::kQuizNo, &text::kWhyMissing}};

// A member test ("member": is the value in the list?), asked by the question
// given, with the moves of practice mode.
inline steps::DecisionKind memberTest(const steps::Text& question, steps::MovesOf moves) {
    return {"member", &question, kFoundOrMissing, nullptr, nullptr, false, moves};
}

// The bubble sort (ascend) as steps: the list sorted is watched and shown
// before the first pass; a list of up to kWholeListUpTo elements shows each
// comparison, and the exchange it makes, as a step; every pass ends in a step.
class SortSteps {
  public:
    SortSteps(steps::Session* on, const LinkList<int>& list, steps::ListId listId, const char* phaseId,
              const steps::Text& phaseTitle)
        : on_(on) {
        if (on_ == nullptr) {
            return;
        }
        list_ = on_->watch(list, listId);
        on_->phase(phaseId, phaseTitle);
        const int n = on_->lengthOf(list_);
        const steps::Text& narration = n == 0   ? text::kSortStartEmpty
                                       : n == 1 ? text::kSortStartOne
                                                : text::kSortStart;
        on_->step({narration, {{kPasses, n}}, code::line(code::Line::kSortPass), {list_}, {}, {}});
    }

    // Positions j and j + 1 were compared, and exchanged or not.
    void compared(int j, bool exchanged) {
        exchanges_ += exchanged ? 1 : 0;
        ++comparisons_;
        if (on_ == nullptr) {
            return;
        }
        const int n = on_->lengthOf(list_);
        const bool wholeList = n <= steps::kWholeListUpTo;
        // A long list's pass is asked about one of its comparisons, another
        // from pass to pass (the pass compares j = 1 to n - pass), so that
        // the question is not always about the first two positions.
        if (!wholeList && j != (pass_ - 1) % std::max(1, n - pass_) + 1) {
            pendingBefore_ = static_cast<int>(on_->recorder().pendingChanges());
            return;
        }
        // The values as they stood when compared: swapped back after an exchange.
        const long long atJ = on_->valueAt(list_, j);
        const long long atNext = on_->valueAt(list_, j + 1);
        const Args compare = {{kPass, pass_},
                              {kJ, j},
                              {kFirst, exchanged ? atNext : atJ},
                              {kK, j + 1},
                              {kSecond, exchanged ? atJ : atNext}};
        const steps::Decision decision = steps::decidedOn(
            steps::aboutList(
                steps::decided(kExchange, compare, exchanged ? choice::kExchanged : choice::kStay), list_),
            code::line(code::Line::kSortCompare));
        // The pass's changes so far: those before this comparison, and its own.
        const int pending = static_cast<int>(on_->recorder().pendingChanges());
        const int before = pendingBefore_;
        pendingBefore_ = pending;
        if (!wholeList) {
            // A long list is asked about that comparison, one of the pass's
            // moves, made on the list as the pass's earlier exchanges leave it.
            firstCompare_ = steps::madeAfter(steps::firstOfSeveral(decision), before, pending - before,
                                             text::kMoveWithinPass);
            return;
        }
        Args args = compare;
        args.emplace_back("passes", on_->lengthOf(list_));
        on_->step({exchanged ? text::kSortExchange : text::kSortKeep,
                   args,
                   code::line(exchanged ? code::Line::kSortExchange : code::Line::kSortCompare),
                   {list_},
                   {{list_, j}, {list_, j + 1}},
                   {{"j", list_, j}},
                   decision});
    }

    void passDone(int pass) {
        if (on_ == nullptr) {
            return;
        }
        const int n = on_->lengthOf(list_);
        const int settled = n - pass + 1;
        const steps::Text& narration = comparisons_ == 0 ? text::kSortPassEmpty
                                       : exchanges_ == 0 ? text::kSortPassNone
                                       : exchanges_ == 1 ? text::kSortPassOne
                                                         : text::kSortPass;
        on_->step({narration,
                   {{kPass, pass},
                    {kPasses, n},
                    {kExchanges, exchanges_},
                    {kValue, on_->valueAt(list_, settled)},
                    {kPosition, settled}},
                   code::line(code::Line::kSortPass),
                   {list_},
                   {{list_, settled}},
                   {},
                   comparisons_ > 0 ? firstCompare_ : steps::Decision{}});
        firstCompare_ = {};
        pendingBefore_ = 0;
        exchanges_ = 0;
        comparisons_ = 0;
        pass_ = pass + 1;
    }

  private:
    steps::Session* on_;
    int list_ = -1;
    int pass_ = 1;
    long long exchanges_ = 0;
    long long comparisons_ = 0;
    steps::Decision firstCompare_; // of a long list's pass
    int pendingBefore_ = 0;        // the changes of the pass before the comparison being made
};

// Sorts a list in a run of an entry: ascend, with its passes as steps.
inline void sortWithSteps(const EntryContext& run, LinkList<int>& list, steps::ListId listId,
                          const char* phaseId, const steps::Text& phaseTitle) {
    ascend(list, SortSteps(run.steps, list, listId, phaseId, phaseTitle));
    playRecordedSteps(run.steps);
}

} // namespace entries
