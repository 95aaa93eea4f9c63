// Fault injection through the whole program. The tour through the nine menu
// entries runs once as it is, to count its node allocations and its writes;
// then once for every allocation with that allocation refused, once for
// every allocation with it and every later one refused, and once for every
// write with that write and every later one failing.
//
// What the program does, and what these tests hold it to:
//   - A node that cannot be had stops the menu entry that needed it: what the
//     entry printed before stays true, the result that needed the node is not
//     shown, every list stays whole. The program goes on with the menu.
//   - The main list keeps the values its fill at start could store; a value
//     typed at the ordered insertion is there exactly when its node was had.
//   - A list whose head node was refused says so once and stays empty.
//   - Output that fails stops the program at that write: it reads no more
//     input and makes no more nodes, says on standard error that output
//     failed and ends with status 1.
// Under the sanitizer build every run is also checked for leaks and memory
// errors, and in every build the lists check their invariants after every
// change (the fault-injection build keeps its assertions).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <optional>

#include "findings.h"
#include "gbk.h"
#include "printed_lists.h"
#include "test_model.h"
#include "tour.h"

namespace {

using model::has;
using tour::kEntries;

const std::string kNoHeadNode = "\n\tMemory Allocated Failed!\n";

// ------------------------------------------------------------ the faultless tour

struct Reference {
    tour::Run run;
    std::vector<std::string> segments; // the start, entries 1 to 9, the farewell
    // Node allocations made by the end of the start (0) and of each entry.
    std::vector<long> phaseEnds;
    Values filled; // the main list after its fill at start
};

Reference makeReference() {
    Reference ref;
    std::vector<tour::Job> jobs = {{""}};
    for (std::size_t phase = 0; phase <= kEntries; ++phase) {
        jobs.push_back({"", phase});
    }
    const std::vector<tour::Run> runs = tour::runAll(jobs);
    ref.run = runs.front();
    ref.segments = tour::segments(ref.run.out);
    for (std::size_t phase = 0; phase <= kEntries; ++phase) {
        ref.phaseEnds.push_back(static_cast<long>(runs[1 + phase].allocations.size()));
    }
    if (ref.segments.size() > 2) {
        ref.filled = listAfter(ref.segments[2], "\n\tThe first Link List is: ").value_or(Values{});
    }
    return ref;
}

const Reference& reference() {
    static const Reference ref = makeReference();
    return ref;
}

long allocationCount() { return static_cast<long>(reference().run.allocations.size()); }

// The phase (0 the start, 1 to 9 the entries) of the n-th allocation.
int phaseOf(long n) {
    const std::vector<long>& ends = reference().phaseEnds;
    return static_cast<int>(std::lower_bound(ends.begin(), ends.end(), n) - ends.begin());
}

bool phaseAllocates(int phase) {
    const std::vector<long>& ends = reference().phaseEnds;
    return ends[phase] > (phase == 0 ? 0 : ends[phase - 1]);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// ------------------------------------------------------------ refused allocations

struct AllocationFaults {
    long at;     // the first refused allocation
    bool onward; // every later allocation is refused too

    bool refuses(long n) const { return onward ? n >= at : n == at; }

    std::string name() const { return (onward ? "alloc-from=" : "alloc=") + std::to_string(at); }

    // An entry may stop short when a node it needed was refused.
    bool mayStop(int entry, bool mainListHeadless) const {
        const bool hit = onward ? phaseOf(at) <= entry : phaseOf(at) == entry;
        return (hit && phaseAllocates(entry)) || (entry == 7 && mainListHeadless);
    }
};

// The main list as the model of the tour has it at each point.
struct MainList {
    bool headless = false; // its head node was refused: it stays empty
    bool inserted = false; // entry 7 stored its value
    Values filled, sorted, afterInsertion, afterDeletion;
};

// Allocation 1 is the main list's head node, 2 to 61 the nodes of its fill;
// the fill stops at its first refused node. Entry 7 makes one node, the
// first allocation after entry 6.
MainList expectedMainList(const AllocationFaults& faults) {
    const Reference& ref = reference();
    MainList main;
    main.headless = faults.refuses(1);
    std::size_t stored = 0;
    while (!main.headless && stored < ref.filled.size() && !faults.refuses(2 + static_cast<long>(stored))) {
        ++stored;
    }
    main.filled.assign(ref.filled.begin(), ref.filled.begin() + static_cast<long>(stored));
    main.sorted = main.filled;
    std::sort(main.sorted.begin(), main.sorted.end());
    main.inserted = !main.headless && !faults.refuses(ref.phaseEnds[6] + 1);
    main.afterInsertion = main.sorted;
    if (main.inserted) {
        main.afterInsertion.insert(
            std::upper_bound(main.afterInsertion.begin(), main.afterInsertion.end(), tour::kInserted),
            tour::kInserted);
    }
    main.afterDeletion = main.afterInsertion;
    main.afterDeletion.erase(std::remove_if(main.afterDeletion.begin(), main.afterDeletion.end(),
                                            [](int v) { return v >= tour::kLower && v <= tour::kUpper; }),
                             main.afterDeletion.end());
    return main;
}

// Where the tour shows the main list.
struct MainListShown {
    int entry;
    const char* heading;
    Values MainList::*state;
};

const MainListShown kMainListShown[] = {
    {1, "\n\tThe second Link List is: ", &MainList::filled},
    {2, "\n\tThe first Link List is: ", &MainList::filled},
    {3, "\n\tThe first Link List is: ", &MainList::filled},
    {4, "\n\tThe first ascending Link List is: ", &MainList::sorted},
    {5, "\n\tThe first Link List is: ", &MainList::sorted},
    {7, "\n\tThe list before insertion:", &MainList::sorted},
    {7, "\n\tThe list after insertion:", &MainList::afterInsertion},
    {8, "\n\tThe list before deletion:", &MainList::afterInsertion},
    {8, "\n\tThe list after deletion:", &MainList::afterDeletion},
};

bool isGenerated(const Values& values) {
    return values.size() == 60 &&
           std::all_of(values.begin(), values.end(), [](int v) { return v >= 0 && v <= 99; });
}

void checkSetOperation(const model::SetOperation& op, const std::string& out, bool mayStop,
                       Findings& findings) {
    const std::string entry = "entry " + std::to_string(op.entry) + ": ";
    const auto generated = listAfter(out, op.generatedHeading);
    const auto main = listAfter(out, op.mainHeading);
    const auto result = listAfter(out, op.resultHeading);
    findings.expect((generated && main && result) || mayStop,
                    entry + "stopped short with every node at hand");
    findings.expect(!generated || isGenerated(*generated), entry + "a generated list that is not 60 values");
    if (generated && main && result) {
        findings.expect(*result == op.result(*generated, *main), entry + "a wrong result");
    }
    findings.expect(!result || (generated && main), entry + "a result without its lists");
}

// Entry 5: picks from the main list and one extra value, tested as a subset.
void checkSubset(const std::string& out, bool mayStop, Findings& findings) {
    const auto main = listAfter(out, "\n\tThe first Link List is: ");
    const auto picked = listAfter(out, "\n\tThe second Link List is: ");
    const bool saysSubset =
        out.find("\n\tThe second list is a subset of the first list.\n") != std::string::npos;
    const bool saysNot =
        out.find("\n\tThe second list is not a subset of the first list.\n") != std::string::npos;
    const auto supplement =
        listAfter(out, "\n\tThe second list is a subset of the first list.\n\n\tThe supplementary list is:");
    findings.expect((main && picked && (saysNot || supplement)) || mayStop, "entry 5: stopped short");
    if (!main || !picked) {
        findings.expect(!saysSubset && !saysNot, "entry 5: a verdict without its lists");
        return;
    }
    findings.expect(!picked->empty() &&
                        std::all_of(picked->begin(), picked->end() - 1, [&](int v) { return has(*main, v); }),
                    "entry 5: a second list that is not picks and one extra value");
    const bool subset = std::all_of(picked->begin(), picked->end(), [&](int v) { return has(*main, v); });
    findings.expect(!saysNot || !subset, "entry 5: a subset called not a subset");
    findings.expect(!saysSubset || subset, "entry 5: not a subset called a subset");
    Values missing;
    std::copy_if(main->begin(), main->end(), std::back_inserter(missing),
                 [&](int v) { return !has(*picked, v); });
    findings.expect(!supplement || *supplement == missing, "entry 5: a wrong supplement");
}

// Entry 9 has no randomness: it shows what the faultless tour showed, or
// stops before the order of elimination.
void checkJosephus(const std::string& out, bool mayStop, Findings& findings) {
    const std::string& expected = reference().segments[9];
    const bool stopped = out.find("\n\tThe order of elimination is:") == std::string::npos &&
                         out.find("is the winner.") == std::string::npos;
    findings.expect(out == expected || (mayStop && stopped), "entry 9: not the faultless order, nor stopped");
}

void checkAllocationRun(const AllocationFaults& faults, const tour::Run& run, Findings& findings) {
    const Reference& ref = reference();
    findings.startRun(faults.name());
    findings.expect(!run.timedOut, "did not end");
    findings.expect(run.status == 0, "status " + std::to_string(run.status));
    findings.expect(run.err.empty(), "standard error: " + run.err.substr(0, 400));
    findings.expect(run.reported, "no report");
    const std::string& trace = run.allocations;
    findings.expect(trace.find('?') == std::string::npos, "a node allocation from an unknown place");
    findings.expect(trace.compare(0, faults.at - 1, ref.run.allocations, 0, faults.at - 1) == 0,
                    "allocations before the fault differ from the faultless tour");
    findings.expect(occurrences(run.out, kNoHeadNode) ==
                        static_cast<std::size_t>(std::count(trace.begin(), trace.end(), 'H')),
                    "the head-node message does not match the refused head nodes");
    findings.expect(run.out.find(toGbk("越界")) == std::string::npos, "a position out of range");

    const std::vector<std::string> segments = tour::segments(run.out);
    findings.expect(segments.size() == ref.segments.size(), "not every menu prompt was shown");
    if (segments.size() != ref.segments.size()) {
        return;
    }
    for (int phase = 0; phase < phaseOf(faults.at); ++phase) {
        findings.expect(segments[phase] == ref.segments[phase],
                        "phase " + std::to_string(phase) + " differs before the fault");
    }
    findings.expect(segments.back() == ref.segments.back(), "the farewell differs");

    const MainList main = expectedMainList(faults);
    for (const MainListShown& shown : kMainListShown) {
        const auto printed = listAfter(segments[shown.entry], shown.heading);
        const std::string where = "entry " + std::to_string(shown.entry) + shown.heading;
        findings.expect(!printed || *printed == main.*shown.state, "a wrong main list at " + where);
        findings.expect(printed || faults.mayStop(shown.entry, main.headless), "no main list at " + where);
    }
    findings.expect(listAfter(segments[7], "\n\tThe list after insertion:").has_value() == main.inserted,
                    "entry 7: the list after insertion shown although the value was not stored");
    for (const model::SetOperation& op : model::kSetOperations) {
        checkSetOperation(op, segments[op.entry], faults.mayStop(op.entry, main.headless), findings);
    }
    checkSubset(segments[5], faults.mayStop(5, main.headless), findings);
    checkJosephus(segments[9], faults.mayStop(9, main.headless), findings);
}

// ------------------------------------------------------------ the tests

TEST(FaultInjection, TourAsItIs) {
    const Reference& ref = reference();
    ASSERT_FALSE(ref.run.timedOut);
    EXPECT_EQ(ref.run.status, 0);
    EXPECT_EQ(ref.run.err, "");
    ASSERT_TRUE(ref.run.reported);
    // Only list nodes come from nothrow new, from the two places that make them.
    EXPECT_EQ(ref.run.allocations.find_first_not_of("hn"), std::string::npos) << ref.run.allocations;
    ASSERT_EQ(ref.segments.size(), tour::kSteps.size() + 1);
    EXPECT_EQ(ref.filled.size(), 60u);
    // The model of the main list: its head node and its fill come first, and
    // entry 7 makes one node.
    EXPECT_EQ(ref.run.allocations.substr(0, 62), "h" + std::string(60, 'n') + "h")
        << "head and data nodes are told apart by their call sites in src/linklist.h "
           "(newHeadNode and newNode)";
    EXPECT_EQ(ref.phaseEnds[0], 61);
    EXPECT_EQ(ref.phaseEnds[7], ref.phaseEnds[6] + 1);
    EXPECT_EQ(ref.phaseEnds[kEntries], allocationCount());
    // Every check of the runs with faults holds for the run without.
    Findings findings;
    checkAllocationRun(AllocationFaults{allocationCount() + 1, false}, ref.run, findings);
    findings.expectNone();
    std::cout << "node allocations in the tour: " << allocationCount()
              << "\nwrites in the tour: " << ref.run.writes << std::endl;
}

// Runs the tour once for every node allocation of the faultless tour, the
// faults starting there.
void refuseEveryAllocationInTurn(bool onward) {
    std::vector<AllocationFaults> cases;
    std::vector<tour::Job> jobs;
    for (long at = 1; at <= allocationCount(); ++at) {
        cases.push_back({at, onward});
        jobs.push_back({cases.back().name()});
    }
    const std::vector<tour::Run> runs = tour::runAll(jobs);
    Findings findings;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        checkAllocationRun(cases[i], runs[i], findings);
    }
    findings.expectNone();
}

TEST(FaultInjection, EachAllocationRefusedAlone) { refuseEveryAllocationInTurn(false); }

TEST(FaultInjection, EveryAllocationFromTheKthRefused) { refuseEveryAllocationInTurn(true); }

TEST(FaultInjection, EveryWriteFromTheKthFailing) {
    const Reference& ref = reference();
    std::vector<tour::Job> jobs;
    for (long at = 1; at <= ref.run.writes; ++at) {
        jobs.push_back({"write-from=" + std::to_string(at)});
    }
    const std::vector<tour::Run> runs = tour::runAll(jobs);
    Findings findings;
    for (long at = 1; at <= ref.run.writes; ++at) {
        const tour::Run& run = runs[at - 1];
        findings.startRun(jobs[at - 1].faults);
        findings.expect(!run.timedOut, "did not end");
        findings.expect(run.status == 1, "status " + std::to_string(run.status));
        findings.expect(run.err == "linklist-demo: output failed\n",
                        "standard error: " + run.err.substr(0, 400));
        findings.expect(run.writes == at, "wrote on after the failed write: " + std::to_string(run.writes));
        findings.expect(run.out.size() < ref.run.out.size() &&
                            ref.run.out.compare(0, run.out.size(), run.out) == 0,
                        "the output is not the faultless output cut short");
        // It stops at the failed write: no node and no input after it, and
        // the same work as the faultless tour up to it.
        findings.expect(run.readsAfterFailure == 0,
                        "read input after the failed write: " + std::to_string(run.readsAfterFailure));
        findings.expect(static_cast<long>(run.allocations.size()) == run.allocationsBeforeFailure,
                        "allocated nodes after the failed write");
        findings.expect(ref.run.allocations.compare(0, run.allocations.size(), run.allocations) == 0,
                        "the tour did other work");
    }
    findings.expectNone();
}

} // namespace
