/*
 * Runs a batch of jobs as child processes, at most kInFlight at once, and turns what each leaves
 * behind into a Run. runAll drives it: spawn writes the input file and starts a child with its
 * standard streams on files, reaped polls that child, and collect reads its files and wait status.
 * A slot number ties a child to one set of files, so a slot can be handed on only after collect
 * has read them. segments stands apart and only cuts up captured output.
 */
#include "tour.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "process.h"

extern char** environ;

namespace tour {

namespace {

using Clock = std::chrono::steady_clock;

// segments looks for exactly these bytes, so a change to the program's menu prompt has to be
// repeated here.
const std::string kPrompt = "\n\tPlease choose:";
const auto kTimeout = std::chrono::seconds(20);
// Runs in flight at once: each spends part of its time waiting (the leak
// check at exit under the sanitizers), so a few overlap well on two cores.
const std::size_t kInFlight = 3;
// A run that writes more than this is killed (SIGXFSZ): the tour writes
// about 20 KiB, and a program that loops must not fill the disk.
const rlim_t kMaxOutput = 16 << 20;

// Joins the first steps of the tour: 2 gives "1\n\n2\n\n", 0 gives an empty text, and a count
// beyond the table stops at its end.
std::string input(std::size_t steps) {
    std::string text;
    for (std::size_t step = 0; step < steps && step < kSteps.size(); ++step) {
        text += kSteps[step];
    }
    return text;
}

// The files of one run: its input, its two outputs, the hooks' report, the
// trace and the class report.
struct Files {
    std::string in, out, err, report, trace, classReport;

    explicit Files(std::size_t slot) {
        // The process id keeps test processes that run side by side apart, and the slot keeps the
        // children of one process apart.
        const std::string base =
            testing::TempDir() + "linklist-faults-" + std::to_string(getpid()) + "-" + std::to_string(slot);
        in = base + ".in";
        out = base + ".out";
        err = base + ".err";
        report = base + ".report";
        trace = base + ".trace";
        classReport = base + ".csv";
    }

    void remove() const {
        for (const std::string* path : {&in, &out, &err, &report, &trace, &classReport}) {
            std::remove(path->c_str());
        }
    }
};

void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a child opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// The environment of this process, with the hooks' variables set.
std::vector<std::string> environmentFor(const Job& job, const std::string& report) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // Comparing only the 15 characters of the prefix also drops the _SITES and _REPORT
        // variables, so inherited settings cannot reach a run that asked for none.
        if (std::strncmp(*entry, "LINKLIST_FAULTS", 15) != 0) {
            env.emplace_back(*entry);
        }
    }
    if (!job.faults.empty()) {
        env.push_back("LINKLIST_FAULTS=" + job.faults);
    }
    if (job.siteFrames > 0) {
        env.push_back("LINKLIST_FAULTS_SITES=" + std::to_string(job.siteFrames));
    }
    env.push_back("LINKLIST_FAULTS_REPORT=" + report);
    return env;
}

// The program and its arguments, the paths of the trace and the class
// report put in.
std::vector<std::string> commandFor(const Job& job, const Files& files) {
    std::vector<std::string> command = {LINKLIST_DEMO_FAULTS_PATH};
    for (std::string argument : job.arguments) {
        // std::pair turns the two arrays, which differ in length, into pointers, so both pairs
        // have one type and fit in one list. Only the first occurrence of each placeholder in an
        // argument is replaced.
        for (const auto& [name, path] :
             {std::pair(kTracePath, &files.trace), std::pair(kClassReportPath, &files.classReport)}) {
            const std::size_t at = argument.find(name);
            if (at != std::string::npos) {
                argument.replace(at, std::strlen(name), *path);
            }
        }
        command.push_back(argument);
    }
    return command;
}

pid_t spawn(const Job& job, const Files& files) {
    // An input that is set but empty still replaces the tour.
    writeFile(files.in, job.input ? *job.input : input(job.steps));
    // The slot's previous run may have left these files. Without the removal, a child that dies
    // before writing its report would seem to have the earlier one. The two outputs need no
    // removal, as O_TRUNC empties them.
    std::remove(files.report.c_str());
    std::remove(files.trace.c_str());
    std::remove(files.classReport.c_str());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, files.in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, files.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, files.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::vector<std::string> env = environmentFor(job, files.report);
    std::vector<char*> envp;
    // The pointers borrow from env and command, so both vectors must stay unchanged until
    // posix_spawn has returned.
    for (const std::string& entry : env) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    const std::vector<std::string> command = commandFor(job, files);
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so anything but 0 means that no child was
    // started.
    const int failed =
        posix_spawn(&pid, LINKLIST_DEMO_FAULTS_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + std::string(LINKLIST_DEMO_FAULTS_PATH));
    }
    return pid;
}

// An exit with 3 gives 3, a death by SIGKILL (9) gives 137, and any other state gives -1.
int decodeStatus(int raw) {
    if (WIFEXITED(raw)) {
        return WEXITSTATUS(raw);
    }
    return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
}

// Reads "name value" from the next line of the report.
bool readField(std::istream& in, const std::string& name, std::string& value) {
    std::string line;
    // The space is part of the match, so "allocations" does not accept a line that starts with
    // "allocations-before-failure". For "writes 12" seven characters are compared and the value is
    // "12".
    if (!std::getline(in, line) || line.compare(0, name.size() + 1, name + " ") != 0) {
        return false;
    }
    value = line.substr(name.size() + 1);
    return true;
}

