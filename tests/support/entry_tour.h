// A tour of every entry of the built program's table, as `--entries` lists
// it: each entry's choice, the lines its prompts read (its sample), then the
// key that returns to the menu; then Exit. For the tests that run the
// program as a user would, the Windows build's through Wine included, with
// no restated list of entries: an entry added to the table is toured too.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "test_model.h"

inline std::string everyEntryTour() {
    const RunResult listed = runPiped("", {}, false, programWith({"--entries"}));
    std::istringstream lines(listed.out);
    std::string line;
    std::getline(lines, line); // entry, name, sample
    std::string tour;
    while (std::getline(lines, line)) {
        const std::size_t choiceEnd = line.find('\t');
        std::string sample = line.substr(line.rfind('\t') + 1);
        for (char& c : sample) {
            c = c == ' ' ? '\n' : c;
        }
        tour += line.substr(0, choiceEnd) + "\n" + sample + (sample.empty() ? "" : "\n") + "\n";
    }
    return tour + "10\n\n";
}

// The output-failure cases, with a tour of every entry among them.
inline std::vector<expected::OutputFailureCase> outputFailureCases() {
    std::vector<expected::OutputFailureCase> cases(std::begin(expected::kOutputFailureCases),
                                                   std::end(expected::kOutputFailureCases));
    cases.insert(cases.begin() + 2, {"every entry", everyEntryTour(), expected::kOutputFailed});
    return cases;
}
