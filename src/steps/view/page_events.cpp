// The page's own events (page_events.h), built as the trace's records are
// (json_record.h).
#include "steps/view/page_events.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "console/console.h"
#include "steps/record/json_record.h"

namespace steps::page_events {

namespace {

using namespace json_record;

// The code shown beside a step or a move, for the page: its file and its
// lines with their marks.
Json codeRecord(const CodeView& code) {
    // Gathers the lines before the record that will hold them; a view without lines gives an empty
    // array, so the key "lines" is present either way.
    Json lines = Json::array();
    for (const CodeViewLine& line : code.lines) {
        // A mark is two bytes taken by length, so it needs no terminator, and its first byte alone
        // decides: a blank there sends an empty string, whatever the second byte is.
        lines.push_back(object({{"line", line.line},
                                {"text", std::string(line.text)},
                                {"mark", line.mark[0] == ' ' ? "" : std::string(line.mark, 2)}}));
    }
    // Callers must test code.file for null first, as shown and moveAsking do, because the name is
    // written here without a check.
    Json shownCode = object({{"file", code.file}});
    shownCode["lines"] = std::move(lines);
    return shownCode;
}

// A move's choices as the page gets them: their texts and the node each
// acts on.
Json moveChoicesRecord(const std::vector<TraceWriter::MoveChoice>& choices, bool english) {
    Json all = Json::array();
    Released released(all);
    for (const TraceWriter::MoveChoice& choice : choices) {
        Json one = object({{"text", utf8(choice.text, english)}});
        one["node"] = nodeOrNull(choice.target);
        // Written only when true, so a choice without this key builds nothing.
        if (choice.builds) {
            one["builds"] = true;
        }
        all.push_back(std::move(one));
    }
    // Moves the array into a new object for the caller. Returning `all` by name could let the
    // compiler build it directly in the caller's result, and `released`, which is set up on `all`
    // and destroyed after the return value is made, would then still be tied to what the caller
    // receives.
    return Json(std::move(all));
}

// The lists a move's drawing shows, in order: those the step before it drew
// (all, before the first step), then any other that holds a node a move
// acts on, as the lists stand at the move (the step's first changesBefore
// changes made).
Json moveListsRecord(const Recorder& recorder, std::size_t index,
                     const std::vector<TraceWriter::MoveChoice>& choices, int changesBefore) {
    const std::vector<WatchedList>& lists = recorder.lists();
    // Holds indexes into `lists`, not ids; the ids are looked up at the end. Bit k of a step's
    // `lists` stands for list k, so a mask of 5 draws lists 0 and 2. At index 0 there is no step
    // before, and index - 1 would wrap, so that test comes first.
    std::vector<std::size_t> drawn;
    for (std::size_t list = 0; list < lists.size(); ++list) {
        if (index == 0 || (recorder.step(index - 1).lists & (1u << list)) != 0) {
            drawn.push_back(list);
        }
    }
    const std::vector<RecordedChange> changes = recorder.changesOf(index);
    // Tells whether a node is in a list at the moment of the move: it starts from the list as
    // shown, then lets the step's first changesBefore changes override that, the latest one for
    // this node and list winning. With node 7 shown in list 0, change 0 erasing it there and
    // change 1 putting it in list 1, a changesBefore of 1 finds it in neither list, and 2 finds it
    // in list 1.
    const auto holds = [&](std::size_t list, int node) {
        const std::vector<int>& ids = lists[list].shown.ids;
        bool held = std::find(ids.begin(), ids.end(), node) != ids.end();
        for (std::size_t i = 0; i < changes.size() && i < static_cast<std::size_t>(changesBefore); ++i) {
            if (changes[i].node == node && changes[i].list == static_cast<int>(list)) {
                held = changes[i].change.kind != ListChange::Kind::kErase;
            }
        }
        return held;
    };
    // A target of 0 means the choice acts on no node and adds no list. The search of `drawn` keeps
    // a list from being added twice when several choices touch it or the step before drew it
    // already.
    for (const TraceWriter::MoveChoice& choice : choices) {
        for (std::size_t list = 0; list < lists.size() && choice.target != 0; ++list) {
            if (holds(list, choice.target) && std::find(drawn.begin(), drawn.end(), list) == drawn.end()) {
                drawn.push_back(list);
            }
        }
    }
    Json record = Json::array();
    Released released(record);
    for (std::size_t list : drawn) {
        record.push_back(lists[list].id);
    }
    return Json(std::move(record));
}

// A circle as it stands before a move, as the step before it leaves it:
// those standing, those out so far (their values while the step before
// listed all of them), and the one the count goes on from.
Json circleBeforeRecord(const Recorder& recorder, const CircleRecord& round) {
    const WatchedList& list = recorder.lists()[static_cast<std::size_t>(round.list)];
    const Nodes& nodes = list.shown;
    // The list keeps those standing in its first `standing` positions and those out after them, so
    // `standing` must not exceed the list's size, or the unsigned subtraction below wraps.
    const std::size_t standing = static_cast<std::size_t>(round.standing);
    const std::size_t out = nodes.size() - standing;
    // When the step before put someone out, its listing was decided on the count without that one.
    // Of 10 nodes with 7 standing, 3 are out; if one of them left in that step, outBefore is 2.
    const std::size_t outBefore = round.leaving != 0 ? out - 1 : out;
    Json record = object({{"list", list.id}, {"standing", round.standing}, {"from", nodeOrNull(round.next)}});
    Released released(record);
    record["gone"] = Json::array();
    // The limit is tested on outBefore but all `out` values are written, so the list may run one
    // past the limit. Beyond it "gone" stays empty, and goneCount alone tells a long circle from
    // one nobody has left.
    if (outBefore <= static_cast<std::size_t>(kCountedRunKept)) {
        for (std::size_t i = 0; i < out; ++i) {
            record["gone"].push_back(nodes.values[standing + i]);
        }
    }
    record["goneCount"] = out;
    return Json(std::move(record));
}

} // namespace

// Sends the page the heading and code of a step. Like the other senders here it returns before
// building anything when no page is attached. Steps are counted from 0 in the recorder and from 1
// in the events, hence index + 1. The key "code" is left out when the view has no file.
void shown(std::size_t index, const std::string& heading, int entry, int run, const CodeView& code,
           bool english) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("show", entry, run);
    Released released(event);
    event["step"] = index + 1;
    event["heading"] = utf8(heading, english);
    if (code.file != nullptr) {
        event["code"] = codeRecord(code);
    }
    console::pageEvent(dumped(event));
}

