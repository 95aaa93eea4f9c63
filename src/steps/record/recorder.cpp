/*
 * Keeps changes, marks and pointers of all steps in shared vectors, where a step owns the stretch
 * from the end stored in the step before it to its own end. record applies a change to `live` at
 * once and queues it; addStep then closes the stretch, so a step's changes must be recorded before
 * the step is added. Showing steps moves only `shown`, forwards or back, and leaves `live` and
 * `first` alone. Nodes are followed by id, because positions shift with every insert and erase.
 */
#include "steps/record/recorder.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace steps {

namespace {

using Kind = ListChange::Kind;

std::ptrdiff_t offset(int position) { return static_cast<std::ptrdiff_t>(position) - 1; }

// Values and ids change together, so that one index serves both. The position is not checked: it
// must name an existing element, or for an insert at most one past the last.
void applyChange(Nodes& nodes, const RecordedChange& recorded) {
    const ListChange& change = recorded.change;
    const std::ptrdiff_t at = offset(change.position);
    switch (change.kind) {
    case Kind::kInsert:
        nodes.values.insert(nodes.values.begin() + at, change.value);
        nodes.ids.insert(nodes.ids.begin() + at, recorded.node);
        break;
    case Kind::kErase:
        nodes.values.erase(nodes.values.begin() + at);
        nodes.ids.erase(nodes.ids.begin() + at);
        break;
    case Kind::kSet:
        nodes.values[static_cast<std::size_t>(at)] = change.value;
        break;
    }
}

// Exact only when `recorded` is the latest change still applied, since its position counts the
// elements as they stood then. An erase is undone from the value and node id kept in the change, a
// set from `previous`.
void undoChange(Nodes& nodes, const RecordedChange& recorded) {
    const ListChange& change = recorded.change;
    const std::ptrdiff_t at = offset(change.position);
    switch (change.kind) {
    case Kind::kInsert:
        nodes.values.erase(nodes.values.begin() + at);
        nodes.ids.erase(nodes.ids.begin() + at);
        break;
    case Kind::kErase:
        nodes.values.insert(nodes.values.begin() + at, change.value);
        nodes.ids.insert(nodes.ids.begin() + at, recorded.node);
        break;
    case Kind::kSet:
        nodes.values[static_cast<std::size_t>(at)] = change.previous;
        break;
    }
}

// The id of the node at a position from 1, or 0 where there is none.
int idAt(const Nodes& nodes, int position) {
    return position >= 1 && static_cast<std::size_t>(position) <= nodes.size()
               ? nodes.ids[static_cast<std::size_t>(position - 1)]
               : 0;
}

template <typename T> std::vector<T> slice(const std::vector<T>& all, std::size_t begin, std::size_t end) {
    return {all.begin() + static_cast<std::ptrdiff_t>(begin), all.begin() + static_cast<std::ptrdiff_t>(end)};
}

} // namespace

// A list is recognised by its address. The recorder keeps pointers to the list and to `name`, so
// the name must outlive it. `first`, `live` and `shown` start as equal copies with fresh ids.
int Recorder::watch(const LinkList<int>& list, const std::string& id, const Text& name, bool ring) {
    const int known = indexOf(&list);
    if (known >= 0) {
        return known;
    }
    Nodes nodes;
    list.forEachElem([&](int value) {
        nodes.values.push_back(value);
        nodes.ids.push_back(++lastNodeId_);
    });
    lists_.push_back(WatchedList{&list, id, &name, ring, nodes, nodes, nodes});
    return static_cast<int>(lists_.size()) - 1;
}

