/*
 * Turns a recorded decision into a question with lettered choices, puts it to the person, grades
 * the reply and keeps the score. The step's text key selects the kind of question, its arguments
 * fill in the text, and the choices are then shuffled with the index of the right one carried
 * along. A run begins with its counters cleared, has steps planned as they are recorded, asks the
 * planned ones and ends by adding its score to the session's total. The generator is shared by the
 * whole session, so each order drawn depends on the questions before it.
 */
#include "steps/quiz.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <numeric>

#include "console/console.h"
#include "steps/chain_drawing.h"
#include "steps/layout.h"
#include "steps/quiz_texts.h"
#include "steps/trace.h"

namespace steps {

namespace {

// The kinds of question, one for each decision the entries' steps narrate.
enum class Kind {
    // Also the result for a key that kindOf does not list; plan passes over such steps.
    kNone,
    kInMain,      // intersection: is the value in the main list?
    kInNew,       // union: is it in the new list?
    kInMainFromB, // subset: is B's value in the main list?
    kInB,         // supplement: is the main list's value in B?
    kDifference,  // difference: deleted or kept?
    kExchanges,   // a pass of the sort of a long list: how many exchanges?
    kSwap,        // a comparison of the sort of a short list: exchanged?
    kMerge,       // which value the merge takes
    kPair,        // which end of the pair walk moves, or found
    kInsert,      // the ordered insertion: here, or on?
    kInterval,    // the interval deletion: kept or deleted?
    kLeaves,      // Josephus: who leaves the circle?
};

// The most choices a question offers.
const int kMostChoices = 4;

bool isOneOf(const char* key, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [key](const char* k) { return std::strcmp(key, k) == 0; });
}

// Pairs the parameter names in the step's text with its arguments by position. A name the text
// lacks gives 0, which the caller cannot tell from a real 0, so the names asked for must match the
// text exactly.
long long argOf(const Step& step, const char* name) {
    const std::vector<std::string> names = paramsOf(*step.text);
    for (std::size_t i = 0; i < names.size() && i < step.args.size(); ++i) {
        if (names[i] == name) {
            return step.args[i];
        }
    }
    return 0;
}

// Keys for the different outcomes of one decision share a kind, so the outcome has to be read from
// the key or the arguments later, in unordered. A kind added here needs a case there too: without
// one the question has no choices, and ask reads the right one by index.
Kind kindOf(const Step& step) {
    const char* key = step.text->key;
    if (isOneOf(key, {"interFound", "interMissing"})) {
        return Kind::kInMain;
    }
    if (isOneOf(key, {"unionFound", "unionMissing"})) {
        return Kind::kInNew;
    }
    if (isOneOf(key, {"subsetYes", "subsetNo"})) {
        return Kind::kInMainFromB;
    }
    if (isOneOf(key, {"supplementIn", "supplementOut"})) {
        return Kind::kInB;
    }
    if (isOneOf(key, {"diffFound", "diffFoundLast", "diffMissing"})) {
        return Kind::kDifference;
    }
    if (isOneOf(key, {"sortExchange", "sortKeep"})) {
        return Kind::kSwap;
    }
    if (isOneOf(key, {"sortPass", "sortPassOne", "sortPassNone"})) {
        // A short list shows each comparison of the pass before it (asked
        // about there); the last pass compares nothing.
        const long long passes = argOf(step, "passes");
        // The difference is the most exchanges the pass can make, as exchanges() uses it. At least
        // 1 means there are two or more counts to choose from.
        return passes > kWholeListUpTo && passes - argOf(step, "pass") >= 1 ? Kind::kExchanges : Kind::kNone;
    }
    if (isOneOf(key, {"mergeFirst", "mergeSecond"})) {
        return Kind::kMerge;
    }
    if (isOneOf(key, {"pairFound", "pairTooLarge", "pairTooSmall", "pairFoundNegative",
                      "pairTooLargeNegative", "pairTooSmallNegative"})) {
        return Kind::kPair;
    }
    if (isOneOf(key, {"insertPass", "insertHere"})) {
        return Kind::kInsert;
    }
    if (isOneOf(key, {"intervalDelete", "intervalDeleteLast", "intervalKeep"})) {
        return Kind::kInterval;
    }
    if (isOneOf(key, {"round", "roundOne", "roundBackwards", "roundOneBackwards"})) {
        return Kind::kLeaves;
    }
    return Kind::kNone;
}

std::string say(const Text& text, const std::vector<std::string>& args, bool english) {
    return fillIn(inLanguage(text, english), args);
}

std::string number(long long value) { return std::to_string(value); }

// Gives a number from 0 to n - 1 and uses up one draw, even when n is 1. n must be above 0, as it
// is the divisor.
int below(draws::SplitMix64& order, int n) {
    return static_cast<int>(order.next() % static_cast<std::uint64_t>(n));
}

// Two choices, the first of them right when `first` holds.
Question either(std::string text, std::string yes, std::string no, bool first) {
    return Question{std::move(text), {std::move(yes), std::move(no)}, first ? 0 : 1};
}

// Up to kMostChoices values around the right one, from `size` values in a
// row (wrapping round when `ring`), the right one at a drawn place among them.
std::vector<int> windowAround(int right, int size, bool ring, draws::SplitMix64& order) {
    // The start lies at most count - 1 before the right value, so the window holds it. In a ring
    // of 10 with right 0 and a draw of 2, the start is -2 and the picks are 8, 9, 0, 1.
    const int count = std::min(kMostChoices, size);
    int start = right - below(order, count);
    if (!ring) {
        // Moving the window inside the row keeps the right value in it: right 6 of 8 with a draw
        // of 1 starts at 5, is moved to 4 and gives 4 to 7.
        start = std::clamp(start, 0, size - count);
    }
    std::vector<int> picked;
    for (int i = 0; i < count; ++i) {
        // The remainder of a negative number is negative or zero in C++, so size is added before
        // the second one: -2 in 10 becomes 8.
        picked.push_back(((start + i) % size + size) % size);
    }
    return picked;
}

// Puts the choices in an order drawn from the generator.
void shuffle(Question& question, draws::SplitMix64& order) {
    // Places are shuffled instead of the texts, so the right choice is followed by its position
    // and not by comparing strings. With choices A, B, C, right 0 and places 2, 0, 1, the order
    // becomes C, A, B and right becomes 1.
    std::vector<std::size_t> places(question.choices.size());
    std::iota(places.begin(), places.end(), 0);
    // Each place, from the last down, is swapped with one drawn from those up to and including
    // itself. This takes one draw fewer than there are choices.
    for (std::size_t i = places.size(); i > 1; --i) {
        std::swap(places[i - 1], places[static_cast<std::size_t>(below(order, static_cast<int>(i)))]);
    }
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

// Who leaves the circle: the person removed and people standing beside them
// in the circle as it stands before the round.
Question whoLeaves(const Recorder& recorder, const Step& step, bool english, draws::SplitMix64& order) {
    // Reads the lists as they are shown at the call, so it has to run before the round is applied
    // to them.
    Question question{say(text::kQuizLeaves,
                          {number(argOf(step, "reporting")), number(argOf(step, "countedFrom"))}, english),
                      {},
                      0};
    const long long removed = argOf(step, "removed");
    std::vector<int> people;
    for (const WatchedList& list : recorder.lists()) {
        if (list.ring) {
            // The round takes one person out, so one more than step.circle stands before it; the
            // smaller of the two sizes keeps the copy within the list.
            const std::size_t standing =
                std::min(list.shown.size(), static_cast<std::size_t>(step.circle + 1));
            people.assign(list.shown.values.begin(),
                          list.shown.values.begin() + static_cast<std::ptrdiff_t>(standing));
        }
    }
    const auto at = std::find(people.begin(), people.end(), removed);
    if (at == people.end()) {
        people.insert(people.begin(), static_cast<int>(removed));
    }
    const int right = at == people.end() ? 0 : static_cast<int>(at - people.begin());
    for (int place : windowAround(right, static_cast<int>(people.size()), true, order)) {
        if (place == right) {
            // The size before the push is the index the right choice is about to get.
            question.right = static_cast<int>(question.choices.size());
        }
        question.choices.push_back(
            say(text::kQuizPerson, {number(people[static_cast<std::size_t>(place)])}, english));
    }
    return question;
}

// How many exchanges a pass makes: numbers around the right one, from 0 to
// the most the pass can make.
Question exchanges(const Recorder& recorder, const Step& step, bool english, draws::SplitMix64& order) {
    const long long pass = argOf(step, "pass");
    // A pass makes from 0 to most exchanges, which is most + 1 values. With 9 passes, pass 3 can
    // make up to 6; if it made 6, the window ends there and offers 3 to 6 whatever is drawn.
    const int most = static_cast<int>(argOf(step, "passes") - pass);
    const int right = static_cast<int>(argOf(step, "exchanges"));
    // The phase names the list sorted: entry 4 sorts two.
    const std::string sorting =
        inLanguage(*recorder.phases()[static_cast<std::size_t>(step.phase)].title, english);
    Question question{say(text::kQuizExchanges, {number(pass), sorting}, english), {}, 0};
    for (int value : windowAround(right, most + 1, false, order)) {
        if (value == right) {
            question.right = static_cast<int>(question.choices.size());
        }
        question.choices.push_back(number(value));
    }
    return question;
}

// Builds the question with its choices in a fixed order, the right one known by index;
// questionAbout shuffles them afterwards. For the two-way questions the outcome comes from the
// step's key, not from working the decision out again.
Question unordered(const Recorder& recorder, const Step& step, bool english, draws::SplitMix64& order) {
    const char* key = step.text->key;
    // The look-up questions differ only in their text, since all of them name the value and its
    // position.
    const auto look = [&](const Text& text) {
        return say(text, {number(argOf(step, "value")), number(argOf(step, "position"))}, english);
    };
    // Which way a look-up went, as its narration says.
    const bool found =
        isOneOf(key, {"interFound", "unionFound", "subsetYes", "supplementIn", "diffFound", "diffFoundLast"});
    const std::string yes = inLanguage(text::kQuizYes, english);
    const std::string no = inLanguage(text::kQuizNo, english);
    switch (kindOf(step)) {
    case Kind::kInMain:
        return either(look(text::kQuizInMain), yes, no, found);
    case Kind::kInNew:
        return either(look(text::kQuizInNew), yes, no, found);
    case Kind::kInMainFromB:
        return either(look(text::kQuizInMainFromB), yes, no, found);
    case Kind::kInB:
        return either(look(text::kQuizInB), yes, no, found);
    case Kind::kDifference:
        return either(look(text::kQuizDifference), inLanguage(text::kQuizDeleted, english),
                      inLanguage(text::kQuizKept, english), found);
    case Kind::kExchanges:
        return exchanges(recorder, step, english, order);
    case Kind::kSwap:
        return either(
            say(text::kQuizSwap,
                {number(argOf(step, "pass")), number(argOf(step, "j")), number(argOf(step, "first")),
                 number(argOf(step, "k")), number(argOf(step, "second"))},
                english),
            inLanguage(text::kQuizExchanged, english), inLanguage(text::kQuizStay, english),
            std::strcmp(key, "sortExchange") == 0);
    case Kind::kMerge:
        return either(inLanguage(text::kQuizMerge, english),
                      say(text::kQuizFromMain, {number(argOf(step, "first"))}, english),
                      say(text::kQuizFromNew, {number(argOf(step, "second"))}, english),
                      std::strcmp(key, "mergeFirst") == 0);
    case Kind::kPair: {
        Question question{
            say(text::kQuizPair,
                {number(argOf(step, "left")), number(argOf(step, "right")), number(argOf(step, "target"))},
                english),
            {inLanguage(text::kQuizLeftMoves, english), inLanguage(text::kQuizRightMoves, english),
             inLanguage(text::kQuizPairFound, english)},
            0};
        const long long sum = argOf(step, "sum");
        const long long target = argOf(step, "target");
        // Graded from the numbers, so the keys for negative values need no case of their own. A
        // sum of 7 for a target of 10 is too small and moves the left end (0), 12 moves the right
        // end (1), and 10 is the pair (2).
        question.right = sum < target ? 0 : sum > target ? 1 : 2;
        return question;
    }
    case Kind::kInsert:
        return either(say(text::kQuizInsert,
                          {number(argOf(step, "position")), number(argOf(step, "value")),
                           number(argOf(step, "inserted"))},
                          english),
                      inLanguage(text::kQuizInsertHere, english), inLanguage(text::kQuizWalkOn, english),
                      std::strcmp(key, "insertHere") == 0);
    case Kind::kInterval:
        // Kept is the first choice here, the reverse of the difference question, so the test below
        // is for the keeping key and both deleting keys give the second choice.
        return either(say(text::kQuizInterval,
                          {number(argOf(step, "position")), number(argOf(step, "value")),
                           number(argOf(step, "lower")), number(argOf(step, "upper"))},
                          english),
                      inLanguage(text::kQuizKept, english), inLanguage(text::kQuizDeleted, english),
                      std::strcmp(key, "intervalKeep") == 0);
    case Kind::kLeaves:
        return whoLeaves(recorder, step, english, order);
    case Kind::kNone:
        break;
    }
    // A step without a decision gives a question with no choices, so callers check hasQuestion
    // first.
    return Question{};
}

std::string letter(int index) { return std::string(1, static_cast<char>('a' + index)); }

// Writes a line of text that may begin with line ends, wrapped to the width.
void writeWrapped(const std::string& line, int width) {
    std::size_t start = 0;
    while (start < line.size() && line[start] == '\n') {
        ++start;
    }
    std::cout << line.substr(0, start) << wrapped(std::string_view(line).substr(start), width) << '\n';
}

// The carriage return counts as blank, so a letter on a line ended by CR LF is still a single
// character to answerIndex.
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

} // namespace

// Draws nothing from the generator, so it can be called on a step repeatedly without changing the
// order of later choices.
bool hasQuestion(const Recorder& recorder, std::size_t index) {
    return kindOf(recorder.step(index)) != Kind::kNone;
}

// Each call moves the generator on, so a second call for the same step may letter the choices
// differently. A question that is shown again has to be kept, as ask does.
Question questionAbout(const Recorder& recorder, std::size_t index, bool english, draws::SplitMix64& order) {
    Question question = unordered(recorder, recorder.step(index), english, order);
    shuffle(question, order);
    return question;
}

// Turns a letter back into the index that letter() was given, in either case, or -1 when the line
// names no choice. With three choices " B " gives 1, while "d", "ab" and an empty line give -1.
int answerIndex(const std::string& line, std::size_t choices) {
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && isBlank(static_cast<unsigned char>(line[first]))) {
        ++first;
    }
    while (last > first && isBlank(static_cast<unsigned char>(line[last - 1]))) {
        --last;
    }
    if (last - first != 1) {
        return -1;
    }
    const char c = line[first];
    const int index = c >= 'a' && c <= 'z' ? c - 'a' : c >= 'A' && c <= 'Z' ? c - 'A' : -1;
    return index >= 0 && static_cast<std::size_t>(index) < choices ? index : -1;
}

