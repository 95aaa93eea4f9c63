// The one table of named misconceptions about linked lists that the wrong
// moves of practice mode come from (written in src/words/misconceptions.texts, as
// text::kMisconceptions): each with a stable id, for the trace and the class
// report, a name and a one-line explanation in both languages.
#pragma once

#include "steps/learn/practice_texts.h"

namespace steps {

// The misconception of an id, or null for an id the table does not hold.
const text::Misconception* misconception(const char* id);

} // namespace steps
