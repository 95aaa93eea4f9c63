#include "check/check.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <unistd.h>

#include "check/cases.h"
#include "check/check_texts.h"
#include "check/every_node.h"
#include "check/mistakes.h"
#include "check/report_lines.h"
#include "check/sandbox.h"
#include "check/tasks.h"
#include "check/traced_run.h"
#include "class_report.h"
#include "console/console.h"
#include "console/output_buffer.h"
#include "course/student.h"
#include "dialogue.h"
#include "out_of_memory.h"
#include "quote.h"
#include "random.h"
#include "steps/learn/asking.h"
#include "steps/learn/misconceptions.h"
#include "steps/learn/practice_texts.h"
#include "steps/record/step_texts.h"
#include "steps/record/trace.h"
#include "steps/step_options.h"

#ifndef LINKLIST_HARNESS_SOURCE
#error "LINKLIST_HARNESS_SOURCE must come from the build: where the harness is before it is installed"
#endif

namespace check {

namespace {

using steps::fillIn;
using steps::inLanguage;
using steps::Text;

const char kProgramName[] = "linklist-demo";
const int kUsageError = 2;

// ------------------------------------------------------------ words

std::string say(const Text& text, bool english, const std::vector<std::string>& args = {}) {
    return fillIn(inLanguage(text, english), args);
}

int usageError(const std::string& message) {
    std::cerr << kProgramName << ": " << message << "\nTry 'linklist-demo --help'." << std::endl;
    return kUsageError;
}

// ------------------------------------------------------------ the file

struct StudentFile {
    std::string path;
    std::string text;
    int task = 0;
};

bool readWhole(const std::string& path, std::string& text, std::string& problem) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr && errno == ENOMEM) {
        throw std::bad_alloc(); // no fault of the file: the check stops as anywhere else
    }
    if (file == nullptr) {
        problem = "cannot read " + quote(path) + ": " + std::strerror(errno);
        return false;
    }
    char buffer[8192];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
        if (text.size() > 1024 * 1024) {
            std::fclose(file);
            problem = quote(path) + " is larger than 1 MiB: not a student's function";
            return false;
        }
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        problem = "cannot read " + quote(path) + ": " + std::strerror(error);
    }
    return !failed;
}

// Whether the text holds the word (not as part of a longer name) followed,
// past blanks, by `then` (0: anything).
bool holdsWord(const std::string& text, const std::string& word, char then = 0) {
    const auto isName = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at > 0 && isName(text[at - 1])) || (end < text.size() && isName(text[end]))) {
            continue;
        }
        std::size_t next = end;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) {
            ++next;
        }
        if (then == 0 || (next < text.size() && text[next] == then)) {
            return true;
        }
    }
    return false;
}

// The text without its comments and string literals, for the look for main
// and input.
std::string codeOnly(const std::string& text) {
    std::string code;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
            code += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) {
                break;
            }
            ++i;
            code += ' ';
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quoteMark = text[i];
            for (++i; i < text.size() && text[i] != quoteMark && text[i] != '\n'; ++i) {
                i += text[i] == '\\' ? 1 : 0;
            }
            code += ' ';
        } else {
            code += text[i];
        }
    }
    return code;
}

bool hasOwnMain(const std::string& code) { return holdsWord(code, "main", '('); }

