// The trace (--trace=FILE) through the built program: every line is one JSON
// object of format 1; replaying each step's changes on the `list` records
// gives the lists the terminal draws at that step; every `code` field is the
// named line of the named file; a trace cut short is valid to its last line;
// the trace changes nothing the program shows; a file that cannot be opened
// or written is reported.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "entry_runs.h"
#include "gbk.h"
#include "process.h"
#include "trace_records.h"

namespace {

using Json = nlohmann::ordered_json;

// Wide enough that short chains stay on one line, which drawnLists relies on: it reads a chain
// from a single line of output.
const Environment kWide = {{"COLUMNS", "1000"}};

// The keys each record type starts with, in order.
const std::map<std::string, std::vector<std::string>> kKeys = {
    {"trace", {"type", "version", "program", "programVersion", "seed", "lang"}},
    {"entry", {"type", "entry", "run", "lang"}},
    {"list", {"type", "entry", "run", "id", "name", "ring", "nodes"}},
    {"step",
     {"type", "entry", "run", "step", "phase", "phaseTitle", "key", "args", "text", "code", "pointers",
      "changes", "atHand", "lists"}},
    {"cost", {"type", "entry", "run", "lengths", "work", "parts"}},
};

// Checks the form of each line and returns the records in order. A line that is not a JSON object
// is reported and left out, so the result can be shorter than the input; a record of unknown type
// is reported but kept.
std::vector<Json> parsedLines(const std::vector<std::string>& lines) {
    std::vector<Json> records;
    for (const std::string& line : lines) {
        // With exceptions turned off a bad line gives a discarded value, so the remaining lines
        // are still checked.
        const Json record = Json::parse(line, nullptr, false);
        EXPECT_FALSE(record.is_discarded()) << line;
        EXPECT_TRUE(record.is_object()) << line;
        if (!record.is_object()) {
            continue;
        }
        const auto known = kKeys.find(record.value("type", ""));
        EXPECT_NE(known, kKeys.end()) << line;
        if (known != kKeys.end()) {
            std::vector<std::string> keys;
            for (auto it = record.begin(); it != record.end(); ++it) {
                keys.push_back(it.key());
            }
            // Only the leading keys are compared, so a record may carry more after them, as a step
            // does with its decision. A record with too few keys stays short and fails the
            // comparison. The order counts, because ordered_json keeps keys as they were written.
            keys.resize(std::min(keys.size(), known->second.size()));
            EXPECT_EQ(keys, known->second) << line;
        }
        records.push_back(record);
    }
    return records;
}

// A list as the terminal draws it: its values, and those marked at hand [x].
struct ChainOnScreen {
    std::vector<long long> values;
    std::vector<long long> atHand;
};

// The lists the terminal draws under each step: step number -> name -> chain
// (only chains drawn whole, and circles), and the names of the chains that
// begin a line, in the order drawn.
struct Drawn {
    std::map<int, std::map<std::string, ChainOnScreen>> chains;
    std::map<int, std::vector<std::string>> order;
};

// Reads the screen output back into lists, one line at a time, remembering which step the lines
// belong to. The output is turned from GBK into UTF-8 first, so the same patterns serve both
// languages.
Drawn drawnLists(const std::string& out) {
    static const std::regex title(R"(^\t(Step (\d+) - |第 (\d+) 步 - ))");
    static const std::regex chain(R"(^\t  (.+?)(: |：)(head -> )?(.*)$)");
    Drawn drawn;
    // Zero means that no step is open, and lines are then not taken for chains. A step title opens
    // a step; the first line without the step's indentation closes it.
    int step = 0;
    std::istringstream lines(utf8FromGbk(out));
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, title)) {
            // The English title fills group 2 and the Chinese one group 3, so only one of them
            // holds the number.
            step = std::stoi(match[2].matched ? match[2].str() : match[3].str());
            continue;
        }
        // The pattern takes any indented line with a colon, so a line such as "work: values
        // exchanged: 2" is also recorded, under the name "work". expectReplayMatchesTerminal drops
        // such names by comparing them with the trace's list records.
        const bool isChain = step != 0 && std::regex_match(line, match, chain);
        if (isChain) {
            drawn.order[step].push_back(match[1]);
        }
        // A chain shortened with "more" has already been entered in the order but gets no values,
        // as they would be incomplete. Being indented, it leaves the step open for the chains
        // after it.
        if (!isChain || line.find("more") != std::string::npos || line.find("还有") != std::string::npos) {
            if (line.rfind("\t  ", 0) != 0) {
                step = 0;
            }
            continue;
        }
        ChainOnScreen chainDrawn;
        static const std::regex number(R"(-?\d+)");
        static const std::regex marked(R"(\[(-?\d+)\])");
        std::string body = match[4];
        // The closing note of a circle is cut off so that a number in it is not read as a further
        // node. Where the note is absent, find gives npos and substr keeps the whole text.
        body = body.substr(0, body.find("(back to"));
        body = body.substr(0, body.find("（回到"));
        // A node drawn between ~ ~ is leaving: no longer in the list.
        body = std::regex_replace(body, std::regex("~[^~]*~"), "");
        // Marked values match the plain number pattern too, so they enter both vectors: "i:[5] ->
        // 2 -> 3 -> 4 -> j:[1] -> NULL" gives the values 5, 2, 3, 4, 1 and at hand 5 and 1.
        for (std::sregex_iterator it(body.begin(), body.end(), number), end; it != end; ++it) {
            chainDrawn.values.push_back(std::stoll(it->str()));
        }
        for (std::sregex_iterator it(body.begin(), body.end(), marked), end; it != end; ++it) {
            chainDrawn.atHand.push_back(std::stoll((*it)[1].str()));
        }
        drawn.chains[step][match[1]] = chainDrawn;
    }
    return drawn;
}

