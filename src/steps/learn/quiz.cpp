/*
 * Turns a recorded decision into a lettered multiple-choice question, asks it, grades the reply
 * and keeps score. A question is built in three stages: pick the choices, shuffle them, then add
 * the explanation. Within a run, beginRun clears the count of right answers and the tries, each
 * take asks and grades one step, and endRun adds the run to the totals that sayTotal prints. The
 * draws for choices share one generator that carries on from run to run, so a question's layout
 * depends on the questions built before it.
 */
#include "steps/learn/quiz.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <ostream>

#include "console/console.h"
#include "steps/learn/quiz_texts.h"
#include "steps/record/step_texts.h"
#include "steps/record/trace.h"
#include "steps/view/chain_drawing.h"
#include "steps/view/layout.h"
#include "steps/view/page_events.h"

namespace steps {

namespace {

// Up to kMostChoices places around the right one, from `size` in a row
// (wrapping round when `ring`), the right one at a drawn place among them.
std::vector<int> windowAround(int right, int size, bool ring, draws::SplitMix64& order) {
    const int count = std::min(kMostChoices, size);
    int start = right - below(order, count);
    if (!ring) {
        // Near an end of the row the window slides inward instead of shrinking. With 10 places, a
        // count of 4, right = 9 and a draw of 0, start goes from 9 to 6 and the places are 6 to 9,
        // still holding the right one.
        start = std::clamp(start, 0, size - count);
    }
    std::vector<int> picked;
    for (int i = 0; i < count; ++i) {
        // In a ring start may be negative, and % keeps the sign in C++, so size is added before
        // the second %. With size 10 and start -2, the places run 8, 9, 0, 1.
        picked.push_back(((start + i) % size + size) % size);
    }
    return picked;
}

// Puts the choices in an order drawn from the generator.
void shuffle(Question& question, draws::SplitMix64& order) {
    // places[i] is the old index of the choice that moves to position i, so the right index has to
    // be found again. With places 2, 0, 1 and right = 0, the right choice ends at index 1.
    const std::vector<std::size_t> places = drawnOrder(question.choices.size(), order);
    std::vector<std::string> choices;
    int right = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        choices.push_back(question.choices[places[i]]);
        if (static_cast<int>(places[i]) == question.right) {
            right = static_cast<int>(i);
        }
    }
    question.choices = std::move(choices);
    question.right = right;
}

// The question of a decision, its choices in the decision's order: all of
// the kind's fixed choices, or a window of the values around the one taken.
Question unordered(const Decision& decision, bool english, draws::SplitMix64& order) {
    Question question{questionOf(decision, english), {}, 0, ""};
    const int size = static_cast<int>(decision.choices.size());
    // The taken choice must be among the decision's choices: if it were missing, this would equal
    // size and match none of the fixed places, leaving question.right at 0.
    const int taken =
        static_cast<int>(std::find(decision.choices.begin(), decision.choices.end(), decision.taken) -
                         decision.choices.begin());
    std::vector<int> places(static_cast<std::size_t>(size));
    std::iota(places.begin(), places.end(), 0);
    if (decision.kind->choices.size() == 0) {
        places = windowAround(taken, size, decision.ring, order);
    }
    for (int place : places) {
        // Compares places, not words, so two choices that read alike can't confuse which one is
        // right. The index is taken before the push, when the size equals the new choice's
        // position.
        if (place == taken) {
            question.right = static_cast<int>(question.choices.size());
        }
        question.choices.push_back(
            choiceWords(decision, decision.choices[static_cast<std::size_t>(place)], english));
    }
    return question;
}

// The values of positions 1 to `last` of a list as shown, as a question's
// explanation lists them: the first dozen, then how many more.
std::string valuesUpTo(const WatchedList& list, long long last, bool english) {
    // Positions count from 1, so `last` is also the number of values wanted. A negative one gives
    // an empty text, and one past the end is cut to the list's length.
    const std::size_t count = std::min(list.shown.size(), static_cast<std::size_t>(std::max(last, 0LL)));
    const std::size_t kShown = 12;
    std::string text;
    for (std::size_t i = 0; i < count && i < kShown; ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(list.shown.values[i]);
    }
    if (count > kShown) {
        // With 15 values, the first 12 are listed and 3 is filled in as the number left over.
        text += " " + fillIn(inLanguage(text::kMore, english), {std::to_string(count - kShown)});
    }
    return text;
}

// Returns the first value given under the name, or 0 when there is none, so callers can't tell a
// missing name from a stored 0.
long long aboutValue(const Decision& decision, const char* name) {
    for (const auto& [given, value] : decision.about) {
        if (std::string(given) == name) {
            return value;
        }
    }
    return 0;
}

// The words a decision's explanation may name besides what it is about: its
// list's name, the values a look-up compared, the people a count went by.
Words wordsFor(const Recorder& recorder, std::size_t index, bool english) {
    const Decision& decision = *recorder.decisionOf(index);
    Words words;
    if (decision.list < 0) {
        return words;
    }
    const WatchedList& list = recorder.lists()[static_cast<std::size_t>(decision.list)];
    words.emplace_back("list", inLanguage(*list.name, english));
    // A `found` of 0, or none given, means the look-up is told as having gone through the whole
    // list; otherwise the values stop at the found position.
    const long long found = aboutValue(decision, "found");
    words.emplace_back(
        "looked", valuesUpTo(list, found != 0 ? found : static_cast<long long>(list.shown.size()), english));
    if (const CircleRecord* round = recorder.circleOf(index)) {
        std::string counted;
        for (int node : round->counted) {
            // The ids and values shown are parallel, so a node's place among the ids gives its
            // value. A node no longer shown is skipped, and one counted twice is listed twice.
            const auto at = std::find(list.shown.ids.begin(), list.shown.ids.end(), node);
            if (at != list.shown.ids.end()) {
                counted +=
                    (counted.empty() ? "" : ", ") +
                    std::to_string(list.shown.values[static_cast<std::size_t>(at - list.shown.ids.begin())]);
            }
        }
        words.emplace_back("counted", counted);
    }
    return words;
}

} // namespace