int Recorder::indexOf(const void* list) const {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        if (lists_[i].identity == list) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Recorder::record(const void* list, const ListChange& change) {
    const int watched = indexOf(list);
    if (watched < 0) {
        return;
    }
    Nodes& live = lists_[index(watched)].live;
    RecordedChange recorded{watched, change, 0, 0};
    if (change.kind == Kind::kInsert) {
        recorded.node = ++lastNodeId_;
    } else {
        // Both ids are read before the change is applied, as an erase takes the node out of
        // `live`. Erasing position 1 looks up position 0 and so gets predecessor 0.
        recorded.node = idAt(live, change.position);
        recorded.predecessor = idAt(live, change.position - 1);
    }
    applyChange(live, recorded);
    changes_.push_back(recorded);
}

void Recorder::beginPhase(const char* id, const Text& title) { phases_.push_back(Phase{id, &title}); }

// Until the push at the end, steps_.size() is the index of the step being built, so
// changesBegin(steps_.size()) finds its first change. The helpers called here rely on that, so the
// step must be pushed last. Texts and source lines are kept by address and must outlive the
// recorder.
void Recorder::addStep(const NewStep& given) {
    Step step{&given.text, {}, &given.code, static_cast<int>(phases_.size()) - 1, changes_.size(), 0, 0, 0,
              -1,          -1, -1};
    // The mismatch is counted as well as asserted, so it still shows through argumentMismatches()
    // where NDEBUG removes the assert.
    if (!inPlaceOrder(given.text, given.args, step.args)) {
        ++mismatches_;
        assert(!"a step's arguments do not match the places of its text");
    }
    // One bit per list in 32 bits: an index must lie between 0 and 31. Lists 0 and 2 give binary
    // 101.
    for (int list : given.lists) {
        step.lists |= 1u << list;
    }
    marks_.insert(marks_.end(), given.marks.begin(), given.marks.end());
    for (const PointerAt& pointer : given.pointers) {
        // Positions are looked up in `live`, which already holds this step's changes, so they
        // count the list as it is after the step.
        pointers_.push_back(Pointer{pointer.name, idAt(lists_[index(pointer.list)].live, pointer.position)});
    }
    if (given.circle.list >= 0) {
        addCircle(given.circle, step);
    }
    // Taken only now because addCircle may append marks; pointersEnd likewise waits for the
    // circle's `s` and the erase pointers.
    step.marksEnd = marks_.size();
    addErasePointers(changesBegin(steps_.size()));
    step.pointersEnd = pointers_.size();
    if (given.decision.kind != nullptr) {
        assert(given.decision.choices.size() >= 2);
        step.decision = static_cast<int>(decisions_.size());
        decisions_.push_back(given.decision);
    }
    steps_.push_back(std::move(step));
}

// The node the step being added unlinks from a list, 0 for none.
int Recorder::erasedThisStep(int list) const {
    int node = 0;
    // Covers only changes not yet in a step; if several nodes were erased from the list, the last
    // one is returned.
    for (std::size_t i = changesBegin(steps_.size()); i < changes_.size(); ++i) {
        if (changes_[i].list == list && changes_[i].change.kind == Kind::kErase) {
            node = changes_[i].node;
        }
    }
    return node;
}

// The positions of the people counted that are marked: all but the one
// leaving, and past kCountedRunKept only the run's two ends.
std::vector<int> Recorder::countedMarked(const CircleCount& count) {
    std::vector<int> stay;
    for (int position : count.counted) {
        if (position != count.leaving) {
            stay.push_back(position);
        }
    }
    // Twelve people are all kept; thirteen are cut to the first and the last.
    if (stay.size() > static_cast<std::size_t>(kCountedRunKept)) {
        stay = {stay.front(), stay.back()};
    }
    return stay;
}

// The round of a circle: its people by node id, the people counted marked
// (less the one leaving, who is drawn as leaving), `s` at who counts next.
void Recorder::addCircle(const CircleCount& count, Step& step) {
    // The person leaving is already gone from `live`, so the node id comes from the recorded
    // erase, which must precede the step.
    const Nodes& live = lists_[index(count.list)].live;
    const int leavingNode = erasedThisStep(count.list);
    // A position of the circle before the step, as it stands after it.
    const auto after = [&count](int position) {
        // With position 3 leaving, position 5 becomes 4 and position 2 stays 2.
        return count.leaving > 0 && position > count.leaving ? position - 1 : position;
    };
    const auto nodeBefore = [&](int position) {
        return position == 0 ? 0 : position == count.leaving ? leavingNode : idAt(live, after(position));
    };
    // `next` is already a position after the step and is looked up unshifted, while `from` and
    // `leaving` go through nodeBefore. The count is taken from the whole run, before countedMarked
    // shortens it.
    CircleRecord round{count.list,
                       count.standing - (count.leaving > 0 ? 1 : 0),
                       nodeBefore(count.from),
                       {},
                       static_cast<int>(count.counted.size()),
                       nodeBefore(count.leaving),
                       idAt(live, count.next)};
    for (int position : countedMarked(count)) {
        round.counted.push_back(nodeBefore(position));
        marks_.push_back(Mark{count.list, after(position)});
    }
    // Added after the others to stay last in the order counted, and without a mark, as no position
    // in `live` is left for it.
    if (count.leaving > 0) {
        round.counted.push_back(round.leaving);
    }
    if (count.next > 0) {
        pointers_.push_back(Pointer{"s", round.next});
    }
    step.circle = round.standing;
    step.round = static_cast<int>(circles_.size());
    circles_.push_back(std::move(round));
}

void Recorder::addErasePointers(std::size_t changesFrom) {
    const RecordedChange* erase = nullptr;
    for (std::size_t i = changesFrom; i < changes_.size(); ++i) {
        if (changes_[i].change.kind == Kind::kErase) {
            if (erase != nullptr) {
                return; // more than one node unlinked: no single pair to name
            }
            erase = &changes_[i];
        }
    }
    if (erase == nullptr) {
        return;
    }
    // Predecessor 0 here means the head node, but in a Pointer 0 means pointing at nothing, hence
    // kHeadNode.
    pointers_.push_back(Pointer{"predecessor", erase->predecessor != 0 ? erase->predecessor : kHeadNode});
    pointers_.push_back(Pointer{"removed", erase->node});
}

std::vector<Mark> Recorder::marksOf(std::size_t index) const {
    return slice(marks_, index == 0 ? 0 : steps_[index - 1].marksEnd, steps_[index].marksEnd);
}

const Decision* Recorder::decisionOf(std::size_t index) const {
    const int decision = steps_[index].decision;
    return decision < 0 ? nullptr : &decisions_[static_cast<std::size_t>(decision)];
}

const CircleRecord* Recorder::circleOf(std::size_t index) const {
    const int round = steps_[index].round;
    return round < 0 ? nullptr : &circles_[static_cast<std::size_t>(round)];
}

std::vector<Pointer> Recorder::pointersOf(std::size_t index) const {
    return slice(pointers_, index == 0 ? 0 : steps_[index - 1].pointersEnd, steps_[index].pointersEnd);
}

std::vector<RecordedChange> Recorder::changesOf(std::size_t index) const {
    return slice(changes_, changesBegin(index), steps_[index].changesEnd);
}

// Walks all the steps at each call. With steps in phases 0, 0, 1, 1, 1, index 3 gives place 2 of
// 3.
std::pair<int, int> Recorder::placeInPhase(std::size_t index) const {
    const int phase = steps_[index].phase;
    int place = 0;
    int count = 0;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i].phase == phase) {
            ++count;
            if (i <= index) {
                ++place;
            }
        }
    }
    return {place, count};
}

