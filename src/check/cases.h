// The cases of --check: for each task a table of named cases, then lists
// drawn from the run's seed; and the expected result of each, from the
// entry's own algorithm (the code the menu runs) on the same list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "steps/record/text.h"
#include "steps/session.h"

namespace check {

struct Case {
    const steps::Text* name;
    std::optional<std::uint32_t> seed; // a drawn case: the seed its name says
    std::vector<int> list;             // the list after head (a for tasks 1 to 5)
    std::vector<int> numbers;          // value; lower, upper; n, m, start; target (task 6)
    std::vector<int> second = {};      // b (tasks 1 to 5)
};

// The named cases of a task and, after them, `drawn` cases drawn from the
// seed.
std::vector<Case> casesOf(int task, std::uint32_t seed, int drawn = 3);

// The case's input in words: "list 3 -> 5, lower 3, upper 5".
std::string inputWords(int task, const Case& c, bool english);

// The arguments the harness takes for the case.
std::vector<std::string> harnessArguments(int task, const Case& c);

// What the entry's own algorithm makes of the case: the new list (1 to 4),
// the answer (1 or 0) and the supplement when there is one (5), the answer
// and the pair when there is one (6), the list after the change (7, 8), the
// order of leaving (9). None when it could not run.
std::optional<std::vector<int>> expectedResult(int task, const Case& c);

// Runs a menu entry on a list, its prompts answered from `replies`, its
// output dropped, its steps recorded in the session when one is given; the
// main list as the entry leaves it (none when the list could not be made).
std::optional<std::vector<int>> runEntry(int choice, const std::vector<int>& list, const std::string& replies,
                                         steps::Session* session, const std::vector<int>* second = nullptr,
                                         std::ostream* words = nullptr);

// The replies the entry reads for the case: its numbers, a line each.
std::string repliesFor(const Case& c);

// A list as a chain of values: "3 -> 5 -> 7" ("(empty)" when empty).
std::string chainWords(const std::vector<int>& values, bool english);

} // namespace check
