// The program's random draws: the values of a random fill and the subset
// entry's picks and extra value.
//
// Without a seed they come from the C library, as they always have: every
// reseed is srand(time(nullptr)), every draw from 0 to n - 1 is rand() % n.
// Their numbers differ between C libraries.
//
// With a seed S (0 to 4294967295) they come from the program's own
// generator, and the same seed gives the same numbers on every platform and
// in every later version:
//   generator  SplitMix64: state += 0x9E3779B97F4A7C15; z = state;
//              z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
//              z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
//              the number is z ^ (z >> 31) (all arithmetic modulo 2^64).
//   reseed     where the program would reseed from the clock, the reseed
//              numbered k (0 for the first of a run) sets state = S * 2^32 + k.
//   draw       a number from 0 to n - 1 is the generator's next number modulo n.
#pragma once

#include <cstdint>
#include <optional>

// How the random lists are drawn.
enum class SeedSource {
    clock,  // no --seed: the C library's rand, seeded from the clock at every fill
    given,  // --seed=N: the program's own generator, seeded from N
    random, // --seed=random: as given, with a seed taken from the clock at start
};

namespace draws {

// The seed a run draws from: the given one, for random one taken from the
// clock's finest count, none for the clock.
std::optional<std::uint32_t> seedOfRun(SeedSource source, std::uint32_t given);

// A seed taken from the clock's finest count, mixed.
std::uint32_t clockSeed();

// Starts a run's draws: the program's own generator with the seed, or the C
// library's, reseeded from the clock, when there is none.
void startRun(std::optional<std::uint32_t> seed);

// The generator of a seeded run.
class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t state) : state_(state) {}
    std::uint64_t next();

  private:
    std::uint64_t state_;
};

// The state that reseed number k of a run with this seed starts from.
std::uint64_t reseedState(std::uint32_t seed, std::uint32_t k);

// From now on, the C library's generator seeded from the clock (the default).
void useClock();

// From now on, the program's own generator with this seed; the next reseed
// is number 0.
void useSeed(std::uint32_t seed);

// Starts a new sequence where the program has always reseeded from the clock.
void reseed();

// A number from 0 to n - 1; n must be at least 1.
int below(int n);

} // namespace draws
