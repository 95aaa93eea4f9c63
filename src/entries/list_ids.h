// The lists the entries watch, by name: the one place where each list's id,
// as the trace writes it, is spelt.
#pragma once

#include "steps/record/names.h"

namespace entries::list_id {

inline constexpr steps::ListId kMain{"main"};     // the main list, every entry's
inline constexpr steps::ListId kNew{"new"};       // entries 1 to 4: the second list
inline constexpr steps::ListId kResult{"result"}; // entries 1 and 2: the intersection, the difference
inline constexpr steps::ListId kMerged{"merged"}; // entry 4: the merged list
inline constexpr steps::ListId kB{"B"};           // entry 5: the picks
inline constexpr steps::ListId kC{"C"};           // entry 5: the supplement
inline constexpr steps::ListId kCircle{"circle"}; // entry 9: the circle

} // namespace entries::list_id
