// Menu entry 5: a second list B picked from the main list, tested as a
// subset of it, and the supplement C of B in the main list; with the steps
// that narrate it.
#include "entries/demos.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "random.h"
#include "steps/learn/lesson_texts.h"

namespace entries {

namespace {

// The moves of the subset test at B's value at p: go on when it was found,
// stop (B is not a subset) when it was not; both are offered either way (a
// for loop: its header moves p on, so not moving on is no mistake to offer).
steps::MoveSet subsetMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int list = scene.list(list_id::kB);
    const int position = static_cast<int>(scene.about(place::kPosition));
    MoveSet set = at("p", list, position);
    if (scene.taken(choice::kYes)) {
        set.right = move(text::kMoveOn, {code("p")});
        // Stopping is offered whatever was found (first: the decision's other
        // choice), so that the choices never tell it.
        set.mistakes.push_back(
            move(text::kMoveNotSubset, {}, mistake::kFoundReadAsMissing, {{Op::kStop, list, position + 1}}));
        set.mistakes.push_back(
            move(text::kMoveSubsetNow, {}, mistake::kAnyForAll, {{Op::kStop, list, position + 1}}));
    } else {
        set.right = move(text::kMoveNotSubset, {});
        set.mistakes.push_back(move(text::kMoveOn, {code("p")}, mistake::kZeroIsAPosition));
        set.mistakes.push_back(
            move(text::kMoveSubsetNow, {}, mistake::kZeroIsAPosition, {{Op::kStop, list, position + 1}}));
    }
    return set;
}

// The moves of the supplement at the main list's value at p: a value B
// lacks is appended to C.
steps::MoveSet supplementMoves(const steps::MoveScene& scene) {
    return moves::appendOrSkip(scene, scene.list(list_id::kMain), scene.list(list_id::kC),
                               scene.taken(choice::kNo), mistake::kZeroIsAPosition, mistake::kSetOpConfused);
}

// The decisions of the look-ups: is B's value in the main list, is the main
// list's value in B?
const steps::DecisionKind kInMain = memberTest(text::kQuizInMainFromB, subsetMoves);
const steps::DecisionKind kInB = memberTest(text::kQuizInB, supplementMoves);

// What a look-up in a list decided about the value at a position, on the
// look-up's line.
steps::Decision lookUp(const steps::DecisionKind& kind, int value, int position, int at, int list,
                       code::Line line) {
    return steps::decidedOn(
        steps::aboutList(steps::decided(kind, {{kValue, value}, {kPosition, position}, {kFound, at}},
                                        at != 0 ? choice::kYes : choice::kNo),
                         list),
        code::line(line));
}

// The steps of the subset entry: the picks, the subset test, the supplement.
class SubsetSteps : public EntrySteps {
  public:
    using EntrySteps::EntrySteps;

    void begin(const LinkList<int>& b, const LinkList<int>& c) {
        if (on_ == nullptr) {
            return;
        }
        watchMain();
        b_ = on_->watch(b, list_id::kB);
        c_ = on_->watch(c, list_id::kC);
        on_->phase("picks", text::kPhasePicks);
    }

    // A pick was appended: the bound drawn, the picks before it, the
    // position picked.
    void picked(int bound, int count, int position) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kPicks);
        on_->step({text::kPick,
                   {{kBound, bound},
                    {kCount, count},
                    {kPosition, position},
                    {kValue, on_->valueAt(main_, position)}},
                   code::line(code::Line::kPick),
                   {main_, b_},
                   {{main_, position}, atEnd(*on_, b_)},
                   {{"position", main_, position}}});
    }

    // The bound that stopped the picking.
    void pickingStops(int bound, int count) {
        if (on_ != nullptr) {
            on_->step({text::kPickStop,
                       {{kBound, bound}, {kCount, count}},
                       code::line(code::Line::kPickDraw),
                       {b_},
                       {},
                       {}});
        }
    }

    void nothingToPick() {
        if (on_ != nullptr) {
            on_->step({text::kPickNone, {}, code::line(code::Line::kPickEmpty), {main_}, {}, {}});
        }
    }

    void extraValueAppended() {
        if (on_ != nullptr) {
            on_->step({text::kExtraValue,
                       {{kValue, on_->valueAt(b_, on_->lengthOf(b_))}},
                       code::line(code::Line::kExtraValue),
                       {b_},
                       {atEnd(*on_, b_)},
                       {}});
        }
    }

    // The value at p of B was looked up in the main list, found at `at`.
    void subsetTested(int p, int value, int at) {
        if (on_ == nullptr) {
            return;
        }
        if (p == 1) {
            on_->phase("subset", text::kPhaseSubset);
        }
        countWork(place::kLookups);
        on_->step({at != 0 ? text::kSubsetYes : text::kSubsetNo,
                   {{kValue, value}, {kPosition, p}, {kFound, at}},
                   code::line(code::Line::kSubsetLookUp),
                   {b_, main_},
                   found({{b_, p}, {main_, at}}),
                   {{"p", b_, p}, {"found", main_, at}},
                   at != 0
                       ? lookUp(kInMain, value, p, at, main_, code::Line::kSubsetLookUp)
                       : steps::decisive(lookUp(kInMain, value, p, at, main_, code::Line::kSubsetLookUp))});
    }

    // The value at p of the main list was looked up in B, found at `at`,
    // or (0) appended to C.
    void supplementTested(int p, int value, int at) {
        if (on_ == nullptr) {
            return;
        }
        if (p == 1) {
            on_->phase("supplement", text::kPhaseSupplement);
        }
        countWork(place::kLookups);
        on_->step({at != 0 ? text::kSupplementIn : text::kSupplementOut,
                   {{kValue, value}, {kPosition, p}, {kFound, at}},
                   code::line(at == 0 ? code::Line::kSupplementAppend : code::Line::kSupplementLookUp),
                   {main_, b_, c_},
                   found({{main_, p}, {b_, at}, {c_, at == 0 ? on_->lengthOf(c_) : 0}}),
                   {{"p", main_, p}, {"found", b_, at}},
                   lookUp(kInB, value, p, at, b_, code::Line::kSupplementLookUp)});
    }

  private:
    int b_ = -1;
    int c_ = -1;
};

