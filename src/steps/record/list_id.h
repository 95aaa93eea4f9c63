// A watched list as the code names it: one of the constants of
// entries::list_id (src/entries/list_ids.h), so that a misspelt name fails to
// build (the constructor is explicit: a bare string is no id). Its id is the
// string the trace writes.
#pragma once

namespace steps {

struct ListId {
    explicit constexpr ListId(const char* name) : id(name) {}

    const char* id;
};

} // namespace steps
