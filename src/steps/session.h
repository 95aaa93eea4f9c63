// The step session of one run of a menu entry: it watches the lists the entry
// hands it, counts their work (as the active list monitor), records the
// entry's steps, shows them when step mode is on, writes them to the trace
// when there is one, and at the end gives the entry's cost. It knows no menu
// number but the one it is given, no global list and no input object: the
// replies at a wait come from the reader it is handed.
#pragma once

#include <string>
#include <vector>

#include "list_monitor.h"
#include "steps/cost.h"
#include "steps/player.h"
#include "steps/recorder.h"

namespace steps {

class TraceWriter;
class Quiz;

struct SessionSetup {
    int entry = 0;                // the menu entry, for the trace
    int run = 0;                  // the session's runs of entries, from 1
    bool show = false;            // step mode: the steps are shown
    Showing showing;              // how, when shown
    TraceWriter* trace = nullptr; // where the records go; null: nowhere
    Quiz* quiz = nullptr;         // quiz mode: asks before the steps it picks
};

class Session final : public ListMonitor {
  public:
    explicit Session(SessionSetup setup);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts watching a list; returns its index.
    int watch(const LinkList<int>& list, const std::string& id, const Text& name, bool ring = false);

    // Steps from now on belong to this phase.
    void phase(const char* id, const Text& title);

    // Records a step, and writes it (after the lists it draws or changes,
    // the first time) to the trace.
    void step(const NewStep& given);

    // Shows the steps recorded and not yet shown, when step mode is on.
    void play();

    // True when input ended at a wait between steps: the steps ran on, and
    // the program is to end as at the pause.
    bool inputEndedAtWait() const { return state_.inputEnded; }

    // The entry's cost, after its results: the report at the console when
    // step mode is on, the `cost` record in the trace.
    void finish(const CostProfile& profile);

    // The units of the entry's own work (look-ups, merge steps, rounds...),
    // in the order of the places of its profile's work words.
    std::vector<long long> work = {0, 0};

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
    void traceStep(std::size_t index);

    SessionSetup setup_;
    Recorder recorder_;
    PlayState state_;
    std::vector<bool> listTraced_;
};

// The session of the entry running now; null when no session is open.
inline Session* activeSession = nullptr;

} // namespace steps
