// What quiz and practice modes share: a learner that stands before the steps
// it picks, the picking of those steps, the order of choices drawn from a
// generator of its own, the lettered choices and the reply that names one,
// the wrapped writing, and the score of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "random.h"
#include "steps/record/recorder.h"
#include "steps/record/text.h"
#include "steps/view/player.h"
#include "steps/view/replies.h"

namespace steps {

class TraceWriter;

// The most choices a question or a move offers (a to d).
const int kMostChoices = 4;

// What a run of quiz or practice mode scored, for the class report.
struct RunScore {
    const char* mode;                  // "quiz" or "practice"
    int asked = 0;                     // questions or moves of the run, unanswered ones included
    int right = 0;                     // right at the first try
    int fixed = 0;                     // moves the program made (practice)
    std::vector<std::string> mistakes; // misconception ids met, in order, each once (practice)
    std::vector<int> tries;            // per question or move, the answers given (0: unanswered)
};

// The first state of the quiz's generator for a seed S: S x 2^32 + 2^32 - 1,
// a stream of its own beside the lists' reseeds (S x 2^32 + k, k small).
// Practice mode draws from the same stream.
std::uint64_t quizState(std::uint32_t seed);

// A number from 0 to n - 1 drawn from the generator.
int below(draws::SplitMix64& order, int n);

// An order of n choices drawn from the generator: the place each shown
// choice comes from.
std::vector<std::size_t> drawnOrder(std::size_t n, draws::SplitMix64& order);

// The steps of a run a learner takes: chosen among the new steps of each
// play, spread evenly over those it can ask, within the run's number.
class StepPlan {
  public:
    explicit StepPlan(int perRun) : perRun_(perRun) {}

    // Chooses among the new steps [from, end) that `askable` takes, within
    // what is left of the run's number (`asked` already asked): evenly
    // spread; a play of sort passes alone takes at most a third of what is
    // left, so that the algorithm after the sort is asked about too; the
    // decision the run turns on is taken within the number, in the place of
    // the one planned nearest before it when none is left over.
    void plan(const Recorder& recorder, std::size_t from, std::size_t end, int asked,
              const std::function<bool(std::size_t)>& askable);

    bool takes(std::size_t index) const;
    // Takes a planned step off the plan (asked, or let go by).
    void drop(std::size_t index);
    void clear() { planned_.clear(); }

  private:
    void keepDecisive(const Recorder& recorder, const std::vector<std::size_t>& candidates, int asked);

    int perRun_;
    std::vector<std::size_t> planned_; // steps still to take, ascending
};

// Quiz or practice mode: stands before the steps it picks in each run of an
// entry (those it asks at, planned by a StepPlan), scores the run and the
// session.
class Learner : public BeforeStep {
  public:
    void plan(const Recorder& recorder, std::size_t from, std::size_t end) final;
    bool takes(std::size_t index) const final { return plan_.takes(index); }
    void pass(std::size_t index) final { plan_.drop(index); }

    // A run of an entry starts; its records go to the trace when there is one.
    virtual void beginRun(int entry, int run, bool english, TraceWriter* trace) = 0;
    // The run's score, after its cost report (in the trace too), handed back.
    virtual RunScore endRun() = 0;
    // The session's total, once, when anything was asked.
    virtual void sayTotal(bool english) = 0;
    // The session's questions or moves so far, and those right at the first try.
    virtual int totalAsked() const = 0;
    virtual int totalRight() const = 0;

    // A session's learner is made and ended where quiz or practice mode is
    // linked in (learning.h).
    virtual ~Learner() = default;

  protected:
    // `out`: where its questions, feedback and scores are written.
    Learner(int perRun, std::ostream& out) : plan_(perRun), out_(out) {}

    // True when the learner can ask at step `index`.
    virtual bool asks(const Recorder& recorder, std::size_t index) const = 0;

    // A run of an entry starts: nothing planned, nothing asked.
    void startRun(int entry, int run, bool english, TraceWriter* trace) {
        entry_ = entry;
        run_ = run;
        english_ = english;
        trace_ = trace;
        plan_.clear();
        asked_ = 0;
    }

    StepPlan plan_;
    std::ostream& out_;
    int entry_ = 0;
    int run_ = 0;
    bool english_ = false;
    TraceWriter* trace_ = nullptr; // the run's records go here, when not null
    int asked_ = 0;                // in this run
};

// The letter of a choice: a, b, c...
std::string letter(int index);

// A number as text.
inline std::string number(long long value) { return std::to_string(value); }

// A text in a language with its places filled.
std::string say(const Text& text, const std::vector<std::string>& args, bool english);

// Writes a line of text that may begin with line ends, wrapped to the width.
void writeWrapped(std::ostream& out, const std::string& line, int width);

// Writes the lettered choices and, when asked for, the prompt for a letter.
void writeChoices(std::ostream& out, const std::vector<std::string>& choices, bool withPrompt, bool english,
                  int width);

// The choice an answer line (without the blanks around it) names: its
// letter as replyLetter() reads it; -1 for anything else.
int answerIndex(const std::string& line, std::size_t choices);

// Reads answer lines until one names one of the lettered choices (each line
// that names none gets the notice, then showAgain()); none when input has
// ended, here or before. The page is told what the program waits for
// (`question`, `move`).
std::optional<int> readChoice(Replies& answers, std::size_t choices, const std::function<void()>& showAgain,
                              const char* waitingFor = "question");

} // namespace steps
