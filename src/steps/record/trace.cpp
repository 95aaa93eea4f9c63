// Every record of the trace is built here, with nlohmann's ordered_json so
// that `type` comes first (json_record.h: how a record is built and goes);
// the file's compact steps are made in trace_compact.cpp.
#include "steps/record/trace.h"

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "console/console.h"
#include "quote.h"
#include "steps/record/json_record.h"
#include "trace_file.h"

namespace steps {

namespace {

using namespace json_record;

const char kProgram[] = "linklist-demo";

// A text of the program in the run's language, as UTF-8.
std::string utf8(const std::string& text, bool english) { return english ? text : console::gbkToUtf8(text); }

const char* languageOf(bool english) { return english ? "en" : "zh"; }

// The ordered Json keeps keys as they were inserted, so type, entry and run lead the line and
// whatever the caller adds follows in the order of its statements. Moving such a statement changes
// the record's text.
Json record(const char* type, int entry, int run) {
    return object({{"type", type}, {"entry", entry}, {"run", run}});
}

// Node id 0 stands for "no node" throughout these records and is written as null, so a reader
// never meets 0 as an id.
Json nodeOrNull(int node) { return node == 0 ? Json(nullptr) : Json(node); }

// A pointer's node: its id, null for none, "head" for a head node.
Json pointerTarget(int node) { return node == kHeadNode ? Json("head") : nodeOrNull(node); }

// The nodes the step marks as at hand (the terminal's [x]), by list and node,
// as the step leaves its lists.
// A watched list as it stands after the step being written.
const Nodes& after(const WatchedList& list, bool asShown) { return asShown ? list.shown : list.live; }

// The result is built by a move, which makes it a separate object from the local that `released`
// was given. Returned by name, the local could itself be the result at the moment `released` is
// destroyed. The other builders here that hold a Released return in the same way.
Json atHandRecord(const Recorder& recorder, std::size_t index, bool asShown) {
    Json atHand = Json::array();
    Released released(atHand);
    for (const Mark& mark : recorder.marksOf(index)) {
        const WatchedList& list = recorder.lists()[static_cast<std::size_t>(mark.list)];
        const Nodes& nodes = after(list, asShown);
        // Positions count from 1: in a list of three nodes position 3 reads ids[2], while 0 and 4
        // are left out. The lower bound is tested first, so the cast to an unsigned index never
        // sees a negative number.
        if (mark.marked && mark.position >= 1 && mark.position <= static_cast<int>(nodes.size())) {
            atHand.push_back(object(
                {{"list", list.id}, {"node", nodes.ids[static_cast<std::size_t>(mark.position - 1)]}}));
        }
    }
    return Json(std::move(atHand));
}

// The keys depend on the kind: an insert has both node and value, an erase only the node, a set
// only the value. studentStep keeps to the same rule for its own changes.
Json changeRecord(const Recorder& recorder, const RecordedChange& recorded) {
    const std::string& list = recorder.lists()[static_cast<std::size_t>(recorded.list)].id;
    const ListChange& change = recorded.change;
    switch (change.kind) {
    case ListChange::Kind::kInsert:
        return object({{"list", list},
                       {"op", "insert"},
                       {"at", change.position},
                       {"node", recorded.node},
                       {"value", change.value}});
    case ListChange::Kind::kErase:
        return object({{"list", list}, {"op", "erase"}, {"at", change.position}, {"node", recorded.node}});
    // Leaves the switch for the return below it, so that the function ends in a return whatever
    // the kind is.
    case ListChange::Kind::kSet:
        break;
    }
    return object({{"list", list}, {"op", "set"}, {"at", change.position}, {"value", change.value}});
}

Json argsRecord(const Step& step) {
    Json args = Json::object();
    Released released(args);
    const std::vector<std::string> names = paramsOf(*step.text);
    // Names and values are paired by index, which needs step.args to be in place order already.
    // The names "a b" with {7, 2} give {"a": 7, "b": 2}; if one side is longer, its surplus is
    // dropped.
    for (std::size_t i = 0; i < names.size() && i < step.args.size(); ++i) {
        args[names[i]] = step.args[i];
    }
    return Json(std::move(args));
}

Json countersRecord(const ListCounters& counters) {
    Json record = Json::object();
    Released released(record);
    // One index picks both the name and the value, so kCounterNames and counterValue must keep the
    // same order. The count of four is repeated in ordersRecord and growthRecord and has to change
    // with them.
    for (int c = 0; c < 4; ++c) {
        record[kCounterNames[c]] = counterValue(counters, c);
    }
    return Json(std::move(record));
}

Json ordersRecord(const CounterOrders& orders) {
    Json record = Json::object();
    Released released(record);
    for (int c = 0; c < 4; ++c) {
        record[kCounterNames[c]] = orderId(counterOrder(orders, c));
    }
    return Json(std::move(record));
}

Json aboutRecord(const Args& about) {
    Json record = Json::object();
    Released released(record);
    for (const auto& [name, value] : about) {
        record[name.id] = value;
    }
    return Json(std::move(record));
}

Json decisionRecord(const Recorder& recorder, const Decision& decision) {
    Json record = object({{"kind", decision.kind->id}});
    Released released(record);
    record["about"] = aboutRecord(decision.about);
    record["choices"] = decision.choices;
    record["taken"] = decision.taken;
    // A negative index means the decision belongs to no list; the key is then absent, not null.
    if (decision.list >= 0) {
        record["list"] = recorder.lists()[static_cast<std::size_t>(decision.list)].id;
    }
    record["decisive"] = decision.decisive;
    return Json(std::move(record));
}

// The people of a circle out before the step: past those standing, less the
// one this step moved there; their numbers while few, as the terminal's
// "gone" line lists them.
Json circleRecord(const Recorder& recorder, const CircleRecord& round, bool asShown) {
    const WatchedList& list = recorder.lists()[static_cast<std::size_t>(round.list)];
    const Nodes& nodes = after(list, asShown);
    // The list holds the standing first and those who are out behind them. With 10 nodes and 7
    // standing, goneNow is 3; if this step moved someone out, gone is 2, the number before the
    // step. The arithmetic is unsigned, so standing must not exceed the size, and a leaving node
    // needs at least one node past the standing, or the result wraps round.
    const std::size_t goneNow = nodes.size() - static_cast<std::size_t>(round.standing);
    const std::size_t gone = round.leaving != 0 ? goneNow - 1 : goneNow;
    Json record = object({{"list", list.id}, {"standing", round.standing}, {"from", nodeOrNull(round.from)}});
    Released released(record);
    record["counted"] = round.counted;
    record["countedCount"] = round.countedCount;
    record["leaving"] = nodeOrNull(round.leaving);
    record["next"] = nodeOrNull(round.next);
    record["gone"] = Json::array();
    // Beyond the limit the array stays empty and only goneCount tells how many there are. In the
    // example the loop reads values 7 and 8; the one leaving now, at index 9, is named by
    // "leaving" instead.
    if (gone <= static_cast<std::size_t>(kCountedRunKept)) {
        for (std::size_t i = 0; i < gone; ++i) {
            record["gone"].push_back(nodes.values[static_cast<std::size_t>(round.standing) + i]);
        }
    }
    record["goneCount"] = gone;
    return Json(std::move(record));
}

} // namespace

TraceWriter::TraceWriter(const std::string& path, const std::vector<ListFile>& listFiles, Steps steps)
    : path_(path), steps_(steps) {
    // An opening that yields no file leaves file_ null. The writer still works then: toFile
    // returns at once, and the page goes on getting its events.
    trace_file::Opening opening = trace_file::open(path, listFiles);
    file_ = opening.file;
    openProblem_ = std::move(opening.problem);
}

TraceWriter::~TraceWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

// One line, in one unbuffered write: a line that fails part way is cut
// off again, so that the file holds whole lines only.
void TraceWriter::write(const std::string& line) {
    // The page gets the line before the file does, so a line whose file write throws has already
    // been sent to the page. The line comes without its newline, which toFile adds.
    console::pageEvent(line);
    toFile(line);
}

void TraceWriter::toFile(std::string line) {
    if (file_ == nullptr) {
        return;
    }
    line += '\n';
    // A short write need not set errno, so it is cleared first and EIO stands in if it is still 0.
    // Otherwise the message could name an error left by some earlier call.
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        // The error is saved before cutBack and fclose, since either may change errno.
        const int error = errno != 0 ? errno : EIO;
        // written_ is the length up to the last whole line. If it is 120 and a 40-byte line fails
        // after 15 bytes, the file is cut back to 120.
        trace_file::cutBack(file_, written_);
        std::fclose(file_);
        // Without this the destructor would close the file a second time. It also makes later
        // calls of toFile return quietly, so the failure is thrown once.
        file_ = nullptr;
        throw TraceFailed("linklist-demo: cannot write the trace file " + quote(path_) + ": " +
                          std::strerror(error));
    }
    // Counted only after both the write and the flush succeeded, newline included; cutBack relies
    // on this sum being the end of a whole line.
    written_ += static_cast<long long>(line.size());
}

