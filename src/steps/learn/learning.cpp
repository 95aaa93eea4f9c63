// The learning modes, made for a session (learning.h).
#include "steps/learn/learning.h"

#include "dialogue.h"
#include "options.h"
#include "random.h"
#include "steps/learn/practice.h"
#include "steps/learn/quiz.h"

namespace steps {

// The quiz wins when both modes are set. The learner keeps a reference to the dialogue's output
// stream, which must therefore outlive it.
std::unique_ptr<Learner> learnerFor(const Options& options, std::optional<std::uint32_t> orderSeed,
                                    Dialogue& answers) {
    if (!options.quiz && !options.practice) {
        return nullptr;
    }
    // Tests whether a seed is present, not its value, so a given seed of 0 is used and not
    // replaced by the clock.
    const std::uint32_t seed = orderSeed ? *orderSeed : draws::clockSeed();
    if (options.quiz) {
        return std::make_unique<Quiz>(*options.quiz, seed, answers, answers.out());
    }
    const Grading grading = options.gradingUndo.value_or(false) ? Grading::kUndo : Grading::kFix;
    return std::make_unique<Practice>(*options.practice, grading, seed, answers, answers.out(),
                                      options.showCode.value_or(true));
}

std::string learningUnavailable() { return ""; }

} // namespace steps
