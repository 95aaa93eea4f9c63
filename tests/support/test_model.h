// What the tests expect, in one place: the program's fixed texts and screens
// as bytes (expected_screens.h), the sessions built from them, and small
// models of what the entries compute, written independently of the program.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "expected_screens.h"

using Values = std::vector<int>;

// The text, `times` times over.
inline std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

namespace expected {

// Not inline: each file initialises these in order, after the screens they
// are made of.
const std::string kZhMenu = menuBytes(kChinese);
const std::string kEnMenu = menuBytes(kEnglish);
// What a session shows before its first choice.
const std::string kStart = kZhMenu + kPrompt;
const std::string kFarewell = farewellBytes();
// The pause after an entry, and the menu shown again.
const std::string kBackToMenu = kPause + "\n\n" + kStart;
// Standard error when input ends inside an entry, and when output fails.
const std::string kEndedInEntry = "input ended before the entry was complete\n";
const std::string kOutputFailed = "linklist-demo: output failed\n";

// Sessions run with standard output on a full device, where every write
// fails, and what standard error then says.
struct OutputFailureCase {
    const char* name;
    std::string input;
    std::string err;
};

const OutputFailureCase kOutputFailureCases[] = {
    {"farewell", "10\n\n", kOutputFailed},
    {"input ends at the menu", "", kOutputFailed},
    {"every entry", "1\n\n2\n\n3\n\n4\n\n5\n\n6\n7\n\n7\n7\n\n8\n1\n5\n\n9\n\n\n\n\n10\n\n", kOutputFailed},
    {"3000 passes through the pause", repeated("13\nxyz\n", 3000) + "10\n\n", kOutputFailed},
    {"input would end inside an entry", "8\n5\n", kOutputFailed},
};

} // namespace expected

// ------------------------------------------------------------ set operations

namespace model {

inline bool has(const Values& values, int v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// Distinct values in the order of their first occurrence.
inline Values distinct(const Values& values) {
    Values result;
    for (int v : values) {
        if (!has(result, v)) {
            result.push_back(v);
        }
    }
    return result;
}

// The distinct generated values, in the order of their first occurrence,
// that occur in the main list (or, with inMain false, that do not).
inline Values distinctFiltered(const Values& generated, const Values& main, bool inMain) {
    Values result;
    for (int v : distinct(generated)) {
        if (has(main, v) == inMain) {
            result.push_back(v);
        }
    }
    return result;
}

inline Values intersection(const Values& generated, const Values& main) {
    return distinctFiltered(generated, main, true);
}

inline Values difference(const Values& generated, const Values& main) {
    return distinctFiltered(generated, main, false);
}

// The distinct generated values, then the main list's values not yet there.
inline Values unionOf(const Values& generated, const Values& main) {
    Values result = distinct(generated);
    for (int v : main) {
        if (!has(result, v)) {
            result.push_back(v);
        }
    }
    return result;
}

// Both lists, every value kept, in ascending order.
inline Values merged(const Values& generated, const Values& main) {
    Values result = main;
    result.insert(result.end(), generated.begin(), generated.end());
    std::sort(result.begin(), result.end());
    return result;
}

// Entries 1 to 4: a generated list and the main list, shown under their
// headings, and a result computed from the two.
struct SetOperation {
    int entry;
    const char* generatedHeading;
    const char* mainHeading;
    const char* resultHeading;
    Values (*result)(const Values& generated, const Values& main);
};

inline const SetOperation kSetOperations[] = {
    {1, "\n\tThe first Link List is: ", "\n\tThe second Link List is: ", "\n\tThe intersection Link List is:",
     intersection},
    {2, "\n\tThe second Link List is: ", "\n\tThe first Link List is: ",
     "\n\tThe difference set of the Link Lists is:", difference},
    {3,
     "\n\tThe second Link List is: ", "\n\tThe first Link List is: ", "\n\tThe union Link List is:", unionOf},
    {4, "\n\tThe second ascending Link List is: ", "\n\tThe first ascending Link List is: ",
     "\n\tThe merge ascending Link List is:", merged},
};

// The comparisons of the intersection (entry 1): the new list loses its
// repeats (each value kept compared with every later one still there), then
// each value kept is looked up in the main list (compared up to its first
// place, or with all of it).
inline long long intersectionComparisons(const Values& main, const Values& drawn) {
    Values kept;
    long long comparisons = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (has(kept, drawn[i])) {
            continue;
        }
        kept.push_back(drawn[i]);
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            comparisons += std::find(kept.begin(), kept.end() - 1, drawn[j]) == kept.end() - 1 ? 1 : 0;
        }
    }
    for (int v : kept) {
        const auto at = std::find(main.begin(), main.end(), v);
        comparisons += at == main.end() ? static_cast<long long>(main.size()) : (at - main.begin()) + 1;
    }
    return comparisons;
}

} // namespace model