bool readsInput(const std::string& code) {
    for (const char* word : {"cin", "scanf", "getchar", "fgets", "gets", "getline", "fread", "read"}) {
        if (holdsWord(code, word, std::string(word) == "cin" ? 0 : '(')) {
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------ the harness

// The harness beside the program as installed (share/linklist-demo/), or in
// the source tree the program was built from.
std::string harnessSource() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string folder(self, static_cast<std::size_t>(n));
        folder = folder.substr(0, folder.rfind('/'));
        const std::string installed = folder + "/../share/linklist-demo/check_harness.cpp";
        if (access(installed.c_str(), R_OK) == 0) {
            return installed;
        }
    }
    return LINKLIST_HARNESS_SOURCE;
}

// The compiler: CXX split at blanks (never given to a shell), else c++.
std::vector<std::string> compilerCommand() {
    std::vector<std::string> words;
    const char* cxx = std::getenv("CXX");
    std::istringstream in(cxx != nullptr ? cxx : "");
    in.exceptions(std::ios::badbit); // memory that runs out is no end of the words
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    if (words.empty()) {
        words.push_back("c++");
    }
    return words;
}

// A string as a C++ literal inside #line.
std::string lineDirectiveName(const std::string& path) {
    std::string name;
    for (char c : path) {
        if (c == '"' || c == '\\') {
            name += '\\';
        }
        name += c == '\n' ? ' ' : c;
    }
    return name;
}

// ------------------------------------------------------------ a case's run

struct Fault {
    std::string kind; // as the harness names it, or "cpu" and "flood" from the limits
    unsigned long freeSite = 0;
    std::vector<unsigned long> sites; // innermost first
};

struct RunOutcome {
    bool done = false;
    std::optional<std::vector<int>> result;
    std::optional<int> cycleAt;
    std::string broken; // "freed" or "foreign"
    long long leaked = 0;
    long long allocated = 0;
    long long freed = 0;
    std::vector<std::pair<unsigned long, unsigned long>> doubleFrees;
    std::optional<Fault> fault;
    bool outOfMemory = false;
    bool wroteOutput = false;
    std::optional<int> answer;      // tasks 5, 6: what the function returned
    std::pair<int, int> pair{0, 0}; // task 6: x and y
    bool noList = false;            // tasks 1 to 5: the function returned no list
    // Tasks 1 to 5: the lists the function changed (1: a, 2: b), their values now.
    std::vector<std::pair<int, std::vector<int>>> changed;
    int givenBack = 0;           // tasks 1 to 5: the list returned is a (1) or b (2) itself
    std::vector<int> freedHeads; // tasks 1 to 5: the lists whose head node the function freed
};

std::vector<int> numbersOf(std::istringstream& in) {
    std::vector<int> values;
    for (long long value; in >> value;) {
        values.push_back(static_cast<int>(value));
    }
    return values;
}

unsigned long hexOf(const std::string& word) { return std::strtoul(word.c_str(), nullptr, 16); }

RunOutcome outcomeOf(const Finished& finished) {
    RunOutcome outcome;
    // Memory that runs out while a line is read passes on (badbit), and is
    // never taken for the end of the records, which would make a case wrong.
    std::istringstream records(finished.records);
    records.exceptions(std::ios::badbit);
    for (std::string line; std::getline(records, line);) {
        std::istringstream in(line);
        in.exceptions(std::ios::badbit);
        std::string word;
        in >> word;
        if (word == "done") {
            outcome.done = true;
        } else if (word == "result") {
            outcome.result = numbersOf(in);
        } else if (word == "cycle") {
            int value = 0;
            in >> value;
            outcome.cycleAt = value;
        } else if (word == "broken") {
            in >> outcome.broken;
        } else if (word == "leaked") {
            in >> outcome.leaked;
        } else if (word == "allocated") {
            in >> outcome.allocated;
        } else if (word == "freed") {
            in >> outcome.freed;
        } else if (word == "doublefree") {
            std::string second, first;
            in >> second >> first;
            outcome.doubleFrees.push_back({hexOf(second), hexOf(first)});
        } else if (word == "answer") {
            int value = 0;
            in >> value;
            outcome.answer = value;
        } else if (word == "pair") {
            in >> outcome.pair.first >> outcome.pair.second;
        } else if (word == "freedhead") {
            int which = 0;
            in >> which;
            outcome.freedHeads.push_back(which);
        } else if (word == "given") {
            in >> outcome.givenBack;
        } else if (word == "changed") {
            int which = 0;
            in >> which;
            outcome.changed.push_back({which, numbersOf(in)});
        } else if (word == "nolist") {
            outcome.noList = true;
        } else if (word == "oom") {
            outcome.outOfMemory = true;
        } else if (word == "fault") {
            Fault fault;
            std::string freeSite;
            in >> fault.kind >> freeSite;
            fault.freeSite = hexOf(freeSite);
            for (std::string site; in >> site;) {
                fault.sites.push_back(hexOf(site));
            }
            outcome.fault = fault;
        }
    }
    if (!outcome.fault && !outcome.done && !outcome.outOfMemory) {
        if (finished.flooded) {
            outcome.fault = Fault{"flood", 0, {}};
        } else if (finished.timedOut || finished.signal == SIGXCPU || finished.signal == SIGKILL) {
            outcome.fault = Fault{"cpu", 0, {}};
        } else {
            outcome.fault = Fault{"segv", 0, {}};
        }
    }
    outcome.wroteOutput = !finished.output.empty();
    return outcome;
}

// The student's lines of code addresses in the executable, by addr2line;
// 0 where an address is not in their file.
std::vector<int> studentLines(const std::string& executable, const std::string& folder,
                              const std::vector<unsigned long>& sites, const std::string& studentPath,
                              const std::string& copyPath) {
    std::vector<int> lines(sites.size(), 0);
    if (sites.empty()) {
        return lines;
    }
    std::vector<std::string> argv = {"addr2line", "-e", executable};
    for (unsigned long site : sites) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", site);
        argv.push_back(hex);
    }
    Limits limits;
    limits.wallSeconds = 10;
    const Finished finished = runProgram(argv, folder, limits);
    std::istringstream in(finished.output);
    in.exceptions(std::ios::badbit);
    std::size_t i = 0;
    for (std::string line; i < lines.size() && std::getline(in, line); ++i) {
        const std::size_t space = line.find(' ');
        line = line.substr(0, space);
        const std::size_t colon = line.rfind(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string file = line.substr(0, colon);
        // The copy begins with #line, so that its lines are those of the
        // student's file, whichever name the line table keeps.
        const bool theirs =
            file == studentPath || file == copyPath ||
            (file.size() > studentPath.size() &&
             file.compare(file.size() - studentPath.size(), studentPath.size(), studentPath) == 0 &&
             file[file.size() - studentPath.size() - 1] == '/');
        if (theirs) {
            lines[i] = std::atoi(line.c_str() + colon + 1);
        }
    }
    return lines;
}

// ------------------------------------------------------------ the check

struct Check {
    const Options& options;
    bool english;
    StudentFile file;
    const Task* task = nullptr;
    TempFolder folder;
    std::string executable;
    std::string studentCopy;
    std::vector<std::string> mistakes; // fault ids and misconceptions, in order, each once
    int right = 0;
    int asked = 0;
    steps::TraceWriter* trace = nullptr;
    std::vector<std::pair<Case, RunOutcome>> runs; // every case run, for the mistake
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    void note(const std::string& id) {
        if (std::find(mistakes.begin(), mistakes.end(), id) == mistakes.end()) {
            mistakes.push_back(id);
        }
    }

    // "line 12", or "your code" where the line is not theirs.
    std::string where(int line) const {
        return line > 0 ? say(text::kLine, english, {std::to_string(line)}) : say(text::kYourCode, english);
    }

    // The first of the sites that is a line of theirs.
    int firstLine(const std::vector<unsigned long>& sites) const {
        for (int line : studentLines(executable, folder.path(), sites, file.path, studentCopy)) {
            if (line > 0) {
                return line;
            }
        }
        return 0;
    }
};

void show(const std::string& line) { writeLines("\t" + line); }

// The faults of a run in words, and their ids.
std::vector<std::string> sayFaults(Check& check, int number, const RunOutcome& outcome) {
    const bool en = check.english;
    std::vector<std::string> ids;
    const auto fault = [&](const char* id, const std::string& words) {
        show(words);
        ids.push_back(id);
        check.note(id);
    };
    for (const auto& [second, first] : outcome.doubleFrees) {
        fault("double-free",
              say(text::kDoubleFree, en,
                  {check.where(check.firstLine({second})), check.where(check.firstLine({first}))}));
    }
    if (outcome.outOfMemory) {
        fault("out-of-memory", say(text::kOutOfMemory, en, {std::to_string(number)}));
    }
    if (outcome.fault) {
        const Fault& f = *outcome.fault;
        const std::string at = check.where(check.firstLine(f.sites));
        if (f.kind == "freed") {
            fault("read-after-free",
                  say(text::kReadAfterFree, en, {at, check.where(check.firstLine({f.freeSite}))}));
        } else if (f.kind == "null") {
            fault("null-dereference", say(text::kNullDereference, en, {at}));
        } else if (f.kind == "cpu") {
            fault("endless-loop", say(text::kEndlessLoop, en, {std::to_string(number), at}));
        } else if (f.kind == "flood") {
            fault("crash", say(text::kOutputFlood, en, {std::to_string(number)}));
        } else if (f.kind == "abort") {
            fault("crash", say(text::kAborted, en, {at}));
        } else if (f.kind == "process") {
            fault("crash", say(text::kNewProcess, en, {at}));
        } else if (f.kind == "syscall") {
            fault("crash", say(text::kForbiddenCall, en, {at}));
        } else {
            const char* name = f.kind == "bus"   ? "SIGBUS"
                               : f.kind == "fpe" ? "SIGFPE"
                               : f.kind == "ill" ? "SIGILL"
                                                 : "SIGSEGV";
            fault("crash", say(text::kCrashed, en, {at, name}));
        }
    }
    if (outcome.cycleAt) {
        fault("cycle", say(text::kCycle, en, {std::to_string(*outcome.cycleAt)}));
    }
    if (outcome.broken == "freed") {
        fault("read-after-free", say(text::kListHoldsFreed, en));
    } else if (outcome.broken == "foreign") {
        fault("crash", say(text::kListHoldsForeign, en));
    }
    if (outcome.leaked > 0) {
        fault("leaked-nodes", outcome.leaked == 1 ? say(text::kLeakedOne, en)
                                                  : say(text::kLeaked, en, {std::to_string(outcome.leaked)}));
    }
    return ids;
}

// The student's result as the entry's is written (cases.h, expectedResult).
std::optional<std::vector<int>> resultOf(int task, const RunOutcome& outcome) {
    if (task == 5 || task == 6) {
        if (!outcome.answer) {
            return std::nullopt;
        }
        std::vector<int> result = {*outcome.answer};
        if (*outcome.answer != 0 && task == 6) {
            result.insert(result.end(), {outcome.pair.first, outcome.pair.second});
        } else if (*outcome.answer != 0 && outcome.result) {
            result.insert(result.end(), outcome.result->begin(), outcome.result->end());
        }
        return result;
    }
    if (outcome.noList) {
        return std::nullopt;
    }
    return outcome.result;
}

// An answer and what comes with it: "true, supplement 2 -> 5", "true: 3 + 4", "false".
std::string answerWords(int task, const std::vector<int>* result) {
    if (result == nullptr || result->empty()) {
        return "?";
    }
    if ((*result)[0] == 0) {
        return "false";
    }
    if (task == 6) {
        return result->size() == 3
                   ? "true: " + std::to_string((*result)[1]) + " + " + std::to_string((*result)[2])
                   : "true";
    }
    return "true, supplement " + chainWords(std::vector<int>(result->begin() + 1, result->end()), true);
}

// The two results, one above the other: a chain, an answer, or the order of
// leaving.
void showDifference(const Check& check, const RunOutcome& theirs, const std::vector<int>& expected) {
    const std::optional<std::vector<int>> result = resultOf(check.task->entry, theirs);
    const std::vector<int>* got = result ? &*result : nullptr;
    const bool en = check.english;
    if (check.task->entry == 9) {
        std::string order;
        for (int person : got != nullptr ? *got : std::vector<int>{}) {
            order += (order.empty() ? "" : " ") + std::to_string(person);
        }
        std::string model;
        for (int person : expected) {
            model += (model.empty() ? "" : " ") + std::to_string(person);
        }
        show(say(text::kYourOrder, en, {order}));
        show(say(text::kProgramsOrder, en, {model}));
        return;
    }
    const std::string yours = say(text::kYours, en);
    const std::string program = say(text::kProgramsResult, en);
    const std::size_t width = std::max(yours.size(), program.size());
    if (check.task->entry == 5 || check.task->entry == 6) {
        show(yours + std::string(width - yours.size(), ' ') + "  " + answerWords(check.task->entry, got));
        show(program + std::string(width - program.size(), ' ') + "  " +
             answerWords(check.task->entry, &expected));
        return;
    }
    // A chain as step mode draws one; theirs may loop back or end in a node
    // that is not one.
    const auto chain = [](const std::vector<int>& values, const std::string& end) {
        std::string words = "head";
        for (int value : values) {
            words += " -> " + std::to_string(value);
        }
        return words + " -> " + end;
    };
    std::string end = "NULL";
    if (theirs.cycleAt) {
        end = say(steps::text::kBackTo, en, {std::to_string(*theirs.cycleAt)});
    } else if (!theirs.broken.empty()) {
        end = "?";
    }
    show(yours + std::string(width - yours.size(), ' ') + "  " + (got != nullptr ? chain(*got, end) : "?"));
    show(program + std::string(width - program.size(), ' ') + "  " + chain(expected, "NULL"));
}

// Runs one case, says how it went; true when it is right.
bool checkCase(Check& check, int number, int count, const Case& c) {
    const bool en = check.english;
    std::string name = say(*c.name, en, {c.seed ? std::to_string(*c.seed) : ""});
    writeLines(say(text::kCaseTitle, en, {std::to_string(number), std::to_string(count), name}));
    const std::string input = inputWords(check.task->entry, c, en);
    show(input);
    // On screen before it runs: a case may take seconds, and the student sees
    // which one.
    std::cout << std::flush;
    std::vector<std::string> argv = {check.executable};
    for (const std::string& arg : harnessArguments(check.task->entry, c)) {
        argv.push_back(arg);
    }
    Limits limits;
    limits.cpuSeconds = 2;
    limits.addressBytes = 512LL * 1024 * 1024;
    limits.fileBytes = 1024 * 1024;
    limits.noProcesses = true;
    limits.wallSeconds = 10; // a case that sleeps; a busy machine may take longer than 2 s for 2 s of CPU
    limits.interruptFirst = SIGXCPU; // then it says where it was, as at its CPU limit
    const RunOutcome outcome = outcomeOf(runProgram(argv, check.folder.path(), limits));
    check.runs.push_back({c, outcome});
    const std::optional<std::vector<int>> expected =
        withEveryNode([&] { return expectedResult(check.task->entry, c); });
    const std::optional<std::vector<int>> got = resultOf(check.task->entry, outcome);
    const bool sameResult =
        got && expected && *got == *expected && !outcome.cycleAt && outcome.broken.empty();
    const bool clean = outcome.done && outcome.leaked == 0 && outcome.doubleFrees.empty() && !outcome.fault &&
                       !outcome.outOfMemory;
    // The lists given to the function are its to read, not to change: a
    // case that changes them is wrong, whatever the function returns.
    const bool untouched = outcome.changed.empty() && outcome.givenBack == 0 && outcome.freedHeads.empty();
    const bool right = sameResult && clean && untouched;
    show(say(sameResult && untouched ? text::kRight : text::kWrong, en));
    if (!sameResult && expected && outcome.done) {
        showDifference(check, outcome, *expected);
    }
    if (outcome.givenBack != 0) {
        show(say(outcome.givenBack == 1 ? text::kReturnedFirst : text::kReturnedSecond, en));
    }
    for (int which : outcome.freedHeads) {
        show(say(which == 1 ? text::kFreedFirstHead : text::kFreedSecondHead, en));
    }
    for (const auto& [which, now] : outcome.changed) {
        const std::vector<int>& was = which == 1 ? c.list : c.second;
        show(say(which == 1 ? text::kChangedFirst : text::kChangedSecond, en,
                 {chainWords(was, en), chainWords(now, en)}));
    }
    const std::vector<std::string> faults = sayFaults(check, number, outcome);
    if (outcome.wroteOutput) {
        show(say(text::kWroteOutput, en));
    }
    if (check.trace != nullptr) {
        std::vector<std::pair<std::string, std::vector<int>>> changed;
        for (const auto& [which, now] : outcome.changed) {
            changed.push_back({which == 1 ? "a" : "b", now});
        }
        for (int which : outcome.freedHeads) {
            changed.push_back({which == 1 ? "a" : "b", {}}); // no list left to read
        }
        const std::string given = outcome.givenBack == 1 ? "a" : outcome.givenBack == 2 ? "b" : "";
        check.trace->checkCase({number, name, input, expected, outcome.result, right, faults, changed, given},
                               check.task->entry, 1, en);
    }
    return right;
}

// ------------------------------------------------------------ the mistake

// Whether a run of the entry's walk with a mistake ends as the student's run
// of the case did.
bool endsAlike(int task, const Predicted& predicted, const RunOutcome& theirs) {
    const bool faulted = theirs.fault.has_value();
    if (predicted.fault == "read-after-free") {
        return (faulted && theirs.fault->kind == "freed") || theirs.broken == "freed";
    }
    if (predicted.fault == "endless-loop") {
        return faulted && theirs.fault->kind == "cpu";
    }
    if (predicted.fault == "cycle") {
        return theirs.cycleAt && *theirs.cycleAt == predicted.cycleAt;
    }
    const std::optional<std::vector<int>> result = resultOf(task, theirs);
    return !faulted && theirs.done && result && *result == predicted.result &&
           theirs.leaked == predicted.leaked && !theirs.cycleAt && theirs.broken.empty() &&
           theirs.doubleFrees.empty() && !theirs.outOfMemory;
}

// Whether the mistakes explain every case, or every case whose run ended
// (the function returned).
bool explains(const Check& check, const std::vector<std::string>& ids, bool endedOnly) {
    for (const auto& run : check.runs) {
        const Case& c = run.first; // a lambda below takes it: not a structured binding
        const RunOutcome& outcome = run.second;
        if (endedOnly && !outcome.done) {
            continue;
        }
        if (!endsAlike(check.task->entry, withEveryNode([&] { return predict(check.task->entry, c, ids); }),
                       outcome)) {
            return false;
        }
    }
    return true;
}

// The fewest misconceptions (at most three) that together explain every
// case (or every case that ended); empty when none do.
std::vector<std::string> explainingMistakes(const Check& check, bool endedOnly) {
    std::vector<Case> cases;
    for (const auto& run : check.runs) {
        cases.push_back(run.first);
    }
    const std::vector<std::string> offered =
        withEveryNode([&] { return offeredMistakes(check.task->entry, cases); });
    const std::size_t n = offered.size();
    for (std::size_t a = 0; a < n; ++a) {
        if (explains(check, {offered[a]}, endedOnly)) {
            return {offered[a]};
        }
    }
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            if (explains(check, {offered[a], offered[b]}, endedOnly)) {
                return {offered[a], offered[b]};
            }
        }
    }
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            for (std::size_t c = b + 1; c < n; ++c) {
                if (explains(check, {offered[a], offered[b], offered[c]}, endedOnly)) {
                    return {offered[a], offered[b], offered[c]};
                }
            }
        }
    }
    return {};
}