// questionAbout dereferences the decision without a check, so this must be true for a step before
// its question is built.
bool hasQuestion(const Recorder& recorder, std::size_t index) {
    return recorder.decisionOf(index) != nullptr;
}

Question questionAbout(const Recorder& recorder, std::size_t index, bool english, draws::SplitMix64& order) {
    const Decision& decision = *recorder.decisionOf(index);
    // The window is drawn before the shuffle from the same generator; swapping the two would
    // change the questions a seed gives.
    Question question = unordered(decision, english, order);
    shuffle(question, order);
    question.why = whyOf(decision, wordsFor(recorder, index, english), english);
    return question;
}

// The replies are kept by reference and must outlive the quiz.
Quiz::Quiz(int questionsPerRun, std::uint32_t seed, Replies& answers, std::ostream& out)
    : Learner(questionsPerRun, out), order_(quizState(seed)), answers_(answers) {}

// The session totals and the generator are left alone, so a second run continues the sequence of
// draws instead of repeating the first run's.
void Quiz::beginRun(int entry, int run, bool english, TraceWriter* trace) {
    startRun(entry, run, english, trace);
    right_ = 0;
    tries_.clear();
}

void Quiz::show(const Recorder& recorder, std::size_t index, const Question& question,
                bool withPrompt) const {
    const int width = outputWidth();
    writeWrapped(out_, say(text::kQuizQuestion, {number(asked_)}, english_) + question.text, width);
    const Decision& decision = *recorder.decisionOf(index);
    if (decision.list >= 0) {
        const CircleRecord* round = recorder.circleOf(index);
        // Someone leaving in this round is added back, because the question comes before the step
        // is shown: 5 standing and one leaving are drawn as 6.
        const int standing = round == nullptr ? 0 : round->standing + (round->leaving != 0 ? 1 : 0);
        drawWhole(recorder.lists()[static_cast<std::size_t>(decision.list)], standing, english_, width);
    }
    writeChoices(out_, question.choices, withPrompt, english_, width);
}

bool Quiz::take(Recorder& recorder, std::size_t index) {
    plan_.drop(index);
    const Question question = questionAbout(recorder, index, english_, order_);
    // Counted before show, which prints this number with the question. Showing the question again
    // doesn't count it again.
    ++asked_;
    if (trace_ != nullptr) {
        page_events::asking(index, question.text, question.choices, entry_, run_, english_);
    }
    show(recorder, index, question, !answers_.inputEnded());
    // The callback repeats the very same question, built once above, so the letters keep their
    // meaning between attempts and no further draws are used.
    const std::optional<int> answer =
        readChoice(answers_, question.choices.size(), [&] { show(recorder, index, question, true); });
    tries_.push_back(answer ? 1 : 0);
    if (trace_ != nullptr) {
        trace_->question(index, question.text, question.choices, question.right, answer, entry_, run_,
                         english_);
    }
    const std::string feedback = sayGrade(recorder.step(index), question, answer);
    if (trace_ != nullptr) {
        // The page's quiz panel shows the feedback as one line, without its indent.
        const std::size_t start = std::min(feedback.find_first_not_of("\n\t"), feedback.size());
        // The min guards substr: a feedback of nothing but newlines and tabs gives npos, which
        // would make it throw. An indent of one newline and one tab gives start = 2. No answer is
        // reported as not right.
        page_events::answered(index, answer && *answer == question.right, feedback.substr(start), entry_,
                              run_, english_);
    }
    return !answers_.inputEnded();
}

// Says whether the answer was right; a wrong one gets the right choice and
// why. Returns what it said.
std::string Quiz::sayGrade(const Step& step, const Question& question, std::optional<int> answer) {
    const std::vector<std::string> right = {letter(question.right),
                                            question.choices[static_cast<std::size_t>(question.right)]};
    std::string feedback;
    if (!answer) {
        feedback = say(text::kQuizNoAnswer, right, english_);
    } else if (*answer == question.right) {
        ++right_;
        feedback = say(text::kQuizRight, right, english_);
    } else {
        // The step's own narration stands in when the decision gives no reason, so a wrong answer
        // is still explained.
        const std::string why =
            question.why.empty() ? filledIn(*step.text, step.args, english_) : question.why;
        feedback = say(text::kQuizWrong, {right[0], right[1], why}, english_);
    }
    writeWrapped(out_, feedback, outputWidth());
    out_.flush();
    return feedback;
}

// Call once per run: each call adds the current counts to the session totals. The tries are copied
// into the score and stay here until the next beginRun.
RunScore Quiz::endRun() {
    writeWrapped(out_, say(text::kQuizScore, {number(right_), number(asked_)}, english_), outputWidth());
    out_.flush();
    if (trace_ != nullptr) {
        trace_->score(right_, asked_, entry_, run_);
    }
    totalRight_ += right_;
    totalAsked_ += asked_;
    return RunScore{"quiz", asked_, right_, 0, {}, tries_};
}

void Quiz::sayTotal(bool english) {
    // Said at most once. With nothing asked yet the flag stays unset, so a later call can still
    // print the total.
    if (totalSaid_ || totalAsked_ == 0) {
        return;
    }
    totalSaid_ = true;
    writeWrapped(out_, say(text::kQuizTotal, {number(totalRight_), number(totalAsked_)}, english),
                 outputWidth());
    out_.flush();
}

} // namespace steps
