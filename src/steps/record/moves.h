// The moves of practice mode, as data: at a step where the algorithm
// decides, what the code does next (the right move) and the known mistakes
// that are possible there, each in the program's words and the code's own
// statement, with what a mistake does to a copy of the lists. An entry
// states them beside its decision kinds (DecisionKind::moves), from the
// decision and the lists as they stand before the step; practice mode
// carries a mistake out on a copy and draws it.
#pragma once

#include <string>
#include <vector>

#include "steps/record/recorder.h"

namespace steps {

// A place of a move's words: a number or a piece of code (the same in both
// languages), or a text said in the run's language (a list's name).
struct MoveWord {
    std::string plain;
    const Text* text = nullptr;
};

// One statement of a mistaken move, on a copy of a watched list as the
// statements before it leave it (positions from 1, as the list's).
struct MoveOp {
    enum class Kind {
        kUnlinkAndFree,   // predecessor->next = removed->next; delete removed
        kUnlinkOnly,      // predecessor->next = removed->next: the node leaks
        kFreeThenUnlink,  // delete removed; predecessor->next = removed->next: the rest is lost
        kAppend,          // tail->next = node; tail = node
        kAppendTailOnly,  // tail = node: no node links to it
        kAppendLinkOnly,  // tail->next = node: tail stays behind
        kInsert,          // node->next = predecessor->next; predecessor->next = node
        kInsertLinkFirst, // predecessor->next = node; node->next = predecessor->next
        kSet,             // the element at position becomes value
        kPoint,           // the code's pointer `name` now stands at position (0: at nothing)
        kSkip,            // the element at position is passed over: nothing deals with it
        kLoop,            // nothing changes: the loop comes back to the same test
        kStop,            // the algorithm ends here: the values of `list` from position on are never taken
    };
    Kind kind;
    int list = -1;
    int position = 0;
    long long value = 0;
    const char* name = nullptr;
};

// A move: a mistake's id (none for the right move), its words with their
// places, and what a mistake does to the copy (the right move is the step
// itself). Moves that act on different nodes name theirs (target), so that
// the page can offer the node itself as the move.
struct Move {
    const char* mistake = nullptr;
    const char* alsoMistake = nullptr; // a second misconception the same move makes (a compound mistake)
    const Text* words = nullptr;
    std::vector<MoveWord> args;
    std::vector<MoveOp> ops;
    Mark target{-1, 0, false};
};

// What an entry offers at a step: the code's pointers and the nodes at hand
// as they stand before it, the right move, and the mistakes possible there.
// The first mistake is always offered: where the decision has another
// choice, it is that choice, so that the moves offered never tell which
// choice the algorithm takes.
struct MoveSet {
    std::vector<PointerAt> before;
    std::vector<Mark> marks;
    Move right;
    std::vector<Move> mistakes;
    // The container's own function whose statements the moves speak of
    // (deleteElem, appendElem, insertElem), shown with the code at the move.
    const SourceLine* container = nullptr;
};

// What the moves of a step are found from: its decision, and the record, with
// the lists as the steps before it leave them (shown) and its own changes.
class MoveScene {
  public:
    MoveScene(const Recorder& recorder, std::size_t index)
        : recorder_(recorder), index_(index), decision_(*recorder.decisionOf(index)) {}

    const Decision& decision() const { return decision_; }
    bool taken(const char* choice) const { return decision_.taken == choice; }

    // A value the decision is about, by its name; 0 when it has none.
    long long about(const char* name) const;

    // A watched list by its id (-1: none), its values before the step.
    int list(const char* id) const;
    const std::vector<int>& values(int list) const;
    int length(int list) const { return static_cast<int>(values(list).size()); }
    const Text& name(int list) const { return *recorder_.lists()[static_cast<std::size_t>(list)].name; }

    // The people standing in the step's circle before it (0: no circle).
    int people() const;

    // The step's own changes, in order.
    std::vector<RecordedChange> changes() const { return recorder_.changesOf(index_); }

  private:
    const Recorder& recorder_;
    std::size_t index_;
    const Decision& decision_;
};

// The words of a move in a language, its places filled in.
std::string moveWords(const Move& move, bool english);

} // namespace steps
