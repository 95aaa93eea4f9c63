// The only file that includes the JSON library: every record of the trace is
// built here, with nlohmann's ordered_json so that `type` comes first.
#include "steps/record/trace.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "console/console.h"

namespace steps {

namespace {

using Json = nlohmann::ordered_json;

const char kProgram[] = "linklist-demo";

// A text of the program in the run's language, as UTF-8.
std::string utf8(const std::string& text, bool english) { return english ? text : console::gbkToUtf8(text); }

const char* languageOf(bool english) { return english ? "en" : "zh"; }

Json record(const char* type, int entry, int run) {
    return Json{{"type", type}, {"entry", entry}, {"run", run}};
}

Json nodeOrNull(int node) { return node == 0 ? Json(nullptr) : Json(node); }

// The nodes the step marks as at hand (the terminal's [x]), by list and node,
// as the step leaves its lists.
Json atHandRecord(const Recorder& recorder, std::size_t index) {
    Json atHand = Json::array();
    for (const Mark& mark : recorder.marksOf(index)) {
        const WatchedList& list = recorder.lists()[static_cast<std::size_t>(mark.list)];
        if (mark.marked && mark.position >= 1 && mark.position <= static_cast<int>(list.live.size())) {
            atHand.push_back(
                {{"list", list.id}, {"node", list.live.ids[static_cast<std::size_t>(mark.position - 1)]}});
        }
    }
    return atHand;
}

Json changeRecord(const Recorder& recorder, const RecordedChange& recorded) {
    const std::string& list = recorder.lists()[static_cast<std::size_t>(recorded.list)].id;
    const ListChange& change = recorded.change;
    switch (change.kind) {
    case ListChange::Kind::kInsert:
        return Json{{"list", list},
                    {"op", "insert"},
                    {"at", change.position},
                    {"node", recorded.node},
                    {"value", change.value}};
    case ListChange::Kind::kErase:
        return Json{{"list", list}, {"op", "erase"}, {"at", change.position}, {"node", recorded.node}};
    case ListChange::Kind::kSet:
        break;
    }
    return Json{{"list", list}, {"op", "set"}, {"at", change.position}, {"value", change.value}};
}

Json argsRecord(const Step& step) {
    Json args = Json::object();
    const std::vector<std::string> names = paramsOf(*step.text);
    for (std::size_t i = 0; i < names.size() && i < step.args.size(); ++i) {
        args[names[i]] = step.args[i];
    }
    return args;
}

Json countersRecord(const ListCounters& counters) {
    Json record = Json::object();
    for (int c = 0; c < 4; ++c) {
        record[kCounterNames[c]] = counterValue(counters, c);
    }
    return record;
}

Json ordersRecord(const CounterOrders& orders) {
    Json record = Json::object();
    for (int c = 0; c < 4; ++c) {
        record[kCounterNames[c]] = orderId(counterOrder(orders, c));
    }
    return record;
}

Json aboutRecord(const Args& about) {
    Json object = Json::object();
    for (const auto& [name, value] : about) {
        object[name] = value;
    }
    return object;
}

Json decisionRecord(const Decision& decision) {
    return Json{{"kind", decision.kind->id},
                {"about", aboutRecord(decision.about)},
                {"choices", decision.choices},
                {"taken", decision.taken}};
}

// The people of a circle out before the step: past those standing, less the
// one this step moved there; their numbers while few, as the terminal's
// "gone" line lists them.
Json circleRecord(const Recorder& recorder, const CircleRecord& round) {
    const WatchedList& list = recorder.lists()[static_cast<std::size_t>(round.list)];
    const std::size_t goneNow = list.live.size() - static_cast<std::size_t>(round.standing);
    const std::size_t gone = round.leaving != 0 ? goneNow - 1 : goneNow;
    Json values = Json::array();
    if (gone <= static_cast<std::size_t>(kCountedRunKept)) {
        for (std::size_t i = 0; i < gone; ++i) {
            values.push_back(list.live.values[static_cast<std::size_t>(round.standing) + i]);
        }
    }
    return Json{{"list", list.id},
                {"standing", round.standing},
                {"from", nodeOrNull(round.from)},
                {"counted", round.counted},
                {"countedCount", round.countedCount},
                {"leaving", nodeOrNull(round.leaving)},
                {"next", nodeOrNull(round.next)},
                {"gone", std::move(values)},
                {"goneCount", gone}};
}

} // namespace

TraceWriter::TraceWriter(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        openError_ = errno != 0 ? errno : EIO;
    }
}

TraceWriter::~TraceWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void TraceWriter::write(const std::string& line) {
    console::pageEvent(line);
    if (file_ == nullptr) {
        return;
    }
    errno = 0;
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
        const int error = errno != 0 ? errno : EIO;
        std::fclose(file_);
        file_ = nullptr;
        throw TraceFailed("linklist-demo: cannot write the trace file " + path_ + ": " +
                          std::strerror(error));
    }
}

void TraceWriter::shown(std::size_t index, int entry, int run, const CodeView& code) {
    Json event = record("show", entry, run);
    event["step"] = index + 1;
    if (code.file != nullptr) {
        Json lines = Json::array();
        for (const CodeViewLine& line : code.lines) {
            lines.push_back({{"line", line.line},
                             {"text", std::string(line.text)},
                             {"mark", line.mark[0] == ' ' ? "" : std::string(line.mark, 2)}});
        }
        event["code"] = {{"file", code.file}, {"lines", lines}};
    }
    console::pageEvent(event.dump(-1, ' ', false, Json::error_handler_t::replace));
}

