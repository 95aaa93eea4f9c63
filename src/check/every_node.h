// The check's own runs of the program's algorithms (the expected results,
// the mistakes' predictions, the cost) count only when every node they asked
// for was had: a list that cannot have one refuses the change and goes on,
// and its result would be taken for the program's. There memory ran out, as
// anywhere else in the check.
#pragma once

#include <new>

#include "linklist.h"

namespace check {

// What `run` returns; std::bad_alloc when a list refused a node meanwhile.
template <typename Run> auto withEveryNode(Run&& run) -> decltype(run()) {
    const long before = nodesRefused;
    auto result = run();
    if (nodesRefused != before) {
        throw std::bad_alloc();
    }
    return result;
}

} // namespace check