// Names the mistake where the student's results differ from the program's.
void nameTheMistake(Check& check, int firstWrong) {
    const bool en = check.english;
    if (!namesMistakes(check.task->entry)) {
        return;
    }
    // Results that are all the program's leave nothing to explain: what made
    // a case wrong is said with it (a leak, a list it was given changed).
    if (explains(check, {}, false)) {
        return;
    }
    std::vector<std::string> ids = explainingMistakes(check, false);
    // A run that faulted (a NULL followed at the end of a walk, say) can hide
    // the mistake the others show: it is then named from the cases that
    // ended, when they are not all as the program's own run ends them.
    std::string faulted;
    for (std::size_t i = 0; i < check.runs.size(); ++i) {
        if (!check.runs[i].second.done) {
            faulted += (faulted.empty() ? "" : ", ") + std::to_string(i + 1);
        }
    }
    if (ids.empty() && !faulted.empty() && !explains(check, {}, true)) {
        ids = explainingMistakes(check, true);
    } else {
        faulted.clear();
    }
    if (ids.empty()) {
        writeLines(say(text::kNoKnownMistake, en, {std::to_string(firstWrong)}));
        return;
    }
    const std::string count = std::to_string(ids.size());
    if (faulted.empty()) {
        writeLines(ids.size() == 1 ? say(text::kMistakeNamed, en) : say(text::kMistakesNamed, en, {count}));
    } else {
        writeLines(ids.size() == 1 ? say(text::kMistakeNamedEnded, en, {faulted})
                                   : say(text::kMistakesNamedEnded, en, {count, faulted}));
    }
    for (const std::string& id : ids) {
        check.note(id);
        if (const steps::text::Misconception* known = steps::misconception(id.c_str())) {
            writeLines(steps::fillIn(inLanguage(steps::text::kPracticeMistake, en),
                                     {inLanguage(known->name, en), known->id, inLanguage(known->why, en)}));
        }
    }
}

