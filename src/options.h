// The command line: every option the program takes, parsed in one place.
// Started without options the program is exactly the menu program; each
// option changes one thing about a run, and a bad one stops the program
// before anything is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "course/assignment.h"
#include "list_file.h"
#include "random.h"
#include "steps/step_options.h"

// The values of all options; the defaults give the program as it is without
// any option.
struct Options {
    SeedSource seedSource = SeedSource::clock;
    std::uint32_t seed = 0; // used when seedSource is given

    // The main list's values at start; none: 60 random values.
    std::optional<std::vector<int>> mainList;
    // The second list of entries 1 to 5; none: drawn at random at every call.
    std::optional<std::vector<int>> secondList;

    bool englishMenu = false; // the menu language at start

    console::Settings console; // colour and output encoding

    steps::Pacing steps = steps::Pacing::kOff; // --steps: step mode, and whether it waits
    std::optional<int> delayMs;                // --delay: the pause between steps that run on
    std::optional<bool> showCode;              // --code: the code under each step (on without it)

    std::optional<std::string> tracePath; // --trace: where every step goes as JSON Lines
    std::vector<ListFile>
        listFiles; // the files the lists (and the assignment) were read from, which the trace keeps clear of

    std::optional<int> quiz;     // --quiz: step mode with questions, at most this many per run of an entry
    std::optional<int> practice; // --practice: step mode with moves, at most this many per run of an entry
    std::optional<bool> gradingUndo; // --grading: undo a wrong move and ask again (true), or fix it (false)
    std::optional<std::string> reportPath; // --report: a CSV line per run of quiz or practice mode

    // --grow: the entries whose growth is measured, in the order given;
    // none: the menu runs.
    std::optional<std::vector<int>> growEntries;
    bool csv = false; // --format=csv: the growth (or the summary) as CSV
    bool formatGiven = false;

    // --task: the starter file of an entry's task, or the task of --check's
    // file; --check: the student's file to check. None: the menu runs.
    std::optional<int> task;
    std::optional<std::string> checkPath;
    std::optional<int> traceCase; // --case: the case of --check whose run is drawn (else the first wrong one)
    std::optional<course::Assignment> assignment; // --assignment: the work fixed by a teacher
    std::optional<std::string> student;           // --student: who does it, neutralised

    // --summary: the class summary of these report files instead of the menu.
    std::optional<std::vector<std::string>> summaryFiles;
};

// What a command line asks for.
struct CommandLine {
    enum class Request { run, help, version, entries, usageError };

    Request request = Request::run;
    Options options;   // for run
    std::string error; // for usageError: one line naming the option and the item, no line end
};

// Parses the arguments after the program's name. A value is taken as
// --opt=value or as the next argument, whatever that is; an optional value
// only with '='. A repeated option: the last one wins. --help, then
// --version, win over everything else on the line, errors included.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The same, from main()'s arguments.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The text of --help and of --version, each ending in a line end.
std::string usageText();
std::string versionText();

// The text of --entries: the entry table, a header line and a line per
// entry (its choice, its English menu words, the lines its prompts read in a
// tour, separated by blanks), tab-separated.
std::string entriesText();

// The largest number of values a list given on the command line may hold.
const std::size_t kMostListValues = 1000;

// The options of the table, in the order --help lists them: the long name
// without "--", and the short letter (0: none).
struct OptionName {
    std::string longName;
    char shortName;
};
std::vector<OptionName> optionNames();

// The name by which --encoding takes the encoding (the first, where it
// takes several).
const char* encodingName(console::OutputEncoding encoding);
