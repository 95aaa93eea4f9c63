// Runs a menu entry in-process on a fixture main list, with scripted input,
// as the menu loop does (in a step session, for step mode), and reads back
// what it printed.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "dialogue.h"
#include "entries/entry_table.h"
#include "list_fixture.h"
#include "printed_lists.h"
#include "steps/session.h"
#include "steps/step_options.h"
#include "text_source.h"

// The main list the tests run the entries on, and the dialogue of the last
// run (where input ended, what is left of it).
inline LinkList<int> s;
inline std::unique_ptr<Dialogue> lastDialogue;

// A dialogue that reads the input given and writes to standard output (which
// the tests capture), without colour, as the last run's.
inline Dialogue& newDialogue(const std::string& input) {
    lastDialogue = std::make_unique<Dialogue>(textSource(input), std::cout, false);
    return *lastDialogue;
}

// Sets the main list, feeds the input, runs the entry (without --second:
// entries 1 to 5 then draw their second list at random, unless one is given)
// and returns its output.
template <typename Entry>
std::string runEntry(Entry entry, const std::vector<int>& mainList, const std::string& input = "",
                     const GivenValues& second = {}) {
    fill(s, mainList);
    CaptureStdout out;
    entries::EntryContext run{s, second, newDialogue(input), nullptr};
    entry(run);
    return out.take();
}

// Runs the entry again on the main list as the last run left it.
template <typename Entry> std::string runAgain(Entry entry, const std::string& input) {
    CaptureStdout out;
    entries::EntryContext run{s, std::nullopt, newDialogue(input), nullptr};
    entry(run);
    return out.take();
}

// The same in a step session of the entry of the choice, its steps shown
// (without their code, unless asked) at the widest width or at the width
// COLUMNS gives (null: unset), its cost reported at its end.
template <typename Entry>
std::string runWithSteps(int choice, bool english, Entry entry, const std::vector<int>& mainList,
                         const std::string& input, steps::Pacing pacing = steps::Pacing::kRun,
                         const GivenValues& second = {}, const char* columns = "1000", bool code = false) {
    if (columns != nullptr) {
        setenv("COLUMNS", columns, 1); // at 1000, the widest: each step line and chain on one line
    } else {
        unsetenv("COLUMNS");
    }
    fill(s, mainList);
    CaptureStdout out;
    Dialogue& io = newDialogue(input);
    io.speakAsSteps(true, english, false);
    {
        steps::SessionSetup setup = entries::sessionSetupOf(*entries::findEntry(choice), 1);
        setup.show = true;
        setup.showing.english = english;
        setup.showing.waits = steps::waitsFor(pacing, false);
        setup.showing.code = code; // the code under the steps: tests/e2e_steps_test.cpp
        setup.showing.replies = &io;
        steps::Session session(setup);
        s.setMonitor(&session);
        entries::EntryContext run{s, second, io, &session};
        entry(run);
        s.setMonitor(nullptr);
        session.finish();
    }
    return out.take();
}
