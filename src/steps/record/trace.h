// The trace file (--trace=FILE): every record of step mode as JSON Lines,
// format version 1 (docs/trace-format.md). Each line is written whole when
// written; a write that fails cuts the file back to its whole lines and
// throws TraceFailed, which stops the program as a failed output does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "list_file.h"
#include "steps/record/code_view.h"
#include "steps/record/cost.h"
#include "steps/record/recorder.h"
#include "steps/record/trace_compact.h"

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

    // How the file gets its steps: compact (trace_compact.h), as the program
    // writes them, or in full, as the page gets them (for a reader's check).
    enum class Steps { kCompact, kFull };

    // Opens the file and empties it, unless it is one the program must not
    // write to (trace_file.h); openProblem() says why it did not.
    explicit TraceWriter(const std::string& path, const std::vector<ListFile>& listFiles = {},
                         Steps steps = Steps::kCompact);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Empty, or why the file was not opened: one line, the path quoted.
    const std::string& openProblem() const { return openProblem_; }
    const std::string& path() const { return path_; }

    void start(std::optional<std::uint32_t> seed, bool english);
    void entry(int entry, int run, bool english);
    void list(const WatchedList& list, int entry, int run, bool english);
    // A step, with its lists as they stand after it: live (when recorded) or
    // as shown (when first shown).
    void step(const Recorder& recorder, std::size_t index, int entry, int run, bool english,
              bool asShown = false);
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

    // Practice mode: a move's choices before an answer (for the page alone;
    // try from 1; target: the node each choice acts on, 0 for none), what the
    // answer did (for the page alone), the move once settled (none in
    // answers: input ended), a run's score.
    struct MoveChoice {
        std::string text;
        const char* mistake;        // null: the right move
        int target;                 // node id, 0 for none
        const char* also = nullptr; // a second misconception of a compound mistake
        bool builds = false;        // chosen, its statements are put in order next
    };
    // At a move its step makes after others (a long list's pass), the
    // event carries the step's changes before the move (`changes`), so that
    // the page draws the lists as they stand at the move; and the code as
    // it stands before the move (`code`, none when its file is null). It
    // names the lists the move's drawing shows, the list its decision is
    // about (drawn whole) and, at a circle, the circle before the move.
    void moveAsking(const Recorder& recorder, std::size_t index, const std::string& text,
                    const std::vector<MoveChoice>& choices, const std::vector<Pointer>& pointers,
                    const CodeView& code, int attempt, int entry, int run, bool english);
    // A list as a wrong move leaves it, for the page's drawing: the values a
    // walk from the head reaches, those drawn leaving, leaked and lost, and
    // what the last node's next holds ("null", "freed", "loop").
    struct MovedList {
        std::string name;
        bool ring;
        std::vector<int> values;
        std::vector<int> leaving;
        std::vector<int> leaked;
        std::vector<int> lost;
        const char* end;
    };
    struct MoveResult {
        std::optional<int> answer;
        bool right;
        const char* mistake;               // of the answer; null for the right move
        std::string feedback;              // what the terminal says about it, lines joined by line ends
        std::string drawing;               // a wrong move's drawing as the terminal draws it, plain
        std::string explanation;           // the misconception's explanation
        bool again;                        // the same move is asked again (undo)
        bool fixed;                        // the program makes the right move now
        std::vector<MovedList> lists = {}; // a wrong move's lists, for the page's drawing
    };
    void moveResult(std::size_t index, const MoveResult& result, int entry, int run, bool english);
    // The statements of a move's acting choice, as lettered at this try, before
    // the student puts them in order, and the choice taken (for the page alone).
    void poolAsking(std::size_t index, const std::vector<std::string>& statements, int attempt, int chosen,
                    int entry, int run, bool english);
    // A settled move: its choices as lettered at the first try, the right
    // one, the answers (indices into choices, one per try; none: input
    // ended), and each try's letters (undo draws them again): the indices of
    // choices in the order lettered a, b, c, ...
    struct SettledMove {
        std::vector<MoveChoice> choices;
        int right = 0;
        std::vector<std::optional<int>> answers;
        std::vector<std::vector<int>> lettered;
        bool fixed = false;
        int changesBefore = -1; // a move its step makes after that many of its changes; -1: the step's move
        std::optional<int> rightAt = std::nullopt; // the try (from 1) at which the move was right
        // A move built from statements: the pool as lettered at the first try,
        // the right order and, per try, the order put (indices into pool;
        // none where the try put none) and the pool's letters (as lettered).
        std::vector<std::string> pool = {};
        std::vector<int> rightOrder = {};
        std::vector<std::optional<std::vector<int>>> orders = {};
        std::vector<std::vector<int>> poolLettered = {};
    };
    void move(std::size_t index, const SettledMove& settled, int entry, int run, bool english);
    void practiceScore(int right, int asked, int fixed, const std::vector<std::string>& mistakes, int entry,
                       int run);

    // --check: one case of the student's function (expected or got none:
    // there is none to show), and the check's score.
    struct CheckedCase {
        int number; // from 1
        std::string name;
        std::string input;
        std::optional<std::vector<int>> expected;
        std::optional<std::vector<int>> got;
        bool right;
        std::vector<std::string> faults; // fault ids
        // The lists given that the function changed ("a", "b"), their values now.
        std::vector<std::pair<std::string, std::vector<int>>> changed = {};
        std::string returnedGiven = {}; // "a" or "b": the list returned is that list itself
    };
    void checkCase(const CheckedCase& checked, int entry, int run, bool english);

    // --check: the student's traced run, as step records of their own code:
    // their list (id "yours") as it stood at their first line, then a step
    // per line reached, with their file and line, their pointers by their
    // names (node id; 0: NULL; -1: the head node) and the changes to the
    // list since the step before.
    struct StudentChange {
        const char* op; // "insert", "erase" or "set"
        int at;         // position from 1
        int node;
        int value;
    };
    struct StudentStep {
        int number; // from 1
        std::string text;
        std::string file;
        int line;
        std::string code;
        std::vector<std::pair<std::string, int>> pointers;
        std::vector<StudentChange> changes;
    };
    void studentList(const std::string& name, const std::vector<std::pair<int, int>>& nodes, int entry,
                     int run, bool english);
    void studentStep(const StudentStep& step, int entry, int run, bool english);

  private:
    // A record to the page and the file; to the page alone; to the file alone.
    void write(const std::string& line);
    void toFile(std::string line);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::string openProblem_;
    long long written_ = 0; // bytes of the whole lines written
    Steps steps_ = Steps::kCompact;
    CompactRun compact_; // the file's run as replayed, for its compact steps
};

// The page's event that the program waits: for a step, a question...; a
// step's wait where s and c skip nothing (an assignment's) says so.
std::string waitEvent(const char* what, bool skips = true);

// The page's record of a run's class report line (its header and the line,
// without line ends), which its Download results collects.
std::string reportEvent(const std::string& header, const std::string& line);

// The page's event of the lesson before an entry's first step (quiz and
// practice modes): its lines, without their indent, in UTF-8.
std::string introEvent(int entry, int run, const std::string& lesson, bool english);

// One part's counter as the growth experiment measured it: the order its
// entry states (an exponent, or kStaysZero) and the count at each length.
struct GrowthSeries {
    const char* part;
    const char* counter;
    int exponent;
    std::vector<std::pair<int, long long>> points;
};

// The page's record of one entry's growth experiment: its points as the
// CSV of --grow --format=csv, each order the CSV names as it is shown, and
// the series with their exponents as numbers (docs/trace-format.md).
std::string growthRecord(int entry, const std::string& csv, const CostProfile& profile,
                         const std::vector<GrowthSeries>& series);

} // namespace steps
