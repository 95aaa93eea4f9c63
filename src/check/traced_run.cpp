#include "check/traced_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "check/check_texts.h"
#include "check/every_node.h"
#include "check/mistakes.h"
#include "check/report_lines.h"
#include "check/sandbox.h"
#include "json_release.h"
#include "steps/record/cost.h"
#include "steps/record/step_texts.h"
#include "steps/view/chain_drawing.h"

namespace check {

namespace {

using Json = nlohmann::json;

std::string say(const steps::Text& text, bool english, const std::vector<std::string>& args = {}) {
    return steps::fillIn(steps::inLanguage(text, english), args);
}

// A node as gdb read it: none when it could not be read (freed).
struct ReadNode {
    int data;
    unsigned long long next;
};

struct TraceLine {
    int line = 0;
    std::vector<std::pair<std::string, unsigned long long>> pointers; // in the order gdb gave them
    std::map<unsigned long long, std::optional<ReadNode>> nodes;
};

struct Traced {
    std::vector<TraceLine> lines;
    std::string end; // "returned", "stopped", "cut", "flooded"
    unsigned long long head = 0;
    std::vector<unsigned long long> otherHeads; // the second list's head node, the new list's
    unsigned long long arena = 0;               // where the harness's blocks are, and its size
    unsigned long long arenaSize = 0;
    long long allocated = 0; // by their function, as the harness counted
    bool ran = false;
};

// Read with the system's calls: a stream would take memory that runs out for
// the end of the file, and a trace cut short for a wrong result.
std::string fileTextOf(const std::string& path) {
    std::string text;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return text;
    }
    char buffer[8192];
    for (ssize_t n; (n = read(file, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            break;
        }
        try {
            text.append(buffer, static_cast<std::size_t>(n));
        } catch (...) {
            close(file);
            throw;
        }
    }
    close(file);
    return text;
}

const char* functionOf(int task) {
    const char* const functions[] = {"intersection", "difference",    "unionOf",     "merge",   "isSubset",
                                     "pairSum",      "insertOrdered", "deleteRange", "josephus"};
    return functions[task - 1];
}

// A string as gdb reads it between double quotes.
std::string gdbString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c == '\n' ? ' ' : c;
    }
    return quoted + "\"";
}

Traced traced(const TracedRun& run) {
    Traced result;
    const std::string records = run.folder + "/traced.jsonl";
    // gdb's own words (its stops, "Run till exit", the values returned) go
    // nowhere: what reaches standard output is the student's output alone.
    // Set before the script, as a script's own settings of the log last only
    // while it is read.
    std::vector<std::string> argv = {"gdb",    "-nx",
                                     "-batch", "-q",
                                     "-ex",    "set logging file /dev/null",
                                     "-ex",    "set logging redirect on",
                                     "-ex",    "set logging debugredirect on",
                                     "-ex",    "set logging enabled on",
                                     "-ex",    "set $records=" + gdbString(records),
                                     "-ex",    "set $source=" + gdbString(run.sourceName),
                                     "-ex",    std::string("set $function=\"") + functionOf(run.task) + "\"",
                                     "-ex",    "set $most=" + std::to_string(kMostTracedLines),
                                     "-x",     run.script,
                                     "--args", run.executable};
    argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
    Limits limits;
    limits.cpuSeconds = static_cast<int>(run.wallSeconds) + 1;
    limits.fileBytes = 64LL * 1024 * 1024;
    limits.wallSeconds = run.wallSeconds;
    // The student's output, kept to what an untraced case may write.
    const Finished finished = runProgram(argv, run.folder, limits);
    if (!finished.started) {
        return result;
    }
    result.ran = true;
    if (finished.flooded) {
        result.end = "flooded"; // the records so far, without their end
    }
    // Memory that runs out while a line is read passes on (badbit), never
    // taken for the end of the records.
    std::istringstream harnessRecords(finished.records);
    harnessRecords.exceptions(std::ios::badbit);
    for (std::string line; std::getline(harnessRecords, line);) {
        if (line.rfind("head ", 0) == 0) {
            result.head = std::stoull(line.substr(5));
        } else if (line.rfind("arena ", 0) == 0) {
            std::istringstream words(line.substr(6));
            words.exceptions(std::ios::badbit);
            words >> result.arena >> result.arenaSize;
        } else if (line.rfind("headb ", 0) == 0 || line.rfind("made ", 0) == 0) {
            result.otherHeads.push_back(std::stoull(line.substr(line.find(' ') + 1)));
        } else if (line.rfind("allocated ", 0) == 0) {
            result.allocated = std::stoll(line.substr(10));
        }
    }
    std::istringstream in(fileTextOf(records));
    in.exceptions(std::ios::badbit);
    for (std::string line; std::getline(in, line);) {
        // Read into a value of this loop's, released before it goes: memory
        // may run out while it is read or used.
        Json parsed;
        const json_release::Released<Json> released(parsed);
        if (!json_release::parseInto(line, parsed)) {
            continue;
        }
        const Json& record = parsed;
        if (record.contains("end")) {
            if (!finished.flooded) {
                result.end = record["end"].get<std::string>();
            }
            continue;
        }
        TraceLine traceLine;
        traceLine.line = record.value("line", 0);
        for (const auto& [name, address] : record["pointers"].items()) {
            traceLine.pointers.emplace_back(name, address.get<unsigned long long>());
        }
        for (const auto& [address, node] : record["nodes"].items()) {
            const unsigned long long at = std::stoull(address);
            if (node.is_null()) {
                traceLine.nodes[at] = std::nullopt;
            } else {
                traceLine.nodes[at] = ReadNode{node[0].get<int>(), node[1].get<unsigned long long>()};
            }
        }
        result.lines.push_back(std::move(traceLine));
    }
    return result;
}

