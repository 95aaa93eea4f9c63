// What the trace's two JSON files (trace.cpp, trace_compact.cpp) share: the
// JSON type and the ways of building a record that allocate nothing when it
// goes. Included by no other file: the JSON library stays inside them.
//
// Memory may run out while a record is built (the run then stops, see
// out_of_memory.h), so no record may need memory to go away: nlohmann's
// destructor flattens a non-empty array or object onto a vector it allocates
// (nlohmann/json#4653), and a failure there, in a destructor, ends the
// program. So objects are built member by member, never from nested braces
// (whose temporary pairs are arrays), and each record is emptied bottom-up
// (released), which allocates nothing, before it goes.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "json_release.h"

namespace steps::json_record {

using Json = nlohmann::ordered_json;

// Records are emptied from their leaves up before they go (json_release.h).
using json_release::release;
using Released = json_release::Released<Json>;

// A member of a flat object: a number, a string, a bool or null.
using Member = std::pair<const char*, Json>;

// More members than any record has.
const std::size_t kMostMembers = 24;

// An object of flat members, in order, added one at a time; later members
// may be added (operator[]) up to kMostMembers in all. Its room is taken at
// once: the members of an ordered_json are a vector of pairs whose keys are
// const, so a vector that grows copies them, arrays and objects included,
// and destroys the old ones.
inline Json object(std::initializer_list<Member> members) {
    Json value = Json::object();
    Released released(value);
    value.get_ref<Json::object_t&>().reserve(kMostMembers);
    for (const Member& member : members) {
        value[member.first] = member.second;
    }
    return Json(std::move(value));
}

// Removes a record's last member, released first (see the top of this file).
inline void dropLast(Json& record, const char* key) {
    auto found = record.find(key);
    if (found != record.end()) {
        release(*found);
        record.erase(found);
    }
}

// The record as its line: UTF-8, bytes that are not UTF-8 replaced.
inline std::string dumped(const Json& record) {
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace steps::json_record

// The file's compact steps (trace_compact.h).
#include "steps/record/trace_compact.h"

namespace steps::json_record {

// A run starts: no ring is known.
void startCompactRun(CompactRun& run);

// A list's record as the file gets it: a ring's is marked as having compact
// steps, and the ring is replayed from here on.
void markCompact(CompactRun& run, Json& list);

// A step's record, in full, as the file gets it: its `circle` and `decision`
// left out where the derivation gives them, null where it gives one and the
// step has none. The ring it draws is replayed past it.
void compactStep(CompactRun& run, Json& step);

} // namespace steps::json_record
