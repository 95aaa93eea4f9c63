// Running programs for --check: the compiler, the student's function in the
// harness, addr2line; never through a shell (fork and exec with an argv), in
// a folder the check made, with limits, their output kept to a bound.
#pragma once

#include <string>
#include <vector>

namespace check {

// The limits a case runs under. The harness itself refuses new processes
// (a seccomp filter, which holds for root too); RLIMIT_NPROC is set as well.
struct Limits {
    int cpuSeconds = 0;                 // 0: none
    long long addressBytes = 0;         // 0: none
    long long fileBytes = 0;            // 0: none
    bool noProcesses = false;           // RLIMIT_NPROC 0
    double wallSeconds = 30;            // killed after this long, whatever it does
    int interruptFirst = 0;             // a signal sent at wallSeconds, a second before the kill (0: none)
    std::size_t mostOutput = 64 * 1024; // stopped when it writes more
};

struct Finished {
    bool started = false;  // false: the program could not be run (startError)
    int startError = 0;    // errno of the exec
    int exitStatus = -1;   // when it exited
    int signal = 0;        // when a signal ended it
    bool timedOut = false; // killed at wallSeconds
    bool flooded = false;  // killed for writing more than mostOutput
    std::string output;    // standard output and standard error, together
    std::string records;   // what it wrote on descriptor 3
};

// Runs argv[0] (searched on PATH when it holds no '/') in folder, its
// standard input empty.
Finished runProgram(const std::vector<std::string>& argv, const std::string& folder, const Limits& limits);

// A fresh folder of the check's own, removed with everything in it when the
// object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // From now on an ending signal (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT) first
    // stops the program running in it and removes the folder with the files
    // the check writes there, then ends the program as it would have (the
    // handlers in place now, the console's, run after). Called once the
    // console has put its own handlers in place.
    void removeOnSignal() const;

  private:
    std::string path_;
};

} // namespace check
