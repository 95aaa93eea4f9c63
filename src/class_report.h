// The class report of --report=FILE: one CSV line per run of quiz or
// practice mode (RFC 4180, UTF-8, LF), appended when the run ends, with the
// header first when the file is new or empty, so that a teacher can collect
// a class's results in one file:
//   time,seed,lang,entry,mode,asked,right,fixed,mistakes
// time in UTC, ISO 8601 to the second; seed empty without --seed; mode quiz
// or practice; fixed 0 for the quiz; mistakes the misconception ids met,
// separated by ';'. The file is opened for each line, under the trace's
// rules: never the same file as a standard stream, the trace or a list file.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "list_file.h"
#include "steps/learn/asking.h"

namespace class_report {

extern const char kHeader[];

// One run's line, its line end included.
std::string lineOf(std::time_t time, std::optional<std::uint32_t> seed, bool english, int entry,
                   const steps::RunScore& score);

class Report {
  public:
    // The report goes to `path`, which must stay clear of the files given
    // (the trace, as {"--trace", path}; the list files).
    Report(std::string path, std::vector<ListFile> others);

    // Empty, or why the file must not take the report, found before the run
    // starts: one line for the usage error, the path quoted.
    std::string problem() const;

    // Appends a line (after the header, to a new or empty file). Empty, or
    // the line that says why it could not, for standard error.
    std::string append(const std::string& line) const;

  private:
    std::string path_;
    std::vector<ListFile> others_;
};

} // namespace class_report