// ------------------------------------------------------------ compiling

enum class Compiled { kYes, kNo, kNoCompiler };

// The text as the whole of a new file; false with errno set when it fails.
bool writeWhole(const std::string& path, const std::string& text) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) {
        return false;
    }
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(file, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            close(file);
            errno = error;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return close(file) == 0;
}

Compiled compile(Check& check) {
    const std::string base = check.file.path.substr(check.file.path.rfind('/') + 1);
    check.studentCopy = check.folder.path() + "/student.cpp";
    check.executable = check.folder.path() + "/checked";
    // Written with the system's calls: a stream that cannot have its buffer
    // would only set its fail bit, and the file would pass for a compile error.
    const std::string copy = "#line 1 \"" + lineDirectiveName(check.file.path) + "\"\n" + check.file.text;
    if (!writeWhole(check.studentCopy, copy)) {
        if (errno == ENOMEM) {
            throw std::bad_alloc();
        }
        std::cerr << kProgramName << ": --check: cannot write " << quote(check.studentCopy) << ": "
                  << std::strerror(errno) << std::endl;
        return Compiled::kNoCompiler;
    }
    std::vector<std::string> argv = compilerCommand();
    for (const char* flag : {"-std=c++17", "-g", "-O0", "-fno-omit-frame-pointer"}) {
        argv.push_back(flag);
    }
    argv.push_back("-DLINKLIST_TASK=" + std::to_string(check.task->entry));
    argv.insert(argv.end(), {"-o", check.executable, harnessSource(), check.studentCopy});
    Limits limits;
    limits.wallSeconds = 30;
    const Finished finished = runProgram(argv, check.folder.path(), limits);
    if (!finished.started) {
        std::cerr << kProgramName << ": --check: no C++ compiler: " << quote(argv[0])
                  << " cannot be run: " << std::strerror(finished.startError)
                  << " (Debian: apt install g++; or set CXX)" << std::endl;
        return Compiled::kNoCompiler;
    }
    if (finished.exitStatus != 0) {
        std::cout << say(text::kCompileError, check.english, {check.file.path}) << "\n\n" << finished.output;
        if (finished.timedOut) {
            std::cout << "(30 s)\n";
        }
        return Compiled::kNo;
    }
    return Compiled::kYes;
}

