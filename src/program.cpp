#include "program.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "check/check.h"
#include "class_report.h"
#include "console/console.h"
#include "console/console_color.h"
#include "console/output_buffer.h"
#include "course/assignment.h"
#include "course/file_text.h"
#include "course/student.h"
#include "course/summary.h"
#include "dialogue.h"
#include "entries/entry_table.h"
#include "growth/growth.h"
#include "list_tools.h"
#include "out_of_memory.h"
#include "random.h"
#include "screens.h"
#include "steps/learn/asking.h"
#include "steps/learn/learning.h"
#include "steps/record/trace.h"
#include "steps/session.h"
#include "steps/step_options.h"
#include "steps/view/layout.h"

namespace {

using entries::kExitChoice;
using entries::kLanguageChoice;

// The menu takes 0 to 16: 11 to 16 are choices without an operation, which
// get the invalid-input notice and the pause like any entry (the menu has
// always answered them so); a number outside 0 to 16 is asked for again.
bool isMenuChoice(int choice) { return choice >= kLanguageChoice && choice <= entries::kLastChoice; }

// How the menu loop ended.
enum class Ending {
    kFarewell,   // choice 10 and the final key
    kInputEnded, // input ended at the menu, the pause or the final key
    kInEntry,    // input ended inside a menu entry
};

// What a run of the menu shares between its entries: the main list, the
// dialogue at the console, how the steps are shown, the trace, the quiz or
// the practice, and the class report.
struct MenuRun {
    const Options& options;
    LinkList<int>& main;
    Dialogue& dialogue;
    steps::StepOptions steps;                       // step mode, as the options ask
    bool waits = false;                             // the steps wait for a reply
    int entriesRun = 0;                             // runs of entries 1 to 9 so far
    steps::TraceWriter* trace = nullptr;            // --trace, when given
    steps::Learner* learner = nullptr;              // --quiz or --practice, when given
    const class_report::Report* report = nullptr;   // --report, when given
    std::optional<std::uint32_t> seed;              // the seed of the run's draws, for the report
    bool* reportLost = nullptr;                     // set when a line of the report could not be written
    bool entryEnded = false;                        // the entry running now has done its work
    bool lineOwed = false;                          // the run now has a line of the report to come
    const course::Assignment* assignment = nullptr; // --assignment, when given
    std::size_t assigned = 0;                       // the assignment's entries run so far
    std::time_t started = 0;                        // when the entry running now started
};

// The settings of a run for the report: the number of questions or moves,
// and for practice how a wrong move is graded.
std::string settingsOf(const Options& options) {
    if (options.quiz) {
        return "n=" + std::to_string(*options.quiz);
    }
    if (options.practice) {
        return "n=" + std::to_string(*options.practice) +
               (options.gradingUndo.value_or(false) ? ";grading=undo" : ";grading=fix");
    }
    return "";
}

// The quiz's or the practice's total for the session, when there is one.
void sayQuizTotal(const MenuRun& run, bool english) {
    if (run.learner != nullptr) {
        run.learner->sayTotal(english);
    }
}

// After an assignment's last entry: the session's score against its pass
// mark, when it has one and anything was asked.
void sayPassMark(const MenuRun& run, bool english) {
    if (run.learner == nullptr || run.assignment == nullptr || !run.assignment->pass ||
        run.learner->totalAsked() == 0) {
        return;
    }
    steps::writeWrapped(run.dialogue.out(),
                        course::passMarkSaid(*run.assignment->pass, run.learner->totalRight(),
                                             run.learner->totalAsked(), english),
                        steps::outputWidth());
    run.dialogue.out().flush();
}

// Appends a run's score to the class report; a line that cannot be written
// is said on standard error at once, and the run ends with status 1.
void reportScore(MenuRun& run, int entry, bool english, const steps::RunScore& score) {
    if (run.report == nullptr && !console::hasPage()) {
        return;
    }
    class_report::Row row;
    row.time = std::time(nullptr);
    row.seed = run.seed;
    row.english = english;
    row.entry = entry;
    row.score = score;
    row.student = run.options.student.value_or("");
    row.assignment = run.assignment != nullptr ? run.assignment->title : "";
    row.settings = settingsOf(run.options);
    row.inputs = run.dialogue.takenNumbers();
    row.started = run.started;
    row.seconds = static_cast<long long>(std::difftime(row.time, run.started));
    if (console::hasPage()) {
        // The page collects the lines for its Download results.
        const std::string header = class_report::kHeader;
        const std::string line = class_report::lineOf(row);
        console::pageEvent(
            steps::reportEvent(header.substr(0, header.size() - 1), line.substr(0, line.size() - 1)));
        run.lineOwed = false;
        return;
    }
    std::string notice;
    const std::string failure = run.report->append(row, notice);
    run.lineOwed = false;
    if (!notice.empty()) {
        console::sayOnItsOwnLine(notice.c_str());
    }
    if (!failure.empty()) {
        console::sayOnItsOwnLine(failure.c_str());
        setWhiteon1f(); // the menu's colour again for the pause and the menu
        *run.reportLost = true;
    }
}

// Input ended where the program was waiting for a choice or a key: end as a
// shell ends on Ctrl-D.
Ending inputEndedOutsideEntry(const MenuRun& run, bool english) {
    std::cout << std::endl;
    sayQuizTotal(run, english);
    return Ending::kInputEnded;
}

bool stepMode(const MenuRun& run) { return run.steps.pacing != steps::Pacing::kOff; }

// How a run of an entry is recorded: shown in step mode, written to the
// trace when there is one.
steps::SessionSetup sessionSetup(const entries::MenuEntry& entry, bool english, MenuRun& run) {
    steps::SessionSetup setup = entries::sessionSetupOf(entry, ++run.entriesRun);
    setup.show = stepMode(run);
    setup.learning = run.learner != nullptr;
    setup.showing.movesStop = run.options.practice.has_value();
    setup.showing.english = english;
    setup.showing.waits = run.waits;
    setup.showing.delayMs = run.steps.delayMs;
    setup.showing.code = run.steps.code;
    setup.showing.replies = &run.dialogue;
    setup.showing.skips = run.assignment == nullptr || run.assignment->skip;
    setup.trace = run.trace;
    setup.learner = run.learner;
    const int choice = entry.choice;
    setup.scored = [&run, choice, english](const steps::RunScore& score) {
        reportScore(run, choice, english, score);
    };
    return setup;
}

// While it lives, the list reports to the monitor; then to none again,
// however the entry ends: a failed write, a failed trace or memory that ran
// out leaves by an exception, and the session goes with it.
class ReportingTo {
  public:
    ReportingTo(LinkList<int>& list, ListMonitor* monitor) : list_(list) { list_.setMonitor(monitor); }
    ~ReportingTo() { list_.setMonitor(nullptr); }
    ReportingTo(const ReportingTo&) = delete;
    ReportingTo& operator=(const ReportingTo&) = delete;

