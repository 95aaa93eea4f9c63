// Menu entry 7: the main list is sorted and the number typed is inserted
// where the list stays ascending; with the steps that narrate it.
#include "entries/demos.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "steps/learn/lesson_texts.h"

namespace entries {

namespace {

// The moves of the walk at the element at i: link the value in before it
// (node->next first), or move on. The mistakes: the predecessor's link set
// first, the value linked in where the order breaks (either way), not moving
// on: the same moves are offered whichever is right.
steps::MoveSet placeMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int list = scene.list(list_id::kMain);
    const int position = static_cast<int>(scene.about(place::kPosition));
    const long long value = scene.about(place::kInserted);
    MoveSet set = at("i", list, position);
    set.container = &code::line(code::Line::kContainerLink);
    const Move insert =
        move(text::kMoveInsert, {number(value)}, MistakeName(), {{Op::kInsert, list, position, value}});
    if (scene.taken(choice::kHere)) {
        set.right = insert;
        // Offered whether or not the element equals the value, so that its
        // absence never tells that the value is already in the list.
        set.mistakes.push_back(moveOn("i", list, position,
                                      value < scene.about(place::kValue) ? mistake::kInsertBreaksOrder
                                                                         : mistake::kWalkPastEqual));
        set.mistakes.push_back(move(text::kMoveInsertLinkFirst, {number(value)}, mistake::kLinkOrderLostRest,
                                    {{Op::kInsertLinkFirst, list, position, value}}));
        set.mistakes.push_back(testAgain("i"));
    } else {
        set.right = moveOn("i", list, position);
        Move early = insert;
        early.mistake = mistake::kInsertBreaksOrder;
        set.mistakes.push_back(early);
        set.mistakes.push_back(testAgain("i"));
        set.mistakes.push_back(move(text::kMoveInsertLinkFirst, {number(value)}, mistake::kInsertBreaksOrder,
                                    {{Op::kInsertLinkFirst, list, position, value}}));
    }
    return set;
}

// The walk's decision at each element: is the value inserted here, or does
// the walk move on?
const steps::DecisionKind kPlace = {kind_id::kPlace,
                                    &text::kQuizInsert,
                                    {{choice::kHere, &text::kQuizInsertHere, &text::kWhyHere},
                                     {choice::kOn, &text::kQuizWalkOn, &text::kWhyOn}},
                                    nullptr,
                                    nullptr,
                                    false,
                                    placeMoves};

// The steps of the walk to the place of the new value, and the insertion.
class InsertionSteps : public EntrySteps {
  public:
    explicit InsertionSteps(const EntryContext& run) : EntrySteps(run) { watchMain(); }

    // The walk passed the element at `position`, smaller than the value: i
    // stands on the one after it.
    void passed(int position, int value) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kSteps);
        const Args args = {
            {"position", position}, {"value", on_->valueAt(main_, position)}, {"inserted", value}};
        on_->step({text::kInsertPass,
                   args,
                   code::line(code::Line::kInsertMoveOn),
                   {main_},
                   {{main_, position}},
                   {{"i", main_, position + 1}},
                   steps::decidedOn(steps::decided(kPlace, args, choice::kOn),
                                    code::line(code::Line::kInsertWalk))});
    }

    // The value was inserted at i.
    void inserted(int i, int value) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kSteps);
        if (i < on_->lengthOf(main_)) {
            const Args args = {{"position", i}, {"value", on_->valueAt(main_, i + 1)}, {"inserted", value}};
            on_->step({text::kInsertHere,
                       args,
                       code::line(code::Line::kInsert),
                       {main_},
                       {{main_, i}},
                       {{"i", main_, i}},
                       steps::decidedOn(steps::decisive(steps::decided(kPlace, args, choice::kHere)),
                                        code::line(code::Line::kInsertWalk))});
            return;
        }
        on_->step({text::kInsertAtEnd,
                   {{"inserted", value}, {"position", i}},
                   code::line(code::Line::kInsert),
                   {main_},
                   {{main_, i}},
                   {{"i", main_, i}}});
    }
};

} // namespace

} // namespace entries

using namespace entries;

bool insertOrderList(EntryContext& run) {
    LinkList<int>& s = run.main;
    Dialogue& io = run.dialogue;
    InsertionSteps narration(run);
    sortWithSteps(run, s, list_id::kMain, "sort", text::kPhaseSort);
    showList(io, words::kBeforeInsertion, s);
    io.out() << io.say(words::kAskValue);
    io.discardInput();
    int value = 0;
    if (!io.inputNumber(value)) {
        return false;
    }
    io.discardInput();
    narration.beginPhase("find-place", text::kPhaseFindPlace);
    int i = 1;
    while (i <= s.getLen() && compared(s, value > s.getElem(i))) { // @insert-walk
        ++i;                                                          // @insert-move-on
        narration.passed(i - 1, value);
    }
    if (!s.insertElem(value, i)) { // @insert
        return false;
    }
    narration.inserted(i, value);
    narration.play();
    showList(io, words::kAfterInsertion, s);
    return true;
}

namespace entries {

namespace {

const steps::Text kInsertionWords = {"insertion", "", "Order List Insertion", gbk::kItemInsertionZh};

// A value above every element (from 0 to 4n - 1): the walk goes to the end.
std::string valueAboveEvery(int n) { return std::to_string(4 * n) + "\n"; }

} // namespace

extern const MenuEntry kInsertionEntry; // the row, read by the entry table
const MenuEntry kInsertionEntry = {
    7,
    &kInsertionWords,
    insertOrderList,
    {{list_id::kMain, &text::kMainList}},
    {&text::kWorkWalk, kSorting, {{1, 2, 0, steps::kStaysZero}, &text::kOrderWalk}},
    {valueAboveEvery, &growth::text::kGrowInputs7, {"4n"}},
    {&kExchange, &kPlace},
    "9\n",
    &steps::text::kLessonInsertion,
    {"value"},
};

} // namespace entries