// Appends elements of s picked at random positions: before every pick a bound
// from 1 to 50 is drawn, and picking stops when it does not exceed the count
// of picks made. An empty s has no position to pick from. False when a pick
// gets no node.
bool pickFromMainList(const LinkList<int>& s, LinkList<int>& picked, SubsetSteps& narration) {
    if (s.isEmpty()) { // @pick-empty
        narration.nothingToPick();
        return true;
    }
    int count = 0;
    int bound = 0;
    while ((bound = draws::below(50) + 1) > count) { // @pick-draw
        const int position = draws::below(s.getLen()) + 1;
        if (!picked.appendElem(s.getElem(position))) { // @pick
            return false;
        }
        narration.picked(bound, count, position);
        ++count;
    }
    narration.pickingStops(bound, count);
    return true;
}

// The second list of the subset entry without given values: picks from s
// and one extra value from 0 to 99, drawn after a reseed.
bool pickSubsetCandidate(const LinkList<int>& s, LinkList<int>& candidate, SubsetSteps& narration) {
    draws::reseed();
    if (!pickFromMainList(s, candidate, narration) ||
        !candidate.appendElem(draws::below(100))) { // @extra-value
        return false;
    }
    narration.extraValueAppended();
    return true;
}

// True when every value of B occurs in s.
bool isSubsetOfMain(const LinkList<int>& s, const LinkList<int>& B, SubsetSteps& narration) {
    for (int p = 1; p <= B.getLen(); ++p) {
        const int t = B.getElem(p);
        const int found = s.locateElem(t); // @subset-look-up
        narration.subsetTested(p, t, found);
        if (found == 0) {
            return false;
        }
    }
    return true;
}

// Appends to C the values of s that B lacks; false when a node could not be had.
bool fillSupplement(const LinkList<int>& s, const LinkList<int>& B, LinkList<int>& C,
                    SubsetSteps& narration) {
    for (int p = 1; p <= s.getLen(); ++p) {
        const int t = s.getElem(p);
        const int found = B.locateElem(t);    // @supplement-look-up
        if (found == 0 && !C.appendElem(t)) { // @supplement-append
            return false;
        }
        narration.supplementTested(p, t, found);
    }
    return true;
}

const steps::Text kSubsetWords = {"subset", "", "Subset & Supset", gbk::kItemSubsetZh};

} // namespace

} // namespace entries

using namespace entries;

bool supList(EntryContext& run) {
    LinkList<int>& s = run.main;
    Dialogue& io = run.dialogue;
    LinkList<int> B(run.monitor());
    LinkList<int> C(run.monitor());
    showList(io, words::kFirstList, s);
    SubsetSteps narration(run);
    // Given values are B as the steps first draw it: nothing is picked.
    if (run.second && !fillLinkList(B, *run.second)) {
        return false;
    }
    narration.begin(B, C);
    if (!run.second && !pickSubsetCandidate(s, B, narration)) {
        return false;
    }
    narration.play();
    showList(io, words::kSecondList, B);

    if (!isSubsetOfMain(s, B, narration)) {
        narration.play();
        io.heading(words::kNotSubset);
        return false;
    }
    if (!fillSupplement(s, B, C, narration)) {
        return false;
    }
    narration.play();
    io.inColour(setGreenon1f, [&io] {
        io.out() << io.say(words::kIsSubset) << std::endl;
        io.out() << io.say(words::kSupplementIs) << std::endl;
    });
    io.printList(C);
    return true;
}

namespace entries {

extern const MenuEntry kSubsetEntry; // the row, read by the entry table
const MenuEntry kSubsetEntry = {
    5,
    &kSubsetWords,
    supList,
    {{list_id::kMain, &text::kMainListFirst}, {list_id::kB, &text::kListB}, {list_id::kC, &text::kListC}},
    {&text::kWorkSubset, kNoSort, {{2, 2, 1, 1}, &text::kOrderSubset}},
    {noReplies, &growth::text::kGrowInputs5, {}, true},
    {&kInMain, &kInB},
    "",
    &steps::text::kLessonSubset,
};

} // namespace entries
