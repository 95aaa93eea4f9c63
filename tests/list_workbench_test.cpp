// ListWorkbench: each statement of a move carried out on a list of the
// program's own container, and what it leaves, by its three rules: the list
// stays valid and ends where a walk from the head can follow it, with the
// pointer the container cannot hold noted; nodes left unreachable are set
// aside as leaked or lost (and freed with the workbench: the sanitizer and
// valgrind builds see no leak); no freed node is read (they see no read).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "list_workbench.h"

namespace {

using Values = std::vector<int>;
using Bench = ListWorkbench<int>;

struct Case {
    const char* what;
    Values start;
    std::function<void(Bench&)> statements;
    Values reached; // what a walk from the head reaches
    Values leaked;
    Values lost;
    int readFreedAt = -1;
    int pointsAtItselfAt = -1;
    int tailBehindAt = -1;
    bool tailOffChain = false;
};

// clang-format off
const Case kCases[] = {
    {"the container's own deletion", {1, 7, 4}, [](Bench& b) { b.unlinkAndFree(2); }, {1, 4}, {}, {}},
    {"the container's deletion of the last node", {1, 7}, [](Bench& b) { b.unlinkAndFree(2); }, {1}, {}, {}},
    {"unlinking without freeing: the node leaks", {1, 7, 4}, [](Bench& b) { b.unlinkOnly(2); }, {1, 4}, {7}, {}},
    {"unlinking the only node without freeing", {3}, [](Bench& b) { b.unlinkOnly(1); }, {}, {3}, {}},
    {"unlinking the last node: tail moves back", {1, 7}, [](Bench& b) { b.unlinkOnly(2); b.append(5); },
     {1, 5}, {7}, {}},
    {"freeing before relinking: the rest is lost", {1, 7, 3, 9}, [](Bench& b) { b.freeThenUnlink(2); },
     {1}, {}, {3, 9}, 1},
    {"freeing the first node first: cut after the head node", {4, 9}, [](Bench& b) { b.freeThenUnlink(1); },
     {}, {}, {9}, 0},
    {"freeing the last node first: nothing behind it to lose", {1, 7}, [](Bench& b) { b.freeThenUnlink(2); },
     {1}, {}, {}, 1},
    {"the container's append", {1}, [](Bench& b) { b.append(5); }, {1, 5}, {}, {}},
    {"moving tail without linking: the node leaks, tail off the chain", {1, 7},
     [](Bench& b) { b.appendTailOnly(5); }, {1, 7}, {5}, {}, -1, -1, -1, true},
    {"linking without moving tail: tail stays behind", {1, 7}, [](Bench& b) { b.appendLinkOnly(5); },
     {1, 7, 5}, {}, {}, -1, -1, 2},
    {"linking to an empty list without moving tail: tail on the head node", {},
     [](Bench& b) { b.appendLinkOnly(5); }, {5}, {}, {}, -1, -1, 0},
    {"the container's insertion", {1, 7}, [](Bench& b) { b.insert(2, 5); }, {1, 5, 7}, {}, {}},
    {"the predecessor's link first: the node points at itself, the rest lost", {1, 7, 8},
     [](Bench& b) { b.insertLinkFirst(2, 6); }, {1, 6}, {}, {7, 8}, -1, 2},
    {"the predecessor's link first at the front", {1, 2}, [](Bench& b) { b.insertLinkFirst(1, 6); },
     {6}, {}, {1, 2}, -1, 1},
    {"the predecessor's link first at the end: nothing lost", {1, 2}, [](Bench& b) { b.insertLinkFirst(3, 6); },
     {1, 2, 6}, {}, {}, -1, 3},
    {"setting an element", {1, 7}, [](Bench& b) { b.set(2, 9); }, {1, 9}, {}, {}},
    {"a leak, then a loss, each set aside once", {1, 2, 3, 4},
     [](Bench& b) { b.unlinkOnly(1); b.freeThenUnlink(2); }, {2}, {1}, {4}, 1},
};
// clang-format on

TEST(ListWorkbench, EachStatementLeavesAValidListAndSetsAsideWhatItCannotReach) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Bench bench(c.start);
        c.statements(bench);
        EXPECT_TRUE(bench.list().isValid());
        EXPECT_EQ(bench.values(), c.reached);
        EXPECT_EQ(bench.list().getLen(), static_cast<int>(c.reached.size()));
        EXPECT_EQ(bench.leaked(), c.leaked);
        EXPECT_EQ(bench.lost(), c.lost);
        EXPECT_EQ(bench.readFreedAt(), c.readFreedAt);
        EXPECT_EQ(bench.pointsAtItselfAt(), c.pointsAtItselfAt);
        EXPECT_EQ(bench.tailBehindAt(), c.tailBehindAt);
        EXPECT_EQ(bench.tailOffChain(), c.tailOffChain);
    }
}

// The list a statement leaves goes on as a list: appending after a cut links
// after the node the list now ends at (its tail is the container's own).
TEST(ListWorkbench, AListCutShortTakesAppendsAtItsNewEnd) {
    Bench freed({1, 7, 3, 9});
    freed.freeThenUnlink(2);
    freed.append(5);
    EXPECT_EQ(freed.values(), (Values{1, 5}));
    EXPECT_TRUE(freed.list().isValid());

    Bench looped({1, 7, 8});
    looped.insertLinkFirst(2, 6);
    looped.append(5);
    EXPECT_EQ(looped.values(), (Values{1, 6, 5}));
    EXPECT_EQ(looped.lost(), (Values{7, 8}));
}

} // namespace
