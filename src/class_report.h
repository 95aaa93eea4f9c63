// The class report of --report=FILE: one CSV line per run of quiz or
// practice mode (RFC 4180, UTF-8, LF), appended when the run ends, with the
// header first when the file is new or empty, so that a teacher can collect
// a class's results in one file:
//   time,seed,lang,entry,mode,asked,right,fixed,mistakes,
//   student,version,assignment,settings,inputs,started,seconds,unanswered,tries
// time in UTC, ISO 8601 to the second; seed empty without --seed; mode quiz
// or practice; fixed 0 for the quiz; mistakes the misconception ids met,
// separated by ';'. Then who and what exactly: the student's id
// (neutralised), the program's version, the assignment's title, the
// settings (n=N, and grading=fix or undo for practice), the numbers the
// entry's prompts took (';'), when the run started (UTC) and how many
// seconds it took, the questions or moves left unanswered, and per question
// or move the answers given (';'). A file whose header has only the first
// nine columns keeps getting lines of those nine. The file is opened for
// each line, under the trace's rules: never the same file as a standard
// stream, the trace or a list file.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "options.h"
#include "steps/learn/asking.h"

namespace class_report {

// A field as RFC 4180 writes it: quoted, its quotes doubled, when it holds
// a comma, a quote or a line end.
std::string csvField(const std::string& value);

// Fields as one CSV line, its line end included.
std::string csvLine(const std::vector<std::string>& fields);

extern const char kHeader[];    // every column, with its line end
extern const char kOldHeader[]; // the first nine columns, as files made before the course's have them

// What a run's line says.
struct Row {
    std::time_t time = 0;
    std::optional<std::uint32_t> seed;
    bool english = false;
    int entry = 0;
    steps::RunScore score;
    // who, and what exactly
    std::string student;    // as neutralised
    std::string assignment; // its title
    std::string settings;
    std::vector<int> inputs;
    std::time_t started = 0;
    long long seconds = 0;
};

// One run's line, its line end included: every column, or the first nine.
std::string lineOf(const Row& row, bool everyColumn = true);

class Report {
  public:
    // The report goes to `path`, which must stay clear of the files given
    // (the trace, as {"--trace", path}; the list files).
    Report(std::string path, std::vector<ListFile> others);

    // Empty, or why the file must not take the report, found before the run
    // starts: one line for the usage error, the path quoted.
    std::string problem() const;

    // Appends a run's line (after the header, to a new or empty file), with
    // the columns the file's header names. Empty, or the line that says why
    // it could not, for standard error. `notice` gets, once a session, the
    // line that says a file of the old header keeps its columns.
    std::string append(const Row& row, std::string& notice) const;

  private:
    std::string path_;
    std::vector<ListFile> others_;
    mutable bool oldSaid_ = false;
};

} // namespace class_report