// The chain a line's reading gives: the nodes after `first`, in order, until
// NULL, a node read before (a loop), or a node that could not be read.
struct Chain {
    std::vector<unsigned long long> nodes;
    std::vector<int> values;
    std::string end = "NULL"; // or a loop back, or a freed node
    std::optional<int> loopsTo;
    bool endsFreed = false;
    bool runsInto = false; // into a list drawn already
};

Chain chainFrom(const TraceLine& line, unsigned long long first, bool english) {
    Chain chain;
    for (unsigned long long at = first; at != 0 && chain.nodes.size() < 200;) {
        if (std::find(chain.nodes.begin(), chain.nodes.end(), at) != chain.nodes.end()) {
            const auto node = line.nodes.find(at);
            chain.loopsTo = node->second->data;
            chain.end = say(steps::text::kBackTo, english, {std::to_string(*chain.loopsTo)});
            break;
        }
        const auto node = line.nodes.find(at);
        if (node == line.nodes.end()) {
            chain.end = "...";
            break;
        }
        if (!node->second) {
            chain.endsFreed = true;
            chain.end = "?";
            break;
        }
        chain.nodes.push_back(at);
        chain.values.push_back(node->second->data);
        at = node->second->next;
    }
    return chain;
}

// Where the list starts: after the head node (tasks 7, 8), or the node the
// first of their pointers that reaches one stands at (the circle of task 9).
unsigned long long firstNode(const Traced& run, const TraceLine& line) {
    if (run.head != 0) {
        const auto head = line.nodes.find(run.head);
        return head != line.nodes.end() && head->second ? head->second->next : 0;
    }
    for (const auto& [name, address] : line.pointers) {
        const auto node = line.nodes.find(address);
        if (node != line.nodes.end() && node->second) {
            return address;
        }
    }
    return 0;
}

// Their pointers by the nodes they stand at: "p" or "p,q".
std::map<unsigned long long, std::string> pointersAt(const TraceLine& line) {
    std::map<unsigned long long, std::string> names;
    for (const auto& [name, address] : line.pointers) {
        if (address != 0) {
            std::string& at = names[address];
            at += (at.empty() ? "" : ",") + name;
        }
    }
    return names;
}

// The chain drawn as step mode draws a list, their pointers by their names
// at its nodes, "head" for the head node `head` (none: 0), the nodes of
// `leaving` crossed where they stood.
std::string drawnChainFrom(unsigned long long head, const TraceLine& line, const Chain& chain,
                           const steps::StepChanges& leaving = {}) {
    std::map<unsigned long long, std::string> names = pointersAt(line);
    // The head node: "head", with the names of their other pointers at it.
    std::string drawnHead;
    if (head != 0) {
        std::string others;
        std::istringstream atHead(names[head]);
        atHead.exceptions(std::ios::badbit);
        for (std::string name; std::getline(atHead, name, ',');) {
            others += name == "head" ? "" : (others.empty() ? "" : ",") + name;
        }
        drawnHead = others.empty() ? "head" : others + ":[head]";
    }
    steps::PointerNames byPosition;
    for (std::size_t i = 0; i < chain.nodes.size(); ++i) {
        const auto name = names.find(chain.nodes[i]);
        if (name != names.end()) {
            byPosition[static_cast<int>(i) + 1] = name->second;
        }
    }
    return steps::chainLine(chain.values, drawnHead, chain.end, byPosition, leaving, true);
}