// The values of the nodes a step record names at hand in list `id` are those
// the terminal marks [x] on its chain.
void expectAtHandAsDrawn(const Json& step, const std::string& id,
                         const std::vector<std::pair<long long, long long>>& nodes,
                         std::vector<long long> drawn, const std::string& label) {
    // The trace marks nodes by id and the screen shows only values, so each id is looked up in
    // nodes, which must already hold the step's changes. A marked node that the step erased is not
    // found and adds nothing, just as drawnLists leaves out nodes drawn as leaving.
    std::vector<long long> recorded;
    for (const Json& mark : step["atHand"]) {
        if (mark["list"] == id) {
            for (const auto& [node, value] : nodes) {
                if (node == mark["node"].get<long long>()) {
                    recorded.push_back(value);
                }
            }
        }
    }
    // Both sides are sorted because marks need not be recorded in the order drawn. Duplicates
    // survive sorting, so two marked nodes of value 5 must appear twice on both sides.
    std::sort(recorded.begin(), recorded.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(recorded, drawn) << label << " step " << step["step"] << " list " << id << ": at hand";
}

// Replays the trace of one run of an entry and holds each step's lists
// against those the terminal drew.
void expectReplayMatchesTerminal(const std::vector<Json>& records, const Drawn& drawn,
                                 const std::string& label, bool allDrawnWhole) {
    // Both maps live through the whole replay: a list record sets a list, and each step changes
    // what the steps before it left. Records must therefore be handled in file order, with none
    // skipped.
    std::map<std::string, std::vector<std::pair<long long, long long>>> lists; // id -> (node, value)
    std::map<std::string, std::pair<std::string, bool>> names;                 // id -> (name, ring)
    int compared = 0;
    for (const Json& record : records) {
        const std::string type = record["type"];
        if (type == "list") {
            auto& nodes = lists[record["id"]];
            // A list record gives the full contents, so a later one for the same id replaces the
            // old nodes instead of adding to them.
            nodes.clear();
            for (const Json& node : record["nodes"]) {
                nodes.emplace_back(node[0].get<long long>(), node[1].get<long long>());
            }
            names[record["id"]] = {record["name"], record["ring"]};
        } else if (type == "step") {
            for (const Json& change : record["changes"]) {
                // Throws if a change names a list that no list record has introduced.
                auto& nodes = lists.at(change["list"]);
                // Positions count from 1 and refer to the list as the previous change of the same
                // step left it. On 1, 5, 9 an insert at 2 puts the new node between 1 and 5.
                const auto at = nodes.begin() + (change["at"].get<long>() - 1);
                if (change["op"] == "insert") {
                    nodes.insert(at, {change["node"].get<long long>(), change["value"].get<long long>()});
                } else if (change["op"] == "erase") {
                    // The node's id is checked before it is erased, since with equal values a
                    // wrong position could go unnoticed in the values alone.
                    EXPECT_EQ(at->first, change["node"].get<long long>()) << label;
                    nodes.erase(at);
                } else {
                    // Any other operation overwrites the value and keeps the node's id, so later
                    // marks on that node still find it.
                    at->second = change["value"].get<long long>();
                }
            }
            // The lists the step record names are those the terminal draws, in its order.
            std::vector<std::string> named;
            for (const Json& id : record["lists"]) {
                named.push_back(names[id.get<std::string>()].first);
            }
            std::vector<std::string> onScreen;
            const auto order = drawn.order.find(record["step"].get<int>());
            for (const std::string& name :
                 order == drawn.order.end() ? std::vector<std::string>{} : order->second) {
                // Keeps only names that a list record has introduced, which drops indented lines
                // that are not chains. A step without drawn lines leaves onScreen empty, and its
                // record must then name no lists.
                if (std::any_of(names.begin(), names.end(),
                                [&](const auto& n) { return n.second.first == name; })) {
                    onScreen.push_back(name);
                }
            }
            EXPECT_EQ(named, onScreen) << label << " step " << record["step"];
            const auto shown = drawn.chains.find(record["step"].get<int>());
            // The names were compared above even for a step whose chains were all shortened;
            // without complete values there is nothing more to compare.
            if (shown == drawn.chains.end()) {
                continue;
            }
            for (const auto& [id, nodes] : lists) {
                const auto& [name, ring] = names[id];
                const auto line = shown->second.find(name);
                if (line == shown->second.end()) {
                    continue;
                }
                std::vector<long long> values;
                for (const auto& node : nodes) {
                    values.push_back(node.second);
                }
                expectAtHandAsDrawn(record, id, nodes, line->second.atHand, label);
                // For a circle the drawing tells how many are still in: with three values drawn,
                // the first three of the replayed nodes are taken. Both sides are then sorted,
                // because the drawing may start at any of them, so this compares the members and
                // not their order.
                if (ring) { // the people still in the circle stand first, drawn from the one counting
                    values.resize(std::min(values.size(), line->second.values.size()));
                    std::vector<long long> drawnSorted = line->second.values;
                    std::sort(values.begin(), values.end());
                    std::sort(drawnSorted.begin(), drawnSorted.end());
                    EXPECT_EQ(drawnSorted, values) << label << " step " << record["step"] << " " << name;
                } else {
                    EXPECT_EQ(line->second.values, values)
                        << label << " step " << record["step"] << " " << name;
                }
                ++compared;
            }
        }
    }
    // Guards against passing with nothing compared, for instance when the drawing changes and the
    // patterns no longer match. Longer lists may be shortened at every step, so the caller says
    // when this can be demanded.
    if (allDrawnWhole) {
        EXPECT_GT(compared, 0) << label;
    }
}

// Every code field names a line of the project's source exactly.
void expectCodeLinesFromTheSource(const std::vector<Json>& records) {
    // Each step opens its file afresh and reads from the top up to the named line. A file that
    // cannot be opened leaves line empty, which then differs from the recorded text.
    for (const Json& record : records) {
        if (record["type"] != "step") {
            continue;
        }
        const Json& code = record["code"];
        std::ifstream file(std::string(LINKLIST_SOURCE_DIR) + "/" + code["file"].get<std::string>());
        std::string line;
        for (int number = 0; number < code["line"].get<int>() && std::getline(file, line); ++number) {
        }
        EXPECT_EQ(line, code["text"].get<std::string>()) << code.dump();
    }
}

TEST(Trace, EveryEntryInBothLanguagesOnFixtureAndSeededLists) {
    const std::vector<std::vector<std::string>> listings = {{"--list=5,3,5,8,1", "--second=3,9,3,1,8"},
                                                            {"--seed=42"}};
    for (const char* lang : {"--lang=en", "--lang=zh"}) {
        for (const auto& lists : listings) {
            for (const EntryRun& run : entryRuns()) {
                TraceFile trace;
                std::vector<std::string> arguments = lists;
                arguments.insert(arguments.end(), {lang, "--steps=run", "--trace=" + trace.path()});
                const RunResult result = runPiped(run.input + "10\n\n", kWide, false, programWith(arguments));
                const std::string label = std::string(lang) + " entry " + std::to_string(run.entry);
                ASSERT_EQ(result.status, 0) << label << result.err;
                const std::vector<Json> records = parsedLines(trace.lines());
                ASSERT_GE(records.size(), 4u) << label;
                EXPECT_EQ(records.front()["type"], "trace");
                EXPECT_EQ(records.front()["lang"], std::string(lang).substr(7));
                EXPECT_EQ(records.back()["type"], "cost") << label;
                expectReplayMatchesTerminal(records, drawnLists(result.out), label, lists.size() == 2);
                expectCodeLinesFromTheSource(records);
            }
        }
    }
}

// The line marked => under each step is the line the trace names for it,
// without its trailing `// @tag` step hook, whole, wrapped to the width where
// it is longer, with its number.
// A source line as the code view shows it, the counting wrappers left out:
// compared(list, test) is its test, threeWay(list, a, b) is (a > b) - (a < b).
std::string withoutCountingWrappers(std::string line) {
    const auto trimmed = [](const std::string& text) {
        const std::size_t first = text.find_first_not_of(' ');
        return text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    for (const std::string name : {"compared(", "threeWay("}) {
        for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name)) {
            std::vector<std::string> args;
            std::size_t begun = at + name.size();
            std::size_t end = line.size();
            int depth = 0;
            for (std::size_t i = begun - 1; i < line.size() && end == line.size(); ++i) {
                if (line[i] == '(') {
                    ++depth;
                } else if (line[i] == ')' && --depth == 0) {
                    args.push_back(trimmed(line.substr(begun, i - begun)));
                    end = i + 1;
                } else if (line[i] == ',' && depth == 1) {
                    args.push_back(trimmed(line.substr(begun, i - begun)));
                    begun = i + 1;
                }
            }
            EXPECT_EQ(args.size(), name == "compared(" ? 2u : 3u) << line;
            const std::string shown = name == "compared(" ? args.at(1)
                                                          : "(" + args.at(1) + " > " + args.at(2) + ") - (" +
                                                                args.at(1) + " < " + args.at(2) + ")";
            line = line.substr(0, at) + shown + line.substr(end);
        }
    }
    return line;
}

