/*
 * Keeps two copies of each watched list: one follows the program's changes as they are recorded,
 * the other follows the steps as they are shown. Changes of all lists go into one shared sequence,
 * and adding a step stores where its part ends, which is where the next one begins. Steps have to
 * be shown forwards or back one at a time and in order, since each replays or reverses its part on
 * the shown copy as it stands.
 */
#include "steps/recorder.h"

#include <algorithm>

namespace steps {

namespace {

using Kind = ListChange::Kind;

// Positions count from 1, so inserting 7 at position 2 of {4, 9} gives {4, 7, 9}; an insertion at
// length + 1 appends.
void applyChange(std::vector<int>& values, const ListChange& change) {
    const auto at = values.begin() + (change.position - 1);
    switch (change.kind) {
    case Kind::kInsert:
        values.insert(at, change.value);
        break;
    case Kind::kErase:
        values.erase(at);
        break;
    case Kind::kSet:
        *at = change.value;
        break;
    }
}

// Expects the list as the change left it. An erased element comes back from the change itself, so
// an erasure has to carry its value.
void undoChange(std::vector<int>& values, const ListChange& change) {
    const auto at = values.begin() + (change.position - 1);
    switch (change.kind) {
    case Kind::kInsert:
        values.erase(at);
        break;
    case Kind::kErase:
        values.insert(at, change.value);
        break;
    case Kind::kSet:
        *at = change.previous;
        break;
    }
}

} // namespace

int Recorder::watch(const LinkList<int>& list, const Text& name, bool ring) {
    const int known = indexOf(&list);
    if (known >= 0) {
        return known;
    }
    std::vector<int> values;
    list.forEachElem([&values](int value) { values.push_back(value); });
    const int length = static_cast<int>(values.size());
    lists_.push_back(WatchedList{&list, &name, ring, values, values, length});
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
    const int index = indexOf(list);
    if (index < 0) {
        return;
    }
    changes_.push_back(RecordedChange{index, change});
    applyChange(lists_[static_cast<std::size_t>(index)].live, change);
}

void Recorder::addStep(const Text& text, std::initializer_list<long long> args,
                       std::initializer_list<int> lists, const std::vector<Mark>& marks, int circle) {
    Step step{&text, {}, changes_.size(), 0, 0, circle};
    std::copy_n(args.begin(), std::min(args.size(), step.args.size()), step.args.begin());
    for (int list : lists) {
        // Lists 0 and 2 give binary 101, that is 5; an index has to stay below 32 to have a bit.
        step.lists |= 1u << list;
    }
    marks_.insert(marks_.end(), marks.begin(), marks.end());
    step.marksEnd = marks_.size();
    steps_.push_back(step);
}

std::size_t Recorder::pendingChanges() const { return changes_.size() - changesBegin(steps_.size()); }

std::vector<Mark> Recorder::marksOf(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : steps_[index - 1].marksEnd;
    return {marks_.begin() + static_cast<std::ptrdiff_t>(begin),
            marks_.begin() + static_cast<std::ptrdiff_t>(steps_[index].marksEnd)};
}

void Recorder::showForward(std::size_t index) {
    for (std::size_t i = changesBegin(index); i < steps_[index].changesEnd; ++i) {
        applyChange(lists_[static_cast<std::size_t>(changes_[i].list)].shown, changes_[i].change);
    }
}

void Recorder::showBack(std::size_t index) {
    // Last change first, as each position refers to the list left by the changes before it.
    // Counting one ahead lets the unsigned index stop at 0.
    for (std::size_t i = steps_[index].changesEnd; i > changesBegin(index); --i) {
        undoChange(lists_[static_cast<std::size_t>(changes_[i - 1].list)].shown, changes_[i - 1].change);
    }
}

} // namespace steps