std::string drawnChain(const Traced& run, const TraceLine& line, const Chain& chain,
                       const steps::StepChanges& leaving = {}) {
    return drawnChainFrom(run.head, line, chain, leaving);
}

bool readable(const TraceLine& line, unsigned long long address) {
    const auto node = line.nodes.find(address);
    return address != 0 && node != line.nodes.end() && node->second.has_value();
}

// The nodes from `at` on, `at` included, as far as they can be read.
std::vector<unsigned long long> reachedFrom(const TraceLine& line, unsigned long long at) {
    std::vector<unsigned long long> reached;
    while (readable(line, at) && reached.size() < 200 &&
           std::find(reached.begin(), reached.end(), at) == reached.end()) {
        reached.push_back(at);
        at = line.nodes.at(at)->next;
    }
    return reached;
}

// A list a line reaches besides the main one: from the head node of a list
// given or made, or from a pointer of theirs that no other list reaches (a
// new list being built, a node not linked in yet).
struct OtherList {
    unsigned long long root; // the head node, or the first node
    bool headNode;
    std::string name; // the first of their pointers at its root
    Chain chain;
};

std::vector<OtherList> otherListsOf(const Traced& run, const TraceLine& line, const Chain& main,
                                    bool english) {
    std::vector<unsigned long long> covered = main.nodes;
    covered.push_back(run.head);
    std::vector<std::pair<unsigned long long, bool>> roots;
    for (unsigned long long head : run.otherHeads) {
        roots.push_back({head, true});
    }
    for (const auto& [name, address] : line.pointers) {
        roots.push_back({address, false});
    }
    const auto isCovered = [&covered](unsigned long long at) {
        return std::find(covered.begin(), covered.end(), at) != covered.end();
    };
    std::vector<OtherList> lists;
    const auto take = [&](unsigned long long root, bool headNode) {
        std::string name;
        for (const auto& [pointer, address] : line.pointers) {
            if (address == root && name.empty()) {
                name = pointer;
            }
        }
        const unsigned long long first = headNode ? line.nodes.at(root)->next : root;
        Chain chain = chainFrom(line, first, english);
        // A node drawn already is drawn once, where it stands: the chain ends
        // where it runs into it (an unlinked node still pointing into the list).
        for (std::size_t k = 0; k < chain.nodes.size(); ++k) {
            if (isCovered(chain.nodes[k])) {
                chain.end = say(text::kRunsInto, english, {std::to_string(chain.values[k])});
                chain.nodes.resize(k);
                chain.values.resize(k);
                chain.loopsTo.reset();
                chain.endsFreed = false;
                chain.runsInto = true;
                break;
            }
        }
        covered.push_back(root);
        covered.insert(covered.end(), chain.nodes.begin(), chain.nodes.end());
        lists.push_back({root, headNode, name, chain});
    };
    // A node is a block of the harness's arena: a pointer anywhere else (one
    // not set yet) starts no list.
    const auto atBlock = [&run](unsigned long long at) {
        return at >= run.arena && at - run.arena < run.arenaSize && (at - run.arena) % 4096 == 0;
    };
    // A root another root reaches is a pointer into that one's list; then a
    // ring, which every root of it reaches, from its first root.
    for (const auto& [root, headNode] : roots) {
        if (!readable(line, root) || isCovered(root) || !atBlock(root)) {
            continue;
        }
        const unsigned long long at = root; // a binding is not captured before C++20
        const bool reached = !headNode && std::any_of(roots.begin(), roots.end(), [&](const auto& other) {
            if (other.first == at) {
                return false;
            }
            const std::vector<unsigned long long> from = reachedFrom(line, other.first);
            return std::find(from.begin(), from.end(), at) != from.end();
        });
        if (!reached) {
            take(root, headNode);
        }
    }
    for (const auto& [root, headNode] : roots) {
        if (readable(line, root) && !isCovered(root) && atBlock(root)) {
            take(root, headNode);
        }
    }
    return lists;
}

// A list of theirs that is a single node, out of the lists: one they
// unlinked and still point at.
bool strayNode(const OtherList& other, unsigned long long node) {
    return !other.headNode && other.chain.nodes.size() == 1 && other.chain.nodes[0] == node &&
           (other.chain.runsInto || other.chain.end == "NULL");
}

// A step of their run: a line and the record after it (a record is read
// before its line runs); a line the run stopped at has none after it.
struct DrawnStep {
    int line;
    const TraceLine* after;
    const TraceLine* before;
};

// The nodes one list of a step has crossed, as step mode draws a removal.
struct Crossed {
    steps::StepChanges changes;
    std::vector<unsigned long long> nodes;
};

