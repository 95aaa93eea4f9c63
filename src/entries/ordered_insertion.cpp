// Menu entry 7: the main list is sorted and the number typed is inserted
// where the list stays ascending; with the steps that narrate it.
#include "entries/demos.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "steps/learn/lesson_texts.h"

namespace entries {

namespace {

// The statements of linking `value` in at `position`, i on the element
// there: the container's two (node->next = predecessor->next;
// predecessor->next = node) and moving on, which the insertion does not do
// (the walk ends there). Put in another order: the predecessor's link first
// makes the node point at itself and loses the rest; the predecessor's link
// alone loses the rest, the node's alone leaks the node; moving on as well
// leaves i past the place (each said by what it does).
std::shared_ptr<const steps::StatementPool> insertionPool(int list, int position, long long value) {
    using namespace moves;
    enum Statement { kNodeNext, kPredecessorNext, kOn };
    auto pool = std::make_shared<steps::StatementPool>();
    pool->statements = {"node->next = predecessor->next", "predecessor->next = node", "++i"};
    pool->rightOrder = {kNodeNext, kPredecessorNext};
    pool->named = {{kPredecessorNext, kNodeNext}};
    const std::vector<std::string> statements = pool->statements;
    pool->carry = [=](const std::vector<int>& order) {
        const steps::Arrangement put(order);
        std::vector<MoveOp> ops;
        std::vector<MistakeName> faults;
        if (put.has(kNodeNext) && put.has(kPredecessorNext)) {
            const bool nodeFirst = put.place(kNodeNext) < put.place(kPredecessorNext);
            ops.push_back({nodeFirst ? Op::kInsert : Op::kInsertLinkFirst, list, position, value});
            if (!nodeFirst) {
                faults.push_back(mistake::kLinkOrderLostRest);
            }
        } else if (put.has(kPredecessorNext)) {
            ops.push_back({Op::kInsertLinkOnly, list, position, value});
        } else if (put.has(kNodeNext)) {
            ops.push_back({Op::kInsertNodeOnly, list, position, value});
        }
        if (put.has(kOn)) {
            ops.push_back(point("i", list, position + 1));
        }
        return built(text::kMoveInsertInOrder, {number(value), code(inOrder(statements, order))}, ops,
                     faults);
    };
    return pool;
}

// The moves of the walk at the element at i: link the value in before it
// (its statements then put in order), move on, or test it again. Linking
// in, moving on passes the place (insert-breaks-order, or walk-past-equal
// where the element equals the value); moving on, linking in is the
// misreading insert-breaks-order, and an insertion put together wrongly makes
// its own mistakes as well: the same moves are offered whichever is right.
steps::MoveSet placeMoves(const steps::MoveScene& scene) {
    using namespace moves;
    const int list = scene.list(list_id::kMain);
    const int position = static_cast<int>(scene.about(place::kPosition));
    const long long value = scene.about(place::kInserted);
    MoveSet set = at("i", list, position);
    set.container = &code::line(code::Line::kContainerLink);
    set.pool = insertionPool(list, position, value);
    const bool here = scene.taken(choice::kHere);
    Move insert =
        move(text::kMoveInsertBuild, {number(value)}, here ? MistakeName() : mistake::kInsertBreaksOrder,
             {{Op::kInsert, list, position, value}});
    insert.builds = true;
    if (here) {
        set.right = insert;
        // Offered whether or not the element equals the value, so that its
        // absence never tells that the value is already in the list.
        set.mistakes.push_back(moveOn("i", list, position,
                                      value < scene.about(place::kValue) ? mistake::kInsertBreaksOrder
                                                                         : mistake::kWalkPastEqual));
    } else {
        set.right = moveOn("i", list, position);
        set.mistakes.push_back(insert);
    }
    set.mistakes.push_back(testAgain("i"));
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
            {kPosition, position}, {kValue, on_->valueAt(main_, position)}, {kInserted, value}};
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
            const Args args = {{kPosition, i}, {kValue, on_->valueAt(main_, i + 1)}, {kInserted, value}};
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
                   {{kInserted, value}, {kPosition, i}},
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
        ++i;                                                       // @insert-move-on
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
    nullptr,
    true, // the value to insert is read after the sort
};

} // namespace entries
