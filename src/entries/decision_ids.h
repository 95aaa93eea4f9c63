// The kinds of the entries' decisions and their choices, by name: the one
// place where each kind's and each choice's id, as the trace writes them, is
// spelt.
#pragma once

#include "steps/record/names.h"

namespace entries::kind_id {

inline constexpr char kMember[] = "member";     // a look-up: is the value in the list?
inline constexpr char kKeep[] = "keep";         // a walk's element: kept or deleted
inline constexpr char kExchange[] = "exchange"; // the sort's comparison
inline constexpr char kTake[] = "take";         // the merge: which value is appended
inline constexpr char kPlace[] = "place";       // the ordered insertion: here, or on
inline constexpr char kWalk[] = "walk";         // the pair walk: which end moves
inline constexpr char kLeave[] = "leave";       // the circle: who leaves

} // namespace entries::kind_id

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