// What a step crossed: in the main list, and in each other list by its root.
struct StepCrossings {
    Crossed main;
    std::map<unsigned long long, Crossed> others;
    std::vector<unsigned long long> nodes; // all of them
};

// The nodes each step took out of a list or freed, each to be drawn crossed
// where it stood: an unlinked node after the nearest node before it that
// stays; a node freed after it was unlinked, in the list it left, before the
// node its next still holds. A node that went into another list moved rather
// than left; a list that runs into a freed node is drawn as it is.
std::vector<StepCrossings> crossingsOf(const Traced& run, const std::vector<DrawnStep>& drawn,
                                       const std::vector<Chain>& chains,
                                       const std::vector<std::vector<OtherList>>& others, bool english) {
    constexpr unsigned long long kMain = 0;                    // the main list's key; others by their root
    std::map<unsigned long long, unsigned long long> leftFrom; // node: the list it was unlinked from
    std::vector<StepCrossings> crossings(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].before == nullptr) {
            continue;
        }
        const TraceLine& before = *drawn[i].before;
        const TraceLine& after = *drawn[i].after;
        const std::map<unsigned long long, std::string> names = pointersAt(after);
        const auto nameOf = [&names](unsigned long long node) {
            const auto found = names.find(node);
            return found == names.end() ? std::string() : found->second;
        };
        // The lists this step draws, each with its chain now and before.
        struct Drawn {
            unsigned long long key;
            const Chain* now;
            std::optional<Chain> earlier;
            Crossed* crossed;
            bool headNode;
        };
        std::vector<Drawn> lists;
        if (!chains[i].endsFreed) {
            lists.push_back({kMain, &chains[i], chainFrom(before, firstNode(run, before), english),
                             &crossings[i].main, run.head != 0});
        }
        for (const OtherList& other : others[i]) {
            if (other.chain.endsFreed) {
                continue;
            }
            std::optional<Chain> earlier;
            if (i > 0) {
                for (const OtherList& was : others[i - 1]) {
                    if (was.root == other.root) {
                        earlier = was.chain;
                    }
                }
            }
            lists.push_back(
                {other.root, &other.chain, earlier, &crossings[i].others[other.root], other.headNode});
        }
        const auto holds = [](const Chain& chain, unsigned long long node) {
            return std::find(chain.nodes.begin(), chain.nodes.end(), node) != chain.nodes.end();
        };
        const auto positionIn = [](const Chain& chain, unsigned long long node) {
            const auto found = std::find(chain.nodes.begin(), chain.nodes.end(), node);
            return found == chain.nodes.end() ? -1 : static_cast<int>(found - chain.nodes.begin()) + 1;
        };
        const auto movedTo = [&](unsigned long long node) {
            return holds(chains[i], node) ||
                   std::any_of(others[i].begin(), others[i].end(), [&](const OtherList& other) {
                       return !strayNode(other, node) && holds(other.chain, node);
                   });
        };
        for (Drawn& list : lists) {
            if (!list.earlier) {
                continue;
            }
            const Chain& earlier = *list.earlier;
            for (std::size_t k = 0; k < earlier.nodes.size(); ++k) {
                const unsigned long long node = earlier.nodes[k];
                if (movedTo(node)) {
                    continue;
                }
                int at = 0;
                for (std::size_t j = k; j-- > 0;) {
                    if ((at = positionIn(*list.now, earlier.nodes[j])) > 0) {
                        break;
                    }
                }
                if (at <= 0 && !list.headNode) {
                    continue; // nothing it stood after is left: the list was lost from view, not cut
                }
                list.crossed->changes.leaving.push_back({std::max(at, 0), earlier.values[k], nameOf(node)});
                list.crossed->nodes.push_back(node);
                crossings[i].nodes.push_back(node);
                leftFrom[node] = list.key;
            }
        }
        for (const auto& [address, node] : after.nodes) {
            const auto was = before.nodes.find(address);
            const auto left = leftFrom.find(address);
            if (node || was == before.nodes.end() || !was->second || left == leftFrom.end() ||
                std::find(crossings[i].nodes.begin(), crossings[i].nodes.end(), address) !=
                    crossings[i].nodes.end()) {
                continue;
            }
            for (Drawn& list : lists) {
                if (list.key != left->second) {
                    continue;
                }
                const int next = was->second->next == 0 ? static_cast<int>(list.now->nodes.size()) + 1
                                                        : positionIn(*list.now, was->second->next);
                if (next > 0) {
                    list.crossed->changes.leaving.push_back({next - 1, was->second->data, nameOf(address)});
                    list.crossed->nodes.push_back(address);
                    crossings[i].nodes.push_back(address);
                }
            }
        }
    }
    return crossings;
}

