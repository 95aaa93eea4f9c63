/*
 * Turns what the menu entries report while they run into steps of narration, marks and work
 * counts. One session exists at a time: beginning an entry creates it and points the global
 * counters and the change sink at it, and ending the entry writes the cost report and destroys it.
 * In between, list changes flow through the sink into the recorder, and the hooks called by the
 * algorithms close them off as steps. Many hooks tell what the algorithm did from the changes
 * still pending, so they have to be called after the change and before another step is added.
 */
#include "steps/step_hooks.h"

#include <algorithm>
#include <memory>

#include "main_list.h"
#include "steps/player.h"
#include "steps/session.h"
#include "steps/step_options.h"
#include "steps/step_texts.h"

namespace steps {

namespace {

std::unique_ptr<Session>& sessionSlot() {
    static std::unique_ptr<Session> session;
    return session;
}

// Dereferences the pointer without a check, as do the helpers below, so the hooks may be called
// only while an entry's session is active.
Session& session() { return *activeSession; }

Recorder& recorder() { return activeSession->recorder; }

const std::vector<int>& live(int list) { return recorder().live(list); }

int lengthOf(int list) { return static_cast<int>(live(list).size()); }

// The position has to lie between 1 and the list's length; neither bound is checked.
long long valueAt(int list, int position) { return live(list)[static_cast<std::size_t>(position - 1)]; }

// The position of the first element equal to value, or 0.
int find(int list, int value) {
    const std::vector<int>& values = live(list);
    const auto at = std::find(values.begin(), values.end(), value);
    return at == values.end() ? 0 : static_cast<int>(at - values.begin()) + 1;
}

// True when the entry changed a watched list since the step before.
bool changedSinceLastStep() { return recorder().pendingChanges() > 0; }

// A mark on the last element of a list.
Mark atEnd(int list) { return Mark{list, lengthOf(list)}; }

// A step about a value looked up: a mark at position 0 (the value was not
// found there) is left out.
void addLookUpStep(const Text& text, std::initializer_list<long long> args, std::initializer_list<int> lists,
                   std::vector<Mark> marks) {
    // remove_if moves the marks to keep to the front and erase cuts off the rest, so a step can
    // end up with no mark at all.
    marks.erase(std::remove_if(marks.begin(), marks.end(), [](const Mark& m) { return m.position <= 0; }),
                marks.end());
    recorder().addStep(text, args, lists, marks);
}

// True when the element just deleted from `position` was the list's last.
bool deletedLast(int list, int position) { return position > lengthOf(list); }

// The remainder in C++ takes the sign of the value, so a negative one is shifted up into 0 to
// divisor - 1: -1 with divisor 5 gives -1, then 4. The divisor has to be positive.
int floorMod(long long value, int divisor) {
    long long rest = value % divisor;
    return static_cast<int>(rest < 0 ? rest + divisor : rest);
}

} // namespace

// ------------------------------------------------------------ the session

namespace {

// The names of the lists follow the entry's headings: entry 1 prints the new
// list first, entries 2 to 5 the main list first; the other entries print
// the main list alone.
const Text& mainListName(int entry) {
    if (entry == 1) {
        return text::kMainListSecond;
    }
    return entry <= 5 ? text::kMainListFirst : text::kMainList;
}

const Text& newListName(int entry) { return entry == 1 ? text::kNewListFirst : text::kNewListSecond; }

// The context is the session that sink_ was built with. Changes of every list that reports to the
// sink arrive here, and the recorder drops those of lists it does not watch.
void recordChange(void* context, const void* list, const ListChange& change) {
    static_cast<Session*>(context)->recorder.record(list, change);
}

} // namespace

Session::Session(int entryChosen, bool inEnglish)
    : entry(entryChosen), english(inEnglish), sink_{&recordChange, this} {
    // The main list is copied before the sink is set, so the changes reported from then on apply
    // to exactly that copy.
    mainList = recorder.watch(s, mainListName(entry));
    activeListCounters = &rest;
    sortShareCounters = &sortShare;
    activeChangeSink = &sink_;
}

Session::~Session() {
    activeListCounters = nullptr;
    sortShareCounters = nullptr;
    activeChangeSink = nullptr;
}

void beginEntry(int choice, bool english) {
    if (!enabled() || choice < 1 || choice > 9) {
        return;
    }
    // The old session has to go before the new one is built: its destructor clears the global
    // counters and sink, and would otherwise clear those the new session had just set.
    dropEntry();
    sessionSlot() = std::make_unique<Session>(choice, english);
    activeSession = sessionSlot().get();
}

void endEntry() {
    // The report needs the session's counts, so it is written before the session is destroyed.
    // Without an active session, ending an entry does no more than dropping it.
    if (activeSession != nullptr) {
        activeSession->writeCostReport();
    }
    dropEntry();
}

void dropEntry() {
    activeSession = nullptr;
    sessionSlot().reset();
}

void playRecorded() { playSteps(recorder(), session().english, session().runOn); }

// ------------------------------------------------------------ the sort

void recordSortStart(const LinkList<int>& list) {
    Session& on = session();
    on.sorted = true;
    // The main list is watched from the session's start; another list being sorted is taken as the
    // new list, with its elements as they are before the first pass.
    if (&list != &s) {
        on.newList = on.recorder.watch(list, newListName(on.entry));
    }
    // Changes already pending will belong to the first pass's step but are not its exchanges, so
    // their number is kept to be subtracted.
    on.changesBeforePass = on.recorder.pendingChanges();
}

void recordSortPass(const LinkList<int>& list, int pass) {
    Session& on = session();
    const int index = on.recorder.indexOf(&list);
    const int n = lengthOf(index);
    // Each exchange counts as two recorded changes: with 2 pending before the pass and 8 after it,
    // (8 - 2) / 2 gives 3 exchanges.
    const auto exchanges = static_cast<long long>((on.recorder.pendingChanges() - on.changesBeforePass) / 2);
    // Each pass settles one more element from the end. With n = 5, pass 1 settles position 5 after
    // 4 comparisons and pass 2 settles position 4 after 3.
    const int settled = n - pass + 1;
    countComparisons(n - pass); // one per neighbour pair the pass compared
    const Text& text = exchanges == 0   ? text::kSortPassNone
                       : exchanges == 1 ? text::kSortPassOne
                                        : text::kSortPass;
    on.recorder.addStep(text, {pass, n, exchanges, valueAt(index, settled), settled}, {index},
                        {{index, settled}});
    // The step just added took all pending changes, so the next pass starts counting from none.
    on.changesBeforePass = 0;
}

// ------------------------------------------------------------ entries 1 to 3

void recordSetOperationStart(const LinkList<int>& newList, const LinkList<int>& result) {
    Session& on = session();
    // If the sort has already watched this list, the same index comes back and its first length
    // stays the one from before the sort. The result may be the new list itself, and then shares
    // its index.
    on.newList = on.recorder.watch(newList, newListName(on.entry));
    on.result = &result == &newList ? on.newList : on.recorder.watch(result, text::kIntersection);
}

void recordRepeatsRemoved() {
    Session& on = session();
    // Compares with the length when the list was first watched, not when the removal began: 6
    // elements then and 4 now means 2 were removed.
    const int original = on.recorder.lists()[static_cast<std::size_t>(on.newList)].firstLength;
    const int remaining = lengthOf(on.newList);
    on.recorder.addStep(remaining == original ? text::kNoRepeats : text::kRepeatsRemoved,
                        {remaining, original}, {on.newList}, {});
}

void recordLookUp(int position, int value) {
    Session& on = session();
    // Read before the step is added, since adding it takes the pending changes. What a change
    // means depends on the entry: in entry 3 the value was missing, in entry 1 it went into the
    // result, otherwise it was deleted from the new list.
    const bool changed = changedSinceLastStep();
    ++on.work[0];
    if (on.entry == 3) {
        const int found = find(on.newList, value);
        addLookUpStep(changed ? text::kUnionMissing : text::kUnionFound, {value, position, found},
                      {on.mainList, on.newList}, {{on.mainList, position}, {on.newList, found}});
        return;
    }
    // Entry 3 looks in the new list; the others look the new list's value up in the main list.
    const int found = find(on.mainList, value);
    if (on.entry == 1) {
        addLookUpStep(
            found != 0 ? text::kInterFound : text::kInterMissing, {value, position, found},
            {on.newList, on.mainList, on.result},
            {{on.newList, position}, {on.mainList, found}, {on.result, changed ? lengthOf(on.result) : 0}});
        return;
    }
    // After a deletion another element stands at this position, or none if it was the last:
    // deleting position 4 of 4 leaves length 3, and 4 > 3. The mark is therefore kept without its
    // sign, just to place the window.
    const Text& deletedText = deletedLast(on.newList, position) ? text::kDiffFoundLast : text::kDiffFound;
    addLookUpStep(changed ? deletedText : text::kDiffMissing, {value, position, found},
                  {on.newList, on.mainList}, {{on.newList, position, !changed}, {on.mainList, found}});
}

// ------------------------------------------------------------ entry 4

void recordMergeStart(const LinkList<int>& merged) {
    Session& on = session();
    on.result = on.recorder.watch(merged, text::kMergedList);
}

// Expects the element taken to be in the result already, as the mark at the result's end is meant
// for it. The values at i and k are the two that were compared.
void recordMergeTake(int i, int k, bool fromMain) {
    Session& on = session();
    ++on.work[0];
    countComparisons(1);
    on.recorder.addStep(fromMain ? text::kMergeFirst : text::kMergeSecond,
                        {valueAt(on.mainList, i), i, valueAt(on.newList, k), k},
                        {on.mainList, on.newList, on.result},
                        {{on.mainList, i}, {on.newList, k}, atEnd(on.result)});
}

// One list is used up here, so each element counts as work but not as a comparison.
void recordMergeRest(int position, bool fromMain) {
    Session& on = session();
    ++on.work[0];
    const int list = fromMain ? on.mainList : on.newList;
    on.recorder.addStep(fromMain ? text::kMergeRestFirst : text::kMergeRestSecond,
                        {valueAt(list, position), position}, {on.mainList, on.newList, on.result},
                        {{list, position}, atEnd(on.result)});
}

// ------------------------------------------------------------ entry 5

void recordSubsetStart(const LinkList<int>& b, const LinkList<int>& c) {
    Session& on = session();
    on.b = on.recorder.watch(b, text::kListB);
    on.c = on.recorder.watch(c, text::kListC);
}

void recordPick(int bound, int count, int position) {
    Session& on = session();
    ++on.work[0];
    on.recorder.addStep(text::kPick, {bound, count, position, valueAt(on.mainList, position)},
                        {on.mainList, on.b}, {{on.mainList, position}, atEnd(on.b)});
}

void recordPickingStop(int bound, int count) {
    Session& on = session();
    // A bound of 0 means there was nothing to pick from; that step draws the main list and takes
    // no numbers.
    if (bound == 0) {
        on.recorder.addStep(text::kPickNone, {}, {on.mainList}, {});
        return;
    }
    on.recorder.addStep(text::kPickStop, {bound, count}, {on.b}, {});
}

void recordExtraValue(int value) {
    Session& on = session();
    on.recorder.addStep(text::kExtraValue, {value}, {on.b}, {atEnd(on.b)});
}

void recordSubsetTest(int position, int value) {
    Session& on = session();
    // Tests are counted apart from the picks, which use work[0]; the supplement tests add to this
    // same count.
    ++on.work[1];
    const int found = find(on.mainList, value);
    addLookUpStep(found != 0 ? text::kSubsetYes : text::kSubsetNo, {value, position, found},
                  {on.b, on.mainList}, {{on.b, position}, {on.mainList, found}});
}

void recordSupplementTest(int position, int value) {
    Session& on = session();
    ++on.work[1];
    // A pending change means the value was appended, and the last element of the third list is
    // then marked. Otherwise position 0 makes addLookUpStep leave that mark out.
    const bool appended = changedSinceLastStep();
    addLookUpStep(
        appended ? text::kSupplementOut : text::kSupplementIn, {value, position, find(on.b, value)},
        {on.mainList, on.b, on.c},
        {{on.mainList, position}, {on.b, find(on.b, value)}, {on.c, appended ? lengthOf(on.c) : 0}});
}

// ------------------------------------------------------------ entry 6

void recordPairStep(int i, int j, long long sum, int target) {
    Session& on = session();
    ++on.work[0];
    countComparisons(1);
    // A negative right-hand value stands in brackets: 5 + (-1), not 5 + -1.
    const bool negative = valueAt(on.mainList, j) < 0;
    // The sum's relation to the target picks the narration and the sign of the right-hand value
    // its variant: 5 + (-1) = 4 with target 6 gives kPairTooSmallNegative.
    const Text& text = sum == target  ? (negative ? text::kPairFoundNegative : text::kPairFound)
                       : sum > target ? (negative ? text::kPairTooLargeNegative : text::kPairTooLarge)
                                      : (negative ? text::kPairTooSmallNegative : text::kPairTooSmall);
    // These six numbers fill all the room a step has for arguments.
    on.recorder.addStep(text, {i, valueAt(on.mainList, i), j, valueAt(on.mainList, j), sum, target},
                        {on.mainList}, {{on.mainList, i}, {on.mainList, j}});
}

void recordPairNone(int i, int target) {
    Session& on = session();
    // In an empty main list i points at no element, so 0 is passed and the mark is dropped.
    addLookUpStep(text::kPairNone, {target}, {on.mainList},
                  {{on.mainList, lengthOf(on.mainList) > 0 ? i : 0}});
}

// ------------------------------------------------------------ entry 7

void recordInsertionPass(int position, int value) {
    Session& on = session();
    ++on.work[0];
    countComparisons(1);
    on.recorder.addStep(text::kInsertPass, {position, valueAt(on.mainList, position), value}, {on.mainList},
                        {{on.mainList, position}});
}

void recordInsertion(int position, int value) {
    Session& on = session();
    ++on.work[0];
    // Expects the value to be in the list already. The element after it is the one that ended the
    // search, which cost a comparison; at the end there was none. Inserting 5 into {2, 4, 7} takes
    // two passes and this one, 3 comparisons in all.
    if (position < lengthOf(on.mainList)) {
        countComparisons(1);
        on.recorder.addStep(text::kInsertHere, {position, valueAt(on.mainList, position + 1), value},
                            {on.mainList}, {{on.mainList, position}});
        return;
    }
    on.recorder.addStep(text::kInsertAtEnd, {value, position}, {on.mainList}, {{on.mainList, position}});
}

// ------------------------------------------------------------ entry 8

void recordIntervalTest(int position, int value, int lower, int upper) {
    Session& on = session();
    ++on.work[0];
    // A value below the lower bound is decided by one comparison; any other is compared with the
    // upper bound too. With bounds 5 and 9, 3 costs 1 and 7 costs 2.
    countComparisons(value < lower ? 1 : 2);
    const bool deleted = changedSinceLastStep();
    const Text& deletedText =
        deletedLast(on.mainList, position) ? text::kIntervalDeleteLast : text::kIntervalDelete;
    on.recorder.addStep(deleted ? deletedText : text::kIntervalKeep, {position, value, lower, upper},
                        {on.mainList}, {{on.mainList, position, !deleted}});
}

// ------------------------------------------------------------ entry 9

void recordCircleStart(const LinkList<int>& circle, int reportingValue, int start) {
    Session& on = session();
    on.circle = on.recorder.watch(circle, text::kCircle, true);
    on.reportingValue = reportingValue;
    on.people = lengthOf(on.circle);
    // An empty circle gets no step, and the remainder below would divide by zero.
    if (on.people == 0) {
        return;
    }
    // Brings any start into 1 to people: with 5 people, 7 becomes 2 and 0 becomes 5. Widening
    // before the subtraction keeps the smallest int from overflowing.
    on.countStart = floorMod(static_cast<long long>(start) - 1, on.people) + 1;
    const Text& text = on.people == 1        ? text::kCircleStartOne
                       : reportingValue <= 0 ? text::kCircleStartBackwards
                                             : text::kCircleStart;
    on.recorder.addStep(text, {on.people, valueAt(on.circle, on.countStart), reportingValue}, {on.circle},
                        {{on.circle, on.countStart}}, on.people);
}

namespace {

// The last person standing, drawn still in the circle: the step is added
// before the last round moves them out of its first place.
void addWinnerStep(Session& on) {
    // The circle size of 1 keeps the people already removed, who stand behind the first place, out
    // of the drawing.
    on.recorder.addStep(text::kWinner, {0, valueAt(on.circle, 1)}, {on.circle}, {{on.circle, 1}}, 1);
}

} // namespace

void recordRound(int people, int position) {
    Session& on = session();
    ++on.work[0];
    const long long round = on.people - people + 1;
    // The round has already moved the person removed to the end of the list, behind those still
    // standing: removing position 3 from {1, 2, 3, 4, 5} leaves {1, 2, 4, 5, 3}.
    const long long removed = live(on.circle).back();
    const int remaining = people - 1;
    if (remaining == 0) {
        // With more than one person the winner was shown after the round
        // before; a lone person wins without a round of counting.
        if (on.people == 1) {
            addWinnerStep(on);
        }
        return;
    }
    // The person who counted 1 still stands in the circle, one place further
    // forward when the person removed stood before them.
    const int startBefore = on.countStart;
    // If counting began at position 4 and position 3 was removed, that person is now at 3. If the
    // two are the same, the person is no longer in the circle and the value comes from removed.
    const int startNow = startBefore > position ? startBefore - 1 : startBefore;
    const long long countedFrom = startBefore == position ? removed : valueAt(on.circle, startNow);
    // The next person has moved up into the place left free, so counting goes on from the same
    // position; if the last in the circle was removed, it wraps round to 1.
    on.countStart = position <= remaining ? position : 1;
    const bool backwards = on.reportingValue <= 0;
    const Text& text = remaining == 1 ? (backwards ? text::kRoundOneBackwards : text::kRoundOne)
                                      : (backwards ? text::kRoundBackwards : text::kRound);
    on.recorder.addStep(
        text, {round, on.reportingValue, countedFrom, removed, remaining, valueAt(on.circle, on.countStart)},
        {on.circle}, {{on.circle, on.countStart}}, remaining);
    // Added right after the round that leaves one person; the call for the last round then returns
    // early without a step.
    if (remaining == 1) {
        addWinnerStep(on);
    }
}

} // namespace steps
