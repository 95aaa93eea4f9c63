// Write it yourself (--task, --check) through the built program and the
// system's real compiler: the starter files byte for byte; a corpus of
// student files, right ones in two styles and wrong ones each seeding one
// misconception or fault, checked end to end (status, the words said, the
// class report's row, the trace's check records); the limits a case runs
// under; the usage errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "process.h"
#include "trace_records.h"

namespace {

const std::string kCorpus = LINKLIST_SOURCE_DIR "/tests/check_corpus/";

// A report file of the test's own, removed afterwards.
class ReportFile {
  public:
    ReportFile() {
        char name[] = "/tmp/linklist-report-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
        }
        path_ = name;
    }
    ~ReportFile() { std::remove(path_.c_str()); }
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;
    std::string option() const { return "--report=" + path_; }

    // The last row's fields entry,mode,asked,right,fixed,mistakes (the columns
    // after them are the course's).
    std::string rowTail() const {
        std::istringstream lines(fileText(path_));
        std::string last;
        for (std::string line; std::getline(lines, line);) {
            last = line;
        }
        std::vector<std::string> fields;
        std::istringstream in(last);
        for (std::string field; std::getline(in, field, ',');) {
            fields.push_back(field);
        }
        std::string tail;
        for (std::size_t i = 3; i < 9 && i < fields.size(); ++i) {
            tail += (i == 3 ? "" : ",") + fields[i];
        }
        return tail;
    }

  private:
    std::string path_;
};

// The report with the corpus's folder taken out of the file's name.
std::string withoutFolder(std::string out) {
    for (std::size_t at = out.find(kCorpus); at != std::string::npos; at = out.find(kCorpus, at)) {
        out.erase(at, kCorpus.size());
    }
    return out;
}

// Lines wrap at the width, 80 off a terminal without COLUMNS: the tests that
// look for words give room, the report held whole is at 80.
const Environment kWide = {{"COLUMNS", "1000"}};