namespace {

// The code shown beside a step or a move, for the page: its file and its
// lines with their marks.
Json codeRecord(const CodeView& code) {
    Json lines = Json::array();
    for (const CodeViewLine& line : code.lines) {
        // A mark that begins with a blank counts as none and becomes an empty string. For any
        // other, exactly two characters are copied, so the mark must have at least two.
        lines.push_back(object({{"line", line.line},
                                {"text", std::string(line.text)},
                                {"mark", line.mark[0] == ' ' ? "" : std::string(line.mark, 2)}}));
    }
    Json shownCode = object({{"file", code.file}});
    shownCode["lines"] = std::move(lines);
    return shownCode;
}

} // namespace

void TraceWriter::shown(std::size_t index, int entry, int run, const CodeView& code) {
    // A "show" event goes to the page alone and leaves nothing in the file, so without a page
    // there is no point in building it. The other page-only events return early in the same way.
    if (!console::hasPage()) {
        return;
    }
    Json event = record("show", entry, run);
    Released released(event);
    // Steps are indexed from 0 inside the program and numbered from 1 in the records; the other
    // records made from an index add 1 too.
    event["step"] = index + 1;
    // A view without a file has no code to show, and the key is left out.
    if (code.file != nullptr) {
        event["code"] = codeRecord(code);
    }
    console::pageEvent(dumped(event));
}

