// Menu entries 1 to 3: intersection, difference and union of the main list
// and a new list, which first loses its repeated values; with the steps
// that narrate them.
#include "entries/demos.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "steps/learn/lesson_texts.h"

namespace entries {

namespace {

// The moves of a look-up of the value at p, by what locateElem found: entry
// 1 appends a value found to the intersection, entry 2 unlinks and frees it
// from the new list (p staying), entry 3 appends a value missing to the new
// list. Doing the other reads locateElem's 0 as a position, or mixes up the
// set operations (appends a repeat to the union).
steps::MoveSet intersectionMoves(const steps::MoveScene& scene) {
    return moves::appendOrSkip(scene, scene.list(list_id::kNew), scene.list(list_id::kResult),
                               scene.taken(choice::kYes), mistake::kSetOpConfused, mistake::kZeroIsAPosition);
}

steps::MoveSet differenceMoves(const steps::MoveScene& scene) {
    return moves::deleteOrKeep(scene, "p", scene.list(list_id::kNew), scene.taken(choice::kDeleted),
                               mistake::kSetOpConfused, mistake::kZeroIsAPosition);
}

steps::MoveSet unionMoves(const steps::MoveScene& scene) {
    return moves::appendOrSkip(scene, scene.list(list_id::kMain), scene.list(list_id::kNew),
                               scene.taken(choice::kNo), mistake::kZeroIsAPosition, mistake::kUnionRepeats);
}

// The decisions of the look-ups: is the value in the other list? The
// difference decides with it whether the value is deleted or kept.
const steps::DecisionKind kInMain = memberTest(text::kQuizInMain, intersectionMoves);
const steps::DecisionKind kInNew = memberTest(text::kQuizInNew, unionMoves);
const steps::DecisionKind kDeleteOrKeep = {kind_id::kKeep,
                                           &text::kQuizDifference,
                                           {{choice::kDeleted, &text::kQuizDeleted, &text::kWhyDiffDeleted},
                                            {choice::kKept, &text::kQuizKept, &text::kWhyDiffKept}},
                                           nullptr,
                                           nullptr,
                                           false,
                                           differenceMoves};

// Their words on the menu screen.
const steps::Text kIntersectionWords = {"intersection", "", gbk::kItemIntersectionEn,
                                        gbk::kItemIntersectionZh};
const steps::Text kDifferenceWords = {"difference", "", gbk::kItemSubtractionEn, gbk::kItemSubtractionZh};
const steps::Text kUnionWords = {"union", "", gbk::kItemUnionEn, gbk::kItemUnionZh};

// The steps of the set operations: the new list loses its repeats, then
// each value is looked up in the other list.
class SetOperationSteps : public EntrySteps {
  public:
    // Watches the main list, the new list and the result (the new list
    // itself in the difference and the union). The names follow the
    // headings: the intersection prints the new list first.
    using EntrySteps::EntrySteps;

    // Watches the main list, the new list and the result (the new list
    // itself in the difference and the union); the rows name them as the
    // headings show them. The work words of the intersection and the
    // difference say the main list's length.
    void begin(const LinkList<int>& newList, const LinkList<int>& result, bool sayLength) {
        if (on_ == nullptr) {
            return;
        }
        watchMain();
        new_ = on_->watch(newList, list_id::kNew);
        result_ = &result == &newList ? new_ : on_->watch(result, list_id::kResult);
        if (sayLength) {
            on_->setCount(place::kLength, on_->lengthOf(main_));
        }
        on_->phase("repeats", text::kPhaseRepeats);
    }

    // The new list's repeat at j, equal to the value at i, was unlinked.
    void repeatRemoved(int i, int j) {
        if (on_ == nullptr) {
            return;
        }
        on_->step({text::kRepeatDelete,
                   {{kPosition, j}, {kValue, on_->valueAt(new_, i)}, {kKept, i}},
                   code::line(code::Line::kRepeatDelete),
                   {new_},
                   {{new_, i}},
                   {{"p", new_, i}, {"q", new_, j}}});
    }