// Sends a question with its choices in the order given, so a choice's place in the array matches
// its place in `choices`.
void asking(std::size_t index, const std::string& text, const std::vector<std::string>& choices, int entry,
            int run, bool english) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("ask", entry, run);
    Released released(event);
    event["step"] = index + 1;
    event["text"] = utf8(text, english);
    event["choices"] = choicesRecord(choices, english);
    console::pageEvent(dumped(event));
}

// Repeats the entry, run and step that asking sends for the same index, which is what ties the
// verdict to its question; the choices are not sent again.
void answered(std::size_t index, bool right, const std::string& text, int entry, int run, bool english) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("answer", entry, run);
    Released released(event);
    event["step"] = index + 1;
    event["right"] = right;
    event["text"] = utf8(text, english);
    console::pageEvent(dumped(event));
}

// Sends all the page needs to draw the state a move is chosen in: the pointers by name, the
// changes the step has already made, and the lists, with the circle as the step before left it.
// Pointer names are keys, so two pointers of one name would leave just the later one.
void moveAsking(const Recorder& recorder, std::size_t index, const std::string& text,
                const std::vector<TraceWriter::MoveChoice>& choices, const std::vector<Pointer>& pointers,
                const CodeView& code, int attempt, int entry, int run, bool english) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("moveAsk", entry, run);
    Released released(event);
    event["step"] = index + 1;
    event["try"] = attempt;
    event["text"] = utf8(text, english);
    event["choices"] = moveChoicesRecord(choices, english);
    event["pointers"] = Json::object();
    for (const Pointer& pointer : pointers) {
        event["pointers"][pointer.name] = pointerTarget(pointer.node);
    }
    const Decision* decision = recorder.decisionOf(index);
    // A step without a decision counts as having made no changes yet. The same number goes to
    // moveListsRecord, so that the changes sent and the lists chosen describe one moment.
    const int changesBefore = decision != nullptr ? decision->changesBefore : 0;
    if (changesBefore > 0) {
        const std::vector<RecordedChange> all = recorder.changesOf(index);
        event["changes"] = Json::array();
        for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(changesBefore); ++i) {
            event["changes"].push_back(changeRecord(recorder, all[i]));
        }
    }
    if (code.file != nullptr) {
        event["code"] = codeRecord(code);
    }
    event["lists"] = moveListsRecord(recorder, index, choices, changesBefore);
    // A negative list means the decision concerns no particular list, so it is tested before it is
    // used as an index.
    if (decision != nullptr && decision->list >= 0) {
        event["whole"] = recorder.lists()[static_cast<std::size_t>(decision->list)].id;
    }
    // The first step has no step before it to take a circle from, and index - 1 would wrap; a null
    // record leaves the key out.
    if (const CircleRecord* round = index == 0 ? nullptr : recorder.circleOf(index - 1)) {
        event["circle"] = circleBeforeRecord(recorder, *round);
    }
    console::pageEvent(dumped(event));
}

