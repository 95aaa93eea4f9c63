// Menu entry 8: every element of the main list inside the interval typed is
// deleted; with the steps that narrate it.
#include "entries/demos.h"
#include "entries/entry_support.h"
#include "input.h"

namespace entries {

namespace {

// The walk's decision at each element: is it kept or deleted?
const steps::DecisionKind kKeep = {
    "keep", &text::kQuizInterval, {{"kept", &text::kQuizKept}, {"deleted", &text::kQuizDeleted}}};

// The steps of the walk: each element tested, and deleted or kept.
class IntervalSteps : public EntrySteps {
  public:
    IntervalSteps() { watchMain(text::kMainList); }

    // The element at `tested` was tested, and deleted (i then stands on the
    // element after it) or kept.
    void tested(int tested, int i, int value, int lower, int upper) {
        if (on_ == nullptr) {
            return;
        }
        ++on_->work[0];
        const bool deleted = on_->changedSinceLastStep();
        const bool wasLast = tested > on_->lengthOf(main_);
        const steps::Text& narration =
            !deleted ? text::kIntervalKeep : (wasLast ? text::kIntervalDeleteLast : text::kIntervalDelete);
        const Args args = {{"position", tested}, {"value", value}, {"lower", lower}, {"upper", upper}};
        on_->step({narration,
                   args,
                   code::line(deleted ? code::Line::kIntervalDelete : code::Line::kIntervalKeep),
                   {main_},
                   {{main_, tested, !deleted}},
                   {{"i", main_, i}},
                   steps::decided(kKeep, args, deleted ? "deleted" : "kept")});
    }
};

void complainAboutBounds() { heading("\n\tThe upper bound must be great that the lower bound."); }

// Asks for the two bounds of the interval; false when input ended.
bool askBounds(int& lower, int& upper) {
    std::cout << "\n\tPlease input the lower bound of the interval:";
    discardInput();
    if (!inputNumber(lower)) {
        return false;
    }
    discardInput();
    std::cout << "\n\tPlease input the upper bound of the interval:";
    discardInput();
    const int least = lower;
    if (!inputNumber(
            upper, [least](int candidate) { return candidate >= least; }, complainAboutBounds)) {
        return false;
    }
    discardInput();
    return true;
}

} // namespace

} // namespace entries

using namespace entries;

bool intervalDelete() {
    IntervalSteps narration;
    showList("\n\tThe list before deletion:", s);
    int lower = 0;
    int upper = 0;
    if (!askBounds(lower, upper)) {
        return false;
    }
    narration.beginPhase("interval", text::kPhaseInterval);
    int cnt = 0;
    int i = 1;
    while (i <= s.getLen()) {
        const int tmp = elementAt(s, i);
        const int tested = i;
        if (compared(lower <= tmp) && compared(tmp <= upper)) {
            int removed = 0;
            s.deleteElem(removed, i); // @interval-delete
            ++cnt;
        } else {
            ++i; // @interval-keep
        }
        narration.tested(tested, i, tmp, lower, upper);
    }
    narration.play();
    writeInColour(setGreenon1f, [cnt] {
        std::cout << "\n\tThere are " << cnt << " elements deleted." << std::endl;
        std::cout << "\n\tThe list after deletion:" << std::endl;
    });
    s.printList();
    return true;
}
