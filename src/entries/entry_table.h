// The menu entries, one row each: everything the rest of the program knows
// about an entry. A row holds the menu choice and its words on the menu
// screen, the function that runs it, the names of the lists it shows, its
// step profile (the words for its work, with the work counters named by their
// places; the order of growth of each counter, as exponents), the inputs its
// growth experiment gives it and the kinds of decision its algorithm takes.
// The menu loop, the options, the growth experiment, the quiz and the cost
// report read rows and never ask which row they hold. An entry is its own
// file (its algorithm, its narration and its row) plus its place below.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "dialogue.h"
#include "growth/growth_texts.h"
#include "linklist.h"
#include "list_tools.h"
#include "steps/record/cost.h"
#include "steps/record/decision.h"
#include "steps/record/recorder.h"
#include "steps/session.h"

namespace entries {

// What a run of an entry is handed: the main list, which stays the program's;
// the second list given on the command line (entries 1 to 5); the dialogue it
// reads its numbers from and writes to; the step session of the run (null
// when nothing records), to which the lists it makes report their work.
struct EntryContext {
    LinkList<int>& main;
    const GivenValues& second;
    Dialogue& dialogue;
    steps::Session* steps = nullptr;

    // The monitor a list the entry makes reports to.
    ListMonitor* monitor() const;
};

// What the growth experiment gives an entry at length n: the lines it reads
// at its prompts (the worst case of each), and those inputs in words, their
// places filled with the arguments given.
struct GrowthInputs {
    std::string (*replies)(int n);
    const growth::text::Text* words;
    std::initializer_list<const char*> wordsArgs;
    bool secondFromMain = false; // the second list is picked from the main list (a subset)
    int largestN = 0;            // the largest n the entry's inputs take (0: any the experiment runs)
};

// The menu's own choices, which no entry takes, and the last choice it takes.
inline constexpr int kLanguageChoice = 0;
inline constexpr int kExitChoice = 10;
inline constexpr int kLastChoice = 16;

struct MenuEntry {
    int choice;
    const steps::Text* menuWords; // its name on the menu screen, without the number
    bool (*run)(EntryContext& run);
    // The lists of a row are held in the row itself (initializer lists of a
    // constant), so that the table is built before main on no heap.
    std::initializer_list<steps::ListName> lists;
    steps::CostProfile profile;
    GrowthInputs growth;
    std::initializer_list<const steps::DecisionKind*> decisions;
    const char* sample = "";   // what its prompts read in a tour of every entry, a line each ("" if none)
    const steps::Text* lesson; // said before its first step in quiz and practice modes; null: none
    // The numbers its prompts read, by name, in the order it reads them (an
    // assignment gives them; the report lists them).
    std::initializer_list<const char*> inputs = {};
    // Why numbers given for those prompts (as many as `inputs` names) would
    // be refused by them, or empty; null when every number is taken.
    std::string (*refusedInputs)(const std::vector<int>& inputs) = nullptr;
    // Its sample is read once its sort is over (in quiz and practice modes,
    // after the sort's answers); false: before its steps.
    bool sampleAfterSort = false;
};

// The entry of a menu choice, or null for a choice without one.
const MenuEntry* findEntry(int choice);

// All entries, in the order of their choices.
const std::vector<const MenuEntry*>& allEntries();

// Adds an entry to the table, at a choice that has none (the menu takes 0
// to 16; 0 and 10 are the menu's own). For an entry that lives elsewhere,
// such as in a test; false when the choice is taken or not free.
bool registerEntry(const MenuEntry& entry);

// The lines a growth run reads when the entry reads none.
std::string noReplies(int n);

// The step session of a run of an entry, as its row gives it (its choice,
// the names of its lists, its profile); whoever opens it adds how it is
// shown and where its records go.
steps::SessionSetup sessionSetupOf(const MenuEntry& entry, int run);

} // namespace entries