std::string codeLine(const std::string& text, int line) {
    std::istringstream in(text);
    in.exceptions(std::ios::badbit);
    std::string code;
    for (int n = 1; n <= line && std::getline(in, code); ++n) {
    }
    const std::size_t start = code.find_first_not_of(" \t");
    return start == std::string::npos ? "" : code.substr(start);
}

// The values of nodes they freed that their pointers or the list still reach.
std::vector<int> freedReached(const TraceLine& line, const TraceLine* before) {
    std::vector<int> values;
    for (const auto& [address, node] : line.nodes) {
        if (node || before == nullptr) {
            continue;
        }
        const auto earlier = before->nodes.find(address);
        if (earlier != before->nodes.end() && earlier->second) {
            values.push_back(earlier->second->data);
        }
    }
    return values;
}

// The trace's node ids: one per address, in the order met.
class NodeIds {
  public:
    int of(unsigned long long address) {
        const auto found = ids_.find(address);
        if (found != ids_.end()) {
            return found->second;
        }
        const int id = static_cast<int>(ids_.size()) + 1;
        ids_[address] = id;
        return id;
    }

  private:
    std::map<unsigned long long, int> ids_;
};

// The changes from one chain to the next, as the trace writes them.
std::vector<steps::TraceWriter::StudentChange> changesBetween(std::vector<std::pair<int, int>>& shown,
                                                              const std::vector<std::pair<int, int>>& now,
                                                              const std::string& list) {
    std::vector<steps::TraceWriter::StudentChange> changes;
    for (std::size_t i = shown.size(); i-- > 0;) {
        const bool stays =
            std::any_of(now.begin(), now.end(), [&](const auto& n) { return n.first == shown[i].first; });
        if (!stays) {
            changes.push_back({"erase", static_cast<int>(i) + 1, shown[i].first, 0, list});
            shown.erase(shown.begin() + static_cast<long>(i));
        }
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (i < shown.size() && shown[i].first == now[i].first) {
            if (shown[i].second != now[i].second) {
                changes.push_back({"set", static_cast<int>(i) + 1, now[i].first, now[i].second, list});
                shown[i].second = now[i].second;
            }
            continue;
        }
        const auto moved =
            std::find_if(shown.begin(), shown.end(), [&](const auto& n) { return n.first == now[i].first; });
        if (moved != shown.end()) {
            changes.push_back({"erase", static_cast<int>(moved - shown.begin()) + 1, moved->first, 0, list});
            shown.erase(moved);
        }
        changes.push_back({"insert", static_cast<int>(i) + 1, now[i].first, now[i].second, list});
        shown.insert(shown.begin() + static_cast<long>(i), now[i]);
    }
    return changes;
}

// What a change did to a list, in words: a value deleted or inserted, else
// the list it made.
std::string changeWords(const std::vector<int>& before, const std::vector<int>& after, bool english) {
    const auto oneMore = [](const std::vector<int>& shorter,
                            const std::vector<int>& longer) -> std::optional<int> {
        if (longer.size() != shorter.size() + 1) {
            return std::nullopt;
        }
        std::size_t i = 0;
        while (i < shorter.size() && shorter[i] == longer[i]) {
            ++i;
        }
        if (!std::equal(shorter.begin() + static_cast<long>(i), shorter.end(),
                        longer.begin() + static_cast<long>(i) + 1)) {
            return std::nullopt;
        }
        return i;
    };
    if (const auto deleted = oneMore(after, before)) {
        return say(text::kDoDelete, english, {std::to_string(before[*deleted])});
    }
    if (const auto inserted = oneMore(before, after)) {
        const std::string value = std::to_string(after[*inserted]);
        return *inserted == 0 ? say(text::kDoInsertFirst, english, {value})
                              : say(text::kDoInsert, english, {value, std::to_string(after[*inserted - 1])});
    }
    return say(text::kDoBecome, english, {chainWords(after, english)});
}

// The first line at which their list parts from the program's, and what
// each does there; -1 when it never does.
struct Parting {
    int line = -1;
    std::string program;
    std::string yours;
};