RunResult checked(const std::string& file, const std::vector<std::string>& more = {},
                  const Environment& env = kWide) {
    std::vector<std::string> arguments = {"--check=" + kCorpus + file, "--seed=1", "--lang=en"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runPiped("", env, false, programWith(arguments));
}

// ------------------------------------------------------------ the starters

TEST(Task, StarterFilesAreExactlyTheseInBothLanguages) {
    for (const char* lang : {"en", "zh"}) {
        const RunResult run =
            runPiped("", {}, false, programWith({"--task=8", std::string("--lang=") + lang}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out,
                  fileText(LINKLIST_SOURCE_DIR "/tests/check_expected/task8-" + std::string(lang) + ".cpp"))
            << lang;
    }
}

// Whatever --encoding asks, a starter is UTF-8 with LF line ends: it is a
// source file, not console output.
TEST(Task, StarterIsUtf8WhateverTheEncoding) {
    const RunResult gbk = runPiped("", {}, false, programWith({"--task=9", "--lang=zh", "--encoding=gbk"}));
    const RunResult utf8 =
        runPiped("", {}, false, programWith({"--task=9", "--lang=zh", "--encoding=utf-8"}));
    EXPECT_EQ(gbk.out, utf8.out);
    EXPECT_NE(gbk.out.find("围成一圈"), std::string::npos) << "no Chinese as UTF-8";
    EXPECT_EQ(gbk.out.find('\r'), std::string::npos);
}

// Every task's starter begins with its task line and declares its function
// with an empty body that compiles: each checks without a compile error
// (the empty bodies are wrong, status 1).
TEST(Task, EveryStarterNamesItsTaskAndCompiles) {
    const char* functions[] = {"intersection", "difference",    "unionOf",     "merge",   "isSubset",
                               "pairSum",      "insertOrdered", "deleteRange", "josephus"};
    for (int task = 1; task <= 9; ++task) {
        const RunResult run =
            runPiped("", {}, false, programWith({"--task=" + std::to_string(task), "--lang=en"}));
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("// linklist-demo task " + std::to_string(task) + "\n", 0), 0u);
        EXPECT_NE(run.out.find(std::string(functions[task - 1]) + "("), std::string::npos) << task;
        char name[] = "/tmp/linklist-starter-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, run.out.data(), run.out.size()), static_cast<ssize_t>(run.out.size()));
        close(fd);
        ReportFile report;
        const RunResult check = runPiped(
            "", {}, false, programWith({std::string("--check=") + name, "--seed=1", report.option()}));
        std::remove(name);
        EXPECT_EQ(check.status, 1) << check.out;
        EXPECT_EQ(check.out.find("does not compile"), std::string::npos) << check.out;
        EXPECT_EQ(report.rowTail().find("compile-error"), std::string::npos) << report.rowTail();
    }
}

// ------------------------------------------------------------ the corpus

struct Student {
    const char* file;
    int status;
    const char* row;                // the report row from the entry on
    const char* said;               // words the report says
    const char* alsoSaid = nullptr; // and more, elsewhere in it
};

// Right files in two styles, and wrong ones, each seeding one mistake or
// fault: the row names what the check found.
const Student kCorpusCases[] = {
    {"range_predecessor.cpp", 0, "8,check,14,14,0,", "14 of 14 cases right."},
    {"range_link.cpp", 0, "8,check,14,14,0,", "Every case is right, and nothing leaked or faulted."},
    {"range_skip.cpp", 1, "8,check,14,7,0,skip-after-delete", "(skip-after-delete)"},
    {"range_leak.cpp", 1, "8,check,14,3,0,leaked-nodes;unlink-without-free", "2 nodes leaked"},
    {"range_free_first.cpp", 1, "8,check,14,3,0,read-after-free;free-before-relink",
     "line 14 reads the node that line 13 freed"},
    {"range_exclusive.cpp", 1, "8,check,14,8,0,bound-exclusive", "(bound-exclusive)"},
    {"range_or.cpp", 1, "8,check,14,3,0,or-for-and", "(or-for-and)"},
    {"range_skip_null.cpp", 1, "8,check,14,4,0,null-dereference;skip-after-delete",
     "ended your results are those of the program's algorithm making it (those that did not end, their "
     "faults said above: 2, 4, 6, 8, 9, 11, 12):\n\t  Why it is wrong, moving on after a deletion "
     "(skip-after-delete)"},
    {"range_null.cpp", 1, "8,check,14,0,0,null-dereference", "line 12: a NULL pointer is followed"},
    {"range_double_free.cpp", 1, "8,check,14,3,0,double-free",
     "line 15 frees a node that line 14 freed already"},
    {"insert_predecessor.cpp", 0, "7,check,12,12,0,", "12 of 12 cases right."},
    {"insert_link.cpp", 0, "7,check,12,12,0,", "12 of 12 cases right."},
    {"insert_link_first.cpp", 1, "7,check,12,0,0,cycle;link-order-lost-rest", "head -> 5 -> (back to 5)"},
    {"insert_front.cpp", 1, "7,check,12,4,0,", "No known mistake explains this"},
    {"josephus_array.cpp", 0, "9,check,11,11,0,", "11 of 11 cases right."},
    {"josephus_link.cpp", 0, "9,check,11,11,0,", "11 of 11 cases right."},
    {"josephus_short.cpp", 1, "9,check,11,2,0,count-one-short",
     "program's order: 3 6 9 12 15 18 21 24 27 30"},
    {"josephus_from_removed.cpp", 1, "9,check,11,3,0,count-from-removed",
     "Why it is wrong, counting from the person who just left (count-from-removed)"},
    {"josephus_leak.cpp", 1, "9,check,11,0,0,leaked-nodes;unlink-without-free", "1 node leaked"},
    {"compile_error.cpp", 1, "8,check,0,0,0,compile-error", "compile_error.cpp:9:5: error"},
    {"reads_input.cpp", 0, "8,check,14,14,0,",
     "reads_input.cpp reads input: your function gets its values as parameters"},
    {"own_main.cpp", 1, "8,check,0,0,0,compile-error", "has a main of its own"},
};

// Tasks 1 to 6 (two lists, a question): right files in two styles and wrong
// ones, each seeding one misconception or fault.
const Student kTwoListCorpus[] = {
    {"sets_intersection.cpp", 0, "1,check,11,11,0,", "11 of 11 cases right."},
    {"sets_difference.cpp", 0, "2,check,11,11,0,", "11 of 11 cases right."},
    {"sets_difference_changes.cpp", 1, "2,check,11,5,0,",
     "values in both\n\ta 3 -> 5 -> 7, b 7 -> 2 -> 7 -> 3\n\twrong\n\tyour code changed the second list: b "
     "was 7 -> 2 -> 7 -> 3, and is now 2\n"},
    {"sets_union.cpp", 0, "3,check,11,11,0,", "11 of 11 cases right."},
    {"merge_right.cpp", 0, "4,check,11,11,0,", "11 of 11 cases right."},
    {"merge_drops.cpp", 1, "4,check,11,1,0,merge-stops-early", "program's  head -> 1 -> 4 -> NULL"},
    {"merge_both_on.cpp", 1, "4,check,11,6,0,merge-drops-equal",
     "The mistake: on every case your results are those of the program's algorithm making it:\n\t  Why it "
     "is wrong, moving both on at equal values (merge-drops-equal)"},
    {"sets_intersection_tail.cpp", 1, "1,check,11,6,0,leaked-nodes;tail-not-moved",
     "Why it is wrong, appending without moving tail (tail-not-moved)"},
    {"sets_intersection_zero.cpp", 1, "1,check,11,4,0,zero-is-a-position",
     "Why it is wrong, 0 taken for a position (zero-is-a-position)"},
    {"sets_difference_inverted.cpp", 1, "2,check,11,2,0,zero-is-a-position;set-op-confused",
     "making these 2 together:\n\t  Why it is wrong, 0 taken for a position (zero-is-a-position)"},
    {"sets_union_repeats.cpp", 1, "3,check,11,4,0,union-repeats",
     "Why it is wrong, appending a value already there (union-repeats)"},
    {"subset_any.cpp", 1, "5,check,11,10,0,any-for-all",
     "Why it is wrong, one value found taken for all (any-for-all)"},
    {"pair_wrong_end.cpp", 1, "6,check,11,7,0,wrong-end-moves",
     "Why it is wrong, moving the wrong end (wrong-end-moves)"},
    {"subset_right.cpp", 0, "5,check,11,11,0,", "11 of 11 cases right."},
    {"pair_right.cpp", 0, "6,check,11,11,0,", "11 of 11 cases right."},
    {"pair_overflow.cpp", 1, "6,check,11,10,0,", "yours      true: 2147483000 + 2147483647",
     "No known mistake explains this: your code and the program part first in case 8."},
    {"sets_intersection_link.cpp", 0, "1,check,11,11,0,", "11 of 11 cases right."},
    {"sets_difference_tail.cpp", 0, "2,check,11,11,0,", "11 of 11 cases right."},
    {"sets_union_link.cpp", 0, "3,check,11,11,0,", "11 of 11 cases right."},
    {"sets_union_unlinked.cpp", 1, "3,check,11,4,0,leaked-nodes;append-unlinked",
     "Why it is wrong, moving tail without linking (append-unlinked)"},
    {"merge_link.cpp", 0, "4,check,11,11,0,", "11 of 11 cases right."},
    {"merge_larger.cpp", 1, "4,check,11,4,0,merge-takes-larger",
     "Why it is wrong, taking the larger value (merge-takes-larger)"},
    {"subset_link.cpp", 0, "5,check,11,11,0,", "11 of 11 cases right."},
    {"pair_array.cpp", 0, "6,check,11,11,0,", "11 of 11 cases right."},
    {"sets_difference_skip.cpp", 1, "2,check,11,7,0,skip-after-delete",
     "Why it is wrong, moving on after a deletion (skip-after-delete)"},
    {"sets_difference_leak.cpp", 1, "2,check,11,5,0,leaked-nodes;unlink-without-free",
     "Why it is wrong, unlinking without freeing (unlink-without-free)"},
    {"sets_difference_in_place.cpp", 1, "2,check,11,0,0,",
     "a 3 -> 5 -> 7, b 7 -> 2 -> 7 -> 3\n\twrong\n\tyour code returned the second list b itself, not a new "
     "list of its own\n\tyour code changed the second list: b was 7 -> 2 -> 7 -> 3, and is now 2\n",
     "Case 1 of 11: both lists empty\n\ta (empty), b (empty)\n\twrong\n\tyour code returned the second "
     "list b itself"},
    {"sets_difference_free_first.cpp", 1, "2,check,11,5,0,read-after-free;free-before-relink",
     "Why it is wrong, freeing before relinking (free-before-relink)"},
    {"sets_union_zero.cpp", 1, "3,check,11,4,0,zero-is-a-position",
     "Why it is wrong, 0 taken for a position (zero-is-a-position)"},
    {"subset_tail.cpp", 1, "5,check,11,5,0,leaked-nodes;tail-not-moved",
     "Why it is wrong, appending without moving tail (tail-not-moved)"},
    {"sets_intersection_frees_a.cpp", 1, "1,check,11,0,0,",
     "a 3 -> 5 -> 7, b 7 -> 2 -> 7 -> 3\n\twrong\n\tyour code freed the head node of the first list a, which "
     "it was given to read\n\n"},
    {"pair_both_ends.cpp", 1, "6,check,11,9,0,both-ends-move",
     "Why it is wrong, moving both ends at once (both-ends-move)"},
};

void checkCorpus(const Student* begin, const Student* end) {
    for (const Student* student = begin; student != end; ++student) {
        ReportFile report;
        const RunResult run = checked(student->file, {report.option()});
        EXPECT_EQ(run.status, student->status) << student->file << "\n" << run.out << run.err;
        EXPECT_EQ(report.rowTail(), student->row) << student->file;
        EXPECT_NE(run.out.find(student->said), std::string::npos) << student->file << "\n" << run.out;
        if (student->alsoSaid != nullptr) {
            EXPECT_NE(run.out.find(student->alsoSaid), std::string::npos) << student->file << "\n" << run.out;
        }
    }
}

TEST(Check, CorpusStatusReportRowAndWords) { checkCorpus(std::begin(kCorpusCases), std::end(kCorpusCases)); }

TEST(Check, TwoListCorpusStatusReportRowAndWords) {
    checkCorpus(std::begin(kTwoListCorpus), std::end(kTwoListCorpus));
}

// One report whole, byte for byte: the cases, a wrong case's two chains, the
// mistake named with why it is wrong, the score; in English and Chinese.
TEST(Check, ReportIsExactlyThis) {
    for (const char* lang : {"en", "zh"}) {
        const RunResult run = checked("range_skip.cpp", {std::string("--lang=") + lang, "--encoding=utf-8"},
                                      {{"COLUMNS", "80"}});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(withoutFolder(run.out), fileText(LINKLIST_SOURCE_DIR "/tests/check_expected/range_skip-" +
                                                   std::string(lang) + ".txt"))
            << lang;
    }
}

// The trace: a check record per case, with the program's result and theirs,
// then the score with what was found.
TEST(Check, TraceHasACheckRecordPerCaseAndTheScore) {
    TraceFile trace;
    const RunResult run = checked("range_leak.cpp", {trace.option()});
    EXPECT_EQ(run.status, 1);
    const auto cases = trace.records("check");
    ASSERT_EQ(cases.size(), 14u);
    EXPECT_EQ(cases[3]["case"], 4);
    EXPECT_EQ(cases[3]["name"], "every node inside");
    EXPECT_EQ(cases[3]["input"], "list 3 -> 1 -> 4 -> 1 -> 5, lower 1, upper 5");
    EXPECT_EQ(cases[3]["expected"].dump(), "[]");
    EXPECT_EQ(cases[3]["got"].dump(), "[]");
    EXPECT_EQ(cases[3]["right"], false);
    EXPECT_EQ(cases[3]["faults"].dump(), "[\"leaked-nodes\"]");
    EXPECT_EQ(cases[2]["right"], true);
    const auto score = trace.records("score");
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0]["right"], 3);
    EXPECT_EQ(score[0]["asked"], 14);
    EXPECT_EQ(score[0]["mistakes"].dump(), "[\"leaked-nodes\",\"unlink-without-free\"]");
    EXPECT_EQ(trace.records("trace").size(), 1u);
}

