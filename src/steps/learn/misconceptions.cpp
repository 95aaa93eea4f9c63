/*
 * Finds a misconception by comparing the text of its id; a null id matches nothing.
 */
#include "steps/learn/misconceptions.h"

#include <cstring>

namespace steps {

const text::Misconception* misconception(const char* id) {
    for (const text::Misconception& known : text::kMisconceptions) {
        if (id != nullptr && std::strcmp(known.id, id) == 0) {
            return &known;
        }
    }
    return nullptr;
}

} // namespace steps