// The circle's: the first person their code takes out of the circle who is
// not the one the program takes out then.
Parting circlePartingOf(const TracedRun& run, const std::vector<Chain>& chains) {
    Parting parting;
    const std::optional<std::vector<int>> order = withEveryNode([&] { return expectedResult(9, *run.c); });
    if (!order) {
        return parting;
    }
    std::vector<int> ring;
    std::size_t left = 0;
    for (std::size_t i = 0; i < chains.size() && left < order->size(); ++i) {
        if (!chains[i].loopsTo) {
            continue;
        }
        std::vector<int> now = chains[i].values;
        std::sort(now.begin(), now.end());
        if (!ring.empty() && now.size() + 1 == ring.size()) {
            std::vector<int> gone;
            std::set_difference(ring.begin(), ring.end(), now.begin(), now.end(), std::back_inserter(gone));
            if (gone.size() == 1 && gone.front() != (*order)[left]) {
                parting.line = static_cast<int>(i);
                parting.program = say(text::kDoDelete, run.english, {std::to_string((*order)[left])});
                parting.yours = say(text::kDoDelete, run.english, {std::to_string(gone.front())});
                return parting;
            }
            ++left;
        }
        ring = now;
    }
    return parting;
}

Parting partingOf(const TracedRun& run, const std::vector<Chain>& chains, bool cut) {
    Parting parting;
    const bool en = run.english;
    if (run.task == 9) {
        return circlePartingOf(run, chains);
    }
    if (run.task < 7) {
        return parting; // a new list or an answer: their list is not the program's to follow
    }
    const std::vector<std::vector<int>> program =
        withEveryNode([&] { return predict(run.task, *run.c, {}); }).states;
    std::vector<int> last = run.c->list;
    std::size_t state = 0;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const Chain& chain = chains[i];
        const bool broken = chain.loopsTo.has_value() || chain.endsFreed;
        if (chain.values == last && !broken) {
            continue;
        }
        if (state >= program.size() || program[state] != chain.values || broken) {
            parting.line = static_cast<int>(i);
            parting.program = state < program.size() ? changeWords(last, program[state], en)
                                                     : say(text::kDoEnd, en, {chainWords(last, en)});
            parting.yours = changeWords(last, chain.values, en);
            if (chain.endsFreed && chain.values.size() < last.size()) {
                parting.yours = say(text::kDoFreeLinked, en, {std::to_string(last[chain.values.size()])});
            } else if (broken) {
                parting.yours = say(text::kDoBecome, en, {chainWords(chain.values, en) + " -> " + chain.end});
            }
            return parting;
        }
        last = chain.values;
        ++state;
    }
    if (state < program.size()) {
        parting.line = static_cast<int>(chains.size()) - 1;
        parting.program = changeWords(last, program[state], en);
        // A run cut short did not end: its list is the one it had then.
        parting.yours = say(cut ? text::kDoCutWith : text::kDoEnd, en, {chainWords(last, en)});
    }
    return parting;
}

const int kLinesAround = 6; // without --steps: the lines shown up to the parting

} // namespace

