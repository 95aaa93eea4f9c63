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
