/*
 * Cleans and checks a student's id, and derives the random seeds of that student's run from it.
 */
#include "course/student.h"

#include "random.h"

namespace course {

std::string neutralisedId(const std::string& id) {
    std::string kept;
    for (char c : id) {
        // Through unsigned char, since a signed char of 0x80 or more is negative and would pass
        // for a control character.
        const auto byte = static_cast<unsigned char>(c);
        kept += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    // Looks at the first byte after the replacement; an id that already has its apostrophe stays
    // as it is, so a second pass changes nothing.
    if (!kept.empty() && (kept[0] == '=' || kept[0] == '+' || kept[0] == '-' || kept[0] == '@')) {
        kept.insert(0, 1, '\'');
    }
    return kept;
}

std::uint32_t variantSeed(std::uint32_t seed, const std::string& id) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : id) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    draws::SplitMix64 mixed((static_cast<std::uint64_t>(seed) << 32) ^ hash);
    return static_cast<std::uint32_t>(mixed.next() >> 32);
}

Seeds seedsOf(std::optional<std::uint32_t> runSeed, const std::optional<std::string>& id, bool perStudent) {
    if (!runSeed || !id) {
        return {runSeed, runSeed};
    }
    const std::uint32_t variant = variantSeed(*runSeed, *id);
    return {perStudent ? variant : *runSeed, variant};
}

std::string idProblem(const std::string& id) {
    if (id.empty()) {
        return "the id is empty";
    }
    if (id.size() > kLongestId) {
        return "longer than " + std::to_string(kLongestId) + " bytes";
    }
    return "";
}

} // namespace course
