// The cost report at the console: the lines of an entry's cost, as step
// mode writes them after its results, broken to fit the width.
#pragma once

#include <string>

#include "steps/record/cost.h"

namespace steps {

// The report's lines after its title, each ended by a line end, broken to
// fit the width.
std::string costLines(const CostReport& report, bool english, int width);

} // namespace steps
