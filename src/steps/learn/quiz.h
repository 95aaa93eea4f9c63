// Quiz mode (--quiz): a view of the step records that asks, before a step
// where the algorithm decides something, what it will decide, and grades
// the answer. The question is built from the step about to be shown (its
// key and arguments) and the lists as the steps before it leave them; the
// choices come in an order drawn by the quiz's own generator, so that the
// random lists of a seed are the same with and without the quiz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "random.h"
#include "steps/record/recorder.h"
#include "steps/step_options.h"
#include "steps/view/player.h"
#include "steps/view/replies.h"

namespace steps {

class TraceWriter;

// A question about one step: its text and choices in the run's language
// (Chinese as GBK), the choices in the order they are lettered a, b, c...
struct Question {
    std::string text;
    std::vector<std::string> choices;
    int right = 0;   // index into choices
    std::string why; // why the right choice is right; empty: the step's narration says it
};

// True when step `index` is a decision the quiz asks about.
bool hasQuestion(const Recorder& recorder, std::size_t index);

// The question about step `index`, from its key and arguments and the lists
// as shown before it; the order of the choices is drawn from `order`.
Question questionAbout(const Recorder& recorder, std::size_t index, bool english, draws::SplitMix64& order);

// The choice an answer line (without the blanks around it) names: its
// letter in either case; -1 for anything else.
int answerIndex(const std::string& line, std::size_t choices);

// Reads answer lines until one names one of the lettered choices (each line
// that names none gets the notice, then showAgain()); none when input has
// ended, here or before.
std::optional<int> readChoice(Replies& answers, std::size_t choices, const std::function<void()>& showAgain);

// The first state of the quiz's generator for a seed S: S x 2^32 + 2^32 - 1,
// a stream of its own beside the lists' reseeds (S x 2^32 + k, k small).
std::uint64_t quizState(std::uint32_t seed);

// The quiz of a program run: which steps of an entry's run are asked, the
// asking and grading, the score of each run and the session's total.
class Quiz final : public BeforeStep {
  public:
    // Reads its answers from `answers`, a line each.
    Quiz(int questionsPerRun, std::uint32_t seed, Replies& answers);

    // A run of an entry starts; its records go to the trace when there is one.
    void beginRun(int entry, int run, bool english, TraceWriter* trace);

    // Chooses the steps to ask about among the new steps [from, end) of the
    // run, spread evenly over them, within what is left of the run's number
    // of questions. A play of sort passes alone takes at most a third of
    // what is left, so that the algorithm after the sort is asked about too.
    void plan(const Recorder& recorder, std::size_t from, std::size_t end) override;

    // True when step `index` is to be asked about and has not been yet.
    bool takes(std::size_t index) const override;

    // Asks about step `index` before it is first shown, reading answers until
    // one names a choice. False when input has ended, at this question or
    // before it: the question is then recorded unanswered.
    bool take(Recorder& recorder, std::size_t index) override;

    // Drops step `index` from the plan unasked (its phase was skipped).
    void pass(std::size_t index) override;

    // The run's score, after its cost report; in the trace too.
    void endRun();

    // The session's total, once, when any question was asked.
    void sayTotal(bool english);

    int right() const { return right_; }
    int asked() const { return asked_; }

  private:
    void show(const Recorder& recorder, std::size_t index, const Question& question, bool withPrompt) const;
    std::string sayGrade(const Step& step, const Question& question, std::optional<int> answer);
    void keepDecisive(const Recorder& recorder, const std::vector<std::size_t>& candidates);

    int perRun_;
    draws::SplitMix64 order_;
    Replies& answers_;
    int entry_ = 0;
    int run_ = 0;
    bool english_ = false;
    TraceWriter* trace_ = nullptr;
    std::vector<std::size_t> planned_; // steps still to ask about, ascending
    int right_ = 0;
    int asked_ = 0;
    int totalRight_ = 0;
    int totalAsked_ = 0;
    bool totalSaid_ = false;
};

} // namespace steps
