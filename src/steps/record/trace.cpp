// The only file that includes the JSON library: every record of the trace is
// built here, with nlohmann's ordered_json so that `type` comes first.
//
// Memory may run out while a record is built (the run then stops, see
// out_of_memory.h), so no record may need memory to go away: nlohmann's
// destructor flattens a non-empty array or object onto a vector it allocates
// (nlohmann/json#4653), and a failure there, in a destructor, ends the
// program. So objects are built member by member, never from nested braces
// (whose temporary pairs are arrays), and each record is emptied bottom-up
// (released), which allocates nothing, before it goes.
#include "steps/record/trace.h"

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "console/console.h"
#include "quote.h"
#include "trace_file.h"

namespace steps {

namespace {

using Json = nlohmann::ordered_json;

// Empties a value from its leaves up, without allocating: each array or
// object is cleared once its members are empty, and an empty one is
// destroyed without the flattening vector.
void release(Json& value) noexcept {
    if (value.is_array()) {
        Json::array_t& elements = value.get_ref<Json::array_t&>();
        for (Json& element : elements) {
            release(element);
        }
        elements.clear();
    } else if (value.is_object()) {
        Json::object_t& members = value.get_ref<Json::object_t&>();
        for (auto& member : members) {
            release(member.second);
        }
        members.clear();
    }
}

// Releases a record when it goes, however it goes: the lines below build a
// record, then write it, and memory may run out anywhere in between.
class Released {
  public:
    explicit Released(Json& value) : value_(value) {}
    ~Released() { release(value_); }
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;

  private:
    Json& value_;
};

// A member of a flat object: a number, a string, a bool or null.
using Member = std::pair<const char*, Json>;

// More members than any record has.
const std::size_t kMostMembers = 24;

// An object of flat members, in order, added one at a time; later members
// may be added (operator[]) up to kMostMembers in all. Its room is taken at
// once: the members of an ordered_json are a vector of pairs whose keys are
// const, so a vector that grows copies them, arrays and objects included,
// and destroys the old ones.
Json object(std::initializer_list<Member> members) {
    Json value = Json::object();
    Released released(value);
    value.get_ref<Json::object_t&>().reserve(kMostMembers);
    for (const Member& member : members) {
        value[member.first] = member.second;
    }
    return Json(std::move(value));
}

// The record as its line: UTF-8, bytes that are not UTF-8 replaced.
std::string dumped(const Json& record) { return record.dump(-1, ' ', false, Json::error_handler_t::replace); }

const char kProgram[] = "linklist-demo";

// A text of the program in the run's language, as UTF-8.
std::string utf8(const std::string& text, bool english) { return english ? text : console::gbkToUtf8(text); }

const char* languageOf(bool english) { return english ? "en" : "zh"; }

Json record(const char* type, int entry, int run) {
    return object({{"type", type}, {"entry", entry}, {"run", run}});
}

Json nodeOrNull(int node) { return node == 0 ? Json(nullptr) : Json(node); }

// A pointer's node: its id, null for none, "head" for a head node.
Json pointerTarget(int node) { return node == kHeadNode ? Json("head") : nodeOrNull(node); }

// The nodes the step marks as at hand (the terminal's [x]), by list and node,
// as the step leaves its lists.
// A watched list as it stands after the step being written.
const Nodes& after(const WatchedList& list, bool asShown) { return asShown ? list.shown : list.live; }

Json atHandRecord(const Recorder& recorder, std::size_t index, bool asShown) {
    Json atHand = Json::array();
    Released released(atHand);
    for (const Mark& mark : recorder.marksOf(index)) {
        const WatchedList& list = recorder.lists()[static_cast<std::size_t>(mark.list)];
        const Nodes& nodes = after(list, asShown);
        if (mark.marked && mark.position >= 1 && mark.position <= static_cast<int>(nodes.size())) {
            atHand.push_back(object(
                {{"list", list.id}, {"node", nodes.ids[static_cast<std::size_t>(mark.position - 1)]}}));
        }
    }
    return Json(std::move(atHand));
}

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
    case ListChange::Kind::kSet:
        break;
    }
    return object({{"list", list}, {"op", "set"}, {"at", change.position}, {"value", change.value}});
}

Json argsRecord(const Step& step) {
    Json args = Json::object();
    Released released(args);
    const std::vector<std::string> names = paramsOf(*step.text);
    for (std::size_t i = 0; i < names.size() && i < step.args.size(); ++i) {
        args[names[i]] = step.args[i];
    }
    return Json(std::move(args));
}

Json countersRecord(const ListCounters& counters) {
    Json record = Json::object();
    Released released(record);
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
        record[name] = value;
    }
    return Json(std::move(record));
}

Json decisionRecord(const Recorder& recorder, const Decision& decision) {
    Json record = object({{"kind", decision.kind->id}});
    Released released(record);
    record["about"] = aboutRecord(decision.about);
    record["choices"] = decision.choices;
    record["taken"] = decision.taken;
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
    const std::size_t goneNow = nodes.size() - static_cast<std::size_t>(round.standing);
    const std::size_t gone = round.leaving != 0 ? goneNow - 1 : goneNow;
    Json record = object({{"list", list.id}, {"standing", round.standing}, {"from", nodeOrNull(round.from)}});
    Released released(record);
    record["counted"] = round.counted;
    record["countedCount"] = round.countedCount;
    record["leaving"] = nodeOrNull(round.leaving);
    record["next"] = nodeOrNull(round.next);
    record["gone"] = Json::array();
    if (gone <= static_cast<std::size_t>(kCountedRunKept)) {
        for (std::size_t i = 0; i < gone; ++i) {
            record["gone"].push_back(nodes.values[static_cast<std::size_t>(round.standing) + i]);
        }
    }
    record["goneCount"] = gone;
    return Json(std::move(record));
}

} // namespace