  private:
    LinkList<int>& list_;
};

// Runs a menu entry, in a step session when its steps are shown or traced;
// the main list reports to the session while the entry runs. False when
// input ended at a prompt of the entry (not at a wait between steps, which
// ends the program as at the pause).
bool runEntry(const entries::MenuEntry& entry, bool english, MenuRun& run) {
    std::optional<steps::Session> session;
    run.entryEnded = false;
    run.lineOwed = (stepMode(run) || run.trace != nullptr) && run.learner != nullptr && run.report != nullptr;
    if (stepMode(run) || run.trace != nullptr) {
        session.emplace(sessionSetup(entry, english, run));
    }
    run.started = std::time(nullptr);
    run.dialogue.takenNumbers(); // the menu's choice
    // An assignment's entry runs on its lists, where it gives them.
    const course::AssignedEntry* assigned = nullptr;
    if (run.assignment != nullptr && run.assigned < run.assignment->entries.size()) {
        assigned = &run.assignment->entries[run.assigned++];
        if (assigned->list) {
            run.main.clear();
            createList(run.main, assigned->list);
        }
    }
    const GivenValues& second =
        assigned != nullptr && assigned->second ? assigned->second : run.options.secondList;
    entries::EntryContext context{run.main, second, run.dialogue, session ? &*session : nullptr};
    run.dialogue.speakAsSteps(stepMode(run), english, run.learner != nullptr);
    {
        const ReportingTo reporting(run.main, context.monitor());
        entry.run(context);
    }
    if (run.dialogue.endedAt() == Dialogue::EndedAt::kPrompt) {
        run.lineOwed = false;
        return false;
    }
    run.entryEnded = true;
    if (session) {
        session->finish();
    }
    return true;
}

// Runs a menu entry as runEntry does; when memory runs out in it, the entry
// stops there, as at a node that cannot be had: its lists keep what they
// hold, its run has no cost record, and after one line that says so the menu
// goes on. A run whose line of the class report is lost so ends the program
// with status 1. False when input ended at a prompt of the entry.
bool runEntryWhileMemoryLasts(const entries::MenuEntry& entry, bool english, MenuRun& run) {
    try {
        return runEntry(entry, english, run);
    } catch (const std::bad_alloc&) {
        memory::sayEntryStopped(entry.choice, run.entryEnded, run.lineOwed);
        if (run.lineOwed) {
            run.lineOwed = false;
            *run.reportLost = true; // said; the status is 1
        }
        return run.dialogue.endedAt() != Dialogue::EndedAt::kPrompt;
    }
}

// Shows the menu in its language and reads a choice; false when input ended.
bool showMenuAndChoose(Dialogue& io, bool english, int& choice) {
    if (english) {
        showEnglishMenu();
    } else {
        showMenu();
    }
    std::cout << "\n\tPlease choose:";
    io.discardInput();
    io.takenNumbers(); // none of the last entry's are kept past the menu
    if (!io.inputNumber(choice, isMenuChoice)) {
        return io.endedAtMenu();
    }
    io.discardInput();
    return true;
}

Ending runMenu(MenuRun& run) {
    console::paintScreen(0x1F); // the effect of the command "color 1f"
    Dialogue& io = run.dialogue;
    bool EnglishMenu = run.options.englishMenu;
    createList(run.main, run.options.mainList);
    if (run.assignment != nullptr) {
        io.answerPromptsWith(course::promptAnswers(*run.assignment));
    }

    int choice = 0;
    for (;;) {
        if (!showMenuAndChoose(io, EnglishMenu, choice)) {
            return inputEndedOutsideEntry(run, EnglishMenu);
        }
        if (choice == kExitChoice) {
            sayQuizTotal(run, EnglishMenu);
            sayPassMark(run, EnglishMenu);
            byebye();
            return io.waitForKey() ? Ending::kFarewell : inputEndedOutsideEntry(run, EnglishMenu);
        }
        if (choice == kLanguageChoice) {
            EnglishMenu = !EnglishMenu;
            continue;
        }
        if (const entries::MenuEntry* entry = entries::findEntry(choice)) {
            if (!runEntryWhileMemoryLasts(*entry, EnglishMenu, run)) {
                return Ending::kInEntry;
            }
        } else {
            io.showNotice(); // 11 to 16: a choice without an operation
        }
        if (!io.selection()) {
            return inputEndedOutsideEntry(run, EnglishMenu);
        }
    }
}

const char kOutputFailed[] = "linklist-demo: output failed";

// Why the run failed, for standard error; empty when it did not. A failed
// output is said first: nothing after it was seen.
std::string failureOf(Ending ending, Dialogue& io) {
    if (console::outputFailed()) {
        return kOutputFailed;
    }
    if (const int error = io.lines().readError()) {
        return std::string("linklist-demo: cannot read standard input: ") + std::strerror(error);
    }
    if (ending == Ending::kInEntry) {
        return "input ended before the entry was complete";
    }
    return "";
}

const int kUsageErrorStatus = 2;

// A bad command line: its message, where to read more, status 2.
int usageError(const std::string& message) {
    std::cerr << message << "\nTry 'linklist-demo --help'." << std::endl;
    return kUsageErrorStatus;
}

// Says the failure, if any, on standard error; the exit status.
int exitStatus(const std::string& failure) {
    if (failure.empty()) {
        return 0;
    }
    std::cerr << failure << std::endl;
    return 1;
}

// Runs work on the console: start, the work, which a failed write or memory
// that runs out stops there, then finish, which puts the console back, so
// that a message afterwards stands on its own line in the terminal's own
// colours. False when memory ran out.
template <typename Work> bool onConsole(const console::Settings& settings, Work&& work) {
    bool memoryLasted = true;
    try {
        console::start(settings);
        work();
    } catch (const console::OutputFailed&) {
        // outputFailed() says so from now on
    } catch (const std::bad_alloc&) {
        memoryLasted = false;
    }
    console::finish();
    return memoryLasted;
}

// Why work on the console failed, for standard error: its output first, then
// its memory; empty when neither failed.
std::string consoleFailure(bool memoryLasted) {
    if (console::outputFailed()) {
        return kOutputFailed;
    }
    return memoryLasted ? "" : memory::kRanOut;
}

// Writes the text (help, version) as the program writes everything, so that
// a failed write is reported as any other.
int showText(const std::string& text) {
    const bool memoryLasted =
        onConsole({console::ColourMode::never, console::OutputEncoding::gbk}, [&text] { std::cout << text; });
    return exitStatus(consoleFailure(memoryLasted));
}

// Says the seed that --seed=random drew, when the run ends, so that the run
// can be repeated.
void announceSeed(const Options& options, std::optional<std::uint32_t> seed) {
    if (options.seedSource == SeedSource::random) {
        std::cerr << "linklist-demo: seed " << *seed << std::endl;
    }
}

// The class report of --report, opened now, kept clear of the trace and the
// list files.
std::unique_ptr<class_report::Report> reportFor(const Options& options) {
    if (!options.reportPath) {
        return nullptr;
    }
    std::vector<ListFile> others = options.listFiles;
    if (options.tracePath) {
        others.push_back({"--trace", *options.tracePath});
    }
    return std::make_unique<class_report::Report>(*options.reportPath, others);
}

// Where the run's records go: the --trace file (opened and emptied now), or
// in the web page the page alone, which draws the steps from them; none
// otherwise.
std::unique_ptr<steps::TraceWriter> traceFor(const Options& options) {
    if (options.tracePath) {
        return std::make_unique<steps::TraceWriter>(*options.tracePath, options.listFiles);
    }
    if (console::hasPage() && options.steps != steps::Pacing::kOff) {
        return std::make_unique<steps::TraceWriter>();
    }
    return nullptr;
}

// --grow: the growth experiment instead of the menu; no prompt is read.
// The CSV goes out as bytes, the tables through the console in the chosen
// encoding.
// One entry's growth tables; in the web page also its points, which the page
// draws as charts, and a moment for the page to draw them.
void showGrowth(int choice, std::uint32_t seed, bool english) {
    if (!console::hasPage()) {
        std::cout << growth::report({choice}, seed, english, false);
        return;
    }
    const entries::MenuEntry& entry = *entries::findEntry(choice);
    const growth::EntryGrowth measured = growth::entryGrowth(entry, seed, english);
    std::cout << measured.text;
    console::pageEvent(steps::growthRecord(choice, measured.csv, entry.profile, measured.series));
    console::yieldToPage();
}

// The growth as CSV, written as bytes; why it failed, or empty.
std::string writeGrowthCsv(const Options& options, std::uint32_t seed) {
    try {
        const std::string report = growth::report(*options.growEntries, seed, options.englishMenu, true);
        return growth::writeBytes(report) ? "" : kOutputFailed;
    } catch (const std::bad_alloc&) {
        return memory::kRanOut;
    }
}

int runGrowth(const Options& options) {
    const std::optional<std::uint32_t> runSeed = draws::seedOfRun(options.seedSource, options.seed);
    const std::uint32_t seed = runSeed.value_or(growth::kFixedSeed);
    std::string failure;
    if (options.csv) {
        failure = writeGrowthCsv(options, seed);
    } else {
        const bool memoryLasted = onConsole(options.console, [&] {
            for (int choice : *options.growEntries) {
                showGrowth(choice, seed, options.englishMenu);
            }
        });
        failure = consoleFailure(memoryLasted);
    }
    announceSeed(options, runSeed);
    return exitStatus(failure);
}

#if LINKLIST_SUMMARY
// --summary: the report files read, summed up as text through the console or
// as CSV bytes; each file or record that could not be taken said on standard
// error afterwards, and the exit status 1.
int runSummary(const Options& options) {
    std::vector<course::ReportText> files;
    std::vector<std::string> problems;
    for (const std::string& path : *options.summaryFiles) {
        std::string text;
        const std::string problem = course::readFileText(path, std::size_t{64} << 20, text);
        if (problem.empty()) {
            files.push_back({path, std::move(text)});
        } else {
            problems.push_back("linklist-demo: --summary: " + problem);
        }
    }
    std::vector<std::string> rowProblems;
    std::string failure;
    try {
        const std::string summary = course::summaryOf(files, options.englishMenu, options.csv, rowProblems);
        if (options.csv) {
            failure = growth::writeBytes(summary) ? "" : kOutputFailed;
        } else {
            failure = consoleFailure(onConsole(options.console, [&summary] { std::cout << summary; }));
        }
    } catch (const std::bad_alloc&) {
        failure = memory::kRanOut;
    }
    for (const std::string& problem : rowProblems) {
        problems.push_back("linklist-demo: --summary: " + problem);
    }
    for (const std::string& problem : problems) {
        std::cerr << problem << std::endl;
    }
    return failure.empty() && !problems.empty() ? 1 : exitStatus(failure);
}
#endif

// What a run writes besides the console, opened before anything is shown:
// the trace and the class report; why one cannot be, as a usage error.
struct RunFiles {
    std::unique_ptr<steps::TraceWriter> trace;
    std::unique_ptr<class_report::Report> classReport;
    std::string problem;
};

// The report is opened first, as it empties nothing: when the trace is then
// refused, the report is taken back, so that a usage error leaves every
// file as it was.
RunFiles openRunFiles(const Options& options) {
    RunFiles files;
    if (options.reportPath && console::hasPage()) {
        files.problem = "linklist-demo: --report: the page has no files to write; its results are offered "
                        "for download instead";
        return files;
    }
    files.classReport = reportFor(options);
    if (files.classReport && !files.classReport->problem().empty()) {
        files.problem = "linklist-demo: --report: " + files.classReport->problem();
        return files;
    }
    files.trace = traceFor(options);
    if (files.trace && !files.trace->openProblem().empty()) {
        files.problem = "linklist-demo: --trace: " + files.trace->openProblem();
        if (files.classReport) {
            files.classReport->abandon();
        }
    }
    return files;
}

// How the menu's run on the console ended.
struct MenuOutcome {
    bool memoryLasted = true;
    Ending ending = Ending::kInputEnded;
    std::string traceFailure; // the trace could not be written: the run stopped there
    bool reportLost = false;  // a line of the class report could not be written (said)
};

MenuOutcome runMenuOnConsole(const Options& options, RunFiles& files, const course::Seeds& seeds,
                             Dialogue& dialogue, LinkList<int>& mainList) {
    const std::unique_ptr<steps::Learner> learner = steps::learnerFor(options, seeds.order, dialogue);
    const std::optional<std::uint32_t> seed = seeds.lists;
    steps::TraceWriter* trace = files.trace.get();
    MenuOutcome outcome;
    outcome.memoryLasted = onConsole(options.console, [&] {
        MenuRun run{options,
                    mainList,
                    dialogue,
                    {options.steps, options.delayMs.value_or(0), options.showCode.value_or(true)},
                    steps::waitsFor(options.steps, console::bothAreTerminals()),
                    0,
                    trace,
                    learner.get(),
                    files.classReport.get(),
                    seed,
                    &outcome.reportLost};
        run.assignment = options.assignment ? &*options.assignment : nullptr;
        try {
            if (trace != nullptr) {
                trace->start(seed, options.englishMenu);
            }
            outcome.ending = runMenu(run);
        } catch (const steps::TraceFailed& failure) {
            outcome.traceFailure = failure.what(); // the run stops here, as at a failed output
        }
    });
    return outcome;
}

// The menu run's exit status, its failure said on standard error.
int menuStatus(const MenuOutcome& outcome, Dialogue& dialogue) {
    if (!outcome.traceFailure.empty()) {
        return exitStatus(outcome.traceFailure);
    }
    const std::string failure =
        outcome.memoryLasted ? failureOf(outcome.ending, dialogue) : consoleFailure(outcome.memoryLasted);
    if (failure.empty() && outcome.reportLost) {
        return 1; // said on standard error when the line could not be written
    }
    return exitStatus(failure);
}

} // namespace