// Sends the outcome of one attempt at a move. An absent answer or mistake is written as null
// rather than left out, so both keys are in every event of this type.
void moveResult(std::size_t index, const MoveResult& result, int entry, int run, bool english) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("moveResult", entry, run);
    Released released(event);
    event["step"] = index + 1;
    event["answer"] = result.answer ? Json(*result.answer) : Json(nullptr);
    event["right"] = result.right;
    event["mistake"] = result.mistake == nullptr ? Json(nullptr) : Json(result.mistake);
    event["text"] = utf8(result.feedback, english);
    event["drawing"] = utf8(result.drawing, english);
    event["explanation"] = utf8(result.explanation, english);
    event["again"] = result.again;
    event["fixed"] = result.fixed;
    event["lists"] = Json::array();
    for (const MovedList& list : result.lists) {
        event["lists"].push_back(object({{"name", utf8(list.name, english)},
                                         {"ring", list.ring},
                                         {"values", list.values},
                                         {"leaving", list.leaving},
                                         {"leaked", list.leaked},
                                         {"lost", list.lost},
                                         {"end", list.end}}));
    }
    console::pageEvent(dumped(event));
}

// Sends the statements in the order given; `attempt` and `chosen` pass through unchanged.
void poolAsking(std::size_t index, const std::vector<std::string>& statements, int attempt, int chosen,
                int entry, int run, bool english) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("poolAsk", entry, run);
    Released released(event);
    event["step"] = index + 1;
    event["try"] = attempt;
    event["chosen"] = chosen;
    event["statements"] = Json::array();
    for (const std::string& statement : statements) {
        event["statements"].push_back(utf8(statement, english));
    }
    console::pageEvent(dumped(event));
}

// Returns the event's text instead of sending it, without asking whether a page is attached.
// "skips" is written only when false, so an event without it allows skipping.
std::string waitEvent(const char* what, bool skips) {
    Json event = object({{"type", "wait"}, {"for", what}});
    if (!skips) {
        event["skips"] = false;
    }
    Released released(event);
    return event.dump();
}

std::string reportEvent(const std::string& header, const std::string& line) {
    Json event = object({{"type", "report"}, {"header", header}, {"line", line}});
    Released released(event);
    // The header and line go in without passing through utf8, and a plain dump throws on bytes
    // that are not valid UTF-8; `replace` puts a replacement character there instead. An indent of
    // -1 keeps the record on one line.
    return event.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string introEvent(int entry, int run, const std::string& lesson, bool english) {
    Json event = object({{"type", "intro"}, {"entry", entry}, {"run", run}});
    Released released(event);
    Json lines = Json::array();
    std::size_t start = 0;
    // Splits at line ends, strips leading tabs and blanks, and drops lines with nothing else. For
    // "a", an empty line and a tab with "b" (5 bytes), the starts are 0, 2 and 3, giving "a" and
    // "b"; the last end is the size, 5, so start becomes 6 and the loop stops.
    for (std::size_t end = 0; start <= lesson.size(); start = end + 1) {
        end = std::min(lesson.find('\n', start), lesson.size());
        const std::string line = lesson.substr(start, end - start);
        const std::size_t text = line.find_first_not_of("\t ");
        if (text != std::string::npos) {
            lines.push_back(utf8(line.substr(text), english));
        }
    }
    event["lines"] = std::move(lines);
    return event.dump();
}

std::string growthRecord(int entry, const std::string& csv, const CostProfile& profile,
                         const std::vector<GrowthSeries>& series) {
    Json record = object({{"type", "growth"}, {"entry", entry}, {"csv", csv}});
    Released released(record);
    record["orders"] = Json::object();
    // Collects the name of each order the two parts expect of their four counters. Orders are
    // keys, so counters that share one write the same entry again.
    for (const PartProfile* part : {&profile.sorting, &profile.rest}) {
        for (int c = 0; c < 4; ++c) {
            const int order = counterOrder(part->orders, c);
            record["orders"][orderId(order)] = orderShown(order);
        }
    }
    record["series"] = Json::array();
    for (const GrowthSeries& one : series) {
        // A reference into the array, good only until the next series is added, so the points are
        // filled in within this pass.
        Json& added = record["series"].emplace_back(object({{"part", one.part},
                                                            {"counter", one.counter},
                                                            {"order", orderId(one.exponent)},
                                                            {"shown", orderShown(one.exponent)}}));
        // kStaysZero marks a counter that does not grow and is no real exponent, so it goes out as
        // null to keep it from being used as a number.
        added["exponent"] = one.exponent == kStaysZero ? Json(nullptr) : Json(one.exponent);
        added["points"] = Json::array();
        for (const auto& [n, count] : one.points) {
            added["points"].push_back(Json::array({n, count}));
        }
    }
    return record.dump();
}

} // namespace steps::page_events
