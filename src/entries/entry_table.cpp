/*
 * Keeps one shared table of pointers to menu rows and answers lookups by choice number. Lookup,
 * listing and registration all go through the same table, so a row registered at run time is found
 * just like the built-in ones. A row's session setup is derived from the row alone, plus the run
 * number.
 */
#include "entries/entry_table.h"

#include <algorithm>

#include "entries/demos.h"
#include "entries/josephus.h"
#include "steps/session.h"

namespace entries {

// The rows, each in its entry's file.
extern const MenuEntry kIntersectionEntry;
extern const MenuEntry kDifferenceEntry;
extern const MenuEntry kUnionEntry;
extern const MenuEntry kMergeEntry;
extern const MenuEntry kSubsetEntry;
extern const MenuEntry kPairSumEntry;
extern const MenuEntry kInsertionEntry;
extern const MenuEntry kIntervalEntry;
extern const MenuEntry kJosephusEntry;
#if LINKLIST_TENTH_ENTRY
extern const MenuEntry kReverseEntry; // built with the build option LINKLIST_TENTH_ENTRY
#endif

namespace {

// The table: the program's entries, then those registered, in the order of
// their choices.
std::vector<const MenuEntry*>& table() {
    // Built on the first call, so a registration made during another file's static initialization
    // still finds the built-in rows in place.
    static std::vector<const MenuEntry*> entries = {
        &kIntersectionEntry,
        &kDifferenceEntry,
        &kUnionEntry,
        &kMergeEntry,
        &kSubsetEntry,
        &kPairSumEntry,
        &kInsertionEntry,
        &kIntervalEntry,
        &kJosephusEntry,
#if LINKLIST_TENTH_ENTRY
        &kReverseEntry,
#endif
    };
    return entries;
}

} // namespace

ListMonitor* EntryContext::monitor() const { return steps; }

const MenuEntry* findEntry(int choice) {
    for (const MenuEntry* entry : table()) {
        if (entry->choice == choice) {
            return entry;
        }
    }
    return nullptr;
}

// This is the live table, not a copy: a later registration may reallocate it and invalidate
// iterators held by callers.
const std::vector<const MenuEntry*>& allEntries() { return table(); }

bool registerEntry(const MenuEntry& entry) {
    const int choice = entry.choice;
    // With 0 and 10 reserved and 16 the last, a free 12 passes, while 10, 17 or a second 12 is
    // refused and the table stays unchanged.
    if (choice <= kLanguageChoice || choice == kExitChoice || choice > kLastChoice ||
        findEntry(choice) != nullptr) {
        return false;
    }
    std::vector<const MenuEntry*>& entries = table();
    // Only the address is stored, so the row must outlive every use of the table.
    entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const MenuEntry* a, const MenuEntry* b) { return a->choice < b->choice; });
    return true;
}

std::string noReplies(int /*n*/) { return ""; }

steps::SessionSetup sessionSetupOf(const MenuEntry& entry, int run) {
    steps::SessionSetup setup;
    setup.entry = entry.choice;
    setup.run = run;
    setup.lists.assign(entry.lists.begin(), entry.lists.end());
    // Points into the row, whereas the list names above are copied.
    setup.cost = &entry.profile;
    setup.lesson = entry.lesson;
    return setup;
}

} // namespace entries
