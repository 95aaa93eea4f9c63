// Practice mode (--practice): a view of the step records in which the
// student makes the moves. Before a step where the algorithm decides, the
// lists, their pointers and the code as they stand before it are drawn, and
// the move is asked: the right one (what the code does next) among known
// mistakes from the table of named misconceptions that are possible there,
// in an order drawn from the quiz's own generator. A wrong move is carried
// out on a copy of the lists with the program's own container (a
// ListWorkbench) and drawn as a step is drawn, with what it leaks or loses
// in numbers and the misconception's explanation; then the right move is
// made (grading fix) or the wrong one undone and the move asked again, three
// tries at most (grading undo). The run's own lists are never those of a
// wrong move: the step shown after a move is the step as recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "random.h"
#include "steps/learn/asking.h"
#include "steps/record/moves.h"
#include "steps/record/recorder.h"
#include "steps/record/trace.h"
#include "steps/view/chain_drawing.h"
#include "steps/view/page_events.h"

namespace steps {

// What follows a wrong move: the right move made at once, or the wrong one
// undone and the move asked again.
enum class Grading { kFix, kUndo };

// The tries a move gets with undo; then the right move is made.
const int kMostTries = 3;

// True when practice mode asks a move at step `index`: its decision's kind
// has moves, and one move makes the step (not a long list's pass).
bool hasMove(const Recorder& recorder, std::size_t index);

// The moves offered at a step: what it is about (the decision's question),
// the moves in the order lettered a, b, ..., the right one among them.
struct Offer {
    std::string situation;
    MoveSet set;             // the moves, as the entry states them
    std::vector<Move> moves; // as offered
    int right = 0;
};

// The moves at step `index`: the right one and up to three mistakes, the
// entry's first among them, those that would do the same to the lists
// offered once; which others, and the order, drawn from `order`.
Offer offerAt(const Recorder& recorder, std::size_t index, bool english, draws::SplitMix64& order);

// A list as a wrong move leaves it, ready to draw.
struct DrawnList {
    WatchedList list;
    int people = 0; // a circle's people standing
    PointerNames names;
    StepChanges changes;
    std::vector<int> leaked;  // unlinked (or never linked) and not freed
    std::vector<int> lost;    // cut off with the rest of the chain
    const char* end = "null"; // what the last node's next holds: "null", "freed" or "loop"
};

// What a wrong move does: the lists the step draws, as the move leaves them
// on a copy, and what it leaked, lost or changed, said in numbers, in the
// run's language.
struct Consequence {
    std::vector<DrawnList> lists;
    std::vector<std::string> lines;
};

// Carries out a wrong move of step `index` on copies of the lists as they
// stand before it, and compares the result with the step's own; the record,
// its lists as shown included, stays as it is.
Consequence consequenceOf(const Recorder& recorder, std::size_t index, const MoveSet& set, const Move& move,
                          bool english);

// Draws a consequence's lists as a step draws its lists: to the terminal, or
// as plain text into asText.
void drawConsequence(const Consequence& consequence, bool english, int width, std::string* asText = nullptr);

// The practice of a program run: which steps of an entry's run are asked,
// the asking and grading, the score of each run and the session's total.
class Practice final : public Learner {
  public:
    // Up to movesPerRun moves in each run of an entry; its answers read from
    // `answers`, a line each, written to `out`; the code shown before a move
    // when `code`.
    Practice(int movesPerRun, Grading grading, std::uint32_t seed, Replies& answers, std::ostream& out,
             bool code);

    void beginRun(int entry, int run, bool english, TraceWriter* trace) override;
    // Asks the move of step `index` before it is first shown, then grades
    // it. False when input has ended, at this move or before it: the move is
    // then recorded unanswered and made by the program.
    bool take(Recorder& recorder, std::size_t index) override;
    RunScore endRun() override;
    void sayTotal(bool english) override;
    int totalAsked() const override { return totalAsked_; }
    int totalRight() const override { return totalRight_; }

  private:
    // One try's reply: the lettered choice (none: input ended) and, where it
    // builds the act, the statements in the order put (indices into the
    // pool's statements; none: input ended).
    struct Reply {
        std::optional<int> answer;
        std::optional<std::vector<int>> order;
    };

    bool asks(const Recorder& recorder, std::size_t index) const override { return hasMove(recorder, index); }
    void show(const Recorder& recorder, std::size_t index, const Offer& offer, int attempt,
              bool withPrompt) const;
    std::optional<int> ask(const Recorder& recorder, std::size_t index, const Offer& offer, int attempt);
    void showPool(const StatementPool& pool, const std::vector<std::size_t>& shown, bool withPrompt) const;
    std::optional<std::vector<int>> askOrder(std::size_t index, const StatementPool& pool,
                                             const std::vector<std::size_t>& shown, int attempt, int chosen);
    bool grade(Recorder& recorder, std::size_t index, const Offer& offer, int attempt, const Reply& reply,
               bool& right, bool& fixed);
    std::string saidWrong(Recorder& recorder, std::size_t index, const Offer& offer, int answer,
                          const Move& chosen, page_events::MoveResult& result);
    std::vector<TraceWriter::MoveChoice> choicesOf(const Recorder& recorder, const Offer& offer) const;
    static std::vector<Pointer> pointersOf(const Recorder& recorder, const Offer& offer);
    void noteMistake(const char* id);

    Grading grading_;
    draws::SplitMix64 order_;
    draws::SplitMix64 retryOrder_; // the letters of a try after the first, a stream of their own
    Replies& answers_;
    bool code_;
    int right_ = 0;
    int fixed_ = 0;
    std::vector<std::string> mistakes_;
    std::vector<int> tries_; // per move of the run, the answers given
    int totalAsked_ = 0;
    int totalRight_ = 0;
    int totalFixed_ = 0;
    bool totalSaid_ = false;
};

} // namespace steps