void drawTheirRun(const TracedRun& run) {
    const bool en = run.english;
    const Traced result = traced(run);
    if (!result.ran) {
        writeLines(say(text::kNoGdb, en));
        return;
    }
    if (result.lines.empty()) {
        return;
    }
    // A line the run stopped at is a step of its own, which never completed.
    std::vector<DrawnStep> drawn;
    for (std::size_t i = 0; i + 1 < result.lines.size(); ++i) {
        drawn.push_back({result.lines[i].line, &result.lines[i + 1], &result.lines[i]});
    }
    const bool stopped = result.end == "stopped";
    if (stopped) {
        drawn.push_back({result.lines.back().line, &result.lines.back(),
                         result.lines.size() > 1 ? &result.lines[result.lines.size() - 2] : nullptr});
    }
    if (drawn.empty()) {
        return;
    }
    std::vector<Chain> chains;
    for (const DrawnStep& step : drawn) {
        chains.push_back(chainFrom(*step.after, firstNode(result, *step.after), en));
    }
    const Parting parting = partingOf(run, chains, result.end == "cut" || result.end == "flooded");
    std::size_t from = 0;
    std::size_t to = drawn.size();
    if (!run.everyLine) {
        const std::size_t last = parting.line >= 0 ? static_cast<std::size_t>(parting.line) : to - 1;
        from = last + 1 > static_cast<std::size_t>(kLinesAround) ? last + 1 - kLinesAround : 0;
        to = last + 1;
    }
    writeLines(say(text::kYourRun, en, {std::to_string(run.number)}));
    if (from > 0) {
        writeLines("\t" + say(text::kLinesBefore, en, {std::to_string(from)}));
    }
    // The other lists each step reaches, and in the trace each its own id.
    std::vector<std::vector<OtherList>> others;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        others.push_back(otherListsOf(result, *drawn[i].after, chains[i], en));
    }
    struct ListShown {
        std::string id;
        std::vector<std::pair<int, int>> nodes;
    };
    std::map<unsigned long long, ListShown> otherShown; // by root
    std::map<std::string, int> idsNamed;
    NodeIds ids;
    std::vector<std::pair<int, int>> shown;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DrawnStep& step = drawn[i];
        const Chain& chain = chains[i];
        std::vector<std::pair<int, int>> now;
        for (std::size_t k = 0; k < chain.nodes.size(); ++k) {
            now.push_back({ids.of(chain.nodes[k]), chain.values[k]});
        }
        const std::string code = codeLine(run.studentText, step.line);
        const std::string title =
            say(text::kYourStep, en, {std::to_string(i + 1), std::to_string(step.line), code});
        if (run.trace != nullptr) {
            if (i == 0) {
                const Chain first =
                    chainFrom(result.lines.front(), firstNode(result, result.lines.front()), en);
                for (std::size_t k = 0; k < first.nodes.size(); ++k) {
                    shown.push_back({ids.of(first.nodes[k]), first.values[k]});
                }
                run.trace->studentList(say(text::kYourList, en), shown, run.task, 1, en);
            }
            steps::TraceWriter::StudentStep record;
            record.number = static_cast<int>(i) + 1;
            record.text = title.substr(1);
            record.file = run.sourceName;
            record.line = step.line;
            record.code = code;
            record.changes = changesBetween(shown, now, "yours");
            std::vector<unsigned long long> drawnNodes = chain.nodes;
            std::vector<unsigned long long> headNodes = {result.head};
            for (const OtherList& other : others[i]) {
                auto known = otherShown.find(other.root);
                if (known == otherShown.end()) {
                    // Its record before the first step that draws it: empty,
                    // the step's changes insert its nodes.
                    const std::string name = other.name.empty() ? "list" : other.name;
                    const int seen = ++idsNamed[name];
                    const std::string id = "yours-" + name + (seen > 1 ? std::to_string(seen) : "");
                    run.trace->studentList(name, {}, run.task, 1, en, id);
                    known = otherShown.insert({other.root, {id, {}}}).first;
                }
                std::vector<std::pair<int, int>> its;
                for (std::size_t k = 0; k < other.chain.nodes.size(); ++k) {
                    its.push_back({ids.of(other.chain.nodes[k]), other.chain.values[k]});
                }
                for (const auto& change : changesBetween(known->second.nodes, its, known->second.id)) {
                    record.changes.push_back(change);
                }
                record.lists.push_back(known->second.id);
                drawnNodes.insert(drawnNodes.end(), other.chain.nodes.begin(), other.chain.nodes.end());
                if (other.headNode) {
                    headNodes.push_back(other.root);
                }
            }
            for (const auto& [name, address] : step.after->pointers) {
                const bool inList =
                    std::find(drawnNodes.begin(), drawnNodes.end(), address) != drawnNodes.end();
                const bool atHead = std::find(headNodes.begin(), headNodes.end(), address) != headNodes.end();
                record.pointers.push_back({name, address == 0 ? 0
                                                 : atHead     ? -1
                                                 : inList     ? ids.of(address)
                                                              : 0});
            }
            run.trace->studentStep(record, run.task, 1, en);
        }
    }
    const std::vector<StepCrossings> crossings = crossingsOf(result, drawn, chains, others, en);
    // Their steps on the screen: a window, or all of them, waiting or not.
    const auto drawStep = [&](std::size_t i) {
        const DrawnStep& step = drawn[i];
        const StepCrossings& leaving = crossings[i];
        writeLines(
            say(text::kYourStep, en,
                {std::to_string(i + 1), std::to_string(step.line), codeLine(run.studentText, step.line)}) +
            "\n\t  " + drawnChain(result, *step.after, chains[i], leaving.main.changes));
        for (const OtherList& other : others[i]) {
            const bool crossed =
                std::any_of(leaving.nodes.begin(), leaving.nodes.end(),
                            [&other](unsigned long long node) { return strayNode(other, node); });
            if (crossed) {
                continue; // drawn crossed in the list
            }
            const auto own = leaving.others.find(other.root);
            writeLines("\t  " + drawnChainFrom(other.headNode ? other.root : 0, *step.after, other.chain,
                                               own == leaving.others.end() ? steps::StepChanges{}
                                                                           : own->second.changes));
        }
        const std::vector<int> freed = freedReached(*step.after, step.before);
        if (!freed.empty()) {
            std::string values;
            for (int value : freed) {
                values += (values.empty() ? "" : " ") + std::to_string(value);
            }
            writeLines("\t  " + say(text::kFreedNodes, en, {values}));
        }
    };
    bool waiting = run.waits != nullptr && run.everyLine;
    for (std::size_t i = from; i < to;) {
        drawStep(i);
        if (!waiting || i + 1 == to) {
            ++i;
            continue;
        }
        std::cout << steps::inLanguage(steps::text::kWaitPrompt, en) << std::flush;
        const std::optional<std::string> reply = run.waits->replyLine();
        if (!reply || *reply == "c" || *reply == "s") {
            waiting = false;
            ++i;
        } else if (*reply == "b") {
            i = i > from ? i - 1 : i;
        } else if (reply->empty()) {
            ++i;
        } else {
            run.waits->refuse();
        }
    }
    if (parting.line >= 0) {
        writeLines(say(text::kTheyPart, en, {parting.program, parting.yours}));
    }
    if (result.end == "cut") {
        writeLines(say(text::kRunCut, en, {std::to_string(kMostTracedLines)}));
    } else if (result.end == "flooded") {
        writeLines(say(text::kRunFlooded, en, {std::to_string(Limits{}.mostOutput / 1024)}));
    } else if (stopped && to == drawn.size()) {
        writeLines(say(text::kRunStopped, en));
    }
}

