// The names that join the code to its tables, as types the compiler checks:
// a watched list (the constants of entries::list_id), a choice of a
// decision (entries::choice), a place of a text, read from a decision's
// `about` or counted as an entry's work (steps::place, made from the .texts
// files), and a misconception (steps::text::mistake, made with its table).
// Each constant is the one place its string is spelt; the constructor is
// explicit, so a bare string is no name and a misspelt constant fails to
// build; a name reads as its string. The id is the string the trace and the
// class report write.
#pragma once

#include <cstddef>

namespace steps {

template <typename Kind> struct Name {
    constexpr Name() = default;
    constexpr Name(std::nullptr_t) {} // none, as a null string said it
    explicit constexpr Name(const char* name) : id(name) {}

    // Read as its string where a string is wanted (the trace, a comparison).
    constexpr operator const char*() const { return id; }

    const char* id = nullptr; // null: none (the right move's misconception)
};

using ListId = Name<struct ListKind>;
using ChoiceId = Name<struct ChoiceKind>;
using PlaceName = Name<struct PlaceKind>;
using MistakeName = Name<struct MistakeKind>;

} // namespace steps