// The places of "key:first key:first ...".
std::vector<Site> sitesOf(const std::string& text) {
    std::vector<Site> sites;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const std::size_t colon = word.find(':');
        sites.push_back({word.substr(0, colon), std::stol(word.substr(colon + 1))});
    }
    return sites;
}

Run collect(const Files& files, int rawStatus, bool timedOut) {
    Run run;
    run.out = fileText(files.out);
    run.err = fileText(files.err);
    run.trace = fileText(files.trace);
    run.classReport = fileText(files.classReport);
    run.status = decodeStatus(rawStatus);
    run.timedOut = timedOut;
    std::istringstream report(fileText(files.report));
    std::string writes, beforeFailure, readsAfter, any, sites;
    // The chain reads the lines in this fixed order and stops at the first that does not match.
    // The numbers are converted only if all six were found; otherwise they keep their -1.
    run.reported = readField(report, "allocations", run.allocations) && readField(report, "writes", writes) &&
                   readField(report, "allocations-before-failure", beforeFailure) &&
                   readField(report, "reads-after-failure", readsAfter) &&
                   readField(report, "any-allocations", any) && readField(report, "sites", sites);
    if (run.reported) {
        run.writes = std::stol(writes);
        run.allocationsBeforeFailure = std::stol(beforeFailure);
        run.readsAfterFailure = std::stol(readsAfter);
        run.anyAllocations = std::stol(any);
        run.sites = sitesOf(sites);
    }
    return run;
}

// A run in flight: its job, the slot of files it uses, its process.
struct Child {
    std::size_t job;
    std::size_t slot;
    pid_t pid;
    Clock::time_point deadline;
};

// Waits for the child if it has ended, or kills it past its deadline; true
// once it is gone.
bool reaped(const Child& child, int& raw, bool& timedOut) {
    // Asking before looking at the clock means that a child which ended by itself is not reported
    // as timed out, even when it is polled late.
    if (waitpid(child.pid, &raw, WNOHANG) == child.pid) {
        return true;
    }
    if (Clock::now() < child.deadline) {
        return false;
    }
    kill(child.pid, SIGKILL);
    // This wait may block, as SIGKILL cannot be ignored; it reaps the child and fills in raw.
    waitpid(child.pid, &raw, 0);
    timedOut = true;
    return true;
}

// Limits the size of the files this process and its children write, while
// it lives.
class OutputLimit {
  public:
    OutputLimit() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        limited.rlim_cur = std::min(saved_.rlim_max, kMaxOutput);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~OutputLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    OutputLimit(const OutputLimit&) = delete;
    OutputLimit& operator=(const OutputLimit&) = delete;

  private:
    rlimit saved_{};
};

} // namespace

const char* programPath() { return LINKLIST_DEMO_FAULTS_PATH; }

std::vector<Run> runAll(const std::vector<Job>& jobs) {
    // Children inherit the limit when they are started, so it must be in place before the first
    // spawn.
    const OutputLimit limit;
    std::vector<Run> runs(jobs.size());
    std::vector<Files> slots;
    std::vector<std::size_t> freeSlots;
    for (std::size_t slot = 0; slot < kInFlight; ++slot) {
        slots.emplace_back(slot);
        freeSlots.push_back(slot);
    }
    std::vector<Child> inFlight;
    std::size_t next = 0;
    while (next < jobs.size() || !inFlight.empty()) {
        for (; next < jobs.size() && !freeSlots.empty(); ++next) {
            const std::size_t slot = freeSlots.back();
            freeSlots.pop_back();
            // Braced initialisers are evaluated from left to right, so the deadline counts from
            // the child's start, not from that of the batch.
            inFlight.push_back({next, slot, spawn(jobs[next], slots[slot]), Clock::now() + kTimeout});
        }
        const std::size_t running = inFlight.size();
        for (auto child = inFlight.begin(); child != inFlight.end();) {
            int raw = 0;
            bool timedOut = false;
            if (!reaped(*child, raw, timedOut)) {
                ++child;
                continue;
            }
            // Storing by job index keeps the results in job order, whichever child ends first. The
            // files must be read before the slot is freed, since the next spawn overwrites them.
            runs[child->job] = collect(slots[child->slot], raw, timedOut);
            freeSlots.push_back(child->slot);
            child = inFlight.erase(child);
        }
        // Sleeps only when no child ended in this pass; otherwise the loop goes straight on to
        // refill the free slots.
        if (inFlight.size() == running) {
            usleep(500);
        }
    }
    for (const Files& files : slots) {
        files.remove();
    }
    return runs;
}

std::vector<std::string> segments(const std::string& out) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // The prompt itself lands in no part, and n prompts give n + 1 parts: "A", prompt, "B", prompt
    // gives "A", "B" and an empty last part. Output without a prompt comes back whole.
    for (std::size_t at; (at = out.find(kPrompt, from)) != std::string::npos; from = at + kPrompt.size()) {
        parts.push_back(out.substr(from, at - from));
    }
    parts.push_back(out.substr(from));
    return parts;
}

} // namespace tour
