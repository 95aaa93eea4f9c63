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
#include "steps/learn/asking.h"
#include "steps/record/recorder.h"
#include "steps/step_options.h"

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

// The quiz of a program run: which steps of an entry's run are asked, the
// asking and grading, the score of each run and the session's total.
class Quiz final : public Learner {
  public:
    // Reads its answers from `answers`, a line each, and writes to `out`.
    Quiz(int questionsPerRun, std::uint32_t seed, Replies& answers, std::ostream& out);

    void beginRun(int entry, int run, bool english, TraceWriter* trace) override;

    // Asks about step `index` before it is first shown, reading answers until
    // one names a choice. False when input has ended, at this question or
    // before it: the question is then recorded unanswered.
    bool take(Recorder& recorder, std::size_t index) override;

    RunScore endRun() override;
    void sayTotal(bool english) override;
    int totalAsked() const override { return totalAsked_; }
    int totalRight() const override { return totalRight_; }

    int right() const { return right_; }
    int asked() const { return asked_; }

  private:
    // Asks at every step that decides something.
    bool asks(const Recorder& recorder, std::size_t index) const override {
        return hasQuestion(recorder, index);
    }
    void show(const Recorder& recorder, std::size_t index, const Question& question, bool withPrompt) const;
    std::string sayGrade(const Step& step, const Question& question, std::optional<int> answer);

    draws::SplitMix64 order_;
    std::vector<int> tries_; // per question of the run: 1 answered, 0 not
    Replies& answers_;
    int right_ = 0;
    int totalRight_ = 0;
    int totalAsked_ = 0;
    bool totalSaid_ = false;
};

} // namespace steps
