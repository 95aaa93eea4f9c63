// The class report of --report=FILE: one CSV line per run of quiz or
// practice mode (fields quoted as RFC 4180 quotes them, UTF-8, but LF line
// ends, not CRLF), appended when the run ends, with the header first when the
// file is new or empty (or holds only a byte order mark), so that a teacher
// can collect a class's results in one file:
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
// nine columns keeps getting lines of those nine. The file is opened at
// start under the trace's rules (never the same file as a standard stream,
// the trace or a list file), and each line is appended whole under a lock,
// so that sessions that share the file write one header and whole lines.
#pragma once

#include <cstdint>
#include <cstdio>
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
    // Opens the report at `path` for appending, created when missing and
    // nothing written, unless it is a file the program must not write
    // (trace_file.h), kept clear of the files given too (the trace, as
    // {"--trace", path}; the list files).
    Report(std::string path, const std::vector<ListFile>& others);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Empty, or why the file was not opened: one line for the usage error,
    // the path quoted.
    const std::string& problem() const { return problem_; }

    // The run does not start after all (another file was refused): closes
    // the file, and removes it when opening it created it.
    void abandon();

    // Appends a run's line whole or not at all (after the header, to an
    // empty file), with the columns the file's header names. Empty, or the
    // line that says why it could not, for standard error. `notice` gets,
    // once a session, the line that says a file of the old header keeps its
    // columns.
    std::string append(const Row& row, std::string& notice) const;

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool created_ = false;
    std::string problem_;
    mutable bool oldSaid_ = false;
};

} // namespace class_report
