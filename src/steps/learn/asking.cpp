/*
 * Picks the steps a learner stops at and handles the lettered choices put to the user there. A
 * plan is made for each stretch of new steps, then consulted by takes() and shortened by drop() as
 * steps are asked or passed. Shuffles take their numbers from a generator the caller owns, so the
 * order of calls decides what later questions look like.
 */
#include "steps/learn/asking.h"

#include <algorithm>
#include <numeric>
#include <ostream>

#include "console/console.h"
#include "reply_letter.h"
#include "steps/learn/quiz_texts.h"
#include "steps/record/trace.h"
#include "steps/view/layout.h"
#include "steps/view/page_events.h"

namespace steps {

// Practice mode seeds its retry generator with 0xFFFFFFFE, so the two constants must stay
// different or retries would repeat this stream.
std::uint64_t quizState(std::uint32_t seed) { return draws::reseedState(seed, 0xFFFFFFFFu); }

// n must be above 0, since it is the divisor.
int below(draws::SplitMix64& order, int n) {
    return static_cast<int>(order.next() % static_cast<std::uint64_t>(n));
}

std::vector<std::size_t> drawnOrder(std::size_t n, draws::SplitMix64& order) {
    std::vector<std::size_t> places(n);
    std::iota(places.begin(), places.end(), 0);
    // Shuffles from the back: each place swaps with one at or before it. This uses n - 1 draws,
    // and none for n of 0 or 1.
    for (std::size_t i = places.size(); i > 1; --i) {
        std::swap(places[i - 1], places[static_cast<std::size_t>(below(order, static_cast<int>(i)))]);
    }
    return places;
}

void StepPlan::plan(const Recorder& recorder, std::size_t from, std::size_t end, int asked,
                    const std::function<bool(std::size_t)>& askable) {
    std::vector<std::size_t> candidates;
    bool sortOnly = true;
    for (std::size_t i = from; i < end; ++i) {
        if (askable(i)) {
            candidates.push_back(i);
            // The decision is dereferenced unchecked, so `askable` may accept only steps that have
            // one.
            sortOnly = sortOnly && recorder.decisionOf(i)->kind->preliminary;
        }
    }
    int budget = perRun_ - asked - static_cast<int>(planned_.size());
    if (sortOnly) {
        // Whole division: with 2 left, a sort-only stretch gets no evenly spread step.
        budget /= 3;
    }
    const std::size_t count = candidates.size();
    if (budget > 0 && count > 0) {
        const auto wanted = static_cast<std::size_t>(budget);
        for (std::size_t j = 0; j < std::min(wanted, count); ++j) {
            // Evenly spread: the middle of each of `wanted` equal stretches.
            planned_.push_back(wanted >= count ? candidates[j]
                                               : candidates[(2 * j + 1) * count / (2 * wanted)]);
        }
    }
    keepDecisive(recorder, candidates, asked);
}

void StepPlan::keepDecisive(const Recorder& recorder, const std::vector<std::size_t>& candidates, int asked) {
    for (std::size_t candidate : candidates) {
        if (!recorder.decisionOf(candidate)->decisive || takes(candidate)) {
            continue;
        }
        if (asked + static_cast<int>(planned_.size()) < perRun_) {
            planned_.push_back(candidate);
        } else if (!planned_.empty()) {
            // The number is used up, so the last planned step gives way and the total stays the
            // same.
            planned_.back() = candidate;
        }
        // Restores ascending order, which the next pass relies on when it replaces back().
        std::sort(planned_.begin(), planned_.end());
    }
}

bool StepPlan::takes(std::size_t index) const {
    return std::find(planned_.begin(), planned_.end(), index) != planned_.end();
}

void StepPlan::drop(std::size_t index) {
    const auto at = std::find(planned_.begin(), planned_.end(), index);
    if (at != planned_.end()) {
        planned_.erase(at);
    }
}

void Learner::plan(const Recorder& recorder, std::size_t from, std::size_t end) {
    plan_.plan(recorder, from, end, asked_, [this, &recorder](std::size_t i) { return asks(recorder, i); });
}

std::string letter(int index) { return std::string(1, static_cast<char>('a' + index)); }

std::string say(const Text& text, const std::vector<std::string>& args, bool english) {
    return fillIn(inLanguage(text, english), args);
}

void writeWrapped(std::ostream& out, const std::string& line, int width) {
    std::size_t start = 0;
    // Leading line ends are written as they are, and only the text after them is wrapped.
    while (start < line.size() && line[start] == '\n') {
        ++start;
    }
    out << line.substr(0, start) << wrapped(std::string_view(line).substr(start), width) << '\n';
}

void writeChoices(std::ostream& out, const std::vector<std::string>& choices, bool withPrompt, bool english,
                  int width) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        writeWrapped(out, say(text::kQuizChoice, {letter(static_cast<int>(i)), choices[i]}, english), width);
    }
    if (withPrompt) {
        out << say(text::kQuizPrompt, {letter(0), letter(static_cast<int>(choices.size()) - 1)}, english);
    }
    // The prompt ends without a line end of its own here, so it is flushed before the program
    // waits for a reply.
    out.flush();
}

int answerIndex(const std::string& line, std::size_t choices) {
    const char letter = replyLetter(line);
    const int index = letter != 0 ? letter - 'a' : -1;
    // With 4 choices, 'd' gives 3, while 'e' gives 4 and is turned into -1.
    return index >= 0 && static_cast<std::size_t>(index) < choices ? index : -1;
}

std::optional<int> readChoice(Replies& answers, std::size_t choices, const std::function<void()>& showAgain,
                              const char* waitingFor) {
    while (!answers.inputEnded()) {
        // Sent before each read, so the page hears of the wait again after a refused line.
        console::pageEvent(page_events::waitEvent(waitingFor));
        const std::optional<std::string> line = answers.replyLine();
        if (!line) {
            break;
        }
        const int chosen = answerIndex(*line, choices);
        if (chosen >= 0) {
            return chosen;
        }
        answers.refuse();
        showAgain();
    }
    return std::nullopt;
}

} // namespace steps
