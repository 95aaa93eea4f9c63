#include "steps/session.h"

#include <cassert>
#include <cstring>
#include <iostream>

#include "console/console.h"
#include "console/console_color.h"
#include "steps/learn/asking.h"
#include "steps/learn/lesson_texts.h"
#include "steps/record/code_view.h"
#include "steps/record/step_texts.h"
#include "steps/record/trace.h"
#include "steps/view/cost_report.h"
#include "steps/view/layout.h"
#include "steps/view/page_events.h"

namespace steps {

Session::Session(SessionSetup setup) : setup_(std::move(setup)) {
    // In quiz and practice modes a phase's total waits until it is over, and
    // a step's record until the step is shown: neither tells an answer.
    setup_.showing.openTotals = !setup_.learning;
    if (setup_.trace != nullptr) {
        setup_.showing.drawn = [this](std::size_t index, const std::string& heading) {
            page_events::shown(index, heading, setup_.entry, setup_.run,
                               setup_.showing.code ? codeViewOf(recorder_, index) : CodeView{}, english());
        };
        if (setup_.learning) {
            setup_.showing.firstShown = [this](std::size_t index) { traceStep(index, true); };
            // The page draws the lists before a step that is asked: theirs go out first.
            setup_.showing.taking = [this](std::size_t index) { traceLists(index); };
        }
        setup_.trace->entry(setup_.entry, setup_.run, english());
    }
    if (setup_.learner != nullptr) {
        setup_.showing.before = setup_.learner;
        setup_.learner->beginRun(setup_.entry, setup_.run, english(), setup_.trace);
    }
    if (setup_.cost != nullptr) {
        work_.assign(paramsOf(*setup_.cost->workWords).size(), 0);
    }
}

int Session::watch(const LinkList<int>& list, ListId id, bool ring) {
    const Text* name = nullptr;
    for (const ListName& named : setup_.lists) {
        if (std::strcmp(named.id.id, id.id) == 0) {
            name = named.name;
        }
    }
    if (name == nullptr) {
        ++mismatches_;
        assert(!"a list the entry's row does not name");
        static const Text kUnnamed = {"unnamed", "", "", ""};
        name = &kUnnamed;
    }
    const int index = recorder_.watch(list, id.id, *name, ring);
    listTraced_.resize(recorder_.lists().size(), false);
    return index;
}

void Session::phase(const char* id, const Text& title) { recorder_.beginPhase(id, title); }

void Session::changed(const void* list, const ListChange& change) { recorder_.record(list, change); }

void Session::step(const NewStep& given) {
    recorder_.addStep(given);
    // While learning, firstShown writes this record later; writing it here as well would put the
    // step in the trace twice.
    if (setup_.trace != nullptr && !setup_.learning) {
        traceStep(recorder_.stepCount() - 1, false);
    }
}

// A list's record goes out before the first step that draws or changes it,
// with its nodes as first watched: replaying the steps' changes on it gives
// the list at each step.
void Session::traceStep(std::size_t index, bool asShown) {
    traceLists(index);
    setup_.trace->step(recorder_, index, setup_.entry, setup_.run, english(), asShown);
}

void Session::traceLists(std::size_t index) {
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
            // The flag holds for the whole session: when the lists went out before a question, the
            // later call from traceStep finds them done.
            listTraced_[list] = true;
            setup_.trace->list(recorder_.lists()[list], setup_.entry, setup_.run, english());
        }
    }
}

void Session::play() {
    if (setup_.show) {
        if (state_.played == 0 && setup_.learning && setup_.lesson != nullptr && !lessonSaid_) {
            lessonSaid_ = true;
            sayLesson();
        }
        playSteps(recorder_, setup_.showing, state_);
    }
}

// The lesson before the first step: its lines wrapped to the width; at a
// terminal Enter goes on, elsewhere (a pipe, a file, the page) it is shown
// without a wait, so that a scripted session reads the lines it always read.
void Session::sayLesson() {
    const int width = outputWidth();
    const std::string lesson = inLanguage(*setup_.lesson, english());
    console::pageEvent(page_events::introEvent(setup_.entry, setup_.run, lesson, english()));
    std::size_t start = 0;
    while (start < lesson.size() && lesson[start] == '\n') {
        std::cout << '\n';
        ++start;
    }
    for (std::size_t end = start; start < lesson.size(); start = end + 1) {
        end = lesson.find('\n', start);
        end = end == std::string::npos ? lesson.size() : end;
        std::cout << wrapped(std::string_view(lesson).substr(start, end - start), width) << '\n';
    }
    if (setup_.showing.waits && console::bothAreTerminals() && !console::hasPage() &&
        setup_.showing.replies != nullptr) {
        std::cout << inLanguage(text::kLessonPrompt, english());
        std::cout.flush();
        if (!setup_.showing.replies->replyLine()) {
            state_.runOn = true; // input ended: the steps run on, as at a wait
        }
    }
    std::cout.flush();
}

// Finds a count by its name's place among the work words. The pointer stays valid because work_
// gets its size in the constructor and keeps it. An unknown name, or a run without a cost profile,
// adds a mismatch and gives null, on which count and setCount do nothing.
long long* Session::counter(const char* name) {
    if (setup_.cost != nullptr) {
        const std::vector<std::string> names = paramsOf(*setup_.cost->workWords);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return &work_[i];
            }
        }
    }
    ++mismatches_;
    assert(!"a work count the entry's work words do not name");
    return nullptr;
}

void Session::count(PlaceName name, long long by) {
    if (long long* value = counter(name.id)) {
        *value += by;
    }
}

void Session::setCount(PlaceName name, long long value) {
    if (long long* counted = counter(name.id)) {
        *counted = value;
    }
}

void Session::finish() {
    assert(recorder_.consistent());
    if (setup_.cost == nullptr) {
        return;
    }
    // The cost is worked out from the steps and counts as they stand now, so the entry's work has
    // to be complete before finish is called.
    const CostReport report = costOf(recorder_, *this, *setup_.cost, work_);
    if (setup_.show) {
        heading(inLanguage(text::kCostTitle, english()));
        std::cout << costLines(report, english(), outputWidth()) << std::flush;
    }
    if (setup_.trace != nullptr) {
        setup_.trace->cost(report, setup_.entry, setup_.run);
    }
    if (setup_.learner != nullptr) {
        const RunScore score = setup_.learner->endRun();
        if (setup_.scored) {
            setup_.scored(score);
        }
    }
}

} // namespace steps