    void repeatsRemoved(code::Line line) {
        if (on_ == nullptr) {
            return;
        }
        const auto original =
            static_cast<long long>(on_->recorder().lists()[static_cast<std::size_t>(new_)].first.size());
        const int remaining = on_->lengthOf(new_);
        if (remaining == original) {
            on_->step({text::kNoRepeats, {}, code::line(line), {new_}, {}, {}});
        } else {
            on_->step({remaining == 1 ? text::kRepeatsRemovedOne : text::kRepeatsRemoved,
                       {{kRemaining, remaining}, {kOriginal, original}},
                       code::line(line),
                       {new_},
                       {},
                       {}});
        }
        on_->phase("look-ups", text::kPhaseLookUps);
    }

    // Entry 1: the value at p of the new list was looked up in the main
    // list, found at `at` (0: not there) and appended to the result or not.
    void intersectionLookedUp(int p, int value, int at) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kLookups);
        const bool appended = on_->changedSinceLastStep();
        on_->step({at != 0 ? text::kInterFound : text::kInterMissing,
                   lookUpArgs(value, p, at),
                   code::line(appended ? code::Line::kInterAppend : code::Line::kInterLookUp),
                   {new_, main_, result_},
                   found({{new_, p}, {main_, at}, {result_, appended ? on_->lengthOf(result_) : 0}}),
                   {{"p", new_, p}, {"found", main_, at}},
                   lookUp(kInMain, value, p, at, main_, code::Line::kInterLookUp)});
    }

    // Entry 2: the value looked up at `lookedUp` was found at `at` and
    // deleted from the new list, or kept; p stands where it went on.
    void differenceLookedUp(int lookedUp, int p, int value, int at) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kLookups);
        const bool deleted = on_->changedSinceLastStep();
        const bool wasLast = lookedUp > on_->lengthOf(new_);
        const steps::Text& narration =
            !deleted ? text::kDiffMissing : (wasLast ? text::kDiffFoundLast : text::kDiffFound);
        on_->step({narration,
                   lookUpArgs(value, lookedUp, at),
                   code::line(deleted ? code::Line::kDiffDelete : code::Line::kDiffKeep),
                   {new_, main_},
                   found({{new_, lookedUp, !deleted}, {main_, at}}),
                   {{"p", new_, p}, {"found", main_, at}},
                   lookUp(kDeleteOrKeep, value, lookedUp, at, main_, code::Line::kDiffLookUp)});
    }

    // Entry 3: the value at p of the main list was looked up in the new
    // list, found at `at` or (0) appended to it.
    void unionLookedUp(int p, int value, int at) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kLookups);
        const int shownAt = at != 0 ? at : on_->lengthOf(new_);
        on_->step({at != 0 ? text::kUnionFound : text::kUnionMissing,
                   lookUpArgs(value, p, shownAt),
                   code::line(at == 0 ? code::Line::kUnionAppend : code::Line::kUnionLookUp),
                   {main_, new_},
                   found({{main_, p}, {new_, shownAt}}),
                   {{"p", main_, p}, {"found", new_, at}},
                   lookUp(kInNew, value, p, at, new_, code::Line::kUnionLookUp)});
    }

  private:
    static Args lookUpArgs(int value, int position, int at) {
        return {{kValue, value}, {kPosition, position}, {kFound, at}};
    }

    // What a look-up in a list decided about the value at a position: found
    // at `at` (yes, or deleted), or not (no, or kept), on the look-up's line.
    static steps::Decision lookUp(const steps::DecisionKind& kind, int value, int position, int at, int list,
                                  code::Line line) {
        const steps::ChoiceId taken = kind.choices.begin()[at != 0 ? 0 : 1].id;
        return steps::decidedOn(
            steps::aboutList(
                steps::decided(kind, {{kValue, value}, {kPosition, position}, {kFound, at}}, taken), list),
            code::line(line));
    }

    int new_ = -1;
    int result_ = -1;
};

// The start of the difference and the union: s as the first list, a new
// random list as the second, which is then reduced to distinct values.
// False when the new list could not be filled.
bool showMainThenNewList(EntryContext& run, LinkList<int>& secondList, SetOperationSteps& narration,
                         bool sayLength) {
    Dialogue& io = run.dialogue;
    showList(io, words::kFirstList, run.main);
    if (!createList(secondList, run.second)) {
        return false;
    }
    showList(io, words::kSecondList, secondList);
    narration.begin(secondList, secondList, sayLength);
    secondList.deleteDuplicate(narration); // @remove-repeats
    narration.repeatsRemoved(code::Line::kRemoveRepeats);
    return true;
}