// The marked line is the trace's line (the source's, exactly) as the code
// view shows it, without the counting wrappers.
TEST(Trace, TheMarkedCodeLineIsTheTracesLine) {
    const std::regex marked("\t  => +([0-9]+)  (.*)");
    const std::regex stepTag("[ \t]*// @[A-Za-z0-9_-]+$");
    for (const char* columns : {"60", "1000"}) {
        for (const EntryRun& run : entryRuns()) {
            TraceFile trace;
            const RunResult result =
                runPiped(run.input + "10\n\n", {{"COLUMNS", columns}}, false,
                         programWith({"--seed=42", "--lang=en", "--steps=run", "--trace=" + trace.path()}));
            const std::string label = std::string(columns) + " columns, entry " + std::to_string(run.entry);
            ASSERT_EQ(result.status, 0) << label;
            std::vector<Json> steps;
            for (const Json& record : parsedLines(trace.lines())) {
                if (record["type"] == "step") {
                    steps.push_back(record["code"]);
                }
            }
            std::istringstream out(result.out);
            std::vector<std::string> lines;
            for (std::string line; std::getline(out, line);) {
                lines.push_back(line);
            }
            // A long line wraps: its continuation lines stand under the code.
            const std::regex continuation("\t  {8,}(.*)");
            std::size_t step = 0;
            for (std::size_t at = 0; at < lines.size(); ++at) {
                const std::string& line = lines[at];
                std::smatch match;
                if (!std::regex_match(line, match, marked)) {
                    continue;
                }
                ASSERT_LT(step, steps.size()) << label;
                const Json& code = steps[step++];
                EXPECT_EQ(std::stoi(match[1]), code["line"].get<int>()) << label << ": " << line;
                std::string text = match[2];
                const std::string full =
                    std::regex_replace(withoutCountingWrappers(code["text"].get<std::string>()), stepTag, "");
                EXPECT_EQ(text.find("// @"), std::string::npos) << label << ": " << line;
                // The first piece begins the line; the pieces together, but
                // for the blanks they were broken at, are the whole line.
                EXPECT_EQ(full.compare(0, text.size(), text), 0) << label << ": " << line;
                std::smatch more;
                while (at + 1 < lines.size() && std::regex_match(lines[at + 1], more, continuation)) {
                    EXPECT_LE(lines[at + 1].size() + 7, std::stoul(columns))
                        << label << ": " << lines[at + 1];
                    text += more[1].str();
                    ++at;
                }
                const auto noBlanks = [](std::string all) {
                    all.erase(std::remove(all.begin(), all.end(), ' '), all.end());
                    return all;
                };
                EXPECT_EQ(noBlanks(text), noBlanks(full)) << label;
            }
            EXPECT_EQ(step, steps.size()) << label;
            EXPECT_GT(step, 0u) << label;
        }
    }
}

