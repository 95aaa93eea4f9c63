// Menu entry 7: the main list is sorted and the number typed is inserted
// where the list stays ascending; with the steps that narrate it.
#include "entries/demos.h"
#include "entries/entry_support.h"
#include "input.h"

namespace entries {

namespace {

// The walk's decision at each element: is the value inserted here, or does
// the walk move on?
const steps::DecisionKind kPlace = {
    "place", &text::kQuizInsert, {{"here", &text::kQuizInsertHere}, {"on", &text::kQuizWalkOn}}};

// The steps of the walk to the place of the new value, and the insertion.
class InsertionSteps : public EntrySteps {
  public:
    InsertionSteps() { watchMain(text::kMainList); }

    // The walk passed the element at i, smaller than the value.
    void passed(int i, int value) {
        if (on_ == nullptr) {
            return;
        }
        ++on_->work[0];
        const Args args = {{"position", i}, {"value", on_->valueAt(main_, i)}, {"inserted", value}};
        on_->step({text::kInsertPass,
                   args,
                   code::line(code::Line::kInsertWalk),
                   {main_},
                   {{main_, i}},
                   {{"i", main_, i}},
                   steps::decided(kPlace, args, "on")});
    }

    // The value was inserted at i.
    void inserted(int i, int value) {
        if (on_ == nullptr) {
            return;
        }
        ++on_->work[0];
        if (i < on_->lengthOf(main_)) {
            const Args args = {{"position", i}, {"value", on_->valueAt(main_, i + 1)}, {"inserted", value}};
            on_->step({text::kInsertHere,
                       args,
                       code::line(code::Line::kInsert),
                       {main_},
                       {{main_, i}},
                       {{"i", main_, i}},
                       steps::decided(kPlace, args, "here")});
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

void insertOrderList() {
    InsertionSteps narration;
    sortWithSteps(s, "main", text::kMainList, "sort", text::kPhaseSort);
    showList("\n\tThe list before insertion:", s);
    std::cout << "\n\tPlease input a value to insert:";
    discardInput();
    int value = 0;
    if (!inputNumber(value)) {
        return;
    }
    discardInput();
    narration.beginPhase("find-place", text::kPhaseFindPlace);
    int i = 1;
    while (i <= s.getLen() && compared(value > elementAt(s, i))) { // @insert-walk
        narration.passed(i, value);
        ++i;
    }
    if (!s.insertElem(value, i)) { // @insert
        return;
    }
    narration.inserted(i, value);
    narration.play();
    showList("\n\tThe list after insertion:", s);
}