std::optional<std::string> readAnswerLine(LineInput& input) {
    int c = input.get();
    // Only an end of input before the first character counts as ended. An empty line comes back as
    // an empty string, which is refused and asked again.
    if (c == EOF) {
        return std::nullopt;
    }
    // Leading blanks are dropped; past a few characters nothing can be an
    // answer any more, and only whether another one comes counts.
    std::string line;
    bool tooLong = false;
    for (; c != EOF && c != '\n'; c = input.get()) {
        if (line.empty() && isBlank(c)) {
            continue;
        }
        // Blanks after the eighth character are dropped, so "a" followed by twenty blanks still
        // answers a. Any other character there marks the line too long, or "a", twenty blanks and
        // "b" would pass for a.
        if (line.size() < 8) {
            line += static_cast<char>(c);
        } else if (!isBlank(c)) {
            tooLong = true;
        }
    }
    // Two characters cannot name a choice, so answerIndex refuses this like any other wrong reply.
    return tooLong ? std::string("??") : line;
}

std::uint64_t quizState(std::uint32_t seed) { return draws::reseedState(seed, 0xFFFFFFFFu); }

// The generator is set up once here and beginRun leaves it alone, so the orders in a later run
// also depend on how many questions came before.
Quiz::Quiz(int questionsPerRun, std::uint32_t seed, QuizInput input)
    : perRun_(questionsPerRun), order_(quizState(seed)), input_(std::move(input)) {}

