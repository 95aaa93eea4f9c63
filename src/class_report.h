// The class report of --report=FILE: one CSV line per run of quiz or
// practice mode (fields quoted as RFC 4180 quotes them, UTF-8, but LF line
// ends, not CRLF), appended when the run ends, with the header first when the
// file is new or empty (or holds only a byte order mark), so that a teacher can collect
// a class's results in one file:
//   time,seed,lang,entry,mode,asked,right,fixed,mistakes
// time in UTC, ISO 8601 to the second; seed empty without --seed; mode quiz
// or practice; fixed 0 for the quiz; mistakes the misconception ids met,
// separated by ';'. The file is opened at start under the trace's rules
// (never the same file as a standard stream, the trace or a list file), and
// each line is appended whole under a lock, so that sessions that share the
// file write one header and whole lines.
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

extern const char kHeader[];

// One run's line, its line end included.
std::string lineOf(std::time_t time, std::optional<std::uint32_t> seed, bool english, int entry,
                   const steps::RunScore& score);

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

    // Appends a line whole or not at all (after the header, to an empty
    // file). Empty, or the line that says why it could not, for standard
    // error.
    std::string append(const std::string& line) const;

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool created_ = false;
    std::string problem_;
};

} // namespace class_report
