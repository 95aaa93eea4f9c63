// Draws a list the way a textbook does: head -> 12 -> [47] -> 3 -> NULL, the
// nodes at hand in brackets (and, where colour is on, in yellow). A long list
// shows a window of fixed size around each node at hand and counts what it
// leaves out, so a step stays on one screen at 60 elements and at 6,000.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "steps/record/recorder.h"
#include "steps/view/layout.h"

namespace steps {

// Lists up to this long are drawn whole.
const int kWholeListUpTo = 12;

// The stretches of a list of n elements that are drawn, as pairs of
// positions from 1 (first, last), in order and apart: a window of 7 nodes
// around a single node at hand, of 5 around each of several, the first 7
// when none is; windows that meet, or that one node parts, are joined, and
// a single node at either end is drawn rather than counted. Below 100
// columns the windows are of 5 and 3 nodes.
std::vector<std::pair<int, int>> drawnStretches(int n, const std::vector<int>& atHand,
                                                int width = kWidestWidth);

// The code's names of the nodes a step's pointers point at, by position
// (from 1) in a list as shown: "i", or "i,j" where two point at one node.
using PointerNames = std::map<int, std::string>;

// The names of the step's pointers that point into the list as shown.
PointerNames pointerNames(const WatchedList& list, const std::vector<Pointer>& pointers);

// What a step did to a list besides the pointers: the nodes it unlinked, each
// drawn where it stood, between ~ ~ (after the node at `after`, 0 for the
// head, which now links past it), and the positions of the nodes it linked
// in, drawn with a + before them. A wrong move of practice mode may leave the
// chain ending in something else than NULL (`end`: a freed node, the node
// itself), and the head node as the code's predecessor with no node leaving.
struct Leaving {
    int after;
    int value;
    std::string name; // the pointer that holds it, if one does
};
struct StepChanges {
    std::vector<Leaving> leaving;
    std::vector<int> arrived;
    std::string end;                // what the last node's next holds, when not NULL
    bool predecessorAtHead = false; // the head node is the code's predecessor
};

// The changes of step `index` to one list, as the list is shown after it.
StepChanges stepChanges(const Recorder& recorder, std::size_t index, int list,
                        const std::vector<Pointer>& pointers);

// Writes the list's name and its chain, on one line where the width allows,
// else broken after arrows onto indented lines (steps/layout.h). A node a
// pointer points at carries its name: head -> 5 -> i:[3] -> NULL. Given
// asText, the drawing is added to it as plain text (no colour) instead.
void drawList(const WatchedList& list, const std::vector<Mark>& marks, bool english, int width = kWidestWidth,
              const PointerNames& names = {}, const StepChanges& changes = {}, std::string* asText = nullptr);

// The chain of a list that is not one of the program's own (the run of a
// student's code) drawn as drawList draws one, on one line of plain text:
// every node (no window), from the head node's text (empty: none) to `end`;
// a node that pointers point at carries their names, in brackets
// (p:[4]); a node leaving stands crossed where `changes` puts it (~q:4~).
std::string chainLine(const std::vector<int>& values, const std::string& head, const std::string& end,
                      const PointerNames& names, const StepChanges& changes, bool english);

// Writes a circle: the first `people` elements of the list, in their first
// order (from position 1, round to it again), the nodes at hand marked and a
// node leaving drawn as drawList draws them, within the width; then, when
// any are, the elements past them (less those this step put there): those
// gone from it, by value, or how many in a long circle.
void drawCircle(const WatchedList& list, int people, const std::vector<Mark>& marks, bool english,
                int width = kWidestWidth, const PointerNames& names = {}, const StepChanges& changes = {},
                std::string* asText = nullptr);

// Writes every node of a list as shown (of a circle, its first `count`, who
// stand in it), wrapped to the width: the list a question is about, whole,
// so that its answer can be found on the screen.
void drawWhole(const WatchedList& list, int count, bool english, int width = kWidestWidth);

} // namespace steps
