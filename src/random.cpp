/*
 * Draws share one process-wide state, whose seeded flag picks the source of the numbers. startRun
 * replaces that state, reseed sets the generator's starting point, and below takes numbers from
 * it. A seeded run needs reseed before its first below: useSeed alone leaves the generator at
 * state 0 whatever the seed.
 */
#include "random.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace draws {

namespace {

struct State {
    bool seeded = false;
    std::uint32_t seed = 0;
    std::uint32_t reseeds = 0; // reseeds so far in a seeded run
    SplitMix64 generator{0};
};

State& state() {
    static State instance;
    return instance;
}

} // namespace

std::uint64_t SplitMix64::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Widening before the shift keeps the seed's bits; seed 1 with k 2 gives 0x100000002, and no two
// pairs share a state.
std::uint64_t reseedState(std::uint32_t seed, std::uint32_t k) { return (std::uint64_t{seed} << 32) | k; }

std::uint32_t clockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(SplitMix64(static_cast<std::uint64_t>(ticks)).next() >> 32);
}

std::optional<std::uint32_t> seedOfRun(SeedSource source, std::uint32_t given) {
    switch (source) {
    case SeedSource::given:
        return given;
    case SeedSource::random:
        return clockSeed();
    case SeedSource::clock:
        break;
    }
    return std::nullopt;
}

void startRun(std::optional<std::uint32_t> seed) {
    if (seed) {
        useSeed(*seed);
    } else {
        useClock();
    }
}

void useClock() { state() = State{}; }

void useSeed(std::uint32_t seed) {
    State& current = state();
    // Clearing everything also returns reseeds to 0, so using the same seed again repeats the
    // sequence.
    current = State{};
    current.seeded = true;
    current.seed = seed;
}

void reseed() {
    State& current = state();
    if (current.seeded) {
        current.generator = SplitMix64(reseedState(current.seed, current.reseeds++));
    } else {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
    }
}

int below(int n) {
    State& current = state();
    if (current.seeded) {
        // The remainder is taken unsigned in 64 bits, so it is never negative and fits an int.
        return static_cast<int>(current.generator.next() % static_cast<std::uint64_t>(n));
    }
    return std::rand() % n;
}

} // namespace draws
