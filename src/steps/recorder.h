// The record of an entry's steps: the lists it works on as they were when
// first watched, every change made to them since, and the steps, each a line
// of narration with the changes made before it and the nodes at hand. Going
// forwards applies a step's changes to the lists as shown, going back undoes
// them, so 6,000 Josephus rounds cost 6,000 small records, not 6,000 copies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "linklist.h"
#include "steps/text.h"

namespace steps {

// A node at hand in a step: drawn with a sign when marked; either way the
// window of a long list is placed around it.
struct Mark {
    int list;     // index of a watched list
    int position; // from 1
    bool marked = true;
};

struct Step {
    const Text* text;              // the narration
    std::array<long long, 6> args; // the numbers filled into it
    std::size_t changesEnd;        // its changes end here in the record
    std::size_t marksEnd;          // its marks end here
    std::uint32_t lists;           // which watched lists it draws, one bit each
    int circle;                    // for a ring: how many stand in it; else -1
};

struct WatchedList {
    const void* identity; // the LinkList
    const Text* name;
    bool ring;              // drawn as a circle (the first `circle` elements)
    std::vector<int> live;  // as the list is now
    std::vector<int> shown; // as the steps shown so far leave it
    int firstLength;        // when first watched
};

// One change to a watched list (ListChange, with the list's index).
struct RecordedChange {
    int list;
    ListChange change;
};

class Recorder {
  public:
    // Starts watching a list: its elements now, and its changes from now
    // on. Watching a list again changes nothing. Returns its index.
    int watch(const LinkList<int>& list, const Text& name, bool ring = false);

    // The index of a watched list, or -1.
    int indexOf(const void* list) const;

    // Takes a change of a list; changes of lists not watched are ignored.
    void record(const void* list, const ListChange& change);

    // Adds a step: its narration, the lists it draws, the nodes at hand.
    // The changes recorded since the step before belong to it.
    void addStep(const Text& text, std::initializer_list<long long> args, std::initializer_list<int> lists,
                 const std::vector<Mark>& marks, int circle = -1);

    // The elements of a watched list as they are now.
    const std::vector<int>& live(int list) const { return lists_[static_cast<std::size_t>(list)].live; }

    // Changes recorded and not yet part of a step.
    std::size_t pendingChanges() const;

    std::size_t stepCount() const { return steps_.size(); }
    const Step& step(std::size_t index) const { return steps_[index]; }
    const std::vector<WatchedList>& lists() const { return lists_; }
    std::vector<Mark> marksOf(std::size_t index) const;

    // Applies step `index`'s changes to the lists as shown, or undoes them.
    void showForward(std::size_t index);
    void showBack(std::size_t index);

    // Steps already played.
    std::size_t played = 0;

  private:
    std::size_t changesBegin(std::size_t index) const {
        return index == 0 ? 0 : steps_[index - 1].changesEnd;
    }

    std::vector<WatchedList> lists_;
    std::vector<RecordedChange> changes_;
    std::vector<Mark> marks_;
    std::vector<Step> steps_;
};

} // namespace steps
