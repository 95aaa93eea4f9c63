// The learning modes of a session: the quiz of --quiz or the practice of
// --practice. learning.cpp makes them; the page's first program links
// learning_absent.cpp instead, so that its download holds neither (a link
// that asks for one runs the course program, linklist-demo-course.js).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "steps/learn/asking.h"

class Dialogue;
struct Options;

namespace steps {

// The session's learner: its choices ordered by a generator seeded from
// orderSeed (the run's seed; the clock when the lists' draws are), its
// answers read from the dialogue, one line each; none without --quiz or
// --practice.
std::unique_ptr<Learner> learnerFor(const Options& options, std::optional<std::uint32_t> orderSeed,
                                    Dialogue& answers);

// Why this program runs neither learning mode; empty where it runs both.
std::string learningUnavailable();

} // namespace steps
