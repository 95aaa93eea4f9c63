#include "check/mistakes.h"

#include <algorithm>
#include <cstring>

#include "dialogue.h"
#include "entries/entry_table.h"
#include "entries/josephus.h"
#include "list_tools.h"
#include "steps/record/moves.h"

namespace check {

namespace {

using steps::Move;
using steps::MoveSet;
using Op = steps::MoveOp::Kind;

// The moves of every round of the elimination of n people counting m from
// the person at `start`, the entry's own (the code entry 9 runs), in order.
std::vector<MoveSet> roundMoves(int n, int m, int start, bool firstOnly) {
    steps::Session session(entries::sessionSetupOf(*entries::findEntry(9), 0));
    LinkList<int> none;
    const GivenValues noValues;
    Dialogue dialogue([](char*, std::size_t) -> long { return 0; }, std::cout, false);
    const entries::EntryContext context{none, noValues, dialogue, &session};
    LinkList<int> order(&session);
    eliminate(n, m, start, order, &context);
    std::vector<MoveSet> sets;
    const steps::Recorder& recorder = session.recorder();
    for (std::size_t index = 0; index < recorder.stepCount(); ++index) {
        const steps::Decision* decision = recorder.decisionOf(index);
        if (decision != nullptr && decision->kind != nullptr && decision->kind->moves != nullptr) {
            sets.push_back(decision->kind->moves(steps::MoveScene(recorder, index)));
            if (firstOnly) {
                break;
            }
        }
    }
    return sets;
}

// The moves of the walk's first decision when the entry runs on `values`
// (the list from the walk's pointer on); none when it decides nothing there.
std::optional<MoveSet> firstMoves(int task, const Case& c, const std::vector<int>& values) {
    steps::Session session(entries::sessionSetupOf(*entries::findEntry(task), 0));
    runEntry(task, values, repliesFor(c), &session);
    const steps::Recorder& recorder = session.recorder();
    for (std::size_t index = 0; index < recorder.stepCount(); ++index) {
        const steps::Decision* decision = recorder.decisionOf(index);
        if (decision != nullptr && decision->kind != nullptr && decision->kind->moves != nullptr &&
            !decision->kind->preliminary) {
            return decision->kind->moves(steps::MoveScene(recorder, index));
        }
    }
    return std::nullopt;
}

bool among(const char* id, const std::vector<std::string>& ids) {
    return id != nullptr && std::find(ids.begin(), ids.end(), id) != ids.end();
}

Move chosenMove(const MoveSet& set, const std::vector<std::string>& ids) {
    for (const Move& mistake : steps::offeredMoves(set)) {
        if (among(mistake.mistake, ids)) {
            return mistake;
        }
    }
    return set.right;
}

// Freeing a node before relinking reads the freed node for its link whether
// or not a node follows it; the moves offer it only where one does (where
// the rest is lost), so the last node's deletion is read as it too.
bool freesBeforeRelinking(const Move& move, const std::vector<std::string>& ids) {
    return among("free-before-relink", ids) && move.mistake == nullptr && !move.ops.empty() &&
           move.ops.front().kind == Op::kUnlinkAndFree;
}

// The most moves a walk makes before it is taken as endless.
const int kMostMoves = 10000;

} // namespace

ListCounters programCost(int task, const Case& c) {
    steps::Session session(entries::sessionSetupOf(*entries::findEntry(task), 0));
    if (task == 9) {
        LinkList<int> none;
        const GivenValues noValues;
        Dialogue dialogue([](char*, std::size_t) -> long { return 0; }, std::cout, false);
        const entries::EntryContext context{none, noValues, dialogue, &session};
        LinkList<int> order(&session);
        eliminate(c.numbers[0], c.numbers[1], c.numbers[2], order, &context);
    } else {
        runEntry(task, c.list, repliesFor(c), &session, &c.second);
    }
    return session.rest;
}

bool namesMistakes(int task) { return task == 7 || task == 8 || task == 9; }

namespace {

// The elimination with the mistakes made: each round is the entry's own
// first round on the circle as it stands (its people renamed 1 to k in the
// circle's order, the count starting where the round before left it), and
// the move made is the first of that round's moves that carries one of the
// mistakes. A round's own first round has no one gone before it, so that
// count-from-removed (which the moves offer only from the second round on,
// with the same person leaving as count-one-short) is told as count-one-short.
Predicted predictElimination(const Case& c, const std::vector<std::string>& ids) {
    Predicted run;
    const int m = c.numbers[1];
    std::vector<int> circle;
    for (int person = 1; person <= c.numbers[0]; ++person) {
        circle.push_back(person);
    }
    int start = c.numbers[2];
    while (!circle.empty()) {
        const std::vector<MoveSet> sets = roundMoves(static_cast<int>(circle.size()), m, start, true);
        if (sets.empty()) {
            // The last person leaves with no choice to make, and so no move
            // offered; unlinked without being freed, the node leaks there too.
            run.result.insert(run.result.end(), circle.begin(), circle.end());
            run.leaked += among("unlink-without-free", ids) ? static_cast<long long>(circle.size()) : 0;
            break;
        }
        const Move& move = chosenMove(sets.front(), ids);
        int leaves = 0;
        for (const steps::MoveOp& op : move.ops) {
            if (op.kind == Op::kUnlinkAndFree || op.kind == Op::kUnlinkOnly) {
                leaves = op.position;
                run.leaked += op.kind == Op::kUnlinkOnly ? 1 : 0;
            }
        }
        if (leaves < 1 || leaves > static_cast<int>(circle.size())) {
            break;
        }
        run.result.push_back(circle[static_cast<std::size_t>(leaves - 1)]);
        circle.erase(circle.begin() + leaves - 1);
        start = circle.empty() ? 1 : (leaves - 1) % static_cast<int>(circle.size()) + 1;
    }
    return run;
}

} // namespace

Predicted predict(int task, const Case& c, const std::vector<std::string>& ids) {
    if (task == 9) {
        return predictElimination(c, ids);
    }
    Predicted run;
    std::vector<int>& list = run.result;
    list = c.list;
    std::size_t at = 1; // the walk's pointer, a position from 1
    for (int moves = 0; moves < kMostMoves; ++moves) {
        const std::vector<int> rest(list.begin() + static_cast<long>(std::min(at - 1, list.size())),
                                    list.end());
        const std::optional<MoveSet> set = firstMoves(task, c, rest);
        if (!set) {
            if (task == 7) {
                // The walk passed every node: the value goes last, with no
                // decision; linking it in predecessor first loops there too.
                list.push_back(c.numbers[0]);
                run.states.push_back(list);
                if (among("link-order-lost-rest", ids)) {
                    run.fault = "cycle";
                    run.cycleAt = c.numbers[0];
                }
            }
            return run;
        }
        const Move& move = chosenMove(*set, ids);
        if (freesBeforeRelinking(move, ids)) {
            run.fault = "read-after-free";
            return run;
        }
        const long shift = static_cast<long>(at) - 1;
        bool ends = false;
        for (const steps::MoveOp& op : move.ops) {
            const long position = op.position + shift; // in the whole list
            switch (op.kind) {
            case Op::kUnlinkAndFree:
                list.erase(list.begin() + position - 1);
                break;
            case Op::kUnlinkOnly:
                list.erase(list.begin() + position - 1);
                ++run.leaked;
                break;
            case Op::kFreeThenUnlink:
                run.fault = "read-after-free";
                return run;
            case Op::kInsert:
                list.insert(list.begin() + position - 1, static_cast<int>(op.value));
                ends = true;
                break;
            case Op::kInsertLinkFirst:
                list.resize(static_cast<std::size_t>(position - 1));
                list.push_back(static_cast<int>(op.value));
                run.fault = "cycle";
                run.cycleAt = static_cast<int>(op.value);
                return run;
            case Op::kPoint:
                at = static_cast<std::size_t>(position);
                break;
            case Op::kLoop:
                run.fault = "endless-loop";
                return run;
            case Op::kStop:
                return run;
            default:
                break;
            }
        }
        if (run.states.empty() ? list != c.list : list != run.states.back()) {
            run.states.push_back(list);
        }
        if (ends) {
            return run;
        }
    }
    run.fault = "endless-loop";
    return run;
}

std::vector<std::string> offeredMistakes(int task, const std::vector<Case>& cases) {
    std::vector<std::string> ids;
    for (const Case& c : cases) {
        if (task == 9) {
            for (const MoveSet& set : roundMoves(c.numbers[0], c.numbers[1], c.numbers[2], false)) {
                for (const Move& mistake : set.mistakes) {
                    if (mistake.mistake != nullptr && !among(mistake.mistake, ids)) {
                        ids.emplace_back(mistake.mistake);
                    }
                }
            }
            continue;
        }
        std::vector<int> list = c.list;
        // The moves of every step of the entry's own run: from each position on.
        for (std::size_t from = 0; from <= list.size(); ++from) {
            const std::vector<int> rest(list.begin() + static_cast<long>(from), list.end());
            const std::optional<MoveSet> set = firstMoves(task, c, rest);
            if (!set) {
                continue;
            }
            for (const Move& mistake : steps::offeredMoves(*set)) {
                if (mistake.mistake != nullptr && !among(mistake.mistake, ids)) {
                    ids.emplace_back(mistake.mistake);
                }
            }
        }
    }
    return ids;
}

} // namespace check
