// The record of an entry's steps: the lists it works on as they were when
// first watched, every change made to them since, and the steps, each with
// its narration (a text and named arguments), the source line, the pointers
// at hand, the changes made before it and the phase it belongs to. Going
// forwards applies a step's changes to the lists as shown, going back undoes
// them, so 6,000 Josephus rounds cost 6,000 small records, not 6,000 copies.
//
// Every node of a watched list has an id, unique within the record: one per
// allocation, so a value erased and appended again gets a new one.
//
// Invariant (consistent()): replaying every step's changes on the lists as
// first watched gives the live lists less the changes not yet in a step;
// undoing them all gives the first lists again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "linklist.h"
#include "steps/record/decision.h"
#include "steps/record/names.h"
#include "steps/record/source_line.h"
#include "steps/record/text.h"

namespace steps {

// The elements of a list: values and node ids side by side.
struct Nodes {
    std::vector<int> values;
    std::vector<int> ids;

    std::size_t size() const { return values.size(); }
    bool operator==(const Nodes& other) const { return values == other.values && ids == other.ids; }
};

// A list an entry shows, by its id in the trace and its name in the steps.
struct ListName {
    ListId id;
    const Text* name;
};

// A node at hand in a step: drawn with a sign when marked; either way the
// window of a long list is placed around it.
struct Mark {
    int list;     // index of a watched list
    int position; // from 1
    bool marked = true;
};

// A variable of the code that points at a node, as a step names it: a
// position of a watched list (0 or past the end: it points at nothing).
struct PointerAt {
    const char* name;
    int list;
    int position;
};

// The same, resolved: the node's id, 0 for none, kHeadNode for a list's
// head node (the container's predecessor of its first element), which has no id.
const int kHeadNode = -1;
struct Pointer {
    const char* name;
    int node;
};

// A phase of an entry's run: a sort, the merge, the rounds...
struct Phase {
    const char* id;    // stable, for the trace
    const Text* title; // as the step titles name it
};

// A round of a circle as the algorithm counted it, in positions from 1 of
// the circle as it stood before the step (the person leaving still in it).
struct CircleCount {
    int list = -1;            // the ring's index; -1: the step draws no circle
    int standing = 0;         // the people in it before the step
    int from = 0;             // where the count started (0: nowhere)
    std::vector<int> counted; // the people counted, each once, in the order counted, the one leaving last
    int leaving = 0;          // the person who leaves (0: nobody)
    int next = 0;             // who counts 1 next, as a position of the circle after the step (0: nobody)
};

// The same as recorded, by node ids (0: none). A run longer than
// kCountedRunKept people besides the one leaving is kept as its two ends and
// the one leaving; countedCount says how many it counted.
struct CircleRecord {
    int list;
    int standing; // the people in the circle after the step
    int from;
    std::vector<int> counted;
    int countedCount;
    int leaving;
    int next;
};
const int kCountedRunKept = 12;

// What a step is made of, as the entry gives it.
struct NewStep {
    const Text& text;
    Args args;
    const SourceLine& code;
    std::initializer_list<int> lists; // the watched lists it draws
    std::vector<Mark> marks;          // the nodes at hand
    std::vector<PointerAt> pointers;  // the code's pointers
    Decision decision = {};           // what the algorithm decided, at a step that decides
    CircleCount circle = {};          // the round, at a step of a circle
};

struct Step {
    const Text* text;
    std::vector<long long> args; // in the order of the text's places
    const SourceLine* code;
    int phase;               // index into phases(); -1 for none
    std::size_t changesEnd;  // its changes end here in the record
    std::size_t marksEnd;    // its marks end here
    std::size_t pointersEnd; // its pointers end here
    std::uint32_t lists;     // which watched lists it draws, one bit each
    int circle;              // for a ring: how many stand in it; else -1
    int decision;            // index into the decisions; -1 for none
    int round;               // index into the circle records; -1 for none
};

struct WatchedList {
    const void* identity; // the LinkList
    std::string id;       // its id in the trace
    const Text* name;
    bool ring;   // drawn as a circle (the first `circle` elements)
    Nodes first; // when first watched
    Nodes live;  // as the list is now
    Nodes shown; // as the steps shown so far leave it
};

// One change to a watched list, with the node it concerns.
struct RecordedChange {
    int list;
    ListChange change;
    int node;        // inserted, erased or written
    int predecessor; // for an erase: the node before it (0: the head node)
};

class Recorder {
  public:
    // Starts watching a list under an id and a name: its elements now, and
    // its changes from now on. Watching a list again changes nothing.
    // Returns its index.
    int watch(const LinkList<int>& list, const std::string& id, const Text& name, bool ring = false);

