/*
 * Supplies the inputs for checking tasks 1 to 9 and works out the right answer to each. casesOf
 * joins a table written by hand to cases drawn from seeds; each Case then goes to harnessArguments
 * for the harness, to inputWords for the reader and to expectedResult for the answer. That answer
 * comes from the program's own code: runEntry plays a menu entry on the case with its replies
 * typed in, and the result is read from the main list or from the words the entry wrote. Task 9
 * calls the elimination directly.
 */
#include "check/cases.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>

#include "check/check_texts.h"
#include "dialogue.h"
#include "entries/demos.h"
#include "entries/entry_texts.h"
#include "entries/josephus.h"
#include "list_tools.h"
#include "random.h"
#include "steps/record/step_texts.h"

namespace check {

namespace {

using steps::Text;

// The case takes the address of name, not the text, so name must outlive it: pass one of the named
// texts, never a temporary. The empty seed marks a case written by hand.
Case named(const Text& name, std::vector<int> list, std::vector<int> numbers) {
    return {&name, std::nullopt, std::move(list), std::move(numbers)};
}

std::vector<Case> insertionCases() {
    namespace t = text;
    // Every list here is ascending, as for the drawn cases of this task; a new row must keep to
    // that. The single number is the value to insert.
    return {
        named(t::kCaseEmpty, {}, {5}),
        named(t::kCaseOneSmaller, {7}, {3}),
        named(t::kCaseOneLarger, {7}, {9}),
        named(t::kCaseSmallest, {2, 4, 6, 8}, {1}),
        named(t::kCaseLargest, {2, 4, 6, 8}, {10}),
        named(t::kCaseMiddle, {1, 3, 7, 9}, {5}),
        named(t::kCaseEqual, {1, 4, 4, 9}, {4}),
        named(t::kCaseDuplicates, {3, 3, 3}, {3}),
        named(t::kCaseNegative, {-9, -5, -1, 0, 6}, {-3}),
    };
}

std::vector<Case> intervalCases() {
    namespace t = text;
    // The numbers are the lower and the upper bound, in that order and never reversed. The lists
    // may be in any order.
    return {
        named(t::kCaseEmpty, {}, {1, 5}),
        named(t::kCaseOneInside, {4}, {1, 5}),
        named(t::kCaseOneOutside, {9}, {1, 5}),
        named(t::kCaseAllInside, {3, 1, 4, 1, 5}, {1, 5}),
        named(t::kCaseNoneInside, {8, 0, 9, 7}, {1, 5}),
        named(t::kCaseEqualBounds, {5, 7, 7, 9, 7}, {7, 7}),
        named(t::kCaseOnBounds, {2, 3, 6, 8, 9}, {3, 8}),
        named(t::kCaseFirstAndLast, {4, 10, 20, 5}, {3, 5}),
        named(t::kCaseNeighbours, {1, 41, 42, 2, 43}, {40, 50}),
        named(t::kCaseDuplicates, {6, 6, 1, 6, 6}, {6, 6}),
        named(t::kCaseNegative, {-8, -3, 0, 4, -5}, {-5, 0}),
    };
}

std::vector<Case> josephusCases() {
    namespace t = text;
    // The numbers are the people in the circle, the reporting value and the starting position,
    // which lies between 1 and the number of people. {4, 7, 1} counts to 7 among 4 people, so the
    // count has to go round the circle more than once. The list stays empty, as this task takes
    // none.
    return {
        named(t::kCaseOnePerson, {}, {1, 3, 1}),   named(t::kCaseCountOne, {}, {6, 1, 1}),
        named(t::kCaseCountBeyond, {}, {4, 7, 1}), named(t::kCaseStartLast, {}, {8, 3, 8}),
        named(t::kCaseForty, {}, {41, 3, 1}),      named(t::kCaseTwo, {}, {2, 2, 1}),
        named(t::kCaseSeven, {}, {7, 3, 2}),       named(t::kCaseCountBeyond, {}, {10, 10, 5}),
    };
}

// Leaves numbers empty, so repliesFor gives these cases no typed input; b reaches the entry
// through the second argument of runEntry.
Case twoLists(const Text& name, std::vector<int> a, std::vector<int> b) {
    return {&name, std::nullopt, std::move(a), {}, std::move(b)};
}

// Tasks 1 to 5: a and b; merge (4) takes them ascending, and the subset (5)
// b mostly drawn from a.
std::vector<Case> twoListCases(int task) {
    namespace t = text;
    if (task == 4) {
        return {
            twoLists(t::kCaseBothEmpty, {}, {}),
            twoLists(t::kCaseFirstEmpty, {}, {1, 4}),
            twoLists(t::kCaseSecondEmpty, {2, 3}, {}),
            twoLists(t::kCaseInterleaved, {1, 4, 6}, {2, 4, 5, 9}),
            twoLists(t::kCaseAllBefore, {1, 2}, {7, 8, 9}),
            twoLists(t::kCaseEqualValues, {5, 5}, {5, 5, 5}),
            twoLists(t::kCaseOneEach, {3}, {2}),
            twoLists(t::kCaseNegative, {-7, -2, 0}, {-5, -2, 6}),
        };
    }
    if (task == 5) {
        return {
            twoLists(t::kCaseSubset, {1, 2, 3, 4}, {3, 1}),
            twoLists(t::kCaseNotSubset, {1, 2, 3}, {3, 9}),
            twoLists(t::kCaseSameLists, {4, 5, 6}, {4, 5, 6}),
            twoLists(t::kCaseDuplicates, {2, 2, 7}, {7, 7}),
            twoLists(t::kCaseOneNode, {8}, {8}),
            twoLists(t::kCaseFirstEmpty, {}, {1}),
            twoLists(t::kCaseNegative, {-3, 0, 3}, {-3}),
            twoLists(t::kCaseNoneCommon, {1, 2}, {5, 6}),
        };
    }
    // Tasks 1 to 3 share this table. Its lists need not be ascending and may repeat values.
    return {
        twoLists(t::kCaseBothEmpty, {}, {}),
        twoLists(t::kCaseFirstEmpty, {}, {4, 1}),
        twoLists(t::kCaseSecondEmpty, {2, 3}, {}),
        twoLists(t::kCaseOneCommon, {3, 5, 7}, {7, 2, 7, 3}),
        twoLists(t::kCaseNoneCommon, {1, 2}, {5, 6, 5}),
        twoLists(t::kCaseSameLists, {4, 5, 6}, {4, 5, 6}),
        twoLists(t::kCaseDuplicates, {2, 2, 9}, {9, 9, 2, 2}),
        twoLists(t::kCaseNegative, {-1, 0, 5}, {0, -1, -8}),
    };
}

// Task 6: an ascending list and a target.
std::vector<Case> pairCases() {
    namespace t = text;
    // In the last row, 2147483000 + 2147483647 is 4294966647, which wraps to -649 in 32 bits. A
    // solution that lets the sum wrap reports a pair where there is none.
    return {
        named(t::kCaseEmpty, {}, {5}),
        named(t::kCaseOneNode, {5}, {10}),
        named(t::kCasePairAtEnds, {1, 3, 4, 8}, {9}),
        named(t::kCasePairInside, {1, 3, 4, 8}, {7}),
        named(t::kCaseNoPair, {1, 3, 4, 8}, {100}),
        named(t::kCaseDuplicates, {2, 2, 5}, {4}),
        named(t::kCaseNegative, {-9, -4, 0, 6}, {-4}),
        named(t::kCaseHugeSum, {2147483000, 2147483647}, {-649}),
    };
}

// A case drawn from the seed: for 7 an ascending list and a value, for 8 a
// list and bounds, for 9 a circle; the seed of each its own, so that the
// name says how to draw it again.
Case drawnCase(int task, std::uint32_t seed) {
    // Every draw below comes from this one generator, so the order and the number of draws decide
    // the case. Adding, removing or moving one changes what an already reported seed stands for.
    draws::SplitMix64 generator(draws::reseedState(seed, 7));
    // Gives 0 to bound - 1; bound must be above 0.
    const auto below = [&generator](int bound) { return static_cast<int>(generator.next() % bound); };
    if (task <= 5) {
        std::vector<int> a(static_cast<std::size_t>(6 + below(8)));
        std::vector<int> b(static_cast<std::size_t>(3 + below(8)));
        for (int& value : a) {
            value = below(20);
        }
        for (int& value : b) {
            // For task 5 about three values in four are copied from a, which holds at least 6, so
            // that subsets turn up often enough. The test on task comes first, so the other tasks
            // do not spend the extra draw.
            value = task == 5 && below(4) != 0
                        ? a[static_cast<std::size_t>(below(static_cast<int>(a.size())))]
                        : below(20);
        }
        if (task == 4) {
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
        }
        return {&text::kCaseSeeded, seed, a, {}, b};
    }
    if (task == 6) {
        std::vector<int> list(static_cast<std::size_t>(6 + below(10)));
        for (int& value : list) {
            value = below(50);
        }
        std::sort(list.begin(), list.end());
        // The list holds 0 to 49 and the target is 0 to 99, so targets both with and without a
        // pair occur; 99 can never have one.
        return {&text::kCaseSeeded, seed, list, {below(100)}};
    }
    if (task == 9) {
        const int n = 1 + below(30);
        // A braced list is evaluated from left to right, so the count is drawn before the start.
        // The start is 1 to n, and the count, up to 12, may exceed a small circle.
        return {&text::kCaseSeededCircle, seed, {}, {n, 1 + below(12), 1 + below(n)}};
    }
    std::vector<int> list(static_cast<std::size_t>(8 + below(8)));
    for (int& value : list) {
        value = below(100);
    }
    // Only the insertion needs an ascending list; for task 8 the values stay in the order drawn.
    if (task == 7) {
        std::sort(list.begin(), list.end());
        return {&text::kCaseSeeded, seed, list, {below(100)}};
    }
    const int lower = below(100);
    // The upper bound is lower plus 0 to 39, so the interval is never reversed; it may end above
    // 99, the largest value in the list.
    return {&text::kCaseSeeded, seed, list, {lower, lower + below(40)}};
}

// Positions count from 1. Each getElem walks the list to its position, so the cost grows with the
// square of the length, which is acceptable for the short lists of the cases.
std::vector<int> valuesOf(const LinkList<int>& list) {
    std::vector<int> values;
    for (int i = 1; i <= list.getLen(); ++i) {
        int value = 0;
        list.getElem(value, i);
        values.push_back(value);
    }
    return values;
}

// Takes whatever is written and keeps none of it: the entry's own words,
// which the check does not show.
class Dropped : public std::streambuf {
  protected:
    // Must not return EOF: the stream would take that for a failed write and set badbit. not_eof
    // gives another value even when c is EOF itself.
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

} // namespace

// Returns the main list as the entry left it, or nothing when the list could not be filled. choice
// must be in the entry table. With words null the entry's text is dropped; with session null no
// steps are recorded.
std::optional<std::vector<int>> runEntry(int choice, const std::vector<int>& list, const std::string& replies,
                                         steps::Session* session, const std::vector<int>* second,
                                         std::ostream* words) {
    // The offset is shared, so copies of the source read on from one place instead of each
    // starting the replies again.
    auto offset = std::make_shared<std::size_t>(0);
    LineInput::Source source = [replies, offset](char* buf, std::size_t size) -> long {
        const std::size_t n = std::min(size, replies.size() - *offset);
        std::memcpy(buf, replies.data() + *offset, n);
        *offset += n;
        // Once the replies are used up this is 0, the end of the input, so an entry that asks for
        // more does not wait.
        return static_cast<long>(n);
    };
    Dropped dropped;
    std::ostream nowhere(&dropped);
    Dialogue dialogue(std::move(source), words != nullptr ? *words : nowhere, false);
    LinkList<int> main;
    if (!fillLinkList(main, list)) {
        return std::nullopt;
    }
    const GivenValues given = second != nullptr ? GivenValues(*second) : GivenValues();
    // Attached only after the list is filled and taken off before it is read back, so that the
    // session sees the entry's work on the list and not the set-up or the reading.
    main.setMonitor(session);
    entries::EntryContext context{main, given, dialogue, session};
    entries::findEntry(choice)->run(context);
    main.setMonitor(nullptr);
    return valuesOf(main);
}

// One number a line, as a user would type them: the bounds 1 and 5 become "1\n5\n".
std::string repliesFor(const Case& c) {
    std::string replies;
    for (int number : c.numbers) {
        replies += std::to_string(number) + "\n";
    }
    return replies;
}

std::vector<Case> casesOf(int task, std::uint32_t seed, int drawn) {
    std::vector<Case> cases = task <= 5   ? twoListCases(task)
                              : task == 6 ? pairCases()
                              : task == 7 ? insertionCases()
                              : task == 8 ? intervalCases()
                              : task == 9 ? josephusCases()
                                          : std::vector<Case>{};
    // An unknown task has no table and so gets no drawn cases either; drawnCase would otherwise
    // treat it as task 8. Case k uses seed + k: seed 5 with 3 drawn gives the seeds 5, 6 and 7,
    // and any one of them can be drawn again alone.
    for (int k = 0; k < drawn && !cases.empty(); ++k) {
        cases.push_back(drawnCase(task, seed + static_cast<std::uint32_t>(k)));
    }
    return cases;
}

// The values 1 and 4 give "1 -> 4"; an empty list gets words of its own, so that the reader does
// not see a blank.
std::string chainWords(const std::vector<int>& values, bool english) {
    if (values.empty()) {
        return steps::inLanguage(steps::text::kEmptyCircle, english);
    }
    std::string words;
    for (int value : values) {
        words += (words.empty() ? "" : " -> ") + std::to_string(value);
    }
    return words;
}

std::string inputWords(int task, const Case& c, bool english) {
    if (task <= 5) {
        return steps::fillIn(steps::inLanguage(text::kInputTwo, english),
                             {chainWords(c.list, english), chainWords(c.second, english)});
    }
    if (task == 6) {
        return steps::fillIn(steps::inLanguage(text::kInput6, english),
                             {chainWords(c.list, english), std::to_string(c.numbers[0])});
    }
    // The arguments are the list, then the numbers in the order of the case. The circle of task 9
    // has no list, and naming an empty one would mislead.
    std::vector<std::string> args;
    if (task != 9) {
        args.push_back(chainWords(c.list, english));
    }
    for (int number : c.numbers) {
        args.push_back(std::to_string(number));
    }
    const Text& words = task == 7 ? text::kInput7 : task == 8 ? text::kInput8 : text::kInput9;
    return steps::fillIn(steps::inLanguage(words, english), args);
}

// Each list is preceded by its length, so the harness can tell where it ends: {2, 3} and {} become
// 2 2 3 0. For the later tasks the numbers come first and need no length, as each task has a fixed
// count of them: inserting 3 into {7} becomes 3 1 7. The harness must read in this same order.
std::vector<std::string> harnessArguments(int task, const Case& c) {
    std::vector<std::string> args;
    if (task <= 5) {
        for (const std::vector<int>* list : {&c.list, &c.second}) {
            args.push_back(std::to_string(list->size()));
            for (int value : *list) {
                args.push_back(std::to_string(value));
            }
        }
        return args;
    }
    for (int number : c.numbers) {
        args.push_back(std::to_string(number));
    }
    if (task != 9) {
        args.push_back(std::to_string(c.list.size()));
        for (int value : c.list) {
            args.push_back(std::to_string(value));
        }
    }
    return args;
}

namespace {

// The values of the printed list on the line after the heading, in the
// entry's own words (tabs between values; the container's message for an
// empty list); none without the heading.
std::optional<std::vector<int>> listAfter(const std::string& words, const steps::Text& heading) {
    const std::size_t at = words.find(heading.en);
    // No heading means no result, which differs from an empty list: there the heading is found,
    // and the container's message stops the number reading at once, leaving an empty vector.
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // The list is printed on a line of its own after an empty one.
    std::istringstream lines(words.substr(at + std::strlen(heading.en)));
    lines.exceptions(std::ios::badbit); // memory that runs out passes on, never taken for the end
    std::string printed;
    std::getline(lines, printed); // the rest of the heading's line
    while (std::getline(lines, printed) && printed.empty()) {
    }
    std::istringstream in(printed);
    in.exceptions(std::ios::badbit);
    std::vector<int> values;
    for (int value; in >> value;) {
        values.push_back(value);
    }
    return values;
}

// The entry's result for tasks 1 to 6, read from its own words.
std::optional<std::vector<int>> wordsResult(int task, const Case& c) {
    std::ostringstream words;
    words.exceptions(std::ios::badbit); // words that could not be kept are no result
    // The main list that comes back is ignored; for these tasks the answer is only in the words.
    if (!runEntry(task, c.list, repliesFor(c), nullptr, &c.second, &words)) {
        return std::nullopt;
    }
    const std::string said = words.str();
    namespace w = entries::words;
    // In task order, since the task number less 1 is the index.
    const steps::Text* headings[] = {&w::kIntersectionIs, &w::kDifferenceIs, &w::kUnionIs, &w::kMergedIs};
    if (task <= 4) {
        return listAfter(said, *headings[task - 1]);
    }
    if (task == 5) {
        // The result starts with 0 or 1 for no or yes. After a yes comes the supplement, if one
        // was printed: a supplement of 2 and 4 gives {1, 2, 4}.
        if (said.find(w::kIsSubset.en) == std::string::npos) {
            return std::vector<int>{0};
        }
        std::vector<int> result = {1};
        const auto supplement = listAfter(said, w::kSupplementIs);
        if (supplement) {
            result.insert(result.end(), supplement->begin(), supplement->end());
        }
        return result;
    }
    // Filling the gaps with nothing and cutting after the first colon leaves the fixed words that
    // stand before the numbers. The text must therefore keep its colon, with no gap ahead of it.
    const std::string pairWords = steps::fillIn(w::kPairIs.en, {"", "", ""});
    const std::size_t at = said.find(pairWords.substr(0, pairWords.find(':') + 1));
    if (at == std::string::npos) {
        return std::vector<int>{0};
    }
    std::istringstream in(said.substr(at + pairWords.find(':') + 1));
    in.exceptions(std::ios::badbit);
    long long x = 0;
    long long y = 0;
    char plus = 0;
    in >> x >> plus >> y;
    // The pair follows a leading 1, in the order the entry printed it: "3 + 4" gives {1, 3, 4}.
    return std::vector<int>{1, static_cast<int>(x), static_cast<int>(y)};
}

} // namespace

// The form of the result depends on the task: the printed list for 1 to 4, a 0 or 1 first for 5
// and 6, the changed main list for 7 and 8, the order of leaving for 9. Nothing is returned when
// the answer could not be worked out or the task is unknown.
std::optional<std::vector<int>> expectedResult(int task, const Case& c) {
    if (task <= 6) {
        return wordsResult(task, c);
    }
    if (task == 7) {
        return runEntry(7, c.list, std::to_string(c.numbers[0]) + "\n", nullptr);
    }
    if (task == 8) {
        return runEntry(8, c.list, std::to_string(c.numbers[0]) + "\n" + std::to_string(c.numbers[1]) + "\n",
                        nullptr);
    }
    if (task == 9) {
        LinkList<int> order;
        if (!eliminate(c.numbers[0], c.numbers[1], c.numbers[2], order)) {
            return std::nullopt;
        }
        // Positions 1 to n hold the people in the order they left.
        return valuesOf(order);
    }
    return std::nullopt;
}

} // namespace check