// Clears what belongs to one run and leaves the session's totals. The trace may be null; otherwise
// it is used until the next beginRun and must live that long.
void Quiz::beginRun(int entry, int run, bool english, TraceWriter* trace) {
    entry_ = entry;
    run_ = run;
    english_ = english;
    trace_ = trace;
    planned_.clear();
    ended_ = false;
    right_ = 0;
    asked_ = 0;
}

// Chooses among the steps from `from` up to but not including `end`. It may be called several
// times in a run, once for each stretch recorded, and each call spends only what earlier ones
// left.
void Quiz::plan(const Recorder& recorder, std::size_t from, std::size_t end) {
    std::vector<std::size_t> candidates;
    bool sortOnly = true;
    for (std::size_t i = from; i < end; ++i) {
        if (hasQuestion(recorder, i)) {
            candidates.push_back(i);
            const Kind kind = kindOf(recorder.step(i));
            sortOnly = sortOnly && (kind == Kind::kExchanges || kind == Kind::kSwap);
        }
    }
    // Asking moves a step from planned to asked, so their sum is what the run has used up so far.
    int budget = perRun_ - asked_ - static_cast<int>(planned_.size());
    if (sortOnly) {
        // A stretch that holds nothing but sorting questions gets a third of what is left, rounded
        // down: 10 becomes 3, and 2 becomes 0, which asks nothing.
        budget /= 3;
    }
    const std::size_t count = candidates.size();
    // Tested before the cast below, where a negative budget would turn into a huge count.
    if (budget <= 0 || count == 0) {
        return;
    }
    const auto wanted = static_cast<std::size_t>(budget);
    for (std::size_t j = 0; j < std::min(wanted, count); ++j) {
        // Evenly spread: the middle of each of `wanted` equal stretches.
        planned_.push_back(wanted >= count ? candidates[j] : candidates[(2 * j + 1) * count / (2 * wanted)]);
    }
}