namespace {

Json choicesRecord(const std::vector<std::string>& choices, bool english) {
    Json all = Json::array();
    Released released(all);
    for (const std::string& choice : choices) {
        all.push_back(utf8(choice, english));
    }
    return Json(std::move(all));
}

} // namespace

// Puts a question to the page while it is still open. The event has no field for the right choice;
// that goes out with question(), which writes the answer given and the right index together, to
// the page and the file.
void TraceWriter::asking(std::size_t index, const std::string& text, const std::vector<std::string>& choices,
                         int entry, int run, bool english) {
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

void TraceWriter::question(std::size_t index, const std::string& text,
                           const std::vector<std::string>& choices, int right, std::optional<int> answer,
                           int entry, int run, bool english) {
    Json line = record("question", entry, run);
    Released released(line);
    line["step"] = index + 1;
    line["text"] = utf8(text, english);
    line["choices"] = choicesRecord(choices, english);
    line["right"] = right;
    // No answer is written as null, which keeps it apart from choice 0.
    line["answer"] = answer ? Json(*answer) : Json(nullptr);
    write(dumped(line));
}

// Tells the page how the answer was judged. It is not written to the file, where the question
// record already holds both "right" and "answer"; here "right" is a yes or no, there it is an
// index.
void TraceWriter::answered(std::size_t index, bool right, const std::string& text, int entry, int run,
                           bool english) {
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

void TraceWriter::score(int right, int asked, int entry, int run) {
    Json line = record("score", entry, run);
    Released released(line);
    line["right"] = right;
    line["asked"] = asked;
    write(dumped(line));
}

namespace {

// Serves two readers. For the page, which is still asking, a choice has its text and the node it
// acts on but not its mistake, so the event does not give the solution away. For the settled
// record the mistake is written, null when there is none, and the node is not.
Json moveChoicesRecord(const std::vector<TraceWriter::MoveChoice>& choices, bool english, bool forPage) {
    Json all = Json::array();
    Released released(all);
    for (const TraceWriter::MoveChoice& choice : choices) {
        Json one = object({{"text", utf8(choice.text, english)}});
        if (forPage) {
            one["node"] = nodeOrNull(choice.target);
        } else {
            one["mistake"] = choice.mistake == nullptr ? Json(nullptr) : Json(choice.mistake);
            if (choice.also != nullptr) {
                one["alsoMistake"] = choice.also;
            }
        }
        // Written only when true; a reader must take a missing key as false.
        if (choice.builds) {
            one["builds"] = true;
        }
        all.push_back(std::move(one));
    }
    return Json(std::move(all));
}

// The lists a move's drawing shows, in order: those the step before it drew
// (all, before the first step), then any other that holds a node a move
// acts on, as the lists stand at the move (the step's first changesBefore
// changes made).
Json moveListsRecord(const Recorder& recorder, std::size_t index,
                     const std::vector<TraceWriter::MoveChoice>& choices, int changesBefore) {
    const std::vector<WatchedList>& lists = recorder.lists();
    std::vector<std::size_t> drawn;
    for (std::size_t list = 0; list < lists.size(); ++list) {
        // A step's lists are a bit mask with bit k for list k: the value 5 (binary 101) draws
        // lists 0 and 2. Index 0 is tested first because it has no step before it to ask.
        if (index == 0 || (recorder.step(index - 1).lists & (1u << list)) != 0) {
            drawn.push_back(list);
        }
    }
    const std::vector<RecordedChange> changes = recorder.changesOf(index);
    // Tells whether a list holds a node at the moment of the move. It starts from the shown ids
    // and replays the step's first changesBefore changes, the last one that touches this node in
    // this list deciding. If change 0 inserts node 9 and change 1 erases it, the node is held with
    // changesBefore 1 but not with 2.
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
    for (const TraceWriter::MoveChoice& choice : choices) {
        // A choice with target 0 acts on no node, so the condition ends the loop before its first
        // list.
        for (std::size_t list = 0; list < lists.size() && choice.target != 0; ++list) {
            // The search in drawn keeps a list from appearing twice when several choices act on
            // nodes in it.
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
    const std::size_t standing = static_cast<std::size_t>(round.standing);
    const std::size_t out = nodes.size() - standing;
    // Here `round` is the record of the step before the move. With 10 nodes, 7 standing and one
    // leaving in that step, out is 3 and outBefore is 2: the person who left then counts as out by
    // now.
    const std::size_t outBefore = round.leaving != 0 ? out - 1 : out;
    Json record = object({{"list", list.id}, {"standing", round.standing}, {"from", nodeOrNull(round.next)}});
    Released released(record);
    record["gone"] = Json::array();
    // The limit is compared with outBefore, the same number circleRecord used for that step, so
    // the values are listed here exactly when they were listed there. The loop then runs to out,
    // so the array may hold one value more than kCountedRunKept.
    if (outBefore <= static_cast<std::size_t>(kCountedRunKept)) {
        for (std::size_t i = 0; i < out; ++i) {
            record["gone"].push_back(nodes.values[standing + i]);
        }
    }
    record["goneCount"] = out;
    return Json(std::move(record));
}

} // namespace

// Sends the page what it needs to draw a move that is still open: the choices without their
// mistakes, the pointers, and the lists and circle as they stand at the move. The settled move is
// recorded later by move().
void TraceWriter::moveAsking(const Recorder& recorder, std::size_t index, const std::string& text,
                             const std::vector<MoveChoice>& choices, const std::vector<Pointer>& pointers,
                             const CodeView& code, int attempt, int entry, int run, bool english) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("moveAsk", entry, run);
    Released released(event);
    event["step"] = index + 1;
    event["try"] = attempt;
    event["text"] = utf8(text, english);
    event["choices"] = moveChoicesRecord(choices, english, true);
    event["pointers"] = Json::object();
    for (const Pointer& pointer : pointers) {
        event["pointers"][pointer.name] = pointerTarget(pointer.node);
    }
    const Decision* decision = recorder.decisionOf(index);
    // A step may make some of its changes before the learner is asked. Their number comes from the
    // decision, and without a decision none count as made.
    const int changesBefore = decision != nullptr ? decision->changesBefore : 0;
    // The page is sent those early changes so that its drawing can match the lists at the move.
    // The loop is also bounded by the changes the step really has, and the key is absent when
    // there are none to make.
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
    if (decision != nullptr && decision->list >= 0) {
        event["whole"] = recorder.lists()[static_cast<std::size_t>(decision->list)].id;
    }
    // The circle comes from the previous step, as this one has not been shown yet. The test for 0
    // keeps index - 1 from wrapping round.
    if (const CircleRecord* round = index == 0 ? nullptr : recorder.circleOf(index - 1)) {
        event["circle"] = circleBeforeRecord(recorder, *round);
    }
    console::pageEvent(dumped(event));
}

// Like moveAsking, but for a task of putting statements in order: the page gets the statements,
// the number of the try and `chosen`. The pool and the right order reach the file through move().
void TraceWriter::poolAsking(std::size_t index, const std::vector<std::string>& statements, int attempt,
                             int chosen, int entry, int run, bool english) {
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

// Sends the page the outcome of one try, with the lists as the chosen move leaves them. It may be
// sent several times for a step, as "again" suggests another try; the file gets a single summary
// from move().
void TraceWriter::moveResult(std::size_t index, const MoveResult& result, int entry, int run, bool english) {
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

void TraceWriter::move(std::size_t index, const SettledMove& settled, int entry, int run, bool english) {
    Json line = record("move", entry, run);
    Released released(line);
    line["step"] = index + 1;
    line["choices"] = moveChoicesRecord(settled.choices, english, false);
    line["right"] = settled.right;
    line["answers"] = Json::array();
    // The answers keep their order, with null for a try that has none, so their count is still the
    // number of tries.
    for (const std::optional<int>& answer : settled.answers) {
        line["answers"].push_back(answer ? Json(*answer) : Json(nullptr));
    }
    line["fixed"] = settled.fixed;
    line["lettered"] = settled.lettered;
    line["rightAt"] = settled.rightAt ? Json(*settled.rightAt) : Json(nullptr);
    // The keys from "pool" to "poolLettered" come as a group and are absent when the move had no
    // statements to order. An order that was not given is null within "orders", so that its place
    // is kept.
    if (!settled.pool.empty()) {
        line["pool"] = Json::array();
        for (const std::string& statement : settled.pool) {
            line["pool"].push_back(utf8(statement, english));
        }
        line["rightOrder"] = settled.rightOrder;
        line["orders"] = Json::array();
        for (const std::optional<std::vector<int>>& order : settled.orders) {
            line["orders"].push_back(order ? Json(*order) : Json(nullptr));
        }
        line["poolLettered"] = settled.poolLettered;
    }
    // Negative means that the number does not apply and the key is left out; 0 is a real value and
    // is written.
    if (settled.changesBefore >= 0) {
        line["changesBefore"] = settled.changesBefore;
    }
    write(dumped(line));
}

// Uses the same "score" type as score() and adds "fixed" and "mistakes", so a reader tells the two
// apart by those keys.
void TraceWriter::practiceScore(int right, int asked, int fixed, const std::vector<std::string>& mistakes,
                                int entry, int run) {
    Json line = record("score", entry, run);
    Released released(line);
    line["right"] = right;
    line["asked"] = asked;
    line["fixed"] = fixed;
    line["mistakes"] = mistakes;
    write(dumped(line));
}

void TraceWriter::checkCase(const CheckedCase& checked, int entry, int run, bool english) {
    Json line = record("check", entry, run);
    Released released(line);
    line["case"] = checked.number;
    line["name"] = utf8(checked.name, english);
    line["input"] = utf8(checked.input, english);
    // A missing result is null, which differs from an empty one: the caller decides which it is by
    // leaving the optional unset.
    line["expected"] = checked.expected ? Json(*checked.expected) : Json(nullptr);
    line["got"] = checked.got ? Json(*checked.got) : Json(nullptr);
    line["right"] = checked.right;
    line["faults"] = checked.faults;
    line["changed"] = Json::object();
    for (const auto& [name, now] : checked.changed) {
        line["changed"][name] = now;
    }
    line["returnedGiven"] = checked.returnedGiven.empty() ? Json(nullptr) : Json(checked.returnedGiven);
    write(dumped(line));
}

void TraceWriter::studentList(const std::string& name, const std::vector<std::pair<int, int>>& nodes,
                              int entry, int run, bool english) {
    Json line = record("list", entry, run);
    Released released(line);
    // studentStep names this same id in its changes and in "lists"; the three must agree for a
    // reader to match the steps with the list.
    line["id"] = "yours";
    line["name"] = utf8(name, english);
    line["ring"] = false;
    line["nodes"] = Json::array();
    for (const auto& [node, value] : nodes) {
        line["nodes"].push_back(Json::array({node, value}));
    }
    write(dumped(line));
}

// Writes a line of the learner's own run as a "step" record with the basic keys that step() uses,
// so one reader can take both. What has no counterpart is still written but empty, such as
// phaseTitle and atHand. It goes to the file in full, without the compact form.
void TraceWriter::studentStep(const StudentStep& step, int entry, int run, bool english) {
    Json line = record("step", entry, run);
    Released released(line);
    line["step"] = step.number;
    line["phase"] = "your-run";
    line["phaseTitle"] = "";
    line["key"] = "yourLine";
    line["args"] = object({{"line", step.line}});
    line["text"] = utf8(step.text, english);
    line["code"] = object({{"file", step.file}, {"line", step.line}, {"text", step.code}});
    line["pointers"] = Json::object();
    for (const auto& [name, node] : step.pointers) {
        // Any negative node number here means the head; it is turned into kHeadNode so that
        // pointerTarget writes "head". 0 becomes null as elsewhere.
        line["pointers"][name] = pointerTarget(node < 0 ? kHeadNode : node);
    }
    line["changes"] = Json::array();
    for (const StudentChange& change : step.changes) {
        Json one = object({{"list", "yours"}, {"op", change.op}, {"at", change.at}});
        if (std::strcmp(change.op, "set") != 0) {
            one["node"] = change.node;
        }
        if (std::strcmp(change.op, "erase") != 0) {
            one["value"] = change.value;
        }
        line["changes"].push_back(std::move(one));
    }
    line["atHand"] = Json::array();
    line["lists"] = Json::array({"yours"});
    write(dumped(line));
}

// The trace's header, which belongs to no entry or run and therefore does not use record(). A run
// without a seed has null, since 0 is a possible seed.
void TraceWriter::start(std::optional<std::uint32_t> seed, bool english) {
    Json line = object({{"type", "trace"},
                        {"version", 1},
                        {"program", kProgram},
                        {"programVersion", LINKLIST_VERSION},
                        {"seed", seed ? Json(*seed) : Json(nullptr)},
                        {"lang", languageOf(english)}});
    Released released(line);
    write(dumped(line));
}

void TraceWriter::entry(int entry, int run, bool english) {
    Json line = record("entry", entry, run);
    Released released(line);
    line["lang"] = languageOf(english);
    write(dumped(line));
    // Begins a new run in the compact state that list() and step() go on to use, so entry() has to
    // come before the lists and steps of its run.
    startCompactRun(compact_);
}

void TraceWriter::list(const WatchedList& list, int entry, int run, bool english) {
    Json line = record("list", entry, run);
    Released released(line);
    line["id"] = list.id;
    line["name"] = utf8(inLanguage(*list.name, english), english);
    line["ring"] = list.ring;
    line["nodes"] = Json::array();
    Json& nodes = line["nodes"];
    // The nodes come from list.first, not from the shown or live state, as [id, value] pairs. The
    // changes in the step records build on this starting point.
    for (std::size_t i = 0; i < list.first.size(); ++i) {
        nodes.push_back(Json::array({list.first.ids[i], list.first.values[i]}));
    }
    // The page's text is made before markCompact is handed the line; the line is then dumped
    // afresh for the file. In the other order the page would get whatever markCompact makes of it.
    console::pageEvent(dumped(line));
    if (file_ != nullptr) {
        if (steps_ == Steps::kCompact) {
            markCompact(compact_, line);
        }
        toFile(dumped(line));
    }
}

// Builds the full record of one step, then sends it to the page and, in full or compact form, to
// the file. asShown picks the state of the lists, shown or live, from which atHand and the circle
// are read, so it must name the one that stands just after this step.
void TraceWriter::step(const Recorder& recorder, std::size_t index, int entry, int run, bool english,
                       bool asShown) {
    const Step& step = recorder.step(index);
    // A negative phase means that the step lies in none; "phase" and "phaseTitle" are then empty
    // strings, and the keys stay.
    const Phase* phase = step.phase < 0 ? nullptr : &recorder.phases()[static_cast<std::size_t>(step.phase)];
    Json line = record("step", entry, run);
    Released released(line);
    line["step"] = index + 1;
    line["phase"] = phase == nullptr ? "" : phase->id;
    line["phaseTitle"] = phase == nullptr ? "" : utf8(inLanguage(*phase->title, english), english);
    line["key"] = step.text->key;
    line["args"] = argsRecord(step);
    line["text"] = utf8(filledIn(*step.text, step.args, english), english);
    line["code"] = object({{"file", step.code->file}, {"line", step.code->line}, {"text", step.code->text}});
    line["pointers"] = Json::object();
    Json& pointers = line["pointers"];
    for (const Pointer& pointer : recorder.pointersOf(index)) {
        pointers[pointer.name] = pointerTarget(pointer.node);
    }
    line["changes"] = Json::array();
    Json& changes = line["changes"];
    for (const RecordedChange& change : recorder.changesOf(index)) {
        changes.push_back(changeRecord(recorder, change));
    }
    line["atHand"] = atHandRecord(recorder, index, asShown);
    line["lists"] = Json::array();
    Json& lists = line["lists"];
    for (std::size_t list = 0; list < recorder.lists().size(); ++list) {
        // One bit per list, so the mask can only name as many lists as an unsigned int has bits.
        if ((step.lists & (1u << list)) != 0) {
            lists.push_back(recorder.lists()[list].id);
        }
    }
    if (const Decision* decision = recorder.decisionOf(index)) {
        line["decision"] = decisionRecord(recorder, *decision);
    }
    if (const CircleRecord* round = recorder.circleOf(index)) {
        line["circle"] = circleRecord(recorder, *round, asShown);
    }
    // The page gets the step in full, the file its compact form.
    console::pageEvent(dumped(line));
    // compactStep gets the line that was just dumped for the page, so it must stay after that
    // call. It also works on compact_, which lasts from step to step, so steps have to be written
    // in the order they were recorded.
    if (file_ != nullptr) {
        if (steps_ == Steps::kCompact) {
            compactStep(compact_, line);
        }
        toFile(dumped(line));
    }
}

void TraceWriter::cost(const CostReport& report, int entry, int run) {
    Json line = record("cost", entry, run);
    Released released(line);
    line["lengths"] = Json::array();
    for (const CostLength& length : report.lengths) {
        line["lengths"].push_back(
            object({{"list", length.list}, {"first", length.first}, {"last", length.last}}));
    }
    line["work"] = object({{"key", report.workWords->key}});
    line["work"]["values"] = report.work;
    line["parts"] = Json::array();
    for (const CostPart& part : report.parts) {
        // emplace_back gives a reference into the array. It is used up before the next turn of the
        // loop, because adding another element may move the earlier ones and leave it dangling.
        Json& added = line["parts"].emplace_back(object({{"part", part.part}}));
        added["counters"] = countersRecord(part.counters);
        added["orders"] = ordersRecord(part.profile.orders);
    }
    write(dumped(line));
}

std::string waitEvent(const char* what, bool skips) {
    Json event = object({{"type", "wait"}, {"for", what}});
    // Only the exception is written: a missing "skips" means true.
    if (!skips) {
        event["skips"] = false;
    }
    Released released(event);
    return event.dump();
}

std::string reportEvent(const std::string& header, const std::string& line) {
    Json event = object({{"type", "report"}, {"header", header}, {"line", line}});
    Released released(event);
    // The -1 keeps the event on one line. With the replace handler, bytes that are not valid UTF-8
    // become the replacement character; the default handler would throw on them.
    return event.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string introEvent(int entry, int run, const std::string& lesson, bool english) {
    Json event = object({{"type", "intro"}, {"entry", entry}, {"run", run}});
    Released released(event);
    Json lines = Json::array();
    std::size_t start = 0;
    // Splits at newlines, the last piece included. "a\n\n  b" has 6 bytes: the pieces begin at 0,
    // 2 and 3, then start becomes 7 and the loop ends. min turns "not found" into the end of the
    // text. Cutting before the conversion is sound, as the second byte of a GBK character is never
    // a newline, tab or blank.
    for (std::size_t end = 0; start <= lesson.size(); start = end + 1) {
        end = std::min(lesson.find('\n', start), lesson.size());
        const std::string line = lesson.substr(start, end - start);
        // Leading blanks and tabs are cut off, and a line of nothing else is dropped, so the
        // example gives "a" and "b".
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
    // Collects the orders of both parts under their ids. Counters with the same order write the
    // same key with the same text, so each order appears once, at the place where it was first
    // met.
    for (const PartProfile* part : {&profile.sorting, &profile.rest}) {
        for (int c = 0; c < 4; ++c) {
            const int order = counterOrder(part->orders, c);
            record["orders"][orderId(order)] = orderShown(order);
        }
    }
    record["series"] = Json::array();
    for (const GrowthSeries& one : series) {
        Json& added = record["series"].emplace_back(object({{"part", one.part},
                                                            {"counter", one.counter},
                                                            {"order", orderId(one.exponent)},
                                                            {"shown", orderShown(one.exponent)}}));
        // A counter that stays zero has no exponent, so the marker kStaysZero becomes null and is
        // not taken for a power; "order" and "shown" are still written for it.
        added["exponent"] = one.exponent == kStaysZero ? Json(nullptr) : Json(one.exponent);
        added["points"] = Json::array();
        for (const auto& [n, count] : one.points) {
            added["points"].push_back(Json::array({n, count}));
        }
    }
    return record.dump();
}

} // namespace steps