int runProgram(const Options& options) { return runProgram(options, standardInput()); }

int runProgram(const Options& options, LineInput::Source input, ProgramReport* report) {
    if (!console::encodingAvailable(options.console.encoding)) {
        return usageError(std::string("linklist-demo: --encoding: \"") +
                          encodingName(options.console.encoding) +
                          "\" cannot be produced here (no converter from GBK)");
    }
    if (options.growEntries) {
        return runGrowth(options);
    }
    if (options.checkPath) {
        return check::checkFile(options);
    }
    if (options.task) {
        return check::writeStarter(options);
    }
    if (options.summaryFiles) {
#if LINKLIST_SUMMARY
        return runSummary(options);
#else
        return usageError("linklist-demo: --summary: the page has no files to read; its Class summary opens "
                          "report files");
#endif
    }
    if ((options.quiz || options.practice) && !steps::learningUnavailable().empty()) {
        return usageError(std::string("linklist-demo: ") + (options.quiz ? "--quiz" : "--practice") + ": " +
                          steps::learningUnavailable());
    }
    RunFiles files = openRunFiles(options);
    if (!files.problem.empty()) {
        return usageError(files.problem);
    }
    const std::optional<std::uint32_t> seed = draws::seedOfRun(options.seedSource, options.seed);
    const course::Seeds seeds =
        course::seedsOf(seed, options.student, options.assignment && options.assignment->perStudent);
    draws::startRun(seeds.lists);
    Dialogue dialogue(std::move(input), std::cout, true);
    LinkList<int> mainList;
    const MenuOutcome outcome = runMenuOnConsole(options, files, seeds, dialogue, mainList);
    announceSeed(options, seed);
    if (report != nullptr) {
        *report = {dialogue.endedAtPrompt(), mainList.isValid()};
    }
    return menuStatus(outcome, dialogue);
}

int runCommandLine(const CommandLine& commandLine) {
    switch (commandLine.request) {
    case CommandLine::Request::help:
        return showText(usageText());
    case CommandLine::Request::version:
        return showText(versionText());
    case CommandLine::Request::entries:
        return showText(entriesText());
    case CommandLine::Request::usageError:
        return usageError(commandLine.error);
    case CommandLine::Request::run:
        break;
    }
    return runProgram(commandLine.options);
}
