// The choices of the entries' decisions, by name: the one place where each
// choice's id, as the trace writes it, is spelt.
#pragma once

#include "steps/record/names.h"

namespace entries::choice {

inline constexpr steps::ChoiceId kYes{"yes"}; // a look-up: found
inline constexpr steps::ChoiceId kNo{"no"};
inline constexpr steps::ChoiceId kKept{"kept"}; // an element a walk tests
inline constexpr steps::ChoiceId kDeleted{"deleted"};
inline constexpr steps::ChoiceId kExchanged{"exchanged"}; // a comparison of the sort
inline constexpr steps::ChoiceId kStay{"stay"};
inline constexpr steps::ChoiceId kFirst{"first"}; // the merge: which list's value is taken
inline constexpr steps::ChoiceId kSecond{"second"};
inline constexpr steps::ChoiceId kHere{"here"}; // the ordered insertion: the place, or on
inline constexpr steps::ChoiceId kOn{"on"};
inline constexpr steps::ChoiceId kLeft{"left"}; // the pair walk: which end moves, or found
inline constexpr steps::ChoiceId kRight{"right"};
inline constexpr steps::ChoiceId kFound{"found"};

} // namespace entries::choice
