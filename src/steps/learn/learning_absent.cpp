// The page's first program runs no learning mode: quiz and practice mode
// (their moves, misconceptions and lessons in both languages) are about a
// seventh of its download, so a link that asks for one runs the course
// program (linklist-demo-course.js) instead, which links learning.cpp. Were
// this one asked all the same, it says so as a usage error.
#include "steps/learn/learning.h"

namespace steps {

std::unique_ptr<Learner> learnerFor(const Options&, std::optional<std::uint32_t>, Dialogue&) {
    return nullptr;
}

std::string learningUnavailable() {
    return "not in this program (the page runs linklist-demo-course.js for quiz and practice mode)";
}

} // namespace steps