// A tour of every entry of the table, each with its row's sample.
TEST(Trace, WithoutStepsNothingShownChanges) {
    std::string tour;
    for (const EntryRun& entry : entryRuns()) {
        tour += entry.input;
    }
    tour += "10\n\n";
    TraceFile trace;
    const RunResult plain = runPiped(tour, {}, false, programWith({"--seed=7"}));
    const RunResult traced = runPiped(tour, {}, false, programWith({"--seed=7", "--trace", trace.path()}));
    EXPECT_EQ(traced.status, 0);
    EXPECT_EQ(traced.out, plain.out);
    EXPECT_EQ(traced.err, plain.err);
    const std::vector<Json> records = parsedLines(trace.lines());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front()["seed"], 7);
    int costs = 0;
    for (const Json& record : records) {
        costs += record["type"] == "cost" ? 1 : 0;
    }
    EXPECT_EQ(costs, static_cast<int>(entryRuns().size())); // a cost record per entry run
}

TEST(Trace, CutShortByEndOfInputIsValidToItsLastLine) {
    TraceFile trace;
    // Entry 8 asks for a lower and an upper bound, but the input ends after the lower one, so the
    // run breaks off inside the entry and ends with status 1.
    const RunResult run =
        runPiped("8\n3\n", {}, false, programWith({"--list=1,5,9", "--trace=" + trace.path(), "--lang=en"}));
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = trace.lines();
    const std::vector<Json> records = parsedLines(lines);
    ASSERT_EQ(records.size(), 2u); // the header and the entry; no cost for a run cut short
    EXPECT_EQ(records.back()["type"], "entry");
}

TEST(Trace, AFileThatCannotBeOpenedOrWrittenIsReported) {
    // A path that cannot be opened is refused like a wrong option: status 2 and nothing on
    // standard output, not even the start screen.
    const RunResult unopened = runPiped("10\n\n", {}, false, programWith({"--trace=/nonexistent/dir/trace"}));
    EXPECT_EQ(unopened.status, 2);
    EXPECT_EQ(unopened.out, "");
    EXPECT_EQ(unopened.err,
              "linklist-demo: --trace: cannot open \"/nonexistent/dir/trace\": No such file or directory\n"
              "Try 'linklist-demo --help'.\n");
    // /dev/full can be opened but every write to it fails for lack of space. This reaches the
    // error while writing, which ends with status 1 and a message without the hint about --help.
    const RunResult full = runPiped("1\n\n10\n\n", {}, false, programWith({"--trace=/dev/full"}));
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err,
              "linklist-demo: cannot write the trace file \"/dev/full\": No space left on device\n");
}

} // namespace
