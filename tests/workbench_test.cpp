// Every misconception of the table carried out on the workbench directly,
// with the statements the entries' moves make for it, on a list of its own:
// what the list holds after, what leaked or was lost, and what the container
// could not hold (a link read from a freed node, a node pointing at itself,
// tail behind or off the chain). The table names every misconception once.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "list_workbench.h"
#include "steps/learn/practice_texts.h"

namespace {

using Values = std::vector<int>;
using Bench = ListWorkbench<int>;

struct Carried {
    const char* mistake;
    Values before;
    std::function<void(Bench&)> statements;
    Values after;
    Values leaked = {};
    Values lost = {};
    int readFreedAt = -1;      // the node whose next was read from freed memory
    int pointsAtItselfAt = -1; // the node that points at itself
    int tailBehindAt = -1;     // where tail stays, 0 the head node
    bool tailOffChain = false;
};

// clang-format off
const Carried kCarried[] = {
    // Deletions and their faults (entries 2, 8; entry 9's leaving).
    // Moving on after a deletion: the list as the deletion leaves it, the node
    // that moved up passed over (no statement of the list's).
    {"skip-after-delete", {1, 4, 3, 9}, [](Bench& b) { b.unlinkAndFree(2); }, {1, 3, 9}},
    {"unlink-without-free", {1, 4, 3, 9}, [](Bench& b) { b.unlinkOnly(2); }, {1, 3, 9}, {4}},
    {"free-before-relink", {1, 4, 3, 9}, [](Bench& b) { b.freeThenUnlink(2); }, {1}, {}, {3, 9}, 1},
    // Where the node should stay, the misreadings unlink and free it.
    {"or-for-and", {1, 7, 4}, [](Bench& b) { b.unlinkAndFree(1); }, {7, 4}},
    {"interval-inverted", {1, 7, 4}, [](Bench& b) { b.unlinkAndFree(2); }, {1, 4}},
    {"bound-exclusive", {2, 7, 5}, [](Bench& b) { b.unlinkAndFree(1); }, {7, 5}},
    {"zero-is-a-position", {5, 3, 8}, [](Bench& b) { b.unlinkAndFree(2); }, {5, 8}},
    {"set-op-confused", {5, 3, 8}, [](Bench& b) { b.append(3); }, {5, 3, 8, 3}},
    {"found-read-as-missing", {3, 1, 8}, [](Bench& b) { b.unlinkAndFree(1); }, {1, 8}},
    // Not moving on, a loop that comes back to the same test: nothing changes.
    {"no-advance", {1, 7, 4}, [](Bench&) {}, {1, 7, 4}},
    // Insertion (entry 7).
    {"link-order-lost-rest", {1, 3, 7, 8}, [](Bench& b) { b.insertLinkFirst(3, 6); }, {1, 3, 6}, {}, {7, 8},
     -1, 3},
    {"insert-breaks-order", {1, 3, 7, 8}, [](Bench& b) { b.insert(1, 6); }, {6, 1, 3, 7, 8}},
    {"walk-past-equal", {1, 6, 7}, [](Bench& b) { b.insert(3, 6); }, {1, 6, 6, 7}},
    // Appends (entries 1, 3, 5 and the merge).
    {"tail-not-moved", {3}, [](Bench& b) { b.appendLinkOnly(1); }, {3, 1}, {}, {}, -1, -1, 1},
    {"append-unlinked", {3}, [](Bench& b) { b.appendTailOnly(1); }, {3}, {1}, {}, -1, -1, -1, true},
    {"union-repeats", {5, 3}, [](Bench& b) { b.append(5); }, {5, 3, 5}},
    {"any-for-all", {3, 1, 8}, [](Bench&) {}, {3, 1, 8}},
    // The merge: the value appended to the merged list.
    {"merge-takes-larger", {1}, [](Bench& b) { b.append(5); }, {1, 5}},
    {"merge-unstable", {1}, [](Bench& b) { b.append(3); }, {1, 3}},
    {"merge-drops-equal", {1}, [](Bench& b) { b.append(3); }, {1, 3}},
    {"merge-stops-early", {1, 3}, [](Bench& b) { b.append(4); }, {1, 3, 4}},
    // The sort's exchange (setElem twice), and its faults.
    {"exchange-equal", {5, 5, 8}, [](Bench& b) { b.set(1, 5); b.set(2, 5); }, {5, 5, 8}},
    {"exchange-inverted", {3, 8}, [](Bench& b) { b.set(1, 8); b.set(2, 3); }, {8, 3}},
    {"swap-overwrites", {8, 3}, [](Bench& b) { b.set(1, 3); b.set(2, 3); }, {3, 3}},
    // The pair walk moves pointers only: the list stays.
    {"wrong-end-moves", {1, 3, 5, 8}, [](Bench&) {}, {1, 3, 5, 8}},
    {"both-ends-move", {1, 3, 5, 8}, [](Bench&) {}, {1, 3, 5, 8}},
    {"sum-not-equal", {1, 3, 5, 8}, [](Bench&) {}, {1, 3, 5, 8}},
    {"found-passed-by", {1, 3, 5, 8}, [](Bench&) {}, {1, 3, 5, 8}},
    // Josephus: the person the count ends at leaves (deleteElem, then the
    // number appended to the order).
    {"count-one-short", {1, 2, 3, 4, 5}, [](Bench& b) { b.unlinkAndFree(2); b.append(2); }, {1, 3, 4, 5, 2}},
    {"count-one-over", {1, 2, 3, 4, 5}, [](Bench& b) { b.unlinkAndFree(4); b.append(4); }, {1, 2, 3, 5, 4}},
    {"count-from-removed", {1, 2, 3, 4, 5}, [](Bench& b) { b.unlinkAndFree(1); b.append(1); },
     {2, 3, 4, 5, 1}},
};

// The tenth entry's (reversing the list in place by exchanging its ends), in
// the table when the build has that entry.
const Carried kCarriedByTheTenth[] = {
    {"reverse-stops-early", {1, 7, 4}, [](Bench&) {}, {1, 7, 4}},
    {"reverse-overwrites", {8, 3}, [](Bench& b) { b.set(1, 3); b.set(2, 3); }, {3, 3}},
    // Past the middle, the pair exchanged last goes back.
    {"reverse-past-middle", {3, 8}, [](Bench& b) { b.set(1, 8); b.set(2, 3); }, {8, 3}},
};
// clang-format on

// The rows of the misconceptions the build's entries offer.
std::vector<const Carried*> builtRows() {
    std::vector<const Carried*> rows;
    for (const Carried& c : kCarried) {
        rows.push_back(&c);
    }
    for (const Carried& c : kCarriedByTheTenth) {
        if (LINKLIST_TENTH_ENTRY) {
            rows.push_back(&c);
        }
    }
    return rows;
}

TEST(Workbench, EveryMisconceptionCarriedOutOnTheContainer) {
    std::vector<const Carried*> all;
    for (const Carried& c : kCarried) {
        all.push_back(&c);
    }
    for (const Carried& c : kCarriedByTheTenth) {
        all.push_back(&c);
    }
    for (const Carried* row : all) {
        const Carried& c = *row;
        SCOPED_TRACE(c.mistake);
        Bench bench(c.before);
        c.statements(bench);
        EXPECT_EQ(bench.values(), c.after);
        EXPECT_EQ(bench.leaked(), c.leaked);
        EXPECT_EQ(bench.lost(), c.lost);
        EXPECT_EQ(bench.readFreedAt(), c.readFreedAt);
        EXPECT_EQ(bench.pointsAtItselfAt(), c.pointsAtItselfAt);
        EXPECT_EQ(bench.tailBehindAt(), c.tailBehindAt);
        EXPECT_EQ(bench.tailOffChain(), c.tailOffChain);
    }
}

TEST(Workbench, TheTableNamesEveryMisconceptionOnce) {
    std::multiset<std::string> carried;
    for (const Carried* c : builtRows()) {
        carried.insert(c->mistake);
    }
    std::multiset<std::string> known;
    for (const steps::text::Misconception& m : steps::text::kMisconceptions) {
        known.insert(m.id);
    }
    EXPECT_EQ(carried, known);
}

} // namespace