// ------------------------------------------------------------ the limits

// A case that loops, allocates without end, starts a process or floods the
// output is stopped and named, and the other cases still run.
// Tasks 1 to 6 in the trace: a case whose result is right but which changed
// a list it was given, or returned it as its new list, is wrong, and its
// record says so; the score names the misconception found.
TEST(Check, TraceOfTheTwoListTasksSaysTheListsChangedAndTheMistake) {
    {
        TraceFile trace;
        const RunResult run = checked("sets_difference_changes.cpp", {trace.option()});
        EXPECT_EQ(run.status, 1);
        const auto cases = trace.records("check");
        ASSERT_EQ(cases.size(), 11u);
        EXPECT_EQ(cases[3]["input"], "a 3 -> 5 -> 7, b 7 -> 2 -> 7 -> 3");
        EXPECT_EQ(cases[3]["expected"].dump(), "[2]");
        EXPECT_EQ(cases[3]["got"].dump(), "[2]");
        EXPECT_EQ(cases[3]["right"], false);
        EXPECT_EQ(cases[3]["faults"].dump(), "[]");
        EXPECT_EQ(cases[3]["changed"].dump(), "{\"b\":[2]}");
        EXPECT_EQ(cases[0]["right"], true);
        EXPECT_EQ(cases[0]["changed"].dump(), "{}");
        EXPECT_EQ(cases[3]["returnedGiven"], nullptr);
        const auto score = trace.records("score");
        ASSERT_EQ(score.size(), 1u);
        EXPECT_EQ(score[0]["right"], 5);
        EXPECT_EQ(score[0]["mistakes"].dump(), "[]");
    }
    {
        TraceFile trace;
        const RunResult run = checked("sets_intersection_tail.cpp", {trace.option()});
        EXPECT_EQ(run.status, 1);
        const auto cases = trace.records("check");
        ASSERT_EQ(cases.size(), 11u);
        EXPECT_EQ(cases[3]["input"], "a 3 -> 5 -> 7, b 7 -> 2 -> 7 -> 3");
        EXPECT_EQ(cases[3]["expected"].dump(), "[7,3]");
        EXPECT_EQ(cases[3]["got"].dump(), "[3]");
        EXPECT_EQ(cases[3]["faults"].dump(), "[\"leaked-nodes\"]");
        EXPECT_EQ(cases[3]["changed"].dump(), "{}");
        const auto score = trace.records("score");
        ASSERT_EQ(score.size(), 1u);
        EXPECT_EQ(score[0]["mistakes"].dump(), "[\"leaked-nodes\",\"tail-not-moved\"]");
    }
    {
        TraceFile trace;
        const RunResult run = checked("sets_difference_in_place.cpp", {trace.option()});
        EXPECT_EQ(run.status, 1);
        const auto cases = trace.records("check");
        ASSERT_EQ(cases.size(), 11u);
        EXPECT_EQ(cases[3]["got"].dump(), "[2]");
        EXPECT_EQ(cases[3]["right"], false);
        EXPECT_EQ(cases[3]["returnedGiven"], "b");
        EXPECT_EQ(cases[3]["changed"].dump(), "{\"b\":[2]}");
    }
}

