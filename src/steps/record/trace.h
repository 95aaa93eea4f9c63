// The trace file (--trace=FILE): every record of step mode as JSON Lines,
// format version 1 (docs/trace-format.md). Each line is flushed when written;
// a write that fails throws TraceFailed, which stops the program as a failed
// output does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "steps/record/code_view.h"
#include "steps/record/cost.h"
#include "steps/record/recorder.h"

namespace steps {

class TraceFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where a record goes: the file, when there is one, and the web page, when
// there is one (console::pageEvent).
class TraceWriter {
  public:
    // Records for the page alone.
    TraceWriter() = default;

    // Opens the file and empties it; openError() says why it could not.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // 0, or the error number of the failed open.
    int openError() const { return openError_; }
    const std::string& path() const { return path_; }

    void start(std::optional<std::uint32_t> seed, bool english);
    void entry(int entry, int run, bool english);
    void list(const WatchedList& list, int entry, int run, bool english);
    void step(const Recorder& recorder, std::size_t index, int entry, int run, bool english);
    void cost(const CostReport& report, int entry, int run);

    // Events for the page alone: the step now drawn, with the code shown
    // beside it (none when its file is null).
    void shown(std::size_t index, int entry, int run, const CodeView& code);

    // Quiz mode: a question before its answer (for the page alone), the
    // question with its answer (none: input ended), a run's score.
    void asking(std::size_t index, const std::string& text, const std::vector<std::string>& choices,
                int entry, int run, bool english);
    void question(std::size_t index, const std::string& text, const std::vector<std::string>& choices,
                  int right, std::optional<int> answer, int entry, int run, bool english);
    void score(int right, int asked, int entry, int run);
    // The feedback on an answer, as the terminal prints it (for the page alone).
    void answered(std::size_t index, bool right, const std::string& text, int entry, int run, bool english);

  private:
    void write(const std::string& line);

    std::string path_;
    std::FILE* file_ = nullptr;
    int openError_ = 0;
};

// The page's event that the program waits: for a step, a question...
std::string waitEvent(const char* what);

// The page's record of one entry's growth experiment: its points as the
// CSV of --grow --format=csv, and each order the CSV names as it is shown
// (docs/trace-format.md).
std::string growthRecord(int entry, const std::string& csv, const CostProfile& profile);

} // namespace steps
