#include "steps/session.h"

#include <cassert>
#include <iostream>

#include "console_color.h"
#include "steps/code_view.h"
#include "steps/layout.h"
#include "steps/quiz.h"
#include "steps/step_options.h"
#include "steps/step_texts.h"
#include "steps/trace.h"

namespace steps {

Session::Session(SessionSetup setup) : setup_(std::move(setup)) {
    if (setup_.trace != nullptr) {
        setup_.showing.drawn = [this](std::size_t index) {
            setup_.trace->shown(index, setup_.entry, setup_.run,
                                showsCode() ? codeViewOf(recorder_, index) : CodeView{});
        };
    }
    if (setup_.trace != nullptr) {
        setup_.trace->entry(setup_.entry, setup_.run, english());
    }
    if (setup_.quiz != nullptr) {
        setup_.quiz->beginRun(setup_.entry, setup_.run, english(), setup_.trace);
    }
    // Last: a constructor that throws (memory ran out) gets no destructor to
    // take these back.
    activeSession = this;
    activeListMonitor = this;
}

Session::~Session() {
    activeSession = nullptr;
    activeListMonitor = nullptr;
}

int Session::watch(const LinkList<int>& list, const std::string& id, const Text& name, bool ring) {
    const int index = recorder_.watch(list, id, name, ring);
    listTraced_.resize(recorder_.lists().size(), false);
    return index;
}

void Session::phase(const char* id, const Text& title) { recorder_.beginPhase(id, title); }

void Session::changed(const void* list, const ListChange& change) { recorder_.record(list, change); }

void Session::step(const NewStep& given) {
    recorder_.addStep(given);
    if (setup_.trace != nullptr) {
        traceStep(recorder_.stepCount() - 1);
    }
}

// A list's record goes out before the first step that draws or changes it,
// with its nodes as first watched: replaying the steps' changes on it gives
// the list at each step.
void Session::traceStep(std::size_t index) {
    const Step& step = recorder_.step(index);
    std::vector<bool> used(recorder_.lists().size(), false);
    for (std::size_t list = 0; list < used.size(); ++list) {
        used[list] = (step.lists & (1u << list)) != 0;
    }
    for (const RecordedChange& change : recorder_.changesOf(index)) {
        used[static_cast<std::size_t>(change.list)] = true;
    }
    for (std::size_t list = 0; list < used.size(); ++list) {
        if (used[list] && !listTraced_[list]) {
            listTraced_[list] = true;
            setup_.trace->list(recorder_.lists()[list], setup_.entry, setup_.run, english());
        }
    }
    setup_.trace->step(recorder_, index, setup_.entry, setup_.run, english());
}

void Session::play() {
    if (setup_.show) {
        playSteps(recorder_, setup_.showing, state_, setup_.quiz);
    }
}

void Session::finish(const CostProfile& profile) {
    assert(recorder_.consistent());
    const CostReport report = costOf(recorder_, *this, profile, work);
    if (setup_.show) {
        heading(inLanguage(text::kCostTitle, english()));
        std::cout << costLines(report, english(), outputWidth()) << std::flush;
    }
    if (setup_.trace != nullptr) {
        setup_.trace->cost(report, setup_.entry, setup_.run);
    }
    if (setup_.quiz != nullptr) {
        setup_.quiz->endRun();
    }
}

} // namespace steps