TraceWriter::TraceWriter(const std::string& path, const std::vector<ListFile>& listFiles) : path_(path) {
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
void TraceWriter::write(std::string line) {
    console::pageEvent(line);
    if (file_ == nullptr) {
        return;
    }
    line += '\n';
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        const int error = errno != 0 ? errno : EIO;
        trace_file::cutBack(file_, written_);
        std::fclose(file_);
        file_ = nullptr;
        throw TraceFailed("linklist-demo: cannot write the trace file " + quote(path_) + ": " +
                          std::strerror(error));
    }
    written_ += static_cast<long long>(line.size());
}

void TraceWriter::shown(std::size_t index, int entry, int run, const CodeView& code) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("show", entry, run);
    Released released(event);
    event["step"] = index + 1;
    if (code.file != nullptr) {
        Json lines = Json::array();
        for (const CodeViewLine& line : code.lines) {
            lines.push_back(object({{"line", line.line},
                                    {"text", std::string(line.text)},
                                    {"mark", line.mark[0] == ' ' ? "" : std::string(line.mark, 2)}}));
        }
        Json shownCode = object({{"file", code.file}});
        shownCode["lines"] = std::move(lines);
        event["code"] = std::move(shownCode);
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
    line["answer"] = answer ? Json(*answer) : Json(nullptr);
    write(dumped(line));
}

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
        if (choice.builds) {
            one["builds"] = true;
        }
        all.push_back(std::move(one));
    }
    return Json(std::move(all));
}

} // namespace

void TraceWriter::moveAsking(std::size_t index, const std::string& text,
                             const std::vector<MoveChoice>& choices, const std::vector<Pointer>& pointers,
                             int attempt, int entry, int run, bool english) {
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
    console::pageEvent(dumped(event));
}

void TraceWriter::poolAsking(std::size_t index, const std::vector<std::string>& statements, int attempt,
                             int entry, int run, bool english) {
    if (!console::hasPage()) {
        return;
    }
    Json event = record("poolAsk", entry, run);
    Released released(event);
    event["step"] = index + 1;
    event["try"] = attempt;
    event["statements"] = Json::array();
    for (const std::string& statement : statements) {
        event["statements"].push_back(utf8(statement, english));
    }
    console::pageEvent(dumped(event));
}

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
    for (const std::optional<int>& answer : settled.answers) {
        line["answers"].push_back(answer ? Json(*answer) : Json(nullptr));
    }
    line["fixed"] = settled.fixed;
    line["lettered"] = settled.lettered;
    line["rightAt"] = settled.rightAt ? Json(*settled.rightAt) : Json(nullptr);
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
    write(dumped(line));
}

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
    line["expected"] = checked.expected ? Json(*checked.expected) : Json(nullptr);
    line["got"] = checked.got ? Json(*checked.got) : Json(nullptr);
    line["right"] = checked.right;
    line["faults"] = checked.faults;
    write(dumped(line));
}

void TraceWriter::studentList(const std::string& name, const std::vector<std::pair<int, int>>& nodes,
                              int entry, int run, bool english) {
    Json line = record("list", entry, run);
    Released released(line);
    line["id"] = "yours";
    line["name"] = utf8(name, english);
    line["ring"] = false;
    line["nodes"] = Json::array();
    for (const auto& [node, value] : nodes) {
        line["nodes"].push_back(Json::array({node, value}));
    }
    write(dumped(line));
}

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
}

void TraceWriter::list(const WatchedList& list, int entry, int run, bool english) {
    Json line = record("list", entry, run);
    Released released(line);
    line["id"] = list.id;
    line["name"] = utf8(inLanguage(*list.name, english), english);
    line["ring"] = list.ring;
    line["nodes"] = Json::array();
    Json& nodes = line["nodes"];
    for (std::size_t i = 0; i < list.first.size(); ++i) {
        nodes.push_back(Json::array({list.first.ids[i], list.first.values[i]}));
    }
    write(dumped(line));
}

void TraceWriter::step(const Recorder& recorder, std::size_t index, int entry, int run, bool english,
                       bool asShown) {
    const Step& step = recorder.step(index);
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
    write(dumped(line));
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
        Json& added = line["parts"].emplace_back(object({{"part", part.part}}));
        added["counters"] = countersRecord(part.counters);
        added["orders"] = ordersRecord(part.profile.orders);
    }
    write(dumped(line));
}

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
    return event.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string introEvent(int entry, int run, const std::string& lesson, bool english) {
    Json event = object({{"type", "intro"}, {"entry", entry}, {"run", run}});
    Released released(event);
    Json lines = Json::array();
    std::size_t start = 0;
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

std::string growthRecord(int entry, const std::string& csv, const CostProfile& profile) {
    Json record = object({{"type", "growth"}, {"entry", entry}, {"csv", csv}});
    Released released(record);
    record["orders"] = Json::object();
    for (const PartProfile* part : {&profile.sorting, &profile.rest}) {
        for (int c = 0; c < 4; ++c) {
            const int order = counterOrder(part->orders, c);
            record["orders"][orderId(order)] = orderShown(order);
        }
    }
    return record.dump();
}

} // namespace steps