// The class report's row of a finished check.
class_report::Row rowOf(const Check& check, const std::optional<std::uint32_t>& seed) {
    class_report::Row row;
    row.time = std::time(nullptr);
    row.seed = seed;
    row.english = check.english;
    row.entry = check.task->entry;
    row.score = steps::RunScore{"check", check.asked, check.right, 0, check.mistakes, {}};
    row.student = check.options.student.value_or("");
    row.assignment = check.options.assignment ? check.options.assignment->title : "";
    row.started = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() -
                                                       (std::chrono::steady_clock::now() - check.started));
    row.seconds = static_cast<long long>(std::difftime(row.time, row.started));
    return row;
}

// Memory ran out in the check: one line says so and, with a report, how many
// of the check's lines of it were not written. Allocates nothing.
void sayRanOut(std::size_t linesLost) {
    if (linesLost == 0) {
        std::fprintf(stderr, "%s\n", memory::kRanOut);
    } else if (linesLost == 1) {
        std::fprintf(stderr, "%s; its line of the report was not written\n", memory::kRanOut);
    } else {
        std::fprintf(stderr, "%s; its %zu lines of the report were not written\n", memory::kRanOut,
                     linesLost);
    }
}

// Writes the rows to the class report, when there is one; false when one
// could not be written (said on standard error). Each line is written whole
// or not at all; when memory runs out, the lines not written are said.
bool reportRows(class_report::Report* report, const std::vector<class_report::Row>& rows) {
    if (report == nullptr) {
        return true;
    }
    std::size_t written = 0;
    try {
        for (const class_report::Row& row : rows) {
            std::string notice;
            const std::string failure = report->append(row, notice);
            if (!notice.empty()) {
                std::cerr << notice << std::endl;
            }
            if (!failure.empty()) {
                std::cerr << failure << std::endl;
                return false;
            }
            ++written;
        }
    } catch (const std::bad_alloc&) {
        sayRanOut(rows.size() - written);
        return false;
    }
    return true;
}

