// Menu entry 4: the main list and a new list are sorted, then merged into a
// third list; with the steps that narrate it.
#include "entries/demos.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "steps/learn/lesson_texts.h"

namespace entries {

namespace {

// One side of the merge: its list, its pointer and where it stands in the
// list, the value there, and the words of taking it.
struct Side {
    int list;
    const char* pointer;
    int position;
    long long value;
    const steps::Text& take;
    const steps::Text& takeAndStop;
    const steps::Text& takeMovingBoth;
};

// Appending a side's value, and that side's pointer moved on (so that taking
// a tie from the other side is drawn apart from the right move).
steps::Move taking(const Side& side, int merged, MistakeName wrong = {}) {
    using namespace moves;
    Move taken = move(side.take, {number(side.value)}, wrong,
                      {{Op::kAppend, merged, 0, side.value}, point(side.pointer, side.list, side.position + 1)});
    taken.target = {side.list, side.position, true};
    return taken;
}

// A side's value appended as the merge's last move (atItsEnd: the mistake's
// id where the side is at its last value), or with both pointers moved on
// (`mistake`): either way a mistake.
steps::Move takingFurther(const Side& side, const Side& other, int merged, steps::MistakeName mistake,
                          steps::MistakeName atItsEnd) {
    using namespace moves;
    if (atItsEnd != nullptr) {
        return move(side.takeAndStop, {number(side.value)}, atItsEnd,
                    {{Op::kAppend, merged, 0, side.value}, {Op::kStop, other.list, other.position}});
    }
    return move(side.takeMovingBoth, {number(side.value)}, mistake,
                {{Op::kAppend, merged, 0, side.value},
                 point(side.pointer, side.list, side.position + 1),
                 point(other.pointer, other.list, other.position + 1),
                 {Op::kSkip, other.list, other.position}});
}

// The moves of a merge step: append the smaller value at hand (the main
// list's on a tie). The same four kinds stand at every step, one for each
// side and each way of taking it, so that none tells the right one: taking
// the other side's value (the larger, or the new list's on a tie), and for
// each side appending its value and moving both on, or, where that side is
// at its last value, appending it and stopping there.
steps::MoveSet mergeMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int merged = scene.list(list_id::kMerged);
    const Side first{scene.list(list_id::kMain),
                     "i",
                     static_cast<int>(scene.about(place::kI)),
                     scene.about(place::kFirst),
                     text::kMoveTakeFirst,
                     text::kMoveTakeFirstAndStop,
                     text::kMoveTakeFirstMovingBoth};
    const Side second{scene.list(list_id::kNew),
                      "k",
                      static_cast<int>(scene.about(place::kK)),
                      scene.about(place::kSecond),
                      text::kMoveTakeSecond,
                      text::kMoveTakeSecondAndStop,
                      text::kMoveTakeSecondMovingBoth};
    const bool fromFirst = scene.taken(choice::kFirst);
    const Side& taken = fromFirst ? first : second;
    const Side& other = fromFirst ? second : first;
    MoveSet set{{{"i", first.list, first.position}, {"k", second.list, second.position}},
                {{first.list, first.position}, {second.list, second.position}},
                taking(taken, merged),
                {}};
    set.container = &code::line(code::Line::kContainerAppend);
    const bool tie = first.value == second.value;
    set.mistakes.push_back(taking(other, merged, tie ? mistake::kMergeUnstable : mistake::kMergeTakesLarger));
    steps::MistakeName otherSide = tie ? mistake::kMergeUnstable : mistake::kMergeTakesLarger;
    for (const Side* side : {&taken, &other}) {
        const bool itsOwn = side == &taken;
        const bool atItsEnd = side->position == scene.length(side->list);
        const steps::MistakeName stopping = itsOwn ? mistake::kMergeStopsEarly : otherSide;
        set.mistakes.push_back(takingFurther(*side, itsOwn ? other : taken, merged,
                                             itsOwn ? mistake::kMergeDropsEqual : otherSide,
                                             atItsEnd ? stopping : nullptr));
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
            {kFirst, on_->valueAt(main_, i)}, {kI, i}, {kSecond, on_->valueAt(second_, k)}, {kK, k}};
        on_->step({fromFirst ? text::kMergeFirst : text::kMergeSecond,
                   args,
                   code::line(code::Line::kMergeTake),
                   {main_, second_, merged_},
                   {{main_, i}, {second_, k}, atEnd(*on_, merged_)},
                   {{"i", main_, i}, {"k", second_, k}},
                   steps::decidedOn(steps::decided(kTake, args, fromFirst ? choice::kFirst : choice::kSecond),
                                    code::line(code::Line::kMergeCompare))});
    }

    // The value at `position` of the list not used up was appended.
    void tookRest(int position, bool fromFirst) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kSteps);
        const int list = fromFirst ? main_ : second_;
        on_->step({fromFirst ? text::kMergeRestFirst : text::kMergeRestSecond,
                   {{kValue, on_->valueAt(list, position)}, {kPosition, position}},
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
        const int t1 = s.getElem(i);
        const int t2 = second.getElem(k);
        const bool fromFirst = compared(s, t1 <= t2);  // @merge-compare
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
        if (!merged.appendElem(s.getElem(i))) { // @merge-rest-first
            return false;
        }
        narration.tookRest(i, true);
    }
    for (; k <= second.getLen(); ++k) {
        if (!merged.appendElem(second.getElem(k))) { // @merge-rest-second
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
    "",
    &steps::text::kLessonMerge,
};

} // namespace entries
