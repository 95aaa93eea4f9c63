// Menu entry 8: every element of the main list inside the interval typed is
// deleted; with the steps that narrate it.
#include "entries/demos.h"
#include "entries/entry_moves.h"
#include "entries/entry_support.h"
#include "gbk_text.h"
#include "steps/learn/lesson_texts.h"

namespace entries {

namespace {

// The moves at each element, i standing on it: unlink and free it (i stays),
// or move on. Keeping a value to delete reads the interval inverted, or, on a
// bound, the bound as exclusive; deleting a value to keep reads || for &&.
steps::MoveSet intervalMoves(const steps::MoveScene& scene) {
    const long long value = scene.about(place::kValue);
    const bool onBound = value == scene.about(place::kLower) || value == scene.about(place::kUpper);
    return moves::deleteOrKeep(scene, "i", scene.list(list_id::kMain), scene.taken(choice::kDeleted),
                               onBound ? mistake::kBoundExclusive : mistake::kIntervalInverted,
                               mistake::kOrForAnd);
}

// The walk's decision at each element: is it kept or deleted?
const steps::DecisionKind kKeep = {kind_id::kKeep,
                                   &text::kQuizInterval,
                                   {{choice::kKept, &text::kQuizKept, &text::kWhyOutside},
                                    {choice::kDeleted, &text::kQuizDeleted, &text::kWhyInside}},
                                   nullptr,
                                   nullptr,
                                   false,
                                   intervalMoves};

// The steps of the walk: each element tested, and deleted or kept.
class IntervalSteps : public EntrySteps {
  public:
    explicit IntervalSteps(const EntryContext& run) : EntrySteps(run) { watchMain(); }

    // The element at `tested` was tested, and deleted (i then stands on the
    // element after it) or kept.
    void tested(int tested, int i, int value, int lower, int upper) {
        if (on_ == nullptr) {
            return;
        }
        countWork(place::kTests);
        const bool deleted = on_->changedSinceLastStep();
        const bool wasLast = tested > on_->lengthOf(main_);
        const steps::Text& narration =
            !deleted ? text::kIntervalKeep : (wasLast ? text::kIntervalDeleteLast : text::kIntervalDelete);
        const Args args = {{kPosition, tested}, {kValue, value}, {kLower, lower}, {kUpper, upper}};
        on_->step({narration,
                   args,
                   code::line(deleted ? code::Line::kIntervalDelete : code::Line::kIntervalKeep),
                   {main_},
                   {{main_, tested, !deleted}},
                   {{"i", main_, i}},
                   steps::decidedOn(
                       steps::aboutList(
                           steps::decided(kKeep, args, deleted ? choice::kDeleted : choice::kKept), main_),
                       code::line(code::Line::kIntervalTest))});
    }
};

// Asks for the two bounds of the interval; false when input ended.
bool askBounds(Dialogue& io, int& lower, int& upper) {
    io.out() << io.say(words::kAskLower);
    io.discardInput();
    if (!io.inputNumber(lower)) {
        return false;
    }
    io.discardInput();
    io.out() << io.say(words::kAskUpper);
    io.discardInput();
    const int least = lower;
    const auto complain = [&io] { io.heading(words::kUpperBelowLower); };
    if (!io.inputNumber(
            upper, [least](int candidate) { return candidate >= least; }, complain)) {
        return false;
    }
    io.discardInput();
    return true;
}

const steps::Text kIntervalWords = {"interval", "", "Interval Delete", gbk::kItemIntervalZh};

// The lower half of the values (from 0 to 4n - 1): the elements kept are read
// at growing positions, the others deleted.
std::string lowerHalf(int n) { return "0\n" + std::to_string(2 * n - 1) + "\n"; }

} // namespace

} // namespace entries

using namespace entries;

bool intervalDelete(EntryContext& run) {
    LinkList<int>& s = run.main;
    Dialogue& io = run.dialogue;
    IntervalSteps narration(run);
    showList(io, words::kBeforeDeletion, s);
    int lower = 0;
    int upper = 0;
    if (!askBounds(io, lower, upper)) {
        return false;
    }
    narration.beginPhase("interval", text::kPhaseInterval);
    int cnt = 0;
    int i = 1;
    while (i <= s.getLen()) {
        const int tmp = s.getElem(i);
        const int tested = i;
        if (compared(s, lower <= tmp) && compared(s, tmp <= upper)) { // @interval-test
            int value = 0;
            s.deleteElem(value, i); // @interval-delete
            ++cnt;
        } else {
            ++i; // @interval-keep
        }
        narration.tested(tested, i, tmp, lower, upper);
    }
    narration.play();
    io.inColour(setGreenon1f, [&io, cnt] {
        io.out() << io.say(words::kDeletedCount, {std::to_string(cnt)}) << std::endl;
        io.out() << io.say(words::kAfterDeletion) << std::endl;
    });
    io.printList(s);
    return true;
}

namespace entries {

namespace {

// An interval given ahead (an assignment's) that the upper bound's prompt
// would refuse.
std::string upperBelowLower(const std::vector<int>& bounds) {
    return bounds[1] < bounds[0] ? "the upper bound is below the lower" : "";
}

} // namespace

extern const MenuEntry kIntervalEntry; // the row, read by the entry table
const MenuEntry kIntervalEntry = {
    8,
    &kIntervalWords,
    intervalDelete,
    {{list_id::kMain, &text::kMainList}},
    {&text::kWorkTests, kNoSort, {{1, 2, steps::kStaysZero, 1}, &text::kOrderWalk}},
    {lowerHalf, &growth::text::kGrowInputs8, {"0", "2n - 1"}},
    {&kKeep},
    "2\n50\n",
    &steps::text::kLessonInterval,
    {"lower", "upper"},
    upperBelowLower,
};

} // namespace entries
