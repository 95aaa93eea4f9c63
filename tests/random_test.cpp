// The seeded generator against published values, and the reseed contract.
#include <gtest/gtest.h>

#include <vector>

#include "random.h"

namespace {

// SplitMix64's published reference output for the seed 1234567.
TEST(SeededDraws, GeneratorGivesTheReferenceNumbers) {
    draws::SplitMix64 generator(1234567);
    const std::uint64_t expected[] = {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
                                      4593380528125082431ULL, 16408922859458223821ULL};
    for (std::uint64_t number : expected) {
        EXPECT_EQ(generator.next(), number);
    }
}

TEST(SeededDraws, ReseedStateIsSeedThenCount) {
    EXPECT_EQ(draws::reseedState(0, 0), 0u);
    EXPECT_EQ(draws::reseedState(42, 0), 0x0000002A00000000ULL);
    EXPECT_EQ(draws::reseedState(42, 3), 0x0000002A00000003ULL);
    EXPECT_EQ(draws::reseedState(0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFFFFFFFFFULL);
}

std::vector<int> drawAfterReseeds(std::uint32_t seed, int reseeds, int count, int bound) {
    draws::useSeed(seed);
    for (int i = 0; i < reseeds; ++i) {
        draws::reseed();
    }
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(draws::below(bound));
    }
    return numbers;
}

// Reseed k starts from the state of the contract; draws are the numbers
// modulo the bound; a new seeded run starts counting reseeds again.
TEST(SeededDraws, DrawsFollowTheContract) {
    for (std::uint32_t k = 0; k < 3; ++k) {
        draws::SplitMix64 reference(draws::reseedState(9, k));
        std::vector<int> expected;
        for (int i = 0; i < 20; ++i) {
            expected.push_back(static_cast<int>(reference.next() % 37));
        }
        EXPECT_EQ(drawAfterReseeds(9, static_cast<int>(k) + 1, 20, 37), expected) << k;
    }
    EXPECT_NE(drawAfterReseeds(9, 1, 20, 100), drawAfterReseeds(9, 2, 20, 100));
    EXPECT_NE(drawAfterReseeds(9, 1, 20, 100), drawAfterReseeds(10, 1, 20, 100));
    for (int v : drawAfterReseeds(1, 1, 1000, 1)) {
        EXPECT_EQ(v, 0);
    }
    draws::useClock(); // the other tests draw as the program without --seed
}

} // namespace