// The tasks the file is checked as: the assignment's entries, or the task
// its first line (else --task) names; empty, with the usage error said.
std::vector<int> tasksOf(const Options& options, const StudentFile& file, int& status) {
    status = 0;
    const std::optional<int> named = taskLineOf(file.text.substr(0, file.text.find('\n')));
    if (!options.assignment) {
        if (!named && !options.task) {
            status = usageError(
                "--check: " + quote(file.path) +
                " does not begin with the line \"// linklist-demo task E\"; name the task with --task=E");
            return {};
        }
        const int task = named ? *named : *options.task;
        if (findTask(task) == nullptr) {
            status = usageError("--check: no such task " + std::to_string(task));
            return {};
        }
        return {task};
    }
    std::vector<int> tasks;
    const std::vector<course::AssignedEntry>& entries = options.assignment->entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string key = "entries[" + std::to_string(i) + "].entry";
        const int task = entries[i].entry;
        if (findTask(task) == nullptr) {
            status = usageError("--assignment: " + key + ": entry " + std::to_string(task) +
                                " has no task to write");
            return {};
        }
        if (named && *named != task) {
            status = usageError("--check: " + quote(file.path) + " begins with the line of task " +
                                std::to_string(*named) + ", but the assignment's " + key + " is task " +
                                std::to_string(task));
            return {};
        }
        tasks.push_back(task);
    }
    return tasks;
}