namespace {

// Their pointer moves in a traced run: each time one of their Node*
// variables comes to hold a node it did not hold before.
long long pointerMoves(const Traced& run) {
    long long moves = 0;
    std::map<std::string, unsigned long long> held;
    for (const TraceLine& line : run.lines) {
        for (const auto& [name, address] : line.pointers) {
            const auto node = line.nodes.find(address);
            const bool atNode = address != 0 && node != line.nodes.end() && node->second.has_value();
            auto before = held.find(name);
            if (atNode && (before == held.end() || before->second != address)) {
                ++moves;
            }
            held[name] = address;
        }
    }
    return moves;
}

// The case twice as large: the list written twice (kept ascending for task
// 7), twice the people for task 9.
Case doubled(int task, const Case& c) {
    Case twice = c;
    if (task == 9) {
        twice.numbers[0] *= 2;
        return twice;
    }
    twice.list.insert(twice.list.end(), c.list.begin(), c.list.end());
    twice.second.insert(twice.second.end(), c.second.begin(), c.second.end());
    if (task == 4 || task == 6 || task == 7) {
        std::sort(twice.list.begin(), twice.list.end());
        std::sort(twice.second.begin(), twice.second.end());
    }
    return twice;
}

int sizeOf(int task, const Case& c) { return task == 9 ? c.numbers[0] : static_cast<int>(c.list.size()); }

// The exponent k of n^k that a count doubling n grows by, to the nearest.
int growthExponent(long long first, long long second) {
    if (first <= 0 || second <= 0) {
        return 0;
    }
    return static_cast<int>(std::lround(std::log2(static_cast<double>(second) / static_cast<double>(first))));
}

} // namespace

void compareCost(const TracedRun& run, const std::vector<Case>& cases, const std::vector<bool>& ended) {
    const Case* largest = nullptr;
    std::size_t at = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (largest == nullptr || sizeOf(run.task, cases[i]) > sizeOf(run.task, *largest)) {
            largest = &cases[i];
            at = i;
        }
    }
    if (largest == nullptr || sizeOf(run.task, *largest) == 0 || (at < ended.size() && !ended[at])) {
        return;
    }
    const Case twice = doubled(run.task, *largest);
    TracedRun first = run;
    first.arguments = harnessArguments(run.task, *largest);
    TracedRun second = run;
    second.arguments = harnessArguments(run.task, twice);
    const Traced theirs = traced(first);
    const Traced theirsTwice = traced(second);
    if (!theirs.ran || !theirsTwice.ran || theirs.end != "returned" || theirsTwice.end != "returned") {
        return;
    }
    const ListCounters program = withEveryNode([&] { return programCost(run.task, *largest); });
    const ListCounters programTwice = withEveryNode([&] { return programCost(run.task, twice); });
    const long long moves = pointerMoves(theirs);
    const long long movesTwice = pointerMoves(theirsTwice);
    const bool en = run.english;
    const auto number = [](long long value) { return std::to_string(value); };
    writeLines(say(text::kCostLargest, en,
                   {number(sizeOf(run.task, *largest)), number(moves), number(theirs.allocated),
                    number(program.visits), number(program.allocated)}));
    const int yourOrder = growthExponent(moves, movesTwice);
    const int programOrder = growthExponent(program.visits, programTwice.visits);
    writeLines("\t" + say(text::kCostDoubled, en,
                          {number(sizeOf(run.task, twice)), number(movesTwice), number(programTwice.visits),
                           steps::orderShown(yourOrder), steps::orderShown(programOrder)}));
    if (yourOrder == 1 && programOrder == 2) {
        writeLines("\t" + say(text::kCostLinear, en));
    }
}

} // namespace check