TEST(Check, LimitsStopTheCaseAndTheOthersRun) {
    const struct {
        const char* file;
        const char* said;
        const char* row;
        const char* alsoSaid; // or null
    } limits[] = {
        {"limits_loop.cpp", "case 6 did not end within 2 s; it was at line 10", "8,check,14,3,0,endless-loop",
         nullptr},
        {"limits_allocate.cpp", "case 7 allocated without end and ran out of memory (512 MiB)",
         "8,check,14,3,0,out-of-memory", nullptr},
        {"limits_fork.cpp", "line 11 tries to start a new process", "8,check,14,3,0,crash", nullptr},
        // Its traced run is stopped at the same output limit, and says so.
        {"limits_flood.cpp", "case 1 wrote more than 64 KiB of output and was stopped",
         "8,check,14,0,0,crash",
         "head -> NULL\n\nThe run was stopped here: it wrote more than 64 KiB of output.\n\n0 of 14 cases "
         "right.\n"},
    };
    for (const auto& limit : limits) {
        ReportFile report;
        const RunResult run = checked(limit.file, {report.option()});
        EXPECT_EQ(run.status, 1) << limit.file;
        EXPECT_FALSE(run.timedOut) << limit.file;
        EXPECT_NE(run.out.find(limit.said), std::string::npos) << limit.file << "\n" << run.out;
        EXPECT_NE(run.out.find("Case 14 of 14"), std::string::npos) << limit.file;
        if (limit.alsoSaid != nullptr) {
            EXPECT_NE(run.out.find(limit.alsoSaid), std::string::npos) << limit.file << "\n" << run.out;
        }
        EXPECT_EQ(report.rowTail().rfind(limit.row, 0), 0u) << limit.file << ": " << report.rowTail();
    }
}

