// Who did the work (--student=ID), and the variant of the work a student
// gets: with an id, the order of a move's or a question's lettered choices
// (and, where the assignment says "lists": "per-student", the random lists)
// come from the seed and the id, so that two students see different letters
// and the teacher can run either student's session again from the report
// row.
//
// The variant's seed, for a seed S and an id (its bytes as the report row
// holds them): h = FNV-1a 64 of the id's bytes; then one step of SplitMix64
// (src/random.h) from the state S x 2^32 XOR h, and its upper 32 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace course {

// The id as the report keeps it: each control character (below U+0020, and
// DEL) becomes '?', and a field that a spreadsheet would take for a formula
// (starting with '=', '+', '-' or '@') gets a leading apostrophe, so that no
// spreadsheet ever runs it.
std::string neutralisedId(const std::string& id);

// The seed of a student's variant of seed S.
std::uint32_t variantSeed(std::uint32_t seed, const std::string& id);

// The seeds of a run: of its random lists, and of the order of its lettered
// choices. With an id, the order's is the variant of the run's seed, and the
// lists' too when they are per student; without one, both are the run's.
// None where the run's is none (the clock's draws).
struct Seeds {
    std::optional<std::uint32_t> lists;
    std::optional<std::uint32_t> order;
};
Seeds seedsOf(std::optional<std::uint32_t> runSeed, const std::optional<std::string>& id, bool perStudent);

// The most bytes an id may hold.
const std::size_t kLongestId = 100;

// Why the id cannot be one, or empty.
std::string idProblem(const std::string& id);

} // namespace course
