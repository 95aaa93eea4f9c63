// The derivation of a ring step's `circle` and `leave` decision from the
// step's older fields (`args`, `pointers`, `atHand`, `changes`) and the ring
// as replayed from the records before it, used both ways: the writer leaves
// out what it gives exactly, the reader puts it back. docs/trace-format.md
// ("Compact steps") states the same rules.
#include <algorithm>
#include <cstddef>

#include "steps/record/json_record.h"

namespace steps {

namespace json_record {

namespace {

// The fields the file may leave out, in the order a step has them.
const char* const kDerivedFields[] = {"decision", "circle"};

// A circle of up to this many is offered whole as who leaves; a larger one,
// the people on each side of the one who leaves.
const long long kWholeUpTo = 7;
const long long kSidePeople = 3;

// Gone people listed by number while there are at most this many, as the
// terminal's "gone:" line lists them.
const long long kGoneListed = 12;

// A member of an object, or null where there is none.
const Json& memberOf(const Json& object, const char* name) {
    static const Json none;
    if (!object.is_object()) {
        return none;
    }
    const auto found = object.find(name);
    return found == object.end() ? none : *found;
}

// The ring a step draws, of those the run replays; null for none.
ReplayedRing* ringOf(CompactRun& run, const Json& step) {
    const Json& lists = memberOf(step, "lists");
    if (!lists.is_array()) {
        return nullptr;
    }
    for (ReplayedRing& ring : run.rings) {
        for (const Json& id : lists) {
            if (id.is_string() && id.get_ref<const std::string&>() == ring.id) {
                return &ring;
            }
        }
    }
    return nullptr;
}

bool isList(const Json& change, const ReplayedRing& ring) {
    const Json& list = memberOf(change, "list");
    return list.is_string() && list.get_ref<const std::string&>() == ring.id;
}

bool isOp(const Json& change, const char* op) {
    const Json& value = memberOf(change, "op");
    return value.is_string() && value.get_ref<const std::string&>() == op;
}

// The position (from 1) of the one person a step unlinks from those standing
// in the ring; 0 when it unlinks none of them, or more than one node.
long long unlinkedAt(const ReplayedRing& ring, const Json& step) {
    long long at = 0;
    int erases = 0;
    for (const Json& change : memberOf(step, "changes")) {
        if (isList(change, ring) && isOp(change, "erase")) {
            ++erases;
            at = memberOf(change, "at").is_number_integer() ? memberOf(change, "at").get<long long>() : 0;
        }
    }
    return erases == 1 && at >= 1 && at <= ring.standing ? at : 0;
}

// The node standing in the ring (before the step) that holds a value; 0 for none.
int standingWith(const ReplayedRing& ring, const Json& value) {
    if (!value.is_number_integer()) {
        return 0;
    }
    const long long wanted = value.get<long long>();
    for (long long i = 0; i < ring.standing; ++i) {
        if (ring.values[static_cast<std::size_t>(i)] == wanted) {
            return ring.ids[static_cast<std::size_t>(i)];
        }
    }
    return 0;
}

Json nodeOrNull(int node) { return node == 0 ? Json(nullptr) : Json(node); }

// The round's count: m >= 1 counts m forwards, m <= 0 counts 2 - m backwards;
// a count longer than the circle counts each person once.
long long countedCount(long long reporting, long long people) {
    return std::min(reporting >= 1 ? reporting : 2 - reporting, people);
}

long long floorMod(long long value, long long divisor) {
    const long long rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// The `circle` of a step of the ring; null where the derivation gives none.
Json derivedCircle(const ReplayedRing& ring, const Json& step, long long at) {
    const Json& args = memberOf(step, "args");
    const Json& s = memberOf(memberOf(step, "pointers"), "s");
    const long long all = static_cast<long long>(ring.ids.size());
    const long long people = ring.standing;
    int from = 0;
    if (at > 0) {
        from = standingWith(ring, memberOf(args, "countedFrom"));
        if (from == 0 || !memberOf(args, "reporting").is_number_integer()) {
            return nullptr;
        }
    } else if (people == all && s.is_number_integer()) {
        from = s.get<int>(); // nobody has left yet: the count starts at s
    }
    Json circle =
        object({{"list", ring.id}, {"standing", people - (at > 0 ? 1 : 0)}, {"from", nodeOrNull(from)}});
    Released released(circle);
    Json& counted = circle["counted"] = Json::array();
    if (at > 0) {
        for (const Json& mark : memberOf(step, "atHand")) {
            if (isList(mark, ring)) {
                counted.push_back(memberOf(mark, "node"));
            }
        }
        counted.push_back(ring.ids[static_cast<std::size_t>(at - 1)]);
    }
    circle["countedCount"] = at > 0 ? countedCount(memberOf(args, "reporting").get<long long>(), people) : 0;
    circle["leaving"] = nodeOrNull(at > 0 ? ring.ids[static_cast<std::size_t>(at - 1)] : 0);
    circle["next"] = s.is_number_integer() ? s : Json(nullptr);
    Json& gone = circle["gone"] = Json::array();
    if (all - people <= kGoneListed) {
        for (long long i = people; i < all; ++i) {
            gone.push_back(ring.values[static_cast<std::size_t>(i)]);
        }
    }
    circle["goneCount"] = all - people;
    return Json(std::move(circle));
}

// The `leave` decision of a step that unlinks the person at `at`; null where
// the derivation gives none.
Json derivedDecision(const ReplayedRing& ring, const Json& step, long long at) {
    const Json& args = memberOf(step, "args");
    const char* const aboutNames[] = {"reporting", "countedFrom", "removed"};
    Json decision = object({{"kind", "leave"}});
    Released released(decision);
    Json& about = decision["about"] = Json::object();
    for (const char* name : aboutNames) {
        if (!memberOf(args, name).is_number_integer()) {
            return nullptr;
        }
        about[name] = memberOf(args, name);
    }
    const long long people = ring.standing;
    const auto valueAt = [&ring](long long position) {
        return std::to_string(ring.values[static_cast<std::size_t>(position - 1)]);
    };
    Json& choices = decision["choices"] = Json::array();
    if (people <= kWholeUpTo) {
        for (long long position = 1; position <= people; ++position) {
            choices.push_back(valueAt(position));
        }
    } else {
        for (long long k = -kSidePeople; k <= kSidePeople; ++k) {
            choices.push_back(valueAt(floorMod(at - 1 + k, people) + 1));
        }
    }
    decision["taken"] = valueAt(at);
    decision["list"] = ring.id;
    decision["decisive"] = people - 1 == 1;
    return Json(std::move(decision));
}

// The ring past a step: how many stand as its circle says, its changes applied.
void replayPast(ReplayedRing& ring, const Json& step) {
    const Json& circle = memberOf(step, "circle");
    if (isList(circle, ring) && memberOf(circle, "standing").is_number_integer()) {
        ring.standing = memberOf(circle, "standing").get<long long>();
    }
    for (const Json& change : memberOf(step, "changes")) {
        const Json& at = memberOf(change, "at");
        if (!isList(change, ring) || !at.is_number_integer()) {
            continue;
        }
        const long long position = at.get<long long>() - 1;
        const long long size = static_cast<long long>(ring.ids.size());
        const Json& node = memberOf(change, "node");
        const Json& value = memberOf(change, "value");
        if (isOp(change, "insert") && position >= 0 && position <= size && node.is_number_integer() &&
            value.is_number_integer()) {
            ring.ids.insert(ring.ids.begin() + position, node.get<int>());
            ring.values.insert(ring.values.begin() + position, value.get<long long>());
        } else if (isOp(change, "erase") && position >= 0 && position < size) {
            ring.ids.erase(ring.ids.begin() + position);
            ring.values.erase(ring.values.begin() + position);
        } else if (isOp(change, "set") && position >= 0 && position < size && value.is_number_integer()) {
            ring.values[static_cast<std::size_t>(position)] = value.get<long long>();
        }
    }
}

// What the derivation gives a step of a ring, in the order of kDerivedFields.
struct Derived {
    Json fields[2];
    Released decision{fields[0]};
    Released circle{fields[1]};
};

void derive(const ReplayedRing& ring, const Json& step, Derived& derived) {
    const long long at = unlinkedAt(ring, step);
    if (at > 0) {
        derived.fields[0] = derivedDecision(ring, step, at);
    }
    derived.fields[1] = derivedCircle(ring, step, at);
}

// Replays a ring of the run from its list record, from here on.
bool replayRing(CompactRun& run, const Json& list) {
    if (!memberOf(list, "ring").is_boolean() || !memberOf(list, "ring").get<bool>()) {
        return false;
    }
    ReplayedRing ring;
    ring.id = memberOf(list, "id").is_string() ? memberOf(list, "id").get<std::string>() : "";
    for (const Json& node : memberOf(list, "nodes")) {
        ring.ids.push_back(node.at(0).get<int>());
        ring.values.push_back(node.at(1).get<long long>());
    }
    ring.standing = static_cast<long long>(ring.ids.size());
    run.rings.push_back(std::move(ring));
    return true;
}

} // namespace

void startCompactRun(CompactRun& run) { run.rings.clear(); }

void markCompact(CompactRun& run, Json& list) {
    if (!replayRing(run, list)) {
        return;
    }
    list["derived"] = Json::array();
    for (const char* field : kDerivedFields) {
        list["derived"].push_back(field);
    }
}

void compactStep(CompactRun& run, Json& step) {
    ReplayedRing* ring = ringOf(run, step);
    if (ring == nullptr) {
        return;
    }
    Derived derived;
    derive(*ring, step, derived);
    replayPast(*ring, step);
    bool left[2] = {false, false};
    bool none[2] = {false, false};
    for (int f = 0; f < 2; ++f) {
        const Json& given = memberOf(step, kDerivedFields[f]);
        const Json& found = derived.fields[f];
        left[f] = !given.is_null() && !found.is_null() && dumped(given) == dumped(found);
        none[f] = given.is_null() && !found.is_null();
    }
    for (int f = 1; f >= 0; --f) {
        if (left[f]) {
            dropLast(step, kDerivedFields[f]);
        }
    }
    for (int f = 0; f < 2; ++f) {
        if (none[f]) {
            step[kDerivedFields[f]] = nullptr;
        }
    }
}

} // namespace json_record

using namespace json_record;

std::string TraceExpander::expand(const std::string& line) {
    Json record = Json::parse(line);
    Released released(record);
    const Json& type = memberOf(record, "type");
    if (type == "entry") {
        startCompactRun(run_);
    } else if (type == "list" && record.contains("derived")) {
        dropLast(record, "derived");
        replayRing(run_, record);
    } else if (type == "step") {
        if (ReplayedRing* ring = ringOf(run_, record)) {
            Derived derived;
            derive(*ring, record, derived);
            for (int f = 0; f < 2; ++f) {
                const auto given = record.find(kDerivedFields[f]);
                if (given != record.end()) {
                    derived.fields[f] = std::move(*given); // as written; null: none
                }
            }
            dropLast(record, kDerivedFields[1]);
            dropLast(record, kDerivedFields[0]);
            for (int f = 0; f < 2; ++f) {
                if (!derived.fields[f].is_null()) {
                    record[kDerivedFields[f]] = std::move(derived.fields[f]);
                }
            }
            replayPast(*ring, record);
        }
    }
    return dumped(record);
}

} // namespace steps
