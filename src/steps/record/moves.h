// The moves of practice mode, as data: at a step where the algorithm
// decides, what the code does next (the right move) and the known mistakes
// that are possible there, each in the program's words and the code's own
// statement, with what a mistake does to a copy of the lists. An entry
// states them beside its decision kinds (DecisionKind::moves), from the
// decision and the lists as they stand before the step; practice mode
// carries a mistake out on a copy and draws it.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "steps/record/names.h"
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
        kFreeOnly,        // delete removed alone: the predecessor links to a freed node
        kAppend,          // tail->next = node; tail = node
        kAppendTailOnly,  // tail = node: no node links to it
        kAppendLinkOnly,  // tail->next = node: tail stays behind
        kInsert,          // node->next = predecessor->next; predecessor->next = node
        kInsertLinkFirst, // predecessor->next = node; node->next = predecessor->next
        kInsertLinkOnly,  // predecessor->next = node alone: the rest is lost
        kInsertNodeOnly,  // node->next = predecessor->next alone: the node leaks
        kSet,             // the element at position becomes value
        kPoint,           // the code's pointer `name` now stands at position (0: at nothing)
        kSkip,            // the element at position is passed over: nothing deals with it
        kLoop,            // nothing changes: the loop comes back to the same test
        kStop,            // the algorithm ends here: the values of `list` from position on are never taken
        kAppendTailFirst, // tail = node; tail->next = node: the node points at itself, no node links to it
    };
    Kind kind;
    int list = -1;
    int position = 0;
    long long value = 0;
    const char* name = nullptr;
};

// A move: the misconception it makes (none for the right move), its words with their
// places, and what a mistake does to the copy (the right move is the step
// itself). Moves that act on different nodes name theirs (target), so that
// the page can offer the node itself as the move.
struct Move {
    MistakeName mistake;
    MistakeName alsoMistake; // a second misconception the same move makes (a compound mistake)
    const Text* words = nullptr;
    std::vector<MoveWord> args;
    std::vector<MoveOp> ops;
    Mark target{-1, 0, false};
    // The decision's acting choice: chosen, its statements are put in order
    // from the move set's pool.
    bool builds = false;
    // Further misconceptions of a move built from statements in a wrong order.
    std::vector<MistakeName> more = {};
};

// The misconceptions a move makes, in order (none for the right move).
std::vector<const char*> mistakesOf(const Move& move);

// Where each statement of a pool stands in an arrangement (indices into
// its statements, distinct): what a pool's carry reads.
class Arrangement {
  public:
    explicit Arrangement(const std::vector<int>& order) : order_(order) {}
    bool has(int statement) const { return place(statement) < order_.size(); }
    // Its place in the order; the order's size where it is not put.
    std::size_t place(int statement) const {
        return static_cast<std::size_t>(std::find(order_.begin(), order_.end(), statement) - order_.begin());
    }

  private:
    const std::vector<int>& order_;
};

// Where a step both decides and acts: the statements of the act, from which
// the student puts the act together in order (the right ones and distractors
// that misconceptions write), the same pool whichever the decision.
struct StatementPool {
    std::vector<std::string> statements; // code, in the entry's order
    std::vector<int> rightOrder;         // indices into statements
    // The move an arrangement (indices into statements, distinct) makes:
    // its words, its misconceptions and what it does to the copy.
    std::function<Move(const std::vector<int>& order)> carry;
    // The wrong orders that each make one misconception of the table, the
    // first that names it standing for it.
    std::vector<std::vector<int>> named = {};
    // The order that does only what the decision's other choice does (a
    // deletion's moving on alone): where that choice is right, the act put
    // so leaves the lists as the right move does, and counts as it.
    std::vector<int> passes = {};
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
    // The statements of the acting choice (its move `builds`); none where the
    // step only decides.
    std::shared_ptr<const StatementPool> pool = nullptr;
};

// What the moves of a step are found from: its decision, and the record, with
// the lists as the steps before it leave them (shown) and its own changes.
class MoveScene {
  public:
    MoveScene(const Recorder& recorder, std::size_t index)
        : recorder_(recorder), index_(index), decision_(*recorder.decisionOf(index)) {}

    const Decision& decision() const { return decision_; }
    bool taken(ChoiceId choice) const { return decision_.taken == choice.id; }

    // A value the decision is about, by its name; 0 when it has none.
    long long about(PlaceName name) const;

    // A watched list by its id (-1: none), its values before the step.
    int list(ListId id) const;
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

// The move that the acting choice `act` makes with its statements in
// `order`: the misreading of the choice, where it is a mistake, before those
// of the order.
Move arranged(const Move& act, const StatementPool& pool, const std::vector<int>& order);

// The mistakes a move set can make: its lettered mistakes, then, where it
// builds an act, the act with the statements in each order that names a
// misconception.
std::vector<Move> offeredMoves(const MoveSet& set);

// The words of a move in a language, its places filled in.
std::string moveWords(const Move& move, bool english);

} // namespace steps