// Turns false once ask has taken the step out of the plan, so a step returned to later is not
// asked again.
bool Quiz::planned(std::size_t index) const {
    return std::find(planned_.begin(), planned_.end(), index) != planned_.end();
}

// Numbers the question with asked_, so ask counts it before showing it. The prompt names the first
// and last letters and needs at least one choice.
void Quiz::show(const Question& question, bool withPrompt) const {
    const int width = outputWidth();
    writeWrapped(say(text::kQuizQuestion, {number(asked_)}, english_) + question.text, width);
    for (std::size_t i = 0; i < question.choices.size(); ++i) {
        writeWrapped(say(text::kQuizChoice, {letter(static_cast<int>(i)), question.choices[i]}, english_),
                     width);
    }
    if (withPrompt) {
        std::cout << say(text::kQuizPrompt,
                         {letter(0), letter(static_cast<int>(question.choices.size()) - 1)}, english_);
    }
    std::cout.flush();
}

bool Quiz::ask(const Recorder& recorder, std::size_t index, bool inputEnded) {
    // The step must be in the plan, since erasing at the end of a vector is undefined.
    planned_.erase(std::find(planned_.begin(), planned_.end(), index));
    // Made once and kept through every retry, so the letters shown, traced and graded are the
    // same. The lists must still stand as they were before the step.
    const Question question = questionAbout(recorder, index, english_, order_);
    ++asked_;
    // Once input has ended it stays so for the rest of the run: later questions are shown without
    // a prompt and recorded unanswered.
    ended_ = ended_ || inputEnded;
    if (trace_ != nullptr) {
        // Sent before any answer is read and without the right choice; the record after the loop
        // carries both the right choice and the answer.
        trace_->asking(index, question.text, question.choices, entry_, run_, english_);
    }
    std::optional<int> answer;
    show(question, !ended_);
    while (!ended_) {
        console::pageEvent(R"({"type":"wait","for":"question"})");
        // A missing reader is treated like ended input, which keeps the loop from waiting for
        // ever.
        const std::optional<std::string> line = input_.readLine ? input_.readLine() : std::nullopt;
        if (!line) {
            ended_ = true;
            break;
        }
        // A reply that names no choice costs nothing: the question is shown again and asked_ stays
        // as it is.
        const int chosen = answerIndex(*line, question.choices.size());
        if (chosen >= 0) {
            answer = chosen;
            break;
        }
        if (input_.refuse) {
            input_.refuse();
        }
        show(question, true);
    }
    if (trace_ != nullptr) {
        trace_->question(index, question.text, question.choices, question.right, answer, entry_, run_,
                         english_);
    }
    const std::vector<std::string> right = {letter(question.right),
                                            question.choices[static_cast<std::size_t>(question.right)]};
    std::string feedback;
    // An unanswered question adds to asked_ but not to right_, so it lowers the score as a wrong
    // answer does.
    if (!answer) {
        feedback = say(text::kQuizNoAnswer, right, english_);
    } else if (*answer == question.right) {
        ++right_;
        feedback = say(text::kQuizRight, right, english_);
    } else {
        const Step& step = recorder.step(index);
        // A wrong answer is also given the step's own narration, which tells what the algorithm
        // decided.
        feedback =
            say(text::kQuizWrong, {right[0], right[1], filledIn(*step.text, step.args, english_)}, english_);
    }
    writeWrapped(feedback, outputWidth());
    if (trace_ != nullptr) {
        // The page's quiz panel shows the feedback as one line, without its indent.
        const std::size_t start = std::min(feedback.find_first_not_of("\n\t"), feedback.size());
        trace_->answered(index, answer && *answer == question.right, feedback.substr(start), entry_, run_,
                         english_);
    }
    std::cout.flush();
    return !ended_;
}

// Call it once for each run: the run's counters are added to the totals here but cleared only by
// beginRun, so a second call would count them twice.
void Quiz::endRun() {
    writeWrapped(say(text::kQuizScore, {number(right_), number(asked_)}, english_), outputWidth());
    std::cout.flush();
    if (trace_ != nullptr) {
        trace_->score(right_, asked_, entry_, run_);
    }
    totalRight_ += right_;
    totalAsked_ += asked_;
}

void Quiz::sayTotal(bool english) {
    // The total is said at most once. With nothing asked yet the flag stays unset, so a later call
    // can still say it.
    if (totalSaid_ || totalAsked_ == 0) {
        return;
    }
    totalSaid_ = true;
    writeWrapped(say(text::kQuizTotal, {number(totalRight_), number(totalAsked_)}, english), outputWidth());
    std::cout.flush();
}

} // namespace steps
