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
// there is one (console::pageEvent). The page's own events, which the file
// does not hold, are built in steps/view/page_events.h.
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

    // Quiz mode: the question with its answer (none: input ended), a run's
    // score.
    void question(std::size_t index, const std::string& text, const std::vector<std::string>& choices,
                  int right, std::optional<int> answer, int entry, int run, bool english);
    void score(int right, int asked, int entry, int run);

    // Practice mode: a move's choice (target: the node it acts on, 0 for
    // none), the move once settled (none in answers: input ended), a run's
    // score.
    struct MoveChoice {
        std::string text;
        const char* mistake;        // null: the right move
        int target;                 // node id, 0 for none
        const char* also = nullptr; // a second misconception of a compound mistake
        bool builds = false;        // chosen, its statements are put in order next
    };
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
        std::string list = "yours"; // the id of the list it changes
    };
    struct StudentStep {
        int number; // from 1
        std::string text;
        std::string file;
        int line;
        std::string code;
        std::vector<std::pair<std::string, int>> pointers;
        std::vector<StudentChange> changes;
        std::vector<std::string> lists = {"yours"}; // the ids of the lists the step draws
    };
    void studentList(const std::string& name, const std::vector<std::pair<int, int>>& nodes, int entry,
                     int run, bool english, const std::string& id = "yours");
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

} // namespace steps