// The case runs in a folder of its own, which is gone afterwards: the check
// leaves no folder behind in TMPDIR.
TEST(Check, TemporaryFolderIsRemoved) {
    char folder[] = "/tmp/linklist-tmpdir-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const RunResult run = runPiped("", {{"TMPDIR", std::string(folder)}}, false,
                                   programWith({"--check=" + kCorpus + "range_link.cpp", "--seed=1"}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(rmdir(folder), 0) << "the check left something in " << folder;
}

// A missing compiler is said by name with the package that brings it.
TEST(Check, MissingCompilerIsSaidWithItsPackage) {
    const RunResult run = runPiped("", {{"CXX", std::string("no-such-compiler-here")}}, false,
                                   programWith({"--check=" + kCorpus + "range_link.cpp"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no C++ compiler: \"no-such-compiler-here\" cannot be run"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("apt install g++"), std::string::npos);
}

// ------------------------------------------------------------ usage errors

TEST(Check, UsageErrors) {
    const std::string right = "--check=" + kCorpus + "range_link.cpp";
    const std::string untitled = kCorpus + "../check_expected/untitled.cpp";
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } errors[] = {
        {{"--task=10"}, "linklist-demo: --task: \"10\" is not a task from 1 to 9"},
        {{right, "--quiz"}, "linklist-demo: --check: not with --quiz"},
        {{right, "--practice"}, "linklist-demo: --check: not with --practice"},
        {{right, "--grow"}, "linklist-demo: --check: not with --grow"},
        {{"--check=/nonexistent/file.cpp"}, "linklist-demo: --check: cannot read \"/nonexistent/file.cpp\""},
        {{"--check=" + untitled}, " does not begin with the line \"// linklist-demo task E\""},
    };
    for (const auto& error : errors) {
        const RunResult run = runPiped("", {}, false, programWith(error.arguments));
        EXPECT_EQ(run.status, 2) << error.message;
        EXPECT_EQ(run.out, "") << error.message;
        EXPECT_EQ(run.err.rfind("linklist-demo: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(error.message), std::string::npos) << run.err;
    }
}

// A usage error of the trace or the report leaves every file as it was: a
// trace kept when the report is refused, no report made when the trace is.
TEST(Check, ARefusedTraceOrReportLeavesEveryFileAsItWas) {
    char folder[] = "/tmp/linklist-check-files-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string base = folder;
    const std::string kept = base + "/keep.jsonl";
    const std::string made = base + "/new.csv";
    const std::string right = "--check=" + kCorpus + "range_link.cpp";
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{right, "--trace=" + kept, "--report=" + base + "/missing/report.csv"}, "linklist-demo: --report: "},
        {{right, "--trace=" + base, "--report=" + made}, "linklist-demo: --trace: "},
        {{right, "--trace=" + kept, "--report=" + kept}, "linklist-demo: --report: "},
    };
    for (const auto& c : cases) {
        std::ofstream(kept, std::ios::binary) << "{\"kept\": true}\n";
        const RunResult run = runPiped("", {}, false, programWith(c.arguments));
        EXPECT_EQ(run.status, 2) << c.arguments[2] << "\n" << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_EQ(fileText(kept), "{\"kept\": true}\n") << c.arguments[1] << " " << c.arguments[2];
        EXPECT_NE(access(made.c_str(), F_OK), 0) << "the report was made: " << c.arguments[2];
        std::remove(made.c_str());
    }
    std::remove(kept.c_str());
    EXPECT_EQ(rmdir(folder), 0) << "left in " << base;
}

// A file without its task line is checked as --task names it.
TEST(Check, TaskOptionNamesTheTaskOfAFileWithoutItsLine) {
    const RunResult run = runPiped("", kWide, false,
                                   programWith({"--check=" + kCorpus + "../check_expected/untitled.cpp",
                                                "--task=8", "--seed=1", "--lang=en"}));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("task 8"), std::string::npos);
}

} // namespace