namespace {

Json choicesRecord(const std::vector<std::string>& choices, bool english) {
    Json all = Json::array();
    for (const std::string& choice : choices) {
        all.push_back(utf8(choice, english));
    }
    return all;
}

} // namespace

void TraceWriter::asking(std::size_t index, const std::string& text, const std::vector<std::string>& choices,
                         int entry, int run, bool english) {
    Json event = record("ask", entry, run);
    event["step"] = index + 1;
    event["text"] = utf8(text, english);
    event["choices"] = choicesRecord(choices, english);
    console::pageEvent(event.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWriter::question(std::size_t index, const std::string& text,
                           const std::vector<std::string>& choices, int right, std::optional<int> answer,
                           int entry, int run, bool english) {
    Json line = record("question", entry, run);
    line["step"] = index + 1;
    line["text"] = utf8(text, english);
    line["choices"] = choicesRecord(choices, english);
    line["right"] = right;
    line["answer"] = answer ? Json(*answer) : Json(nullptr);
    write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWriter::answered(std::size_t index, bool right, const std::string& text, int entry, int run,
                           bool english) {
    Json event = record("answer", entry, run);
    event["step"] = index + 1;
    event["right"] = right;
    event["text"] = utf8(text, english);
    console::pageEvent(event.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWriter::score(int right, int asked, int entry, int run) {
    Json line = record("score", entry, run);
    line["right"] = right;
    line["asked"] = asked;
    write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWriter::start(std::optional<std::uint32_t> seed, bool english) {
    write(Json{{"type", "trace"},
               {"version", 1},
               {"program", kProgram},
               {"programVersion", LINKLIST_VERSION},
               {"seed", seed ? Json(*seed) : Json(nullptr)},
               {"lang", languageOf(english)}}
              .dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWriter::entry(int entry, int run, bool english) {
    Json line = record("entry", entry, run);
    line["lang"] = languageOf(english);
    write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWriter::list(const WatchedList& list, int entry, int run, bool english) {
    Json line = record("list", entry, run);
    line["id"] = list.id;
    line["name"] = utf8(inLanguage(*list.name, english), english);
    line["ring"] = list.ring;
    Json nodes = Json::array();
    for (std::size_t i = 0; i < list.first.size(); ++i) {
        nodes.push_back(Json::array({list.first.ids[i], list.first.values[i]}));
    }
    line["nodes"] = std::move(nodes);
    write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWriter::step(const Recorder& recorder, std::size_t index, int entry, int run, bool english) {
    const Step& step = recorder.step(index);
    const Phase* phase = step.phase < 0 ? nullptr : &recorder.phases()[static_cast<std::size_t>(step.phase)];
    Json line = record("step", entry, run);
    line["step"] = index + 1;
    line["phase"] = phase == nullptr ? "" : phase->id;
    line["phaseTitle"] = phase == nullptr ? "" : utf8(inLanguage(*phase->title, english), english);
    line["key"] = step.text->key;
    line["args"] = argsRecord(step);
    line["text"] = utf8(filledIn(*step.text, step.args, english), english);
    line["code"] = Json{{"file", step.code->file}, {"line", step.code->line}, {"text", step.code->text}};
    Json pointers = Json::object();
    for (const Pointer& pointer : recorder.pointersOf(index)) {
        pointers[pointer.name] = nodeOrNull(pointer.node);
    }
    line["pointers"] = std::move(pointers);
    Json changes = Json::array();
    for (const RecordedChange& change : recorder.changesOf(index)) {
        changes.push_back(changeRecord(recorder, change));
    }
    line["changes"] = std::move(changes);
    line["atHand"] = atHandRecord(recorder, index);
    Json lists = Json::array();
    for (std::size_t list = 0; list < recorder.lists().size(); ++list) {
        if ((step.lists & (1u << list)) != 0) {
            lists.push_back(recorder.lists()[list].id);
        }
    }
    line["lists"] = std::move(lists);
    if (const Decision* decision = recorder.decisionOf(index)) {
        line["decision"] = decisionRecord(*decision);
    }
    if (const CircleRecord* round = recorder.circleOf(index)) {
        line["circle"] = circleRecord(recorder, *round);
    }
    write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TraceWriter::cost(const CostReport& report, int entry, int run) {
    Json line = record("cost", entry, run);
    Json lengths = Json::array();
    for (const CostLength& length : report.lengths) {
        lengths.push_back(Json{{"list", length.list}, {"first", length.first}, {"last", length.last}});
    }
    line["lengths"] = std::move(lengths);
    line["work"] = Json{{"key", report.workWords->key}, {"values", report.work}};
    Json parts = Json::array();
    for (const CostPart& part : report.parts) {
        parts.push_back(Json{{"part", part.part},
                             {"counters", countersRecord(part.counters)},
                             {"orders", ordersRecord(part.profile.orders)}});
    }
    line["parts"] = std::move(parts);
    write(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string waitEvent(const char* what) { return Json{{"type", "wait"}, {"for", what}}.dump(); }

std::string growthRecord(int entry, const std::string& csv, const CostProfile& profile) {
    Json shown = Json::object();
    for (const PartProfile* part : {&profile.sorting, &profile.rest}) {
        for (int c = 0; c < 4; ++c) {
            const int order = counterOrder(part->orders, c);
            shown[orderId(order)] = orderShown(order);
        }
    }
    return Json{{"type", "growth"}, {"entry", entry}, {"csv", csv}, {"orders", shown}}.dump();
}

} // namespace steps