std::vector<Nodes> Recorder::shownAfter(std::size_t index) const {
    return shownAfter(index, 0, steps_[index].changesEnd - changesBegin(index));
}

// Starts from `shown`, which must already stand just before change `from`: for a later move within
// the step, call showFirstChanges(index, from) first. For a step owning changes 10 to 13, from 1
// and count 2 apply changes 11 and 12. Both ends are clamped to the step, so a `from` past its end
// returns plain copies.
std::vector<Nodes> Recorder::shownAfter(std::size_t index, std::size_t from, std::size_t count) const {
    std::vector<Nodes> after;
    for (const WatchedList& list : lists_) {
        after.push_back(list.shown);
    }
    const std::size_t begin = std::min(changesBegin(index) + from, steps_[index].changesEnd);
    const std::size_t end = std::min(begin + count, steps_[index].changesEnd);
    for (std::size_t i = begin; i < end; ++i) {
        applyChange(after[this->index(changes_[i].list)], changes_[i]);
    }
    return after;
}

void Recorder::showFirstChanges(std::size_t index, std::size_t count) {
    const std::size_t end = std::min(changesBegin(index) + count, steps_[index].changesEnd);
    for (std::size_t i = changesBegin(index); i < end; ++i) {
        applyChange(lists_[this->index(changes_[i].list)].shown, changes_[i]);
    }
}

// Must be given the same index and count as the showFirstChanges it reverses; it runs from the
// newest change back, because later positions depend on earlier changes.
void Recorder::unshowFirstChanges(std::size_t index, std::size_t count) {
    const std::size_t end = std::min(changesBegin(index) + count, steps_[index].changesEnd);
    for (std::size_t i = end; i > changesBegin(index); --i) {
        undoChange(lists_[this->index(changes_[i - 1].list)].shown, changes_[i - 1]);
    }
}

// Expects `shown` to stand exactly before this step, so steps are shown in order, none skipped or
// repeated.
void Recorder::showForward(std::size_t index) {
    for (std::size_t i = changesBegin(index); i < steps_[index].changesEnd; ++i) {
        applyChange(lists_[this->index(changes_[i].list)].shown, changes_[i]);
    }
}

// Expects this step to be the last one shown.
void Recorder::showBack(std::size_t index) {
    for (std::size_t i = steps_[index].changesEnd; i > changesBegin(index); --i) {
        undoChange(lists_[this->index(changes_[i - 1].list)].shown, changes_[i - 1]);
    }
}

// Works on copies, so the record is unchanged. It costs a pass over all changes forwards and
// another back.
bool Recorder::consistent() const {
    std::vector<Nodes> replayed;
    std::vector<Nodes> lastStepped;
    for (const WatchedList& list : lists_) {
        replayed.push_back(list.first);
        lastStepped.push_back(list.live);
    }
    const std::size_t stepped = changesBegin(steps_.size());
    for (std::size_t i = 0; i < stepped; ++i) {
        applyChange(replayed[index(changes_[i].list)], changes_[i]);
    }
    // Changes waiting for a step are taken off the live copy, newest first, to reach the state
    // after the last step.
    for (std::size_t i = changes_.size(); i > stepped; --i) {
        undoChange(lastStepped[index(changes_[i - 1].list)], changes_[i - 1]);
    }
    if (replayed != lastStepped) {
        return false;
    }
    // Undoing the whole replay also tests the values kept for going back: a wrong `previous` in a
    // set passes the forward comparison and shows up here.
    for (std::size_t i = stepped; i > 0; --i) {
        undoChange(replayed[index(changes_[i - 1].list)], changes_[i - 1]);
    }
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        if (!(replayed[i] == lists_[i].first)) {
            return false;
        }
    }
    return true;
}

} // namespace steps