namespace {

// ------------------------------------------------------------ their run, drawn

// The first wrong case runs under gdb: the lines up to where their list
// parts from the program's, each drawn with their pointers by their names,
// then the parting in words (the golden report above holds it whole).
TEST(TheirRun, DrawnUpToWhereTheirListPartsFromTheProgramS) {
    const RunResult run = checked("range_skip.cpp");
    const std::size_t at = run.out.find("Your run of case 4, line by line:");
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string drawn = run.out.substr(at);
    EXPECT_NE(
        drawn.find("Step 11 - line 13: p->next = q->next;\n\t  head -> p:[1] -> ~q:4~ -> 1 -> 5 -> NULL\n\n"),
        std::string::npos)
        << drawn;
    EXPECT_NE(drawn.find("freed, not readable: 3"), std::string::npos);
    EXPECT_NE(drawn.find("Here your code and the program part: the program deletes 1; your code deletes 4."),
              std::string::npos);
    EXPECT_EQ(drawn.find("Step 12 -"), std::string::npos) << "lines after the parting are drawn";
}

// A node their code unlinks stands crossed in the list where it stood, by
// the name of their pointer at it, at the step that unlinks it and at the
// step that frees it (said freed); the last node too, before NULL; the next
// step draws the list without it. In the list given and in a list they
// build; in both languages.
TEST(TheirRun, AnUnlinkedOrFreedNodeStandsCrossedWhereItStood) {
    struct Drawn {
        const char* file;
        const char* lang;
        std::vector<std::string> steps;
        std::string notDrawn; // a line of its own for the node crossed
    };
    const std::vector<Drawn> table = {
        {"range_skip.cpp",
         "en",
         {"Step 4 - line 12: if (lower <= q->data && q->data <= upper) {\n"
          "\t  p:[head] -> q:[3] -> 1 -> 4 -> 1 -> 5 -> NULL\n\n"
          "Step 5 - line 13: p->next = q->next;\n"
          "\t  p:[head] -> ~q:3~ -> 1 -> 4 -> 1 -> 5 -> NULL\n\n"
          "Step 6 - line 14: delete q;\n"
          "\t  p:[head] -> ~q:3~ -> 1 -> 4 -> 1 -> 5 -> NULL\n"
          "\t  freed, not readable: 3\n\n"
          "Step 7 - line 16: p = p->next;\n"
          "\t  head -> p:[1] -> 4 -> 1 -> 5 -> NULL\n\n",
          "Step 17 - line 13: p->next = q->next;\n"
          "\t  head -> 1 -> p:[1] -> ~q:5~ -> NULL\n\n"
          "Step 18 - line 14: delete q;\n"
          "\t  head -> 1 -> p:[1] -> ~q:5~ -> NULL\n"
          "\t  freed, not readable: 5\n\n"
          "Step 19 - line 16: p = p->next;\n"
          "\t  head -> 1 -> 1 -> NULL\n\n"},
         "\t  q:[4] -> on to"},
        {"range_skip.cpp",
         "zh",
         {"第 4 步 - 第 12 行：if (lower <= q->data && q->data <= upper) {\n"
          "\t  p:[head] -> q:[3] -> 1 -> 4 -> 1 -> 5 -> NULL\n\n"
          "第 5 步 - 第 13 行：p->next = q->next;\n"
          "\t  p:[head] -> ~q:3~ -> 1 -> 4 -> 1 -> 5 -> NULL\n\n"
          "第 6 步 - 第 14 行：delete q;\n"
          "\t  p:[head] -> ~q:3~ -> 1 -> 4 -> 1 -> 5 -> NULL\n"
          "\t  已释放、不能再读：3\n\n"
          "第 7 步 - 第 16 行：p = p->next;\n"
          "\t  head -> p:[1] -> 4 -> 1 -> 5 -> NULL\n\n",
          "第 17 步 - 第 13 行：p->next = q->next;\n"
          "\t  head -> 1 -> p:[1] -> ~q:5~ -> NULL\n\n"
          "第 18 步 - 第 14 行：delete q;\n"
          "\t  head -> 1 -> p:[1] -> ~q:5~ -> NULL\n"
          "\t  已释放、不能再读：5\n\n"
          "第 19 步 - 第 16 行：p = p->next;\n"
          "\t  head -> 1 -> 1 -> NULL\n\n"},
         "\t  q:[4] -> 接到"},
        // A node unlinked from the new list they build, crossed in that list.
        {"sets_difference_skip.cpp",
         "en",
         {"Step 60 - line 31: p->next = gone->next;\n"
          "\t  a:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  b:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  made:[head] -> p:[5] -> ~gone,tail:6~ -> NULL\n\n"
          "Step 61 - line 32: delete gone;\n"
          "\t  a:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  b:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  made:[head] -> p:[5] -> ~tail:6~ -> NULL\n"
          "\t  freed, not readable: 6\n\n"
          "Step 62 - line 28: for (Node* p = made; p != nullptr && p->next != nullptr; p = p->next) {\n"
          "\t  a:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  b:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  made:[head] -> 5 -> NULL\n\n"},
         "\t  gone,tail:[6] -> NULL"},
        {"sets_difference_skip.cpp",
         "zh",
         {"第 60 步 - 第 31 行：p->next = gone->next;\n"
          "\t  a:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  b:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  made:[head] -> p:[5] -> ~gone,tail:6~ -> NULL\n\n"
          "第 61 步 - 第 32 行：delete gone;\n"
          "\t  a:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  b:[head] -> 4 -> 5 -> 6 -> NULL\n"
          "\t  made:[head] -> p:[5] -> ~tail:6~ -> NULL\n"
          "\t  已释放、不能再读：6\n\n"},
         "\t  gone,tail:[6] -> NULL"},
    };
    for (const Drawn& drawn : table) {
        const RunResult run =
            checked(drawn.file, {std::string("--lang=") + drawn.lang, "--encoding=utf-8", "--steps"});
        EXPECT_EQ(run.status, 1) << run.err;
        for (const std::string& steps : drawn.steps) {
            EXPECT_NE(run.out.find(steps), std::string::npos) << drawn.lang << "\n"
                                                              << steps << "\n"
                                                              << run.out;
        }
        // The node crossed is not drawn a second time on a line of its own.
        EXPECT_EQ(run.out.find(drawn.notDrawn), std::string::npos) << drawn.file << " " << drawn.lang;
    }
}

// With --steps every line; --case chooses the case; the trace's steps name
// the student's file and lines, each line's text exactly as in the file, and
// replaying their changes on their list gives the list as drawn at the end.
// One change of a step's, made on the list it names: (node, value) pairs.
template <typename Change> void replayChange(std::vector<std::pair<int, int>>& list, const Change& change) {
    const auto at = list.begin() + (change["at"].template get<int>() - 1);
    if (change["op"] == "erase") {
        list.erase(at);
    } else if (change["op"] == "insert") {
        list.insert(at, {change["node"].template get<int>(), change["value"].template get<int>()});
    }
}

// A function that builds a new list: its run draws the lists given and the
// new one, each with their pointers by their names, and the trace has each
// as a list of its own.
TEST(TheirRun, TheNewListIsDrawnWithTheListsGiven) {
    TraceFile trace;
    const RunResult run = checked("merge_right.cpp", {"--case=5", trace.option()});
    EXPECT_EQ(run.status, 0) << run.out;
    const std::size_t from = run.out.find("Your run of case 5");
    ASSERT_NE(from, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(from, run.out.find("11 of 11 cases right.") - from),
              "Your run of case 5, line by line:\n"
              "\t(37 lines before these are not shown; --steps shows them all)\n\n"
              "Step 38 - line 16: tail->next = new Node{from->data, nullptr};\n"
              "\t  a:[head] -> 1 -> 2 -> NULL\n"
              "\t  b:[head] -> 7 -> 8 -> q:[9] -> NULL\n"
              "\t  made:[head] -> 1 -> 2 -> 7 -> tail:[8] -> 9 -> NULL\n\n"
              "Step 39 - line 17: tail = tail->next;\n"
              "\t  a:[head] -> 1 -> 2 -> NULL\n"
              "\t  b:[head] -> 7 -> 8 -> q:[9] -> NULL\n"
              "\t  made:[head] -> 1 -> 2 -> 7 -> 8 -> tail:[9] -> NULL\n\n"
              "Step 40 - line 18: from = from->next;\n"
              "\t  a:[head] -> 1 -> 2 -> NULL\n"
              "\t  b:[head] -> 7 -> 8 -> 9 -> NULL\n"
              "\t  made:[head] -> 1 -> 2 -> 7 -> 8 -> tail:[9] -> NULL\n\n"
              "Step 41 - line 13: while (p != nullptr || q != nullptr) {\n"
              "\t  a:[head] -> 1 -> 2 -> NULL\n"
              "\t  b:[head] -> 7 -> 8 -> 9 -> NULL\n"
              "\t  made:[head] -> 1 -> 2 -> 7 -> 8 -> tail:[9] -> NULL\n\n"
              "Step 42 - line 20: return made;\n"
              "\t  a:[head] -> 1 -> 2 -> NULL\n"
              "\t  b:[head] -> 7 -> 8 -> 9 -> NULL\n"
              "\t  made:[head] -> 1 -> 2 -> 7 -> 8 -> tail:[9] -> NULL\n\n"
              "Step 43 - line 21: }\n"
              "\t  a:[head] -> 1 -> 2 -> NULL\n"
              "\t  b:[head] -> 7 -> 8 -> 9 -> NULL\n"
              "\t  made:[head] -> 1 -> 2 -> 7 -> 8 -> 9 -> NULL\n\n");
    const auto lists = trace.records("list");
    ASSERT_EQ(lists.size(), 3u);
    std::map<std::string, std::vector<std::pair<int, int>>> replayed;
    const char* const ids[] = {"yours", "yours-b", "yours-made"};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(lists[i]["id"], ids[i]);
        for (const auto& node : lists[i]["nodes"]) {
            replayed[ids[i]].push_back({node[0].get<int>(), node[1].get<int>()});
        }
    }
    EXPECT_EQ(lists[1]["name"], "b");
    EXPECT_EQ(lists[2]["name"], "made");
    const auto steps = trace.records("step");
    ASSERT_EQ(steps.size(), 43u);
    for (const auto& step : steps) {
        for (const auto& change : step["changes"]) {
            replayChange(replayed[change["list"].get<std::string>()], change);
        }
        if (step["step"] == 39) {
            // tail at the new list's last node, q at b's
            EXPECT_EQ(step["pointers"]["tail"], replayed["yours-made"].back().first) << step;
            EXPECT_EQ(step["pointers"]["q"], replayed["yours-b"].back().first) << step;
            EXPECT_EQ(step["pointers"]["made"], "head") << step;
        }
    }
    const auto valuesOf = [&replayed](const char* id) {
        std::vector<int> values;
        for (const auto& node : replayed[id]) {
            values.push_back(node.second);
        }
        return values;
    };
    EXPECT_EQ(valuesOf("yours"), (std::vector<int>{1, 2}));
    EXPECT_EQ(valuesOf("yours-b"), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(valuesOf("yours-made"), (std::vector<int>{1, 2, 7, 8, 9}));
    EXPECT_EQ(steps.back()["lists"].dump(), R"(["yours","yours-b","yours-made"])");
}

TEST(TheirRun, StepsTraceEveryLineOfTheirFile) {
    TraceFile trace;
    const RunResult run = checked("range_predecessor.cpp", {"--case=9", "--steps=run", trace.option()});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Your run of case 9, line by line:"), std::string::npos) << run.out;
    const auto steps = trace.records("step");
    ASSERT_GT(steps.size(), 10u);
    std::vector<std::string> file;
    {
        std::istringstream lines(fileText(kCorpus + "range_predecessor.cpp"));
        for (std::string line; std::getline(lines, line);) {
            file.push_back(line);
        }
    }
    for (const auto& step : steps) {
        EXPECT_EQ(step["code"]["file"], kCorpus + "range_predecessor.cpp");
        const int line = step["code"]["line"].get<int>();
        ASSERT_GE(line, 1);
        ASSERT_LE(line, static_cast<int>(file.size()));
        const std::string& text = file[static_cast<std::size_t>(line - 1)];
        EXPECT_EQ(step["code"]["text"], text.substr(text.find_first_not_of(' ')));
        EXPECT_NE(
            run.out.find("line " + std::to_string(line) + ": " + step["code"]["text"].get<std::string>()),
            std::string::npos);
    }
    // Their list, and each node they unlink while a pointer of theirs still
    // holds it, a list of its own (q's), replayed from the records.
    const auto lists = trace.records("list");
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[0]["id"], "yours");
    std::map<std::string, std::vector<std::pair<int, int>>> replayed;
    for (const auto& list : lists) {
        auto& nodes = replayed[list["id"].get<std::string>()];
        for (const auto& node : list["nodes"]) {
            nodes.push_back({node[0].get<int>(), node[1].get<int>()});
        }
    }
    EXPECT_EQ(replayed.size(), 4u) << "each list its own id";
    std::vector<int> unlinked; // the values each q list held when it was drawn
    for (const auto& step : steps) {
        for (const auto& change : step["changes"]) {
            ASSERT_EQ(replayed.count(change["list"].get<std::string>()), 1u) << change;
            replayChange(replayed[change["list"].get<std::string>()], change);
            if (change["op"] == "insert" && change["list"] != "yours") {
                unlinked.push_back(change["value"].get<int>());
            }
        }
        for (const auto& id : step["lists"]) {
            EXPECT_EQ(replayed.count(id.get<std::string>()), 1u) << id;
        }
        EXPECT_EQ(step["lists"][0], "yours");
    }
    std::vector<int> values;
    for (const auto& node : replayed["yours"]) {
        values.push_back(node.second);
    }
    EXPECT_EQ(values, (std::vector<int>{1, 2})) << "neighbours 41 and 42 and 43 go";
    EXPECT_EQ(unlinked, (std::vector<int>{41, 42, 43})) << "each node unlinked, held by q until freed";
    EXPECT_EQ(steps.back()["pointers"]["head"], "head") << "the head node, as the function returned";
}

