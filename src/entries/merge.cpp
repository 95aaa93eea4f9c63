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
};

// Appending a side's value, that side's pointer moved on: the acting choice
// of either side, its statements then put in order.
steps::Move taking(const Side& side, int merged, MistakeName wrong = {}) {
    using namespace moves;
    Move taken =
        move(side.take, {number(side.value)}, wrong,
             {{Op::kAppend, merged, 0, side.value}, point(side.pointer, side.list, side.position + 1)});
    taken.target = {side.list, side.position, true};
    taken.builds = true;
    return taken;
}

// The statements of a merge step, the same whichever side is taken: the
// append of either value and moving either pointer on. The right ones
// append the smaller value at hand (the main list's on a tie) and move its
// pointer on. Put otherwise: the other value appended is taking the larger
// (or the new list's on a tie), both pointers moved on with the right value
// drops the other; the rest is said by what it does.
std::shared_ptr<const steps::StatementPool> mergePool(const Side& first, const Side& second, int merged,
                                                      bool fromFirst) {
    using namespace moves;
    enum Statement { kFirst, kSecond, kI, kK };
    auto pool = std::make_shared<steps::StatementPool>();
    pool->statements = {"merged.appendElem(t1)", "merged.appendElem(t2)", "++i", "++k"};
    pool->rightOrder = fromFirst ? std::vector<int>{kFirst, kI} : std::vector<int>{kSecond, kK};
    const bool tie = first.value == second.value;
    const MistakeName otherSide = tie ? mistake::kMergeUnstable : mistake::kMergeTakesLarger;
    pool->named = {fromFirst ? std::vector<int>{kSecond, kK} : std::vector<int>{kFirst, kI},
                   fromFirst ? std::vector<int>{kFirst, kI, kK} : std::vector<int>{kSecond, kK, kI}};
    const std::vector<std::string> statements = pool->statements;
    pool->carry = [=](const std::vector<int>& order) {
        const steps::Arrangement put(order);
        std::vector<MoveOp> ops;
        for (int statement : order) {
            const Side& side = statement == kFirst || statement == kI ? first : second;
            if (statement == kFirst || statement == kSecond) {
                ops.push_back({Op::kAppend, merged, 0, side.value});
            } else {
                ops.push_back(point(side.pointer, side.list, side.position + 1));
            }
        }
        const bool appendsRight = put.has(fromFirst ? kFirst : kSecond);
        const bool appendsOther = put.has(fromFirst ? kSecond : kFirst);
        std::vector<MistakeName> faults;
        if (appendsOther && !appendsRight) {
            faults.push_back(otherSide);
        }
        if (put.has(kI) && put.has(kK) && appendsRight != appendsOther) {
            // The value not appended is passed over.
            const Side& passed = appendsRight == fromFirst ? second : first;
            ops.push_back({Op::kSkip, passed.list, passed.position});
            if (appendsRight) {
                faults.push_back(mistake::kMergeDropsEqual);
            }
        }
        return built(text::kMoveMergeInOrder, {code(inOrder(statements, order))}, ops, faults);
    };
    return pool;
}

// The moves of a merge step: append the smaller value at hand (the main
// list's on a tie). The same three choices stand at every step, so that
// none tells the right one: taking either side's value, its statements then
// put in order, or ending the merge there.
steps::MoveSet mergeMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int merged = scene.list(list_id::kMerged);
    const Side first{scene.list(list_id::kMain), "i", static_cast<int>(scene.about(place::kI)),
                     scene.about(place::kFirst), text::kMoveTakeFirstBuild};
    const Side second{scene.list(list_id::kNew), "k", static_cast<int>(scene.about(place::kK)),
                      scene.about(place::kSecond), text::kMoveTakeSecondBuild};
    const bool fromFirst = scene.taken(choice::kFirst);
    const Side& taken = fromFirst ? first : second;
    const Side& other = fromFirst ? second : first;
    MoveSet set{{{"i", first.list, first.position}, {"k", second.list, second.position}},
                {{first.list, first.position}, {second.list, second.position}},
                taking(taken, merged),
                {}};
    set.container = &code::line(code::Line::kContainerAppend);
    set.pool = mergePool(first, second, merged, fromFirst);
    const bool tie = first.value == second.value;
    set.mistakes.push_back(taking(other, merged, tie ? mistake::kMergeUnstable : mistake::kMergeTakesLarger));
    set.mistakes.push_back(
        move(text::kMoveMergeOver, {}, mistake::kMergeStopsEarly,
             {{Op::kStop, first.list, first.position}, {Op::kStop, second.list, second.position}}));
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