// The lists of the set operations: the main list and the new list (first
// or second, as the headings show them), and the result of the intersection.
const steps::ListName kMainFirst = {list_id::kMain, &text::kMainListFirst};
const steps::ListName kNewSecond = {list_id::kNew, &text::kNewListSecond};

} // namespace

} // namespace entries

using namespace entries;

bool interLinkList(EntryContext& run) {
    LinkList<int>& s = run.main;
    Dialogue& io = run.dialogue;
    LinkList<int> secondList(run.monitor());
    LinkList<int> thirdList(run.monitor());
    if (!createList(secondList, run.second)) {
        return false;
    }
    showList(io, words::kFirstList, secondList);
    showList(io, words::kSecondList, s);
    SetOperationSteps narration(run);
    narration.begin(secondList, thirdList, true);
    secondList.deleteDuplicate(narration); // @inter-remove-repeats
    narration.repeatsRemoved(code::Line::kInterRemoveRepeats);
    for (int p = 1; p <= secondList.getLen(); ++p) {
        const int t = secondList.getElem(p);
        const int found = s.locateElem(t);            // @inter-look-up
        if (found != 0 && !thirdList.appendElem(t)) { // @inter-append
            return false;
        }
        narration.intersectionLookedUp(p, t, found);
    }
    narration.play();
    showList(io, words::kIntersectionIs, thirdList);
    return true;
}

bool diffLinkList(EntryContext& run) {
    LinkList<int> secondList(run.monitor());
    SetOperationSteps narration(run);
    if (!showMainThenNewList(run, secondList, narration, true)) {
        return false;
    }
    LinkList<int>& s = run.main;
    int p = 1;
    while (p <= secondList.getLen()) {
        int t = secondList.getElem(p);
        const int found = s.locateElem(t); // @diff-look-up
        const int lookedUp = p;
        if (found != 0) {
            secondList.deleteElem(t, p); // @diff-delete
        } else {
            ++p; // @diff-keep
        }
        narration.differenceLookedUp(lookedUp, p, t, found);
    }
    narration.play();
    showList(run.dialogue, words::kDifferenceIs, secondList);
    return true;
}

bool unionLinkList(EntryContext& run) {
    LinkList<int> secondList(run.monitor());
    SetOperationSteps narration(run);
    if (!showMainThenNewList(run, secondList, narration, false)) {
        return false;
    }
    LinkList<int>& s = run.main;
    for (int p = 1; p <= s.getLen(); ++p) {
        const int t = s.getElem(p);
        const int found = secondList.locateElem(t);    // @union-look-up
        if (found == 0 && !secondList.appendElem(t)) { // @union-append
            return false;
        }
        narration.unionLookedUp(p, t, found);
    }
    narration.play();
    showList(run.dialogue, words::kUnionIs, secondList);
    return true;
}

namespace entries {

extern const MenuEntry kIntersectionEntry; // the row, read by the entry table
const MenuEntry kIntersectionEntry = {
    1,
    &kIntersectionWords,
    interLinkList,
    {{list_id::kMain, &text::kMainListSecond},
     {list_id::kNew, &text::kNewListFirst},
     {list_id::kResult, &text::kIntersection}},
    {&text::kWorkLookups, kNoSort, {kLookUps, &text::kOrderTwoLists}},
    {noReplies, &growth::text::kGrowInputs1, {}},
    {&kInMain},
    "",
    &steps::text::kLessonIntersection,
};

extern const MenuEntry kDifferenceEntry; // the row, read by the entry table
const MenuEntry kDifferenceEntry = {
    2,
    &kDifferenceWords,
    diffLinkList,
    {kMainFirst, kNewSecond},
    {&text::kWorkLookups, kNoSort, {kLookUps, &text::kOrderTwoLists}},
    {noReplies, &growth::text::kGrowInputs2, {}},
    {&kDeleteOrKeep},
    "",
    &steps::text::kLessonDifference,
};

extern const MenuEntry kUnionEntry; // the row, read by the entry table
const MenuEntry kUnionEntry = {
    3,
    &kUnionWords,
    unionLinkList,
    {kMainFirst, {list_id::kNew, &text::kNewListUnion}},
    {&text::kWorkUnion, kNoSort, {kLookUps, &text::kOrderTwoLists}},
    {noReplies, &growth::text::kGrowInputs3, {}},
    {&kInNew},
    "",
    &steps::text::kLessonUnion,
};

} // namespace entries