// A run longer than the most lines traced (20,000) is cut there, and said:
// the file's first case counts 30,000 times on two lines of its own before
// it returns wrong. Each line traced but the last is a step (a step is drawn
// with the lists the line after it finds).
TEST(TheirRun, ARunLongerThanTheMostLinesTracedIsCutAndSaidSo) {
    TraceFile trace;
    const RunResult run = checked("insert_long_run.cpp", {trace.option()});
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("Your run of case 1, line by line:\n\t(19993 lines before these are not shown; "
                           "--steps shows them all)\n\nStep 19994 - line 13: ++counted;\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n\nThe run was cut after 20000 traced lines.\n"), std::string::npos) << run.out;
    // The run did not end: the parting says the list it had when it was cut.
    EXPECT_NE(
        run.out.find("\nHere your code and the program part: the program inserts 5 first; your code had "
                     "the list (empty) when the trace was cut.\n"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("ends with the list"), std::string::npos) << run.out;
    const RunResult zh = checked("insert_long_run.cpp", {"--lang=zh", "--encoding=utf-8"});
    EXPECT_EQ(zh.status, 1) << zh.out;
    EXPECT_NE(zh.out.find("\n你的代码和程序在这里分开了：程序把 5 插入到最前面；你的代码在跟踪被截断时链表为 "
                          "（空）。\n\n运行在跟踪了 20000 行后被截断。\n"),
              std::string::npos)
        << zh.out;
    EXPECT_EQ(zh.out.find("结束，链表为"), std::string::npos) << zh.out;
    const auto steps = trace.records("step");
    ASSERT_EQ(steps.size(), 19999u);
    EXPECT_EQ(steps[0]["code"]["line"], 10);
    EXPECT_EQ(steps[1]["code"]["line"], 11);
    for (std::size_t i = 2; i < steps.size(); ++i) {
        ASSERT_EQ(steps[i]["code"]["line"], i % 2 == 0 ? 12 : 13) << "step " << i + 1;
        ASSERT_EQ(steps[i]["step"], static_cast<int>(i) + 1);
    }
}

