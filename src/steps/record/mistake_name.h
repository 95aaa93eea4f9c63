// A misconception as a move names it: one of the constants of
// steps::text::mistake, made from src/words/misconceptions.texts with the
// table of misconceptions, so that a misspelt name fails to build (the
// constructor is explicit: a bare string is no name). Its id is the string
// the trace and the class report write; the right move has none.
#pragma once

namespace steps {

struct MistakeName {
    constexpr MistakeName() = default;
    explicit constexpr MistakeName(const char* name) : id(name) {}

    const char* id = nullptr;
};

} // namespace steps
