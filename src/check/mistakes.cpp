#include "check/mistakes.h"

#include <algorithm>
#include <cstring>

#include "dialogue.h"
#include "entries/entry_table.h"
#include "entries/josephus.h"
#include "entries/list_ids.h"
#include "list_tools.h"
#include "steps/learn/practice_texts.h"
#include "steps/record/moves.h"

namespace check {

namespace {

using steps::Move;
using steps::MoveSet;
using Op = steps::MoveOp::Kind;

// The moves of every round of the elimination of n people counting m from
// the person at `start`, the entry's own (the code entry 9 runs), in order;
// the first `most` of them (0: all).
std::vector<MoveSet> roundMoves(int n, int m, int start, std::size_t most) {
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
            if (sets.size() == most) {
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

// The moves of the decisions of an entry's run on the lists (the main list
// and, for tasks 1 to 5, the second), in order, the preparation's (a sort)
// left out; the first `most` (0: all). `second` gets the values of the new
// list at the first decision (tasks 1 to 3: b without its repeats).
std::vector<MoveSet> decisionMoves(int task, const Case& c, const std::vector<int>& main,
                                   const std::vector<int>& given, std::size_t most,
                                   std::vector<int>* second = nullptr) {
    steps::Session session(entries::sessionSetupOf(*entries::findEntry(task), 0));
    runEntry(task, main, repliesFor(c), &session, &given);
    // A copy whose lists are shown as each step finds them, as practice mode
    // shows them when it asks for the step's moves.
    steps::Recorder recorder = session.recorder();
    std::vector<MoveSet> sets;
    for (std::size_t index = 0; index < recorder.stepCount(); ++index) {
        if (index > 0) {
            recorder.showForward(index - 1);
        }
        const steps::Decision* decision = recorder.decisionOf(index);
        if (decision == nullptr || decision->kind == nullptr || decision->kind->moves == nullptr ||
            decision->kind->preliminary) {
            continue;
        }
        const steps::MoveScene scene(recorder, index);
        if (second != nullptr && sets.empty()) {
            *second = scene.values(scene.list(entries::list_id::kNew));
        }
        sets.push_back(decision->kind->moves(scene));
        if (sets.size() == most) {
            break;
        }
    }
    return sets;
}

bool among(const char* id, const std::vector<std::string>& ids) {
    return id != nullptr && std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The move made at a step: the first that makes two of the mistakes tried
// at once (a compound mistake), else the first that makes one, else the
// right move; an act built from statements counts with each order that names
// a misconception.
Move chosenMove(const MoveSet& set, const std::vector<std::string>& ids) {
    const std::vector<Move> offered = steps::offeredMoves(set);
    for (const Move& mistake : offered) {
        if (among(mistake.mistake, ids) && among(mistake.alsoMistake, ids)) {
            return mistake;
        }
    }
    for (const Move& mistake : offered) {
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

bool namesMistakes(int task) { return task >= 1 && task <= 9; }

namespace {

// The moves of a round on a circle of k people (1 to k in the circle's
// order) whose count starts at `start`: the entry's own first round there,
// or, once someone has left, its second round on a circle of k + 1 whose
// first round the person k + 1 leaves, so that the count goes on from
// person 1 with someone gone, as it does in the student's run. The people
// of the circle are then 1 to k counted from `start`: `rotated` says so.
std::optional<MoveSet> movesOfRound(int k, int m, int start, bool someoneLeft, bool& rotated) {
    rotated = someoneLeft && m >= 1;
    if (!rotated) {
        std::vector<MoveSet> sets = roundMoves(k, m, start, 1);
        return sets.empty() ? std::nullopt : std::optional<MoveSet>(std::move(sets.front()));
    }
    // The first round of k + 1 counting m lands on k + 1 when it starts m - 1
    // places before it.
    const long long before = (static_cast<long long>(k) - m + 1) % (k + 1);
    const int from = static_cast<int>(before < 0 ? before + k + 1 : before) + 1;
    std::vector<MoveSet> sets = roundMoves(k + 1, m, from, 2);
    return sets.size() < 2 ? std::nullopt : std::optional<MoveSet>(std::move(sets[1]));
}

// The elimination with the mistakes made: each round's moves are the
// entry's own for the circle as it stands (movesOfRound), and the move made
// is the first of them that carries one of the mistakes. Counting from the
// person who just left is offered from the second round on (the first has
// no one gone), so the runs tell it from a count one short in every round.
Predicted predictElimination(const Case& c, const std::vector<std::string>& ids) {
    Predicted run;
    const int m = c.numbers[1];
    std::vector<int> circle;
    for (int person = 1; person <= c.numbers[0]; ++person) {
        circle.push_back(person);
    }
    int start = c.numbers[2];
    while (!circle.empty()) {
        const int k = static_cast<int>(circle.size());
        bool rotated = false;
        const std::optional<MoveSet> set = movesOfRound(k, m, start, !run.result.empty(), rotated);
        if (!set) {
            // The last person leaves with no choice to make, and so no move
            // offered; unlinked without being freed, the node leaks there too.
            run.result.insert(run.result.end(), circle.begin(), circle.end());
            run.leaked += among("unlink-without-free", ids) ? static_cast<long long>(circle.size()) : 0;
            break;
        }
        // Once someone has left, the entry offers the count one short once,
        // as counting from the person who just left (the same person
        // leaves): a count one short in every round makes that move too.
        std::vector<std::string> made = ids;
        if (rotated && among("count-one-short", ids)) {
            made.emplace_back("count-from-removed");
        }
        const Move& move = chosenMove(*set, made);
        int leaves = 0;
        for (const steps::MoveOp& op : move.ops) {
            if (op.kind == Op::kUnlinkAndFree || op.kind == Op::kUnlinkOnly) {
                leaves = op.position;
                run.leaked += op.kind == Op::kUnlinkOnly ? 1 : 0;
            }
        }
        if (leaves < 1 || leaves > k) {
            break;
        }
        if (rotated) {
            // Person `leaves` of the rotated circle stands `leaves - 1` places on from start.
            leaves = (start - 1 + leaves - 1) % k + 1;
        }
        run.result.push_back(circle[static_cast<std::size_t>(leaves - 1)]);
        circle.erase(circle.begin() + leaves - 1);
        start = circle.empty() ? 1 : (leaves - 1) % static_cast<int>(circle.size()) + 1;
    }
    return run;
}

} // namespace

// A new list built by appends, as the student's code builds one with a tail
// pointer: the values a walk from its head node reaches, where tail stands
// among them (0: the head node), and the nodes no list holds any more. Right
// appends link after tail and move it; a mistaken one does one of the two.
struct Built {
    std::vector<int> linked;
    std::size_t tail = 0;
    bool tailOff = false; // tail holds a node that nothing links to
    long long leaked = 0;

    explicit Built(std::vector<int> values = {}) : linked(std::move(values)), tail(linked.size()) {}

    // tail->next = node: what followed tail is cut off.
    void linkAfterTail(int value) {
        if (tailOff) {
            ++leaked; // linked after a node no list holds
            return;
        }
        leaked += static_cast<long long>(linked.size() - tail);
        linked.resize(tail);
        linked.push_back(value);
    }

    // Whether the op was an append of some kind (and is now carried out).
    bool append(const steps::MoveOp& op) {
        const int value = static_cast<int>(op.value);
        switch (op.kind) {
        case Op::kAppend:
            linkAfterTail(value);
            tail = tailOff ? tail : linked.size();
            return true;
        case Op::kAppendTailOnly:
            ++leaked;
            tailOff = true;
            return true;
        case Op::kAppendLinkOnly:
            linkAfterTail(value);
            return true;
        default:
            return false;
        }
    }
};

// Entries 1 and 3: a walk over one list (b without its repeats for the
// intersection, a for the union) that appends to a new list; each value's
// look-up is the entry's own on the lists as they stand.
Predicted predictAppends(int task, const Case& c, const std::vector<std::string>& ids) {
    Predicted run;
    std::vector<int> second;
    if (decisionMoves(task, c, c.list, c.second, 1, &second).empty()) {
        run.result = expectedResult(task, c).value_or(std::vector<int>{});
        return run;
    }
    // The intersection walks b and builds a new list; the union walks a and
    // appends to b.
    const std::vector<int> walked = task == 1 ? second : c.list;
    Built made(task == 1 ? std::vector<int>{} : second);
    for (std::size_t p = 0; p < walked.size(); ++p) {
        const std::vector<int> rest(walked.begin() + static_cast<long>(p), walked.end());
        const std::vector<MoveSet> sets = task == 1 ? decisionMoves(task, c, c.list, rest, 1)
                                                    : decisionMoves(task, c, rest, made.linked, 1);
        if (sets.empty()) {
            break;
        }
        for (const steps::MoveOp& op : chosenMove(sets.front(), ids).ops) {
            made.append(op);
        }
    }
    run.result = made.linked;
    run.leaked = made.leaked;
    return run;
}

// The walks with one pointer that delete or insert as they go: entries 7
// and 8, and 2, whose walk deletes from b without its repeats the values a
// holds as the interval deletion deletes those inside (below).
Predicted predictWalk(int task, const Case& c, const std::vector<std::string>& ids);

// Entry 4: the smaller of the values at hand appended, from i in a and k in
// b; each step the entry's own on the rest of both; when one is used up the
// entry appends the rest of the other with no decision.
Predicted predictMerge(const Case& c, const std::vector<std::string>& ids) {
    Predicted run;
    std::size_t i = 0;
    std::size_t k = 0;
    for (int moves = 0; moves < kMostMoves; ++moves) {
        const std::vector<int> a(c.list.begin() + static_cast<long>(std::min(i, c.list.size())),
                                 c.list.end());
        const std::vector<int> b(c.second.begin() + static_cast<long>(std::min(k, c.second.size())),
                                 c.second.end());
        const std::vector<MoveSet> sets = decisionMoves(4, c, a, b, 1);
        if (sets.empty()) {
            // Stopping when one list ends takes none of the other's rest;
            // the moves offer it at a side's last value only, and a list
            // empty from the start is one that has ended too.
            if (among("merge-stops-early", ids)) {
                return run;
            }
            run.result.insert(run.result.end(), a.begin(), a.end());
            run.result.insert(run.result.end(), b.begin(), b.end());
            return run;
        }
        const MoveSet& set = sets.front();
        const int mainList = set.before.front().list; // i's list: the main list
        // Moving both on is the mistake of equal values: at others the
        // moves offer it under the same id, but it is not that mistake.
        // At equal values where a side is at its last value the moves offer
        // stopping instead; moving both on there drops the other's value too.
        const bool tie = a.front() == b.front();
        std::vector<std::string> made = ids;
        if (!tie) {
            made.erase(std::remove(made.begin(), made.end(), "merge-drops-equal"), made.end());
        }
        // Stopping when one list ends: the value taken is the last of its
        // list, appended, and the other's rest never is. The moves offer
        // ending the merge at every step; the student's program ends there.
        made.erase(std::remove(made.begin(), made.end(), "merge-stops-early"), made.end());
        const bool takesFirst = set.right.ops.size() > 1 && set.right.ops[1].list == mainList;
        if (among("merge-stops-early", ids) && (takesFirst ? a.size() : b.size()) == 1) {
            run.result.push_back(takesFirst ? a.front() : b.front());
            return run;
        }
        const Move& move = chosenMove(set, made);
        if (tie && among("merge-drops-equal", made) && !among(move.mistake, made) &&
            (a.size() == 1 || b.size() == 1)) {
            run.result.push_back(a.front());
            ++i;
            ++k;
            continue;
        }
        for (const steps::MoveOp& op : move.ops) {
            if (op.kind == Op::kAppend) {
                run.result.push_back(static_cast<int>(op.value));
            } else if (op.kind == Op::kPoint) {
                (op.list == mainList ? i : k) += static_cast<std::size_t>(op.position - 1);
            } else if (op.kind == Op::kStop) {
                return run;
            }
        }
    }
    run.fault = "endless-loop";
    return run;
}

// Entry 5: each value of b looked up in a, the test stopped where a move
// stops it (B a subset or not as the move says); then, for a subset, each
// value of a looked up in b, those missing appended to the supplement.
Predicted predictSubset(const Case& c, const std::vector<std::string>& ids) {
    Predicted run;
    bool subset = true;
    for (std::size_t p = 0; p < c.second.size(); ++p) {
        const std::vector<int> rest(c.second.begin() + static_cast<long>(p), c.second.end());
        const std::vector<MoveSet> sets = decisionMoves(5, c, c.list, rest, 1);
        if (sets.empty()) {
            break;
        }
        const Move& move = chosenMove(sets.front(), ids);
        if (move.words == &steps::text::kMoveNotSubset) {
            subset = false;
            break;
        }
        if (move.words == &steps::text::kMoveSubsetNow) {
            break;
        }
    }
    run.result = {subset ? 1 : 0};
    if (!subset) {
        return run;
    }
    // The supplement's look-ups, the entry's own: with the values of b that a
    // lacks put after a's, b is a subset, and the first of its look-ups are
    // those of a's values.
    std::vector<int> main = c.list;
    for (int value : c.second) {
        if (std::find(main.begin(), main.end(), value) == main.end()) {
            main.push_back(value);
        }
    }
    const std::vector<MoveSet> sets = decisionMoves(5, c, main, c.second, 0);
    Built supplement;
    const std::size_t first = sets.size() >= main.size() ? sets.size() - main.size() : 0;
    for (std::size_t p = 0; p < c.list.size() && first + p < sets.size(); ++p) {
        for (const steps::MoveOp& op : chosenMove(sets[first + p], ids).ops) {
            supplement.append(op);
        }
    }
    run.result.insert(run.result.end(), supplement.linked.begin(), supplement.linked.end());
    run.leaked = supplement.leaked;
    return run;
}

// Entry 6: the two ends of the ascending list walked inwards, each step the
// entry's own on the list between them; a stop says the values at hand.
Predicted predictPair(const Case& c, const std::vector<std::string>& ids) {
    Predicted run;
    std::size_t i = 0;
    std::size_t j = c.list.size();
    for (int moves = 0; moves < kMostMoves && i < j; ++moves) {
        const std::vector<int> between(c.list.begin() + static_cast<long>(i),
                                       c.list.begin() + static_cast<long>(j));
        const std::vector<MoveSet> sets = decisionMoves(6, c, between, {}, 1);
        if (sets.empty()) {
            break;
        }
        const Move& move = chosenMove(sets.front(), ids);
        if (move.ops.empty()) {
            run.result = {1, c.list[i], c.list[j - 1]};
            return run;
        }
        const std::size_t length = between.size();
        std::size_t left = 1;
        std::size_t right = length;
        for (const steps::MoveOp& op : move.ops) {
            if (op.kind == Op::kPoint && std::strcmp(op.name, "i") == 0) {
                left = static_cast<std::size_t>(op.position);
            } else if (op.kind == Op::kPoint) {
                right = static_cast<std::size_t>(op.position);
            }
        }
        j = i + right;
        i += left - 1;
    }
    run.result = {0};
    return run;
}

Predicted predict(int task, const Case& c, const std::vector<std::string>& ids) {
    switch (task) {
    case 1:
    case 3:
        return predictAppends(task, c, ids);
    case 4:
        return predictMerge(c, ids);
    case 5:
        return predictSubset(c, ids);
    case 6:
        return predictPair(c, ids);
    case 9:
        return predictElimination(c, ids);
    default:
        return predictWalk(task, c, ids);
    }
}

Predicted predictWalk(int task, const Case& c, const std::vector<std::string>& ids) {
    Predicted run;
    std::vector<int>& list = run.result;
    list = c.list;
    if (task == 2) {
        // The difference walks b without its repeats, as the entry has it.
        if (decisionMoves(task, c, c.list, c.second, 1, &list).empty()) {
            list = expectedResult(task, c).value_or(std::vector<int>{});
            return run;
        }
    }
    const std::vector<int> first = list;
    std::size_t at = 1; // the walk's pointer, a position from 1
    for (int moves = 0; moves < kMostMoves; ++moves) {
        const std::vector<int> rest(list.begin() + static_cast<long>(std::min(at - 1, list.size())),
                                    list.end());
        std::optional<MoveSet> set;
        if (task == 2) {
            std::vector<MoveSet> sets = decisionMoves(task, c, c.list, rest, 1);
            if (!sets.empty()) {
                set = std::move(sets.front());
            }
        } else {
            set = firstMoves(task, c, rest);
        }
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
        if (run.states.empty() ? list != first : list != run.states.back()) {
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
            for (const MoveSet& set : roundMoves(c.numbers[0], c.numbers[1], c.numbers[2], 0)) {
                for (const Move& mistake : set.mistakes) {
                    if (mistake.mistake != nullptr && !among(mistake.mistake, ids)) {
                        ids.emplace_back(mistake.mistake);
                    }
                }
            }
            continue;
        }
        if (task <= 6) {
            // The moves of every step of the entry's own run on the case.
            for (const MoveSet& set : decisionMoves(task, c, c.list, c.second, 0)) {
                for (const Move& mistake : steps::offeredMoves(set)) {
                    for (const char* id : steps::mistakesOf(mistake)) {
                        if (id != nullptr && !among(id, ids)) {
                            ids.emplace_back(id);
                        }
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