    // The index of a watched list, or -1.
    int indexOf(const void* list) const;

    // Takes a change of a list; changes of lists not watched are ignored.
    void record(const void* list, const ListChange& change);

    // Steps from now on belong to this phase.
    void beginPhase(const char* id, const Text& title);

    // Adds a step; the changes recorded since the step before belong to it.
    // A step whose changes unlink exactly one node also names the
    // container's pointers `predecessor` and `removed`.
    void addStep(const NewStep& given);

    // Steps whose arguments did not match the names of their text's places.
    int argumentMismatches() const { return mismatches_; }

    // The elements of a watched list as they are now.
    const std::vector<int>& live(int list) const { return lists_[index(list)].live.values; }

    // Changes recorded and not yet part of a step.
    std::size_t pendingChanges() const { return changes_.size() - changesBegin(steps_.size()); }

    std::size_t stepCount() const { return steps_.size(); }
    const Step& step(std::size_t index) const { return steps_[index]; }
    const std::vector<WatchedList>& lists() const { return lists_; }
    const std::vector<Phase>& phases() const { return phases_; }
    std::vector<Mark> marksOf(std::size_t index) const;
    // The decision taken at a step, or null; its circle's round, or null.
    const Decision* decisionOf(std::size_t index) const;
    const CircleRecord* circleOf(std::size_t index) const;
    std::vector<Pointer> pointersOf(std::size_t index) const;
    std::vector<RecordedChange> changesOf(std::size_t index) const;

    // The place of a step in its phase (from 1) and the steps of that phase
    // recorded so far.
    std::pair<int, int> placeInPhase(std::size_t index) const;

    // Each list as shown with step `index`'s changes applied to a copy: the
    // step's result, the lists as shown left as they are.
    std::vector<Nodes> shownAfter(std::size_t index) const;
    // The same with only `count` of the step's changes, from its change
    // `from` (from 0), applied: the result of one move of several.
    std::vector<Nodes> shownAfter(std::size_t index, std::size_t from, std::size_t count) const;

    // Applies the first `count` changes of step `index` to the lists as
    // shown, or undoes them: the lists as they stand within the step, at a
    // move it makes after them.
    void showFirstChanges(std::size_t index, std::size_t count);
    void unshowFirstChanges(std::size_t index, std::size_t count);

    // Applies step `index`'s changes to the lists as shown, or undoes them.
    void showForward(std::size_t index);
    void showBack(std::size_t index);

    // True when the record keeps its invariant (see the top of this file).
    bool consistent() const;

  private:
    static std::size_t index(int list) { return static_cast<std::size_t>(list); }
    std::size_t changesBegin(std::size_t index) const {
        return index == 0 ? 0 : steps_[index - 1].changesEnd;
    }
    void addErasePointers(std::size_t changesFrom);
    void addCircle(const CircleCount& count, Step& step);
    int erasedThisStep(int list) const;
    static std::vector<int> countedMarked(const CircleCount& count);

    std::vector<WatchedList> lists_;
    std::vector<RecordedChange> changes_;
    std::vector<Mark> marks_;
    std::vector<Pointer> pointers_;
    std::vector<Phase> phases_;
    std::vector<Step> steps_;
    std::vector<Decision> decisions_;
    std::vector<CircleRecord> circles_;
    int lastNodeId_ = 0;
    int mismatches_ = 0;
};

} // namespace steps
