// Menu entry 4: the main list and a new list are sorted, then merged into a
// third list; with the steps that narrate it.
#include "entries/demos.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"

namespace entries {

namespace {

// One side of the merge: its list, where the code stands in it, the value
// there, and the words of taking it.
struct Side {
    int list;
    int position;
    long long value;
    const steps::Text& take;
    const steps::Text& takeAndStop;
};

// Appending a side's value (the code then moves that side's pointer on).
steps::Move taking(const Side& side, int merged, MistakeName wrong = {}) {
    using namespace moves;
    Move taken = move(side.take, {number(side.value)}, wrong, {{Op::kAppend, merged, 0, side.value}});
    taken.target = {side.list, side.position, true};
    return taken;
}

// The moves of a merge step: append the smaller value at hand (the main
// list's on a tie). The mistakes: taking the larger, both moved on at a tie,
// stopping when the list taken from is used up. Each names its value, so
// that none gives the right one away by naming it more often.
steps::MoveSet mergeMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int merged = scene.list(list_id::kMerged);
    const Side first{scene.list(list_id::kMain), static_cast<int>(scene.about(place::kI)),
                     scene.about(place::kFirst), text::kMoveTakeFirst, text::kMoveTakeFirstAndStop};
    const Side second{scene.list(list_id::kNew), static_cast<int>(scene.about(place::kK)),
                      scene.about(place::kSecond), text::kMoveTakeSecond, text::kMoveTakeSecondAndStop};
    const bool fromFirst = scene.taken(choice::kFirst);
    const Side& taken = fromFirst ? first : second;
    const Side& other = fromFirst ? second : first;
    MoveSet set{{{"i", first.list, first.position}, {"k", second.list, second.position}},
                {{first.list, first.position}, {second.list, second.position}},
                taking(taken, merged),
                {}};
    if (first.value != second.value) {
        set.mistakes.push_back(taking(other, merged, mistake::kMergeTakesLarger));
    } else {
        set.mistakes.push_back(move(text::kMoveTakeFirstMovingBoth, {number(first.value)},
                                    mistake::kMergeDropsEqual,
                                    {{Op::kAppend, merged, 0, first.value},
                                     point("k", second.list, second.position + 1),
                                     {Op::kSkip, second.list, second.position}}));
    }
    if (taken.position == scene.length(taken.list)) {
        set.mistakes.push_back(
            move(taken.takeAndStop, {number(taken.value)}, mistake::kMergeStopsEarly,
                 {{Op::kAppend, merged, 0, taken.value}, {Op::kStop, other.list, other.position}}));
    }
    return set;
}

// The merge's decision: which of the two values at hand is appended next?
const steps::DecisionKind kTake = {kind_id::kTake,
                                   &text::kQuizMerge,
                                   {{choice::kFirst, &text::kQuizFromMain, &text::kWhyTakeFirst},
                                    {choice::kSecond, &text::kQuizFromNew, &text::kWhyTakeSecond}},
                                   nullptr,
                                   nullptr,
                                   false,
                                   mergeMoves};

// The steps of the merge: each value taken, from which list, and why.
class MergeSteps : public EntrySteps {
  public:
    using EntrySteps::EntrySteps;

    void begin(const LinkList<int>& second, const LinkList<int>& merged) {
        if (on_ == nullptr) {
            return;
        }
        watchMain();
        second_ = on_->watch(second, list_id::kNew);
        merged_ = on_->watch(merged, list_id::kMerged);
        on_->phase("merge", text::kPhaseMerge);
    }

