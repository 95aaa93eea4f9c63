// Memory that runs out in the modes that keep records: step mode with the
// trace, the quiz and the growth experiment. Each mode runs once to find the
// places in the program that allocate (the hooks' LINKLIST_FAULTS_SITES);
// then, for each place, the run is repeated with that place's first
// allocation failing (LINKLIST_FAULTS=any=K), a place met in an earlier mode
// only once.
//
// What the program does, and what these tests hold it to:
//   - It never aborts: the status is 0 or 1, never a signal.
//   - In a run of a menu entry the entry stops, one line says so, and the
//     menu goes on; where there is no menu to go back to (the start, the
//     growth experiment, the end) one line says that memory ran out and the
//     status is 1. Nothing else is said but what input that ended says.
//   - Every line of the trace parses: a record is written whole or not at
//     all.
// The fault-injection build keeps its assertions, so every list also keeps
// its invariants; under the sanitizer build every run is checked for leaks
// and memory errors too.
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "findings.h"
#include "gbk.h"
#include "tour.h"

namespace {

// Frames that name a place (the hooks' LINKLIST_FAULTS_SITES): enough to
// tell the program's own callers apart beneath the standard library's
// templates. The sanitizer build, whose runs cost several times as much
// (and a leak check each), tells fewer apart, so that the sweep stays within
// about a minute there too.
#ifdef LINKLIST_SANITIZED
const int kSiteFrames = 3;
#else
const int kSiteFrames = 6;
#endif

const std::string kRanOut = "linklist-demo: memory ran out";
const std::string kInputEnded = "input ended before the entry was complete";

// Short lists, so that a run is short: every place is met all the same.
const char kMainList[] = "--list=5,3,8,1,9,2,7";
const char kSecondList[] = "--second=4,8,6,1";

// The entries of the quiz's tour with their prompts' replies, then answers
// enough for its questions; lines left over meet the pause or the menu,
// which take them as a key or answer them as an invalid choice.
std::string quizInput() {
    const std::pair<const char*, const char*> entries[] = {{"1", ""},    {"4", ""},       {"6", "12\n"},
                                                           {"7", "6\n"}, {"8", "2\n6\n"}, {"9", "5\n3\n1\n"}};
    std::string input;
    for (const auto& [choice, replies] : entries) {
        input += std::string(choice) + "\n" + replies;
        for (int answer = 0; answer < 6; ++answer) {
            input += "a\n";
        }
        input += "\n";
    }
    return input + "10\n\n";
}

struct Mode {
    std::string name;
    std::vector<std::string> arguments;
    std::optional<std::string> input; // none: the tour of every entry
};

std::vector<Mode> modes() {
    return {
        {"--steps=run --trace", {kMainList, kSecondList, "--steps=run", "--trace={trace}"}, std::nullopt},
        {"--quiz --trace", {kMainList, kSecondList, "--lang=en", "--quiz=2", "--trace={trace}"}, quizInput()},
        {"--grow", {"--grow=7"}, std::string()},
    };
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool isEntryStopped(const std::string& line) {
    const std::string prefix = kRanOut + "; entry ";
    return line.size() == prefix.size() + 9 && line.compare(0, prefix.size(), prefix) == 0 &&
           line[prefix.size()] >= '1' && line[prefix.size()] <= '9' &&
           line.compare(prefix.size() + 1, std::string::npos, " stopped") == 0;
}

void checkStandardError(const tour::Run& run, Findings& findings) {
    int memoryLines = 0;
    bool ended = false;
    bool inputEnded = false;
    for (const std::string& line : linesOf(run.err)) {
        if (line == kRanOut) {
            ++memoryLines;
            ended = true;
        } else if (isEntryStopped(line)) {
            ++memoryLines;
        } else if (line == kInputEnded) {
            inputEnded = true;
        } else {
            findings.expect(false, "standard error: " + line.substr(0, 300));
        }
    }
    findings.expect(memoryLines <= 1, "memory said to run out " + std::to_string(memoryLines) + " times");
    findings.expect(run.status == ((ended || inputEnded) ? 1 : 0), "status " + std::to_string(run.status));
}

void checkTrace(const std::string& trace, Findings& findings) {
    findings.expect(trace.empty() || trace.back() == '\n', "the trace ends in part of a line");
    for (const std::string& line : linesOf(trace)) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        findings.expect(record.is_object() && record.contains("type"),
                        "a trace line that is no record: " + line.substr(0, 200));
    }
}

void checkRun(const Mode& mode, const tour::Run& run, Findings& findings) {
    findings.expect(!run.timedOut, "did not end");
    findings.expect(run.status == 0 || run.status == 1, "status " + std::to_string(run.status));
    checkStandardError(run, findings);
    findings.expect(run.out.find(toGbk("越界")) == std::string::npos, "a position out of range");
    if (mode.arguments.back() == "--trace={trace}") {
        checkTrace(run.trace, findings);
    }
}

TEST(MemoryRunsOut, AtTheFirstAllocationOfEveryPlaceInEveryMode) {
    const std::vector<Mode> all = modes();
    std::vector<tour::Job> references;
    for (const Mode& mode : all) {
        references.push_back({"", tour::kSteps.size(), mode.arguments, mode.input, kSiteFrames});
    }
    const std::vector<tour::Run> found = tour::runAll(references);

    // The jobs: each place once, in the first mode that meets it.
    std::vector<tour::Job> jobs;
    std::vector<std::size_t> modeOf;
    std::set<std::string> covered;
    Findings findings;
    for (std::size_t m = 0; m < all.size(); ++m) {
        findings.startRun(all[m].name + " without faults");
        checkRun(all[m], found[m], findings);
        findings.expect(found[m].err.empty(), "standard error: " + found[m].err.substr(0, 300));
        findings.expect(!found[m].sites.empty(), "no place that allocates was found");
        std::size_t added = 0;
        for (const tour::Site& site : found[m].sites) {
            if (covered.insert(site.key).second) {
                jobs.push_back({"any=" + std::to_string(site.first), tour::kSteps.size(), all[m].arguments,
                                all[m].input});
                modeOf.push_back(m);
                ++added;
            }
        }
        std::cout << all[m].name << ": " << found[m].anyAllocations << " allocations at "
                  << found[m].sites.size() << " places, " << added << " not met before" << std::endl;
    }
    const std::vector<tour::Run> runs = tour::runAll(jobs);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        findings.startRun(all[modeOf[i]].name + " " + jobs[i].faults);
        checkRun(all[modeOf[i]], runs[i], findings);
    }
    findings.expectNone();
}

} // namespace
