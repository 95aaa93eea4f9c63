// The modes that keep records (step mode, the trace, the quiz, the growth
// experiment) under faults, through the built program: standard streams
// closed at start, memory that runs out, a reader that leaves, hostile trace
// paths, a trace that names a file the run reads or writes already, a FIFO
// without a reader, a disk that fills. Each case is a shell script run in a
// folder of its own, with the status it ends with, the one line it says on
// standard error and a trace whose every line parses (or no trace at all).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "process.h"

extern char** environ;

namespace {

const std::string kTry = "Try 'linklist-demo --help'.\n";
const std::string kOutputFailed = "linklist-demo: output failed\n";

// What a case leaves in t.jsonl, its folder's trace file.
enum class Trace {
    kNone,  // no file: nothing was opened, or the case writes none
    kWhole, // one line at least, each one JSON object, the last one ended
};

// What is held of standard output.
enum class Out { kAny, kExact, kHolds };

struct FaultCase {
    const char* name;
    // Bash, run in a new folder: $P is the program.
    std::string script;
    const char* input;
    int status;
    std::string err;
    Trace trace;
    Out outCheck = Out::kAny;
    std::string out = "";
    bool needsPlainMemory = false; // ulimit -v: not under the sanitizers, which reserve vast address space
};

// A long descending list, as a file the cases read.
const std::string kDescending = "seq -s, 1000 -1 1 > desc; ";
// $U mounts a filesystem of the script's own, where this test may (77: it may not).
const std::string kOwnMounts = "if unshare -m true 2>/dev/null; then U='unshare -m'; "
                               "elif unshare -rm true 2>/dev/null; then U='unshare -rm'; else exit 77; fi; ";
// The status of a script that could not run its case here.
const int kSkipped = 77;

const std::string kColouredStop = "\x1b[0m\x1b[97;44m\n\tPress any key to return to the menu.";

const FaultCase kCases[] = {
    // ---- standard streams closed at start
    {"standard output closed", "\"$P\" --lang=en --list=1,7,4 --trace=t.jsonl >&-", "8\n2\n5\n\n10\n\n", 1,
     kOutputFailed, Trace::kWhole},
    {"standard error closed, input ends in an entry",
     "\"$P\" --lang=en --list=1,7,4 --trace=t.jsonl 2>&- >/dev/null", "8\n2\n", 1, "", Trace::kWhole},
    {"standard input closed", "\"$P\" --lang=en --trace=t.jsonl <&- >/dev/null", "", 1,
     "linklist-demo: cannot read standard input: Bad file descriptor\n", Trace::kWhole},
    {"all three closed", "\"$P\" --trace=t.jsonl <&- >&- 2>&-", "", 1, "", Trace::kWhole},
    // Where the null device cannot be opened for writing, a pipe's write end
    // holds the number of a closed standard input, which reading then fails.
    {"standard input closed, no null device to hold it",
     kOwnMounts + "touch ro; $U bash -c 'mount --bind ro /dev/null && mount -o remount,bind,ro /dev/null || "
                  "exit 77; exec \"$0\" --lang=en --trace=t.jsonl <&- >out.txt' \"$P\"",
     "", 1, "linklist-demo: cannot read standard input: Bad file descriptor\n", Trace::kWhole},
    // ---- the files the program makes: readable and writable as the umask allows
    {"a new trace's and report's permission bits",
     "umask 002; \"$P\" --list=1,7,4 --quiz=1 --trace=t.jsonl --report=r.csv >/dev/null; s=$?; "
     "stat -c %a t.jsonl r.csv; exit $s",
     "8\n2\n5\na\n\n10\n\n", 0, "", Trace::kWhole, Out::kExact, "664\n664\n"},
    {"standard output closed, a list file", "echo 3,1,2 > l; \"$P\" --list=@l --trace=t.jsonl >&-", "10\n\n",
     1, kOutputFailed, Trace::kWhole},
    // ---- memory that runs out
    {"memory runs out in step mode",
     kDescending + "ulimit -v 30000; \"$P\" --lang=en --color=always --list=@desc --second=@desc --steps=run "
                   "--trace=t.jsonl",
     "4\n\n10\n\n", 0, "linklist-demo: memory ran out; entry 4 stopped\n", Trace::kWhole, Out::kHolds,
     kColouredStop, true},
    {"memory runs out with the trace alone",
     kDescending + "ulimit -v 30000; \"$P\" --lang=en --list=@desc --second=@desc --trace=t.jsonl >/dev/null",
     "4\n\n10\n\n", 0, "linklist-demo: memory ran out; entry 4 stopped\n", Trace::kWhole, Out::kAny, "",
     true},
    // ---- output that fails: the CSV of the growth experiment
    {"growth CSV to a full device", "\"$P\" --grow=7 --format=csv >/dev/full", "", 1, kOutputFailed,
     Trace::kNone},
    // ---- hostile trace paths
    {"escape sequence in the path", "\"$P\" --trace=$'nodir/\\e[31;7mx'", "", 2,
     "linklist-demo: --trace: cannot open \"nodir/\\x1B[31;7mx\": No such file or directory\n" + kTry,
     Trace::kNone},
    {"line end in the path", "\"$P\" --trace=$'nodir/a\\nb'", "", 2,
     "linklist-demo: --trace: cannot open \"nodir/a\\x0Ab\": No such file or directory\n" + kTry,
     Trace::kNone},
    {"6000-byte path", "\"$P\" --trace=nodir/$(printf 'a%.0s' $(seq 6000))", "", 2,
     "linklist-demo: --trace: cannot open \"nodir/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\": File name too "
     "long\n" +
         kTry,
     Trace::kNone},
    {"hostile path that fills up",
     "ulimit -f 1; \"$P\" --list=5,4,3,2,1 --second=9,8,7 --trace=$'t\\e[7m.jsonl' >/dev/null; s=$?; "
     "mv t*.jsonl t.jsonl; exit $s",
     "4\n\n10\n\n", 1, "linklist-demo: cannot write the trace file \"t\\x1B[7m.jsonl\": File too large\n",
     Trace::kWhole},
    // ---- a trace that would overwrite or mix with a file of the run
    {"the same file as standard output", "\"$P\" --trace=same.txt >same.txt; s=$?; wc -c <same.txt; exit $s",
     "10\n\n", 2, "linklist-demo: --trace: \"same.txt\" is the same file as standard output\n" + kTry,
     Trace::kNone, Out::kExact, "0\n"},
    {"standard output by another name", "\"$P\" --trace=/dev/stdout >out.txt; s=$?; wc -c <out.txt; exit $s",
     "10\n\n", 2, "linklist-demo: --trace: \"/dev/stdout\" is the same file as standard output\n" + kTry,
     Trace::kNone, Out::kExact, "0\n"},
    {"the same file as standard input",
     "echo 10 >in.txt; \"$P\" --trace=in.txt <in.txt; s=$?; cat in.txt; exit $s", "", 2,
     "linklist-demo: --trace: \"in.txt\" is the same file as standard input\n" + kTry, Trace::kNone,
     Out::kExact, "10\n"},
    {"the same file as standard error", "\"$P\" --trace=log.txt 2>log.txt; s=$?; cat log.txt; exit $s",
     "10\n\n", 2, "", Trace::kNone, Out::kExact,
     "linklist-demo: --trace: \"log.txt\" is the same file as standard error\n" + kTry},
    {"the file --list reads",
     "echo 1,2,3 >mine.txt; \"$P\" --list=@mine.txt --trace=mine.txt; s=$?; "
     "cat mine.txt; exit $s",
     "10\n\n", 2, "linklist-demo: --trace: \"mine.txt\" is the same file as --list's \"mine.txt\"\n" + kTry,
     Trace::kNone, Out::kExact, "1,2,3\n"},
    {"the file --second reads, by a link",
     "echo 1,2,3 >mine.txt; ln mine.txt other.txt; "
     "\"$P\" --second=@mine.txt --trace=./other.txt; s=$?; cat mine.txt; exit $s",
     "10\n\n", 2,
     "linklist-demo: --trace: \"./other.txt\" is the same file as --second's \"mine.txt\"\n" + kTry,
     Trace::kNone, Out::kExact, "1,2,3\n"},
    {"the null device twice", "\"$P\" --trace=/dev/null >/dev/null", "10\n\n", 0, "", Trace::kNone},
    // ---- FIFOs
    {"FIFO without a reader", "mkfifo f; \"$P\" --trace=f", "10\n\n", 2,
     "linklist-demo: --trace: cannot open \"f\": no reader\n" + kTry, Trace::kNone},
    {"FIFO with a reader",
     // The script holds the FIFO open both ways until the program is done,
     // so that cat neither waits to open it nor sees its end early.
     "mkfifo f; exec 5<>f; cat f >t.jsonl 5>&- & \"$P\" --list=3,1,2 --trace=f >/dev/null; s=$?; exec 5>&-; "
     "wait; "
     "exit $s",
     "4\n\n10\n\n", 0, "", Trace::kWhole},
    // ---- a disk that fills
    {"a full filesystem",
     kOwnMounts +
         "mkdir small; $U bash -c 'mount -t tmpfs -o size=8k tmpfs small && \"$0\" --list=5,4,3,2,1 "
         "--second=9,8,7 --trace=small/t.jsonl >/dev/null; s=$?; cp small/t.jsonl t.jsonl; exit $s' \"$P\"",
     "4\n\n10\n\n", 1,
     "linklist-demo: cannot write the trace file \"small/t.jsonl\": No space left on device\n",
     Trace::kWhole},
    {"a file size limit", "ulimit -f 4; \"$P\" --list=5,4,3,2,1 --second=9,8,7 --trace=t.jsonl >/dev/null",
     "4\n\n10\n\n", 1, "linklist-demo: cannot write the trace file \"t.jsonl\": File too large\n",
     Trace::kWhole},
};

// A folder of the test's own, removed afterwards.
class Folder {
  public:
    Folder() {
        char name[] = "/tmp/linklist-faults-XXXXXX";
        path_ = mkdtemp(name) != nullptr ? name : "";
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Every line of the trace is one JSON object with a type; the last one is ended.
void expectWholeTrace(const std::string& path, const std::string& name) {
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    const std::string trace = fileText(path);
    ASSERT_FALSE(trace.empty()) << name;
    EXPECT_EQ(trace.back(), '\n') << name;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(record.is_object() && record.contains("type")) << name << ": " << line.substr(0, 200);
    }
}

bool sanitized() {
#ifdef LINKLIST_SANITIZED
    return true;
#else
    return false;
#endif
}

// Runs a case's script in the folder, $P the program; false when the
// script could not run its case here (said on standard output).
bool ranCase(const char* name, const std::string& script, const std::string& input, const Folder& folder,
             RunResult& run) {
    run = runPiped(
        input, {}, false,
        {"bash", "-c", "P=\"$1\"; cd \"$2\" || exit 99; " + script, "bash", programPath(), folder.path()});
    if (run.status == kSkipped) {
        std::cout << name << ": skipped, no filesystem of its own can be mounted here" << std::endl;
        return false;
    }
    return true;
}

TEST(Faults, EachCaseEndsWithItsStatusItsLineAndAWholeTrace) {
    for (const FaultCase& c : kCases) {
        if (c.needsPlainMemory && sanitized()) {
            continue;
        }
        const Folder folder;
        RunResult run;
        if (!ranCase(c.name, c.script, c.input, folder, run)) {
            continue;
        }
        ASSERT_FALSE(run.timedOut) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        if (c.outCheck == Out::kExact) {
            EXPECT_EQ(run.out, c.out) << c.name;
        } else if (c.outCheck == Out::kHolds) {
            EXPECT_NE(run.out.find(c.out), std::string::npos) << c.name;
        }
        const std::string trace = folder.path() + "/t.jsonl";
        if (c.trace == Trace::kWhole) {
            expectWholeTrace(trace, c.name);
        } else {
            EXPECT_FALSE(std::filesystem::exists(trace)) << c.name;
        }
    }
}

// ------------------------------------------------------------ the class report

// A quiz run of one question that gets one line in the report ($Q: the
// program's options before the report's; the input is kQuizRun).
const std::string kQuizOptions = "Q='--list=1,7,4,3,9 --quiz=1 --seed=4'; ";
const char kQuizRun[] = "8\n2\n5\na\n\n10\n\n";
// The run's line in the report, as a regular expression.
const std::string kUtc = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z";
const std::string kQuizLine = kUtc + ",4,zh,8,quiz,1,[01],0,,,[0-9.]+,,n=1,2;5," + kUtc + ",[0-9]+,0,1\n";
const std::string kHeader = "time,seed,lang,entry,mode,asked,right,fixed,mistakes,"
                            "student,version,assignment,settings,inputs,started,seconds,unanswered,tries\n";
// A report of one line of 4090 bytes: a line after it ends past 4 KiB, in a
// page of memory of its own.
const std::string kPageOfReport = "{ head -c 4089 /dev/zero | tr \"\\\\0\" x; echo; } >";
// Runs the rest of the line as the unprivileged user where the test runs as
// root, who may open any file.
const std::string kAsUser = "chmod 755 .; A=; [ \"$(id -u)\" = 0 ] && A='setpriv --reuid=65534 --regid=65534 "
                            "--clear-groups'; ";

struct ReportCase {
    const char* name;
    std::string script; // bash, as a FaultCase's; the report is r.csv
    int status;
    std::string err;
    std::string report;   // what r.csv holds, as a regular expression; empty: no r.csv
    std::string out = ""; // standard output, exactly
};

const ReportCase kReportCases[] = {
    // ---- refused at start: nothing shown, no file opened or emptied
    {"the same file as standard output, with a trace",
     "echo keep >keep.jsonl; \"$P\" $Q --trace=keep.jsonl --report=out.txt >out.txt; s=$?; cat keep.jsonl "
     "out.txt; "
     "exit $s",
     2, "linklist-demo: --report: \"out.txt\" is the same file as standard output\n" + kTry, "", "keep\n"},
    {"a missing folder", "\"$P\" $Q --trace=t.jsonl --report=nodir/r.csv; s=$?; ls; exit $s", 2,
     "linklist-demo: --report: cannot open \"nodir/r.csv\": No such file or directory\n" + kTry, "", "in\n"},
    {"a folder", "mkdir r.csv; \"$P\" $Q --report=r.csv; s=$?; rmdir r.csv; exit $s", 2,
     "linklist-demo: --report: cannot open \"r.csv\": Is a directory\n" + kTry, ""},
    {"no permission",
     kAsUser +
         "echo kept >r.csv; chmod 444 r.csv; $A \"$P\" $Q --report=r.csv; s=$?; chmod 644 r.csv; exit $s",
     2, "linklist-demo: --report: cannot open \"r.csv\": Permission denied\n" + kTry, "kept\n"},
    {"a name too long", "\"$P\" $Q --report=$(printf 'a%.0s' $(seq 300)); s=$?; ls; exit $s", 2,
     "linklist-demo: --report: cannot open \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\": File name too "
     "long\n" +
         kTry,
     "", "in\n"},
    {"a FIFO without a reader", "mkfifo r.csv; \"$P\" $Q --report=r.csv; s=$?; rm r.csv; exit $s", 2,
     "linklist-demo: --report: cannot open \"r.csv\": no reader\n" + kTry, ""},
    {"the trace refused after the report was opened",
     "\"$P\" $Q --report=r.csv --trace=nodir/t.jsonl; s=$?; ls; exit $s", 2,
     "linklist-demo: --trace: cannot open \"nodir/t.jsonl\": No such file or directory\n" + kTry, "", "in\n"},
    {"the trace's file", "\"$P\" $Q --report=t.jsonl --trace=t.jsonl; s=$?; ls; exit $s", 2,
     "linklist-demo: --report: \"t.jsonl\" is the same file as --trace's \"t.jsonl\"\n" + kTry, "", "in\n"},
    // ---- appending
    // A reader waiting for the FIFO gets the line (a FIFO cannot tell its
    // size, so no header), and no end of its input before it.
    {"a FIFO whose reader waits",
     "mkfifo f; cat f >r.csv & until grep -q wait_for_partner /proc/$!/wchan 2>/dev/null; do sleep 0.01; "
     "done; "
     "\"$P\" $Q --report=f >/dev/null; s=$?; wait; rm f; exit $s",
     0, "", kQuizLine},
    {"a new file", "\"$P\" $Q --report=r.csv >/dev/null", 0, "", kHeader + kQuizLine},
    {"a last line without its line end", "printf 'a,b' >r.csv; \"$P\" $Q --report=r.csv >/dev/null", 0, "",
     "a,b\n" + kQuizLine},
    {"a file that holds only a byte order mark",
     "printf '\\357\\273\\277' >r.csv; \"$P\" $Q --report=r.csv >/dev/null", 0, "",
     "\xEF\xBB\xBF" + kHeader + kQuizLine},
    {"eight sessions at once, forty times",
     "for round in $(seq 40); do rm -f r.csv; for i in $(seq 8); do \"$P\" $Q --report=r.csv <in >/dev/null "
     "& done; "
     "wait; [ \"$(grep -c '^time,' r.csv) $(wc -l <r.csv)\" = '1 9' ] || cat r.csv; done; rm r.csv",
     0, "", ""},
    // ---- a line written whole or not at all
    {"a file size limit",
     kPageOfReport + "r.csv; cp r.csv before.csv; ulimit -f 4; \"$P\" $Q --report=r.csv >/dev/null; s=$?; "
                     "cmp r.csv before.csv && exit $s",
     1, "linklist-demo: cannot write the report file \"r.csv\": File too large\n", "x{4089}\n"},
    {"a full filesystem",
     kOwnMounts + "mkdir small; $U bash -c 'mount -t tmpfs -o size=8k tmpfs small && " + kPageOfReport +
         "small/r.csv && head -c 1M /dev/zero >small/fill 2>/dev/null; \"$0\" $1 --report=small/r.csv "
         ">/dev/null; s=$?; cp small/r.csv r.csv; exit $s' \"$P\" \"$Q\"",
     1, "linklist-demo: cannot write the report file \"small/r.csv\": No space left on device\n",
     "x{4089}\n"},
};

TEST(Faults, TheReportIsRefusedAtStartAndWrittenInWholeLines) {
    for (const ReportCase& c : kReportCases) {
        const Folder folder;
        std::ofstream(folder.path() + "/in") << kQuizRun;
        RunResult run;
        if (!ranCase(c.name, kQuizOptions + c.script, kQuizRun, folder, run)) {
            continue;
        }
        ASSERT_FALSE(run.timedOut) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        const std::string report = folder.path() + "/r.csv";
        if (c.report.empty()) {
            EXPECT_FALSE(std::filesystem::exists(report)) << c.name;
        } else {
            const std::string text = fileText(report);
            EXPECT_TRUE(std::regex_match(text, std::regex(c.report)))
                << c.name << ": " << text.substr(0, 300);
        }
    }
}

// ------------------------------------------------------------ before main

// Under an address-space limit the program either cannot be loaded at all
// (the loader's status 127) or starts, and then says that memory ran out or
// does its work: it never dies of a signal, as it would when a table built
// before main failed to get its memory.
TEST(Faults, AtAnyAddressSpaceLimitTheProgramNeverAborts) {
    if (sanitized()) {
        GTEST_SKIP() << "the sanitizers reserve vast address space";
    }
    const RunResult run = runPiped(
        "", {}, false,
        {"bash", "-c",
         "for kb in $(seq 3000 100 16000); do (ulimit -v $kb; exec \"$0\" --version) >/dev/null 2>&1; s=$?; "
         "case $s in 0|1|127) ;; *) echo \"$kb KiB: status $s\";; esac; done",
         programPath()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

// Nothing of the program's own asks for memory before main: the first
// operator new that gdb sees comes after main has begun.
TEST(Faults, NothingIsBuiltOnTheHeapBeforeMain) {
    const RunResult run =
        runPiped("", {}, false,
                 {"gdb", "-batch", "-nx", "-ex", "starti", "-ex", "break operator new(unsigned long)", "-ex",
                  "break operator new[](unsigned long)", "-ex", "break main", "-ex", "continue", "-ex",
                  "bt 1", "--args", programPath(), "--version"});
    if (run.status == 127) {
        GTEST_SKIP() << "gdb is not installed (Debian package gdb)";
    }
    EXPECT_NE(run.out.find("#0  main ("), std::string::npos) << run.out;
}

// ------------------------------------------------------------ a reader that left

// Runs the program with standard output on a pipe whose reader has already
// gone, SIGPIPE at its default action as in a shell's pipeline; standard
// error collected.
RunResult runWithReaderGone(const std::vector<std::string>& arguments) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        std::abort();
    }
    close(out[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> command = {programPath()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : command) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, programPath(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(out[1]);
    close(err[1]);
    RunResult result;
    if (failed != 0) {
        close(err[0]);
        return result;
    }
    char buffer[4096];
    for (ssize_t got; (got = read(err[0], buffer, sizeof buffer)) > 0;) {
        result.err.append(buffer, static_cast<std::size_t>(got));
    }
    close(err[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return result;
}

// The growth experiment, as CSV as in text, reports a reader that left as a
// failed output instead of dying of SIGPIPE unheard.
TEST(Faults, AReaderThatLeftIsAFailedOutputInBothFormats) {
    const std::vector<std::vector<std::string>> commands = {{"--grow=7", "--format=csv"}, {"--grow=7"}};
    for (const std::vector<std::string>& arguments : commands) {
        const RunResult run = runWithReaderGone(arguments);
        EXPECT_EQ(run.status, 1) << arguments.size();
        EXPECT_EQ(run.err, kOutputFailed) << arguments.size();
    }
}

} // namespace