    // The smaller of the values at i and k was appended to the merged list.
    void took(int i, int k, bool fromFirst) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kSteps);
        const Args args = {
            {"first", on_->valueAt(main_, i)}, {"i", i}, {"second", on_->valueAt(second_, k)}, {"k", k}};
        on_->step({fromFirst ? text::kMergeFirst : text::kMergeSecond,
                   args,
                   code::line(code::Line::kMergeTake),
                   {main_, second_, merged_},
                   {{main_, i}, {second_, k}, atEnd(*on_, merged_)},
                   {{"i", main_, i}, {"k", second_, k}},
                   steps::decided(kTake, args, fromFirst ? choice::kFirst : choice::kSecond)});
    }

    // The value at `position` of the list not used up was appended.
    void tookRest(int position, bool fromFirst) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kSteps);
        const int list = fromFirst ? main_ : second_;
        on_->step({fromFirst ? text::kMergeRestFirst : text::kMergeRestSecond,
                   {{"value", on_->valueAt(list, position)}, {"position", position}},
                   code::line(fromFirst ? code::Line::kMergeRestFirst : code::Line::kMergeRestSecond),
                   {main_, second_, merged_},
                   {{list, position}, atEnd(*on_, merged_)},
                   {{fromFirst ? "i" : "k", list, position}}});
    }

  private:
    int second_ = -1;
    int merged_ = -1;
};

// Appends the smaller head of what is left of s (from i) and of the second
// list (from k) until one is used up, then the rest of the other. False when
// a node could not be had.
bool mergeInto(const LinkList<int>& s, LinkList<int>& merged, const LinkList<int>& second,
               MergeSteps& narration) {
    int i = 1;
    int k = 1;
    while (i <= s.getLen() && k <= second.getLen()) {
        const int t1 = elementAt(s, i);
        const int t2 = elementAt(second, k);
        const bool fromFirst = compared(s, t1 <= t2);
        if (!merged.appendElem(fromFirst ? t1 : t2)) { // @merge-take
            return false;
        }
        narration.took(i, k, fromFirst);
        if (fromFirst) {
            ++i;
        } else {
            ++k;
        }
    }
    for (; i <= s.getLen(); ++i) {
        if (!merged.appendElem(elementAt(s, i))) { // @merge-rest-first
            return false;
        }
        narration.tookRest(i, true);
    }
    for (; k <= second.getLen(); ++k) {
        if (!merged.appendElem(elementAt(second, k))) { // @merge-rest-second
            return false;
        }
        narration.tookRest(k, false);
    }
    return true;
}

const steps::Text kMergeWords = {"merge", "", gbk::kItemMergeEn, gbk::kItemMergeZh};

} // namespace

} // namespace entries

using namespace entries;

bool mergeLinkList(EntryContext& run) {
    LinkList<int>& s = run.main;
    Dialogue& io = run.dialogue;
    LinkList<int> secondList(run.monitor());
    LinkList<int> thirdList(run.monitor());
    sortWithSteps(run, s, list_id::kMain, "sort-first", text::kPhaseSortFirst);
    showList(io, words::kFirstAscending, s);
    if (!createList(secondList, run.second)) {
        return false;
    }
    // The sort's steps come before the heading, so that the values stand under it.
    sortWithSteps(run, secondList, list_id::kNew, "sort-second", text::kPhaseSortSecond);
    io.heading(words::kSecondAscending);
    io.printList(secondList);

    MergeSteps narration(run);
    narration.begin(secondList, thirdList);
    if (!mergeInto(s, thirdList, secondList, narration)) {
        return false;
    }
    narration.play();
    showList(io, words::kMergedIs, thirdList);
    return true;
}

namespace entries {

extern const MenuEntry kMergeEntry; // the row, read by the entry table
const MenuEntry kMergeEntry = {
    4,
    &kMergeWords,
    mergeLinkList,
    {{list_id::kMain, &text::kMainListFirst},
     {list_id::kNew, &text::kNewListSecond},
     {list_id::kMerged, &text::kMergedList}},
    {&text::kWorkMerge, kSorting, {{1, 2, 1, 1}, &text::kOrderTwoLists}},
    {noReplies, &growth::text::kGrowInputs4, {}},
    {&kExchange, &kTake},
};

} // namespace entries
