// Memory that runs out in the modes that keep records: step mode with the
// trace, the quiz and practice mode (fix and undo) with the trace and the
// class report, an assignment (quiz, practice) for a student, the growth
// experiment and the class summary (text, CSV).
// Each mode runs once to find the places in the program that allocate (the
// hooks' LINKLIST_FAULTS_SITES);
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
//     all. The class report holds whole lines, one for each run but those
//     that one line says were lost, which end the program with status 1.
// The fault-injection build keeps its assertions, so every list also keeps
// its invariants; under the sanitizer build every run is checked for leaks
// and memory errors too.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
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
// enough for its questions (`answers` a run: practice with undo takes up to
// three tries of each move, a deletion's statements after its letter); lines
// left over meet the pause or the menu, which take them as a key or answer
// them as an invalid choice.
std::string quizInput(int answers = 6) {
    const std::pair<const char*, const char*> entries[] = {{"1", ""},    {"4", ""},       {"6", "12\n"},
                                                           {"7", "6\n"}, {"8", "2\n6\n"}, {"9", "5\n3\n1\n"}};
    std::string input;
    for (const auto& [choice, replies] : entries) {
        input += std::string(choice) + "\n" + replies;
        for (int answer = 0; answer < answers; ++answer) {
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

// A file that the runs read, written once into the test's folder.
std::string sweepFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + "linklist-sweep-" + std::to_string(getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// An assignment of the quiz's tour: the same entries, lists and prompts'
// replies, in the given mode.
std::string assignmentFile(const std::string& name, const std::string& mode) {
    return sweepFile(name, R"({"title": "sweep", "seed": 7, "n": 2, )" + mode + R"(, "entries": [
        {"entry": 1, "list": [5, 3, 8, 1, 9, 2, 7], "second": [4, 8, 6, 1]}, {"entry": 4},
        {"entry": 6, "inputs": [12]}, {"entry": 7, "inputs": [6]}, {"entry": 8, "inputs": [2, 6]},
        {"entry": 9, "inputs": [5, 3, 1]}]})");
}

// The answers for an assignment of the quiz's tour: its prompts are answered
// from the file, so only the questions' answers and the pauses' keys.
// (`answers` a run, as quizInput says).
std::string assignmentInput(int answers = 6) {
    std::string input;
    for (int entry = 0; entry < 6; ++entry) {
        for (int answer = 0; answer < answers; ++answer) {
            input += "a\n";
        }
        input += "\n";
    }
    return input;
}

// Report files of two students, for the class summary.
std::string summaryReport() {
    return sweepFile(
        "class.csv",
        "time,seed,lang,entry,mode,asked,right,fixed,mistakes,student,version,assignment,settings,inputs,"
        "started,seconds,unanswered,tries\n"
        "2023-11-14T22:13:27Z,7,en,7,quiz,2,2,0,,s1,1.2.0,sweep,n=2,6,2023-11-14T22:13:26Z,1,0,1;1\n"
        "2023-11-14T22:13:29Z,7,en,8,practice,2,0,2,free-before-relink;interval-inverted;or-for-and,s1,1.2.0,"
        "sweep,n=2;grading=undo,2;6,2023-11-14T22:13:28Z,1,0,3;3\n"
        "2023-11-14T22:13:31Z,7,en,9,practice,2,1,1,unlink-without-free;count-from-removed,s2,1.2.0,sweep,"
        "n=2;grading=undo,5;3;1,2023-11-14T22:13:30Z,1,0,3;1\n");
}

// The quiz and practice modes have a seed, so that each run orders the
// choices, and so takes the same path, as the run that found the places.
// The summary writes to standard output only: it has no file to keep whole.
std::vector<Mode> modes() {
    const std::string quizAssignment = "--assignment=" + assignmentFile("quiz.json", R"("mode": "quiz")");
    const std::string practiceAssignment =
        "--assignment=" + assignmentFile("practice.json", R"("mode": "practice", "grading": "undo")");
    const std::string report = summaryReport();
    return {
        {"--steps=run --trace", {kMainList, kSecondList, "--steps=run", "--trace={trace}"}, std::nullopt},
        {"--quiz --trace --report",
         {kMainList, kSecondList, "--lang=en", "--quiz=2", "--seed=1", "--report={report}",
          "--trace={trace}"},
         quizInput()},
        {"--practice --trace --report",
         {kMainList, kSecondList, "--lang=en", "--practice=2", "--seed=1", "--report={report}",
          "--trace={trace}"},
         quizInput()},
        {"--practice --grading=undo --trace --report",
         {kMainList, kSecondList, "--lang=en", "--practice=2", "--grading=undo", "--seed=1",
          "--report={report}", "--trace={trace}"},
         quizInput(12)},
        {"--assignment (quiz) --student --trace --report",
         {"--lang=en", quizAssignment, "--student=s1", "--report={report}", "--trace={trace}"},
         assignmentInput()},
        {"--assignment (practice) --student --trace --report",
         {"--lang=en", practiceAssignment, "--student=s1", "--report={report}", "--trace={trace}"},
         assignmentInput(12)},
        {"--grow", {"--grow=7"}, std::string()},
        {"--summary", {"--lang=en", "--summary", report, report}, std::string()},
        {"--summary --format=csv", {"--summary", report, "--format=csv"}, std::string()},
    };
}

bool writesReport(const Mode& mode) {
    return std::find(mode.arguments.begin(), mode.arguments.end(), "--report={report}") !=
           mode.arguments.end();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "...; entry N stopped" or "... at the end of entry N", and whether it says
// that the run's line of the report was not written.
bool isEntryStopped(const std::string& line, bool& lineLost) {
    static const std::regex stopped(kRanOut + "(; entry [1-9] stopped| at the end of entry [1-9])"
                                              "(; its line of the report was not written)?");
    std::smatch parts;
    if (!std::regex_match(line, parts, stopped)) {
        return false;
    }
    lineLost = parts[2].matched;
    return true;
}

void checkStandardError(const tour::Run& run, Findings& findings, int& linesLost) {
    int memoryLines = 0;
    bool ended = false;
    bool inputEnded = false;
    linesLost = 0;
    for (const std::string& line : linesOf(run.err)) {
        bool lineLost = false;
        if (line == kRanOut) {
            ++memoryLines;
            ended = true;
        } else if (isEntryStopped(line, lineLost)) {
            ++memoryLines;
            linesLost += lineLost ? 1 : 0;
        } else if (line == kInputEnded) {
            inputEnded = true;
        } else {
            findings.expect(false, "standard error: " + line.substr(0, 300));
        }
    }
    findings.expect(memoryLines <= 1, "memory said to run out " + std::to_string(memoryLines) + " times");
    findings.expect(run.status == ((ended || inputEnded || linesLost > 0) ? 1 : 0),
                    "status " + std::to_string(run.status));
}

// The report holds its header and whole lines of eighteen fields, one for each
// run's score in the trace, but those that one line said were lost (a run
// that stopped before its score is said too).
void checkClassReport(const tour::Run& run, int linesLost, Findings& findings) {
    const std::vector<std::string> lines = linesOf(run.classReport);
    findings.expect(run.classReport.empty() || run.classReport.back() == '\n',
                    "the report ends in part of a line");
    if (!lines.empty()) {
        findings.expect(lines[0] ==
                            "time,seed,lang,entry,mode,asked,right,fixed,mistakes,student,version,assignment,"
                            "settings,inputs,started,seconds,unanswered,tries",
                        "the report's header: " + lines[0]);
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        findings.expect(std::count(lines[i].begin(), lines[i].end(), ',') == 17,
                        "a report line that is no record: " + lines[i]);
    }
    int scores = 0;
    for (const std::string& line : linesOf(run.trace)) {
        scores += line.rfind("{\"type\":\"score\"", 0) == 0 ? 1 : 0;
    }
    const int written = lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
    findings.expect(written <= scores && scores <= written + linesLost,
                    std::to_string(written) + " report lines and " + std::to_string(linesLost) +
                        " said lost, for " + std::to_string(scores) + " scores");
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
    int linesLost = 0;
    checkStandardError(run, findings, linesLost);
    findings.expect(run.out.find(toGbk("越界")) == std::string::npos, "a position out of range");
    if (mode.arguments.back() == "--trace={trace}") {
        checkTrace(run.trace, findings);
    }
    if (writesReport(mode)) {
        checkClassReport(run, linesLost, findings);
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
        findings.expect(!writesReport(all[m]) || linesOf(found[m].classReport).size() == 7,
                        "a report without its header and the tour's 6 lines");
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

// The entries of a folder but "." and "..".
std::vector<std::string> folderEntries(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* folder = opendir(path.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(folder);
    }
    return names;
}

// A folder of the test's own for the check's temporary folders (TMPDIR while
// it lives), removed with whatever is left in it when it goes.
class CheckFolder {
  public:
    CheckFolder() : path_(testing::TempDir() + "linklist-sweep-check-XXXXXX") {
        if (mkdtemp(path_.data()) == nullptr) {
            path_.clear();
            return;
        }
        const char* old = std::getenv("TMPDIR");
        saved_ = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("TMPDIR", path_.c_str(), 1);
    }
    ~CheckFolder() {
        if (path_.empty()) {
            return;
        }
        if (saved_) {
            setenv("TMPDIR", saved_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    CheckFolder(const CheckFolder&) = delete;
    CheckFolder& operator=(const CheckFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::optional<std::string> saved_;
};

// "memory ran out", and with the class report how many of the check's lines
// of it were not written.
bool isCheckRanOut(const std::string& err, int& linesLost) {
    static const std::regex ranOut(kRanOut + "(; its line of the report was not written"
                                             "|; its ([2-9]) lines of the report were not written)?\n");
    std::smatch parts;
    if (!std::regex_match(err, parts, ranOut)) {
        return false;
    }
    linesLost = parts[2].matched ? std::stoi(parts[2]) : parts[1].matched ? 1 : 0;
    return true;
}

// Frames that name a place of the check: every run compiles and runs the
// student's function in a dozen processes and gdb, so fewer places are told
// apart than in the menu's modes.
#ifdef LINKLIST_SANITIZED
const int kCheckSiteFrames = 1;
#else
const int kCheckSiteFrames = 2;
#endif

// Memory that runs out in the parent of "write it yourself": the starter file
// of a task, and the check of one right and one wrong student file (the
// smallest of the corpus, one language) and of a right one of task 3, whose
// result the entry's own words give; with the trace and the class report
// (which meet every place the check without them meets), and an assignment
// that checks the right file as two tasks. The compiler, gdb and the
// student's program are other processes: only this program's own
// allocations fail, each place's first (LINKLIST_FAULTS=site=KEY), which no
// allocation elsewhere moves: how the children's output arrives through the
// pipes, the length of a path.
// Each run either says that memory ran out, on one line, and ends with status
// 1 (with the report: how many of its lines were not written), or says
// nothing and is the run without faults, byte for byte, its status included.
// Every trace line parses (the check's `check` and `score` records are whole);
// the report holds its header and whole lines, one for each score in the
// trace but those said lost. The check's temporary folders (TMPDIR, one of
// the test's own) are all gone when the runs have ended.
TEST(MemoryRunsOut, AtTheFirstAllocationOfEveryPlaceOfACheck) {
    const std::string corpus = LINKLIST_CHECK_CORPUS;
    const std::string right = "--check=" + corpus + "/insert_link.cpp";
    const std::string wrong = "--check=" + corpus + "/insert_front.cpp";
    // An assignment that checks the file as two tasks: two lines of the report.
    const std::string assignment =
        "--assignment=" +
        sweepFile("check.json", R"({"title": "sweep", "mode": "check", "seed": 1, "entries": [{"entry": 7}, )"
                                R"({"entry": 7}]})");
    const std::vector<Mode> all = {
        {"--task=8", {"--task=8"}, std::string()},
        {"--check (right) --trace --report",
         {"--lang=en", "--seed=1", right, "--report={report}", "--trace={trace}"},
         std::string()},
        {"--check (wrong) --trace --report",
         {"--lang=en", "--seed=1", wrong, "--report={report}", "--trace={trace}"},
         std::string()},
        {"--check (right, task 3) --trace --report",
         {"--lang=en", "--seed=1", "--check=" + corpus + "/sets_union.cpp", "--report={report}",
          "--trace={trace}"},
         std::string()},
        {"--assignment (check, two tasks) --student --trace --report",
         {"--lang=en", assignment, "--student=s1", right, "--report={report}", "--trace={trace}"},
         std::string()},
    };
    const std::size_t reportLines[] = {0, 2, 2, 2, 3}; // the header and a line for each task checked
    const CheckFolder folder;
    ASSERT_FALSE(folder.path().empty()) << "no folder for the check's temporary folders";

    std::vector<tour::Job> references;
    for (const Mode& mode : all) {
        references.push_back({"", 0, mode.arguments, mode.input, kCheckSiteFrames});
    }
    const std::vector<tour::Run> found = tour::runAll(references);
    std::vector<tour::Job> jobs;
    std::vector<std::size_t> modeOf;
    std::set<std::string> covered;
    Findings findings;
    for (std::size_t m = 0; m < all.size(); ++m) {
        findings.startRun(all[m].name + " without faults");
        const bool isWrong =
            std::find(all[m].arguments.begin(), all[m].arguments.end(), wrong) != all[m].arguments.end();
        findings.expect(found[m].status == (isWrong ? 1 : 0), "status " + std::to_string(found[m].status));
        findings.expect(found[m].err.empty(), "standard error: " + found[m].err.substr(0, 300));
        findings.expect(!found[m].sites.empty(), "no place that allocates was found");
        findings.expect(!writesReport(all[m]) || linesOf(found[m].classReport).size() == reportLines[m],
                        "a report without its header and the check's lines");
        std::size_t added = 0;
        for (const tour::Site& site : found[m].sites) {
            if (covered.insert(site.key).second) {
                jobs.push_back({"site=" + site.key, 0, all[m].arguments, all[m].input, kCheckSiteFrames});
                modeOf.push_back(m);
                ++added;
            }
        }
        std::cout << all[m].name << ": " << found[m].anyAllocations << " allocations at "
                  << found[m].sites.size() << " places, " << added << " not met before" << std::endl;
    }
    const std::vector<tour::Run> runs = tour::runAll(jobs);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Mode& mode = all[modeOf[i]];
        const tour::Run& run = runs[i];
        const tour::Run& reference = found[modeOf[i]];
        findings.startRun(mode.name + " " + jobs[i].faults);
        findings.expect(!run.timedOut, "did not end");
        int linesLost = 0;
        const bool said = isCheckRanOut(run.err, linesLost);
        if (said) {
            findings.expect(run.status == 1, "status " + std::to_string(run.status));
        } else {
            findings.expect(run.err.empty(), "standard error: " + run.err.substr(0, 300));
            findings.expect(
                run.status == reference.status && run.out == reference.out,
                "nothing said, but not the run without faults: status " + std::to_string(run.status) +
                    ", output ending: " + run.out.substr(run.out.size() > 200 ? run.out.size() - 200 : 0));
        }
        if (mode.arguments.back() == "--trace={trace}") {
            checkTrace(run.trace, findings);
        }
        if (writesReport(mode)) {
            checkClassReport(run, linesLost, findings);
        }
    }
    findings.startRun("after the runs");
    for (const std::string& name : folderEntries(folder.path())) {
        findings.expect(false, "left in the temporary folder: " + name);
    }
    findings.expectNone();
}

// The system has no memory for a new process: the check cannot start the
// compiler, and says that memory ran out, with its line of the report,
// never that no compiler is installed; status 1, no temporary folder left,
// the report as it was opened (created, empty).
TEST(MemoryRunsOut, WhenNoProcessCanBeMade) {
    const CheckFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string check = "--check=" + std::string(LINKLIST_CHECK_CORPUS) + "/insert_link.cpp";
    const tour::Run run =
        tour::runAll({{"fork", 0, {"--lang=en", "--seed=1", check, "--report={report}"}, std::string()}})[0];
    EXPECT_EQ(run.err, kRanOut + "; its line of the report was not written\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.classReport, "");
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{});
}

// Memory that runs out inside a wrong move carried out on the workbench: the
// insertion's "predecessor first" link order, which takes a node and sets
// the rest of the chain aside (two allocations, in either order). Each of
// them fails in turn: the entry stops as anywhere else, one line says so,
// and in the sanitizer build nothing is leaked.
TEST(MemoryRunsOut, InsideALinkOrderMove) {
    const std::vector<std::string> arguments = {"--list=1,3,5", "--lang=en", "--practice=99", "--seed=1",
                                                "--trace={trace}"};
    // Entry 7 asks its value after the sort, whose three moves (a sorted
    // list) are answered first; then a to every move.
    const std::string start = "7\na\na\na\n4\n";
    const std::size_t sortMoves = 3;
    std::string answers;
    for (int i = 0; i < 30; ++i) {
        answers += "a\n";
    }
    // The first move that can link 4 in: its choice that builds the link-in,
    // then its statements with the predecessor's link first. The moves
    // before it get their right letters (the seed orders the letters the
    // same in every run, whatever the answers).
    const tour::Run reference = tour::runAll({{"", 0, arguments, start + answers + "\n10\n\n"}})[0];
    const auto letterOf = [](std::ptrdiff_t index) { return std::string(1, static_cast<char>('a' + index)); };
    std::size_t move = 0;
    std::string before;
    std::string linkOrder;
    std::istringstream records(reference.trace);
    for (std::string line; linkOrder.empty() && std::getline(records, line);) {
        const nlohmann::json record = nlohmann::json::parse(line);
        if (record["type"] != "move") {
            continue;
        }
        const nlohmann::json& pool = record.value("pool", nlohmann::json::array());
        const auto predecessor = std::find(pool.begin(), pool.end(), "predecessor->next = node");
        const auto node = std::find(pool.begin(), pool.end(), "node->next = predecessor->next");
        if (predecessor != pool.end() && node != pool.end()) {
            for (std::size_t i = 0; i < record["choices"].size(); ++i) {
                if (record["choices"][i].value("builds", false)) {
                    linkOrder = letterOf(static_cast<std::ptrdiff_t>(i)) + "\n" +
                                letterOf(predecessor - pool.begin()) + " " + letterOf(node - pool.begin()) +
                                "\n";
                }
            }
        }
        if (linkOrder.empty()) {
            ++move;
            before += move > sortMoves ? letterOf(record["right"].get<int>()) + "\n" : "";
        }
    }
    ASSERT_FALSE(linkOrder.empty()) << "no move offers the link order";
    ASSERT_GE(move, sortMoves);
    const std::string input = start + before + linkOrder + answers + "\n10\n\n";
    std::vector<tour::Job> jobs;
    for (int k = 1; k <= 2; ++k) {
        jobs.push_back({"within=insertLinkFirst:" + std::to_string(k), 0, arguments, input});
    }
    const Mode mode{"a link-order move", arguments, input};
    const std::vector<tour::Run> runs = tour::runAll(jobs);
    Findings findings;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        findings.startRun(mode.name + " " + jobs[i].faults);
        checkRun(mode, runs[i], findings);
        findings.expect(runs[i].err == kRanOut + "; entry 7 stopped\n", "standard error: " + runs[i].err);
    }
    findings.expectNone();
}

} // namespace

namespace {

// Memory that runs out while the C library opens the GBK converter (the
// first time, when it also loads the converter's module): each allocation it
// makes fails in turn. Every run either says that memory ran out, status 1,
// or writes the Chinese starter file as the run without faults does, in
// UTF-8: a converter that could not be opened for want of memory is never
// taken for a missing one, whose text would pass on in GBK.
TEST(MemoryRunsOut, WhileTheGbkConverterOpens) {
    const std::vector<std::string> arguments = {"--task=8", "--lang=zh"};
    const tour::Run reference = tour::runAll({{"", 0, arguments, std::string()}})[0];
    ASSERT_EQ(reference.status, 0) << reference.err;
    ASSERT_NE(reference.out.find("任务 8"), std::string::npos) << "no Chinese in the starter";
    std::vector<tour::Job> jobs;
    for (int k = 1; k <= 80; ++k) {
        jobs.push_back({"within=iconv_open:" + std::to_string(k), 0, arguments, std::string()});
    }
    const std::vector<tour::Run> runs = tour::runAll(jobs);
    Findings findings;
    int said = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        findings.startRun(jobs[i].faults);
        if (runs[i].err == kRanOut + "\n") {
            ++said;
            findings.expect(runs[i].status == 1, "status " + std::to_string(runs[i].status));
        } else {
            findings.expect(runs[i].err.empty(), "standard error: " + runs[i].err.substr(0, 300));
            findings.expect(runs[i].status == 0 && runs[i].out == reference.out,
                            "nothing said, but not the starter file: " + runs[i].out.substr(0, 80));
        }
    }
    findings.startRun("all runs");
    findings.expect(said > 0, "no allocation failed while the converter opened");
    findings.expectNone();
}

} // namespace