// An assignment's ending: the score of all its entries and, where it has
// one, whether the pass mark is reached.
void saySessionScore(const course::Assignment& assignment, bool english, int right, int asked) {
    writeLines(
        say(text::kSessionScore, english,
            {std::to_string(right), std::to_string(asked), std::to_string(assignment.entries.size())}));
    if (assignment.pass) {
        const bool reached = asked > 0 ? right * 100 >= *assignment.pass * asked : *assignment.pass == 0;
        show(say(reached ? text::kPassReached : text::kPassMissed, english,
                 {std::to_string(*assignment.pass)}));
    }
}

// The whole check, on the console; its status.
int runCheck(Check& check, const std::optional<std::uint32_t>& seed) {
    const bool en = check.english;
    // Not wrapped: a file's name breaks nowhere.
    std::cout << say(text::kChecking, en,
                     {check.file.path, std::to_string(check.task->entry), check.task->signature})
              << "\n";
    const std::string code = codeOnly(check.file.text);
    if (hasOwnMain(code)) {
        writeLines(say(text::kOwnMain, en, {check.file.path}));
        check.note("compile-error");
        return 1;
    }
    if (readsInput(code)) {
        writeLines(say(text::kReadsInput, en, {check.file.path}));
    }
    const Compiled compiled = compile(check);
    if (compiled == Compiled::kNoCompiler) {
        return 1;
    }
    if (compiled == Compiled::kNo) {
        check.note("compile-error");
        return 1;
    }
    const std::vector<Case> cases = casesOf(check.task->entry, seed.value_or(draws::clockSeed()));
    const auto started = std::chrono::steady_clock::now();
    int number = 0;
    int firstWrong = 0;
    for (const Case& c : cases) {
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(40)) {
            writeLines(
                say(text::kNotRun, en, {std::to_string(cases.size() - static_cast<std::size_t>(number))}));
            break;
        }
        ++number;
        if (checkCase(check, number, static_cast<int>(cases.size()), c)) {
            ++check.right;
        } else if (firstWrong == 0) {
            firstWrong = number;
        }
    }
    check.asked = static_cast<int>(cases.size());
    if (firstWrong > 0) {
        nameTheMistake(check, firstWrong);
    }
    const std::string harness = harnessSource();
    const TracedRun traceable{check.task->entry,
                              0,
                              nullptr,
                              harness.substr(0, harness.rfind('/')) + "/check_trace.py",
                              check.executable,
                              check.folder.path(),
                              check.file.path,
                              check.file.text,
                              {},
                              en,
                              check.options.steps != steps::Pacing::kOff,
                              nullptr};
    std::vector<Case> ran;
    std::vector<bool> ended;
    for (const auto& run : check.runs) {
        ran.push_back(run.first);
        ended.push_back(run.second.done);
    }
    // Whatever the file does, the check ends within a minute of its start:
    // the traced runs get what is left of it.
    const auto left = [&check] {
        return 55.0 - std::chrono::duration<double>(std::chrono::steady_clock::now() - check.started).count();
    };
    TracedRun costed = traceable;
    costed.wallSeconds = std::min(15.0, left() / 4);
    if (costed.wallSeconds >= 1) {
        compareCost(costed, ran, ended);
    }
    const int drawn = check.options.traceCase.value_or(firstWrong);
    if (drawn > 0 && drawn <= static_cast<int>(check.runs.size())) {
        const Case& c = check.runs[static_cast<std::size_t>(drawn - 1)].first;
        // With --steps=wait (or auto at a terminal) their steps wait for a
        // reply as step mode's do.
        std::optional<Dialogue> replies;
        if (steps::waitsFor(check.options.steps, console::bothAreTerminals())) {
            replies.emplace(standardInput(), std::cout, false);
        }
        TracedRun traced{check.task->entry,
                         drawn,
                         &c,
                         harness.substr(0, harness.rfind('/')) + "/check_trace.py",
                         check.executable,
                         check.folder.path(),
                         check.file.path,
                         check.file.text,
                         harnessArguments(check.task->entry, c),
                         en,
                         check.options.steps != steps::Pacing::kOff,
                         check.trace};
        traced.waits = replies ? &*replies : nullptr;
        traced.wallSeconds = std::min(40.0, left());
        if (traced.wallSeconds >= 1) {
            drawTheirRun(traced);
        }
    }
    writeLines(say(text::kScore, en, {std::to_string(check.right), std::to_string(check.asked)}));
    const bool allRight = check.right == check.asked && check.mistakes.empty();
    if (allRight) {
        show(say(text::kAllRight, en));
    }
    return allRight ? 0 : 1;
}

} // namespace

