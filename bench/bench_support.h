// What the benchmarks share: output that goes nowhere, lists of generated
// values, and timing of one part of an iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <iostream>
#include <random>
#include <vector>

#include "console/output_buffer.h"
#include "dialogue.h"
#include "entries/entry_table.h"
#include "list_fixture.h"
#include "steps/session.h"
#include "text_source.h"

// While it lives, std::cout goes through the program's own output buffer into
// a sink that discards every block, so that printing costs what it costs in
// the program, less the system call.
class DiscardOutput {
  private:
    console::RoutedCout route_{[](const char* /*data*/, std::size_t /*size*/) { return true; }};
};

// count values from 0 to 99, as the program's generated lists hold, always
// the same for the same count.
inline std::vector<int> generatedValues(int count) {
    std::mt19937 generator(20240601u);
    std::uniform_int_distribution<int> value(0, 99);
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int& v : values) {
        v = value(generator);
    }
    return values;
}

// Runs work and reports its duration as the iteration's time (for
// benchmarks registered with UseManualTime, whose set-up is not timed).
template <typename Work> void timeIteration(benchmark::State& state, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
}

// A run of an entry as the menu makes one: the main list refilled with the
// values given, the input given, the text to std::cout (discarded by the
// benchmark), in the step session given or none.
class BenchRun {
  public:
    BenchRun(const std::vector<int>& mainList, const std::string& input, steps::Session* session = nullptr)
        : dialogue_(textSource(input), std::cout, false), context_{mainListOf(), none_, dialogue_, session} {
        fill(context_.main, mainList);
        context_.main.setMonitor(session);
    }
    ~BenchRun() { context_.main.setMonitor(nullptr); }
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    entries::EntryContext& context() { return context_; }

  private:
    // Kept from one run to the next, as the program's main list is.
    static LinkList<int>& mainListOf() {
        static LinkList<int> list;
        return list;
    }

    const GivenValues none_;
    Dialogue dialogue_;
    entries::EntryContext context_;
};

// The step session of a run of an entry, as the menu opens one.
inline steps::SessionSetup sessionOf(int choice, bool show, steps::TraceWriter* trace = nullptr) {
    steps::SessionSetup setup = entries::sessionSetupOf(*entries::findEntry(choice), 1);
    setup.show = show;
    setup.showing.english = true;
    setup.trace = trace;
    return setup;
}
