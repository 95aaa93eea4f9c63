// The step session of one run of a menu entry: it counts the work of the
// lists that report to it (their monitor), watches the lists the entry hands
// it, records the entry's steps, shows them when step mode is on, writes them
// to the trace when there is one, and at the end gives the entry's cost. It
// knows no menu number but the one it is given, no global list and no input
// object: the replies at a wait come from the Replies it is handed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "list_monitor.h"
#include "steps/record/cost.h"
#include "steps/record/recorder.h"
#include "steps/view/player.h"

namespace steps {

class TraceWriter;
class Learner;
struct RunScore;

struct SessionSetup {
    int entry = 0;                               // the menu entry, for the trace
    int run = 0;                                 // the session's runs of entries, from 1
    std::vector<ListName> lists;                 // the names of the lists the entry shows, by id
    const CostProfile* cost = nullptr;           // the entry's profile: its work words, its orders
    const Text* lesson = nullptr;                // said before the first step in quiz and practice modes
    bool show = false;                           // step mode: the steps are shown
    bool learning = false;                       // quiz or practice mode: nothing told before it is asked
    Showing showing;                             // how, when shown
    TraceWriter* trace = nullptr;                // where the records go; null: nowhere
    Learner* learner = nullptr;                  // quiz or practice mode: asks before the steps it picks
    std::function<void(const RunScore&)> scored; // told the run's score, when a learner gives one
};

class Session final : public ListMonitor {
  public:
    explicit Session(SessionSetup setup);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts watching a list under its id, named as the entry's lists are;
    // returns its index.
    int watch(const LinkList<int>& list, const char* id, bool ring = false);

    // Steps from now on belong to this phase.
    void phase(const char* id, const Text& title);

    // Records a step, and writes it (after the lists it draws or changes,
    // the first time) to the trace.
    void step(const NewStep& given);

    // Shows the steps recorded and not yet shown, when step mode is on.
    void play();

    // The entry's cost, after its results: the report at the console when
    // step mode is on, the `cost` record in the trace.
    void finish();

    // The entry's own work (look-ups, merge steps, rounds...), counted by
    // the names of the places of its profile's work words: one more, or a
    // value.
    void count(const char* name, long long by = 1);
    void setCount(const char* name, long long value);

    // Lists not among the entry's and work counts not among its words: a
    // mismatch between an entry and its row.
    int mismatches() const { return mismatches_ + recorder_.argumentMismatches(); }

    bool english() const { return setup_.showing.english; }
    const Recorder& recorder() const { return recorder_; }
    const std::vector<int>& live(int list) const { return recorder_.live(list); }
    int lengthOf(int list) const { return static_cast<int>(live(list).size()); }
    long long valueAt(int list, int position) const {
        return live(list)[static_cast<std::size_t>(position - 1)];
    }
    // True when the entry changed a watched list since the step before.
    bool changedSinceLastStep() const { return recorder_.pendingChanges() > 0; }

  private:
    void changed(const void* list, const ListChange& change) override;
    // Writes a step's record (after its lists' records, the first time), with
    // the lists as they stand after it: live when it is recorded, or as shown
    // when it is first shown.
    void traceStep(std::size_t index, bool asShown);
    void traceLists(std::size_t index); // the records of the lists step index draws or changes, once each
    long long* counter(const char* name);
    void sayLesson();

    SessionSetup setup_;
    Recorder recorder_;
    PlayState state_;
    std::vector<bool> listTraced_;
    bool lessonSaid_ = false;
    std::vector<long long> work_; // in the order of the places of the work words
    int mismatches_ = 0;
};

} // namespace steps