int checkFile(const Options& options) {
    StudentFile file;
    file.path = *options.checkPath;
    std::string problem;
    if (!readWhole(file.path, file.text, problem)) {
        return usageError("--check: " + problem);
    }
    int refused = 0;
    const std::vector<int> tasks = tasksOf(options, file, refused);
    if (tasks.empty()) {
        return refused;
    }
    // The report first, as it empties nothing; when the trace is then
    // refused, the report is taken back: a usage error leaves every file as
    // it was. The report is kept for the rows at the end.
    std::optional<class_report::Report> report;
    if (options.reportPath) {
        std::vector<ListFile> others = options.listFiles;
        if (options.tracePath) {
            others.push_back({"--trace", *options.tracePath});
        }
        report.emplace(*options.reportPath, others);
        if (!report->problem().empty()) {
            return usageError("--report: " + report->problem());
        }
    }
    std::unique_ptr<steps::TraceWriter> trace;
    std::optional<std::uint32_t> runSeed;
    std::vector<class_report::Row> rows;
    int status = 0;
    // From here on memory that runs out is said with the report's lines it cost.
    try {
        if (options.tracePath) {
            trace = std::make_unique<steps::TraceWriter>(*options.tracePath, options.listFiles);
            if (!trace->openProblem().empty()) {
                if (report) {
                    report->abandon();
                }
                return usageError("--trace: " + trace->openProblem());
            }
        }
        runSeed = draws::seedOfRun(options.seedSource, options.seed);
        // With a student and an assignment whose lists are per student, the
        // cases are the student's own, as the menu's lists are.
        const std::optional<std::uint32_t> seed =
            course::seedsOf(runSeed, options.student, options.assignment && options.assignment->perStudent)
                .lists;
        const bool english = options.englishMenu;
        int right = 0;
        int asked = 0;
        console::start(options.console);
        if (trace) {
            trace->start(seed, english);
        }
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            file.task = tasks[i];
            const Task* task = findTask(file.task);
            Check check{options,
                        english,
                        file,
                        task,
                        {},
                        {},
                        {},
                        {},
                        0,
                        0,
                        trace.get(),
                        {},
                        std::chrono::steady_clock::now()};
            if (!check.folder.made()) {
                console::finish();
                std::cerr << kProgramName
                          << ": --check: cannot make a temporary folder: " << std::strerror(errno)
                          << std::endl;
                return 1;
            }
            check.folder.removeOnSignal();
            // The same task twice is its second run.
            const int runOfTask = static_cast<int>(
                std::count(tasks.begin(), tasks.begin() + static_cast<long>(i) + 1, file.task));
            if (trace) {
                trace->entry(task->entry, runOfTask, english);
            }
            if (runCheck(check, seed) != 0) {
                status = 1;
            }
            if (trace) {
                trace->practiceScore(check.right, check.asked, 0, check.mistakes, task->entry, runOfTask);
            }
            right += check.right;
            asked += check.asked;
            rows.push_back(rowOf(check, seed));
        }
        if (options.assignment) {
            saySessionScore(*options.assignment, english, right, asked);
        }
        std::cout << std::flush;
    } catch (const console::OutputFailed&) {
        status = 1;
    } catch (const steps::TraceFailed& failure) {
        console::finish();
        std::cerr << failure.what() << std::endl;
        return 1;
    } catch (const std::bad_alloc&) {
        console::finish();
        sayRanOut(report ? tasks.size() : 0);
        return 1;
    }
    console::finish();
    if (console::outputFailed()) {
        std::cerr << kProgramName << ": output failed" << std::endl;
        return 1;
    }
    if (options.seedSource == SeedSource::random) {
        std::cerr << kProgramName << ": seed " << *runSeed << std::endl;
    }
    return reportRows(report ? &*report : nullptr, rows) ? status : 1;
}

} // namespace check