// Without gdb every case is still checked and the mistake named, and the
// report says how to get the drawing.
TEST(TheirRun, WithoutGdbTheCheckGoesOnAndSaysHowToGetIt) {
    // A PATH of the compiler's tools alone, gdb left out.
    char folder[] = "/tmp/linklist-path-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::vector<std::string> links;
    for (const char* tool : {"c++", "as", "ld", "addr2line"}) {
        const std::string link = std::string(folder) + "/" + tool;
        ASSERT_EQ(symlink((std::string("/usr/bin/") + tool).c_str(), link.c_str()), 0) << tool;
        links.push_back(link);
    }
    const RunResult run =
        runPiped("", {{"PATH", std::string(folder)}}, false,
                 programWith({"--check=" + kCorpus + "range_skip.cpp", "--seed=1", "--lang=en"}));
    for (const std::string& link : links) {
        std::remove(link.c_str());
    }
    rmdir(folder);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("(skip-after-delete)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Your run is not drawn: gdb cannot be run (Debian: apt install gdb)."),
              std::string::npos);
}

} // namespace

namespace {

// With --steps=wait their steps wait as step mode's do: Enter goes on, b
// goes back, c runs on to the end.
TEST(TheirRun, StepsWaitForEnterBackAndRunOn) {
    const RunResult run = runPiped(
        "\n\nb\n\nc\n", kWide, false,
        programWith({"--check=" + kCorpus + "range_skip.cpp", "--seed=1", "--lang=en", "--steps=wait"}));
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string drawn = run.out.substr(run.out.find("Your run of case 4"));
    const auto count = [&drawn](const std::string& what) {
        std::size_t found = 0;
        for (std::size_t at = drawn.find(what); at != std::string::npos; at = drawn.find(what, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("\nStep 2 - line 10:"), 2u) << drawn;
    EXPECT_EQ(count("\nStep 3 - line 11:"), 2u);
    EXPECT_EQ(count("\nStep 4 - line 12:"), 1u);
    EXPECT_EQ(count("Enter: next  b: back  s: skip phase  c: run on > "), 5u);
    EXPECT_NE(drawn.find("\nStep 21 - line 18: }"), std::string::npos) << "c runs on to the end";
}

} // namespace

namespace {

// Ended by Ctrl-C in the middle of a case, the check still leaves nothing
// behind: its folder goes, the case's program with it.
TEST(Check, CtrlCInTheMiddleOfACaseLeavesNoFolderBehind) {
    char folder[] = "/tmp/linklist-tmpdir-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const RunResult run =
        runAtTerminal({{"Case 6 of 14", "", 0}, {"", "", SIGINT}},
                      {{"TMPDIR", std::string(folder)}, {"TERM", std::string("xterm")}},
                      programWith({"--check=" + kCorpus + "limits_loop.cpp", "--seed=1", "--lang=en"}));
    EXPECT_EQ(run.status, 128 + SIGINT) << run.out;
    EXPECT_EQ(rmdir(folder), 0) << "the check left something in " << folder;
}

} // namespace
