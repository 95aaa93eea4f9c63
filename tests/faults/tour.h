// The scripted tour that the fault-injection tests run through the program
// built with fault_hooks.cpp, and what one run of it leaves behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tour {

// Each step chooses a menu entry, answers its prompts and the pause; the
// last chooses the farewell, after which input ends at the final key.
const std::vector<std::string> kSteps = {
    "1\n\n",      "2\n\n",     "3\n\n",         "4\n\n",       "5\n\n",
    "6\n100\n\n", "7\n50\n\n", "8\n10\n20\n\n", "9\n\n\n\n\n", "10\n",
};
const int kEntries = 9;
const int kInserted = 50; // the value typed at entry 7
const int kLower = 10;    // the bounds typed at entry 8
const int kUpper = 20;

// In a job's arguments, the path of the trace file the run writes.
const char kTracePath[] = "{trace}";
// In a job's arguments, the path of the class report the run writes.
const char kClassReportPath[] = "{report}";

// One run: the faults as LINKLIST_FAULTS takes them (none when empty), and
// how many steps of the tour to type; input then ends at the menu prompt
// (at the final key after all of them). Or, with `input`, that input
// instead of the tour; and the program's arguments.
struct Job {
    std::string faults;
    std::size_t steps = kSteps.size();
    std::vector<std::string> arguments = {};
    std::optional<std::string> input = std::nullopt;
    int siteFrames = 0; // LINKLIST_FAULTS_SITES: find the places that allocate (0: not)
};

// A place that allocates, as the hooks name it, and its first allocation.
struct Site {
    std::string key;
    long first = 0;
};

struct Run {
    std::string out, err;               // standard output and standard error
    int status = -1;                    // exit status, or 128 + signal
    bool timedOut = false;              // killed after running far too long
    std::string allocations;            // one letter per node allocation: h, H, n, N, ?
    long writes = -1;                   // writes to standard output, the failed one included
    long allocationsBeforeFailure = -1; // node allocations when a write first failed
    long readsAfterFailure = -1;        // reads of standard input after that
    bool reported = false;              // the report was written, at the program's exit
    long anyAllocations = -1;           // allocations of any kind
    std::vector<Site> sites;            // with Job::siteFrames
    std::string trace;                  // the trace file, when the arguments name kTracePath
    std::string classReport;            // the class report, when the arguments name kClassReportPath
};

// The program built with the fault hooks.
const char* programPath();

// Runs the jobs, a few at a time, and returns their runs in the same order.
std::vector<Run> runAll(const std::vector<Job>& jobs);

// The output cut at every menu prompt: the start, then each step's output.
std::vector<std::string> segments(const std::string& out);

} // namespace tour
