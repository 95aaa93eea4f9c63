// What the entries' moves share (practice mode, steps/record/moves.h): the
// moves of a deletion, an append and a walk that moves on, in the program's
// words and the code's own statements, and the mistakes possible there.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/code_lines.h"
#include "steps/learn/practice_texts.h"
#include "steps/record/moves.h"
#include "steps/record/place_names.h"

namespace entries::moves {

namespace text = steps::text;
namespace mistake = steps::text::mistake;
namespace place = steps::place;
using steps::MistakeName;
using steps::Move;
using steps::MoveOp;
using steps::MoveScene;
using steps::MoveSet;
using steps::MoveWord;
using Op = steps::MoveOp::Kind;

inline MoveWord code(std::string piece) { return {std::move(piece), nullptr}; }
inline MoveWord number(long long value) { return {std::to_string(value), nullptr}; }
inline MoveWord nameOf(const MoveScene& scene, int list) { return {"", &scene.name(list)}; }

inline MoveOp point(const char* pointer, int list, int position) {
    return {Op::kPoint, list, position, 0, pointer};
}

// A move: its words and their places, and, for a mistake, its id and what it
// does to the copy.
inline Move move(const steps::Text& words, std::vector<MoveWord> args, MistakeName wrong = {},
                 std::vector<MoveOp> ops = {}) {
    return {wrong, {}, &words, std::move(args), std::move(ops)};
}

// Unlinking and freeing the node at a position (deleteElem), the code's
// pointer staying there; as a mistake, where the node should stay.
inline Move unlinkAndFree(const char* pointer, int list, int position, MistakeName wrong = {}) {
    return move(text::kMoveUnlinkFree, {code(pointer)}, wrong, {{Op::kUnlinkAndFree, list, position}});
}

// Moving on (++pointer); as a mistake, the pointer one further with nothing
// else done.
inline Move moveOn(const char* pointer, int list, int position, MistakeName wrong = {}) {
    return move(text::kMoveOn, {code(pointer)}, wrong, {point(pointer, list, position + 1)});
}

// Not moving on: the loop comes back to the same test (no-advance). Only a
// loop whose body moves on can miss it; a for loop's header moves on itself.
inline Move testAgain(const char* pointer) {
    return move(text::kMoveAgain, {code(pointer)}, mistake::kNoAdvance, {{Op::kLoop}});
}

// Appending a value to a list; as a mistake, where nothing is appended.
inline Move append(const MoveScene& scene, int list, long long value, MistakeName wrong = {}) {
    return move(text::kMoveAppend, {number(value), nameOf(scene, list)}, wrong,
                {{Op::kAppend, list, 0, value}});
}

// The statements of an arrangement, as the move's words join them.
inline std::string inOrder(const std::vector<std::string>& statements, const std::vector<int>& order) {
    std::string joined;
    for (int at : order) {
        joined += (joined.empty() ? "" : "; ") + statements[static_cast<std::size_t>(at)];
    }
    return joined;
}

// A move built from statements: its words, what it does, and the
// misconceptions it makes, in order.
inline Move built(const steps::Text& words, std::vector<MoveWord> args, std::vector<MoveOp> ops,
                  const std::vector<MistakeName>& faults) {
    Move made = move(words, std::move(args), faults.empty() ? MistakeName() : faults[0], std::move(ops));
    made.alsoMistake = faults.size() > 1 ? faults[1] : MistakeName();
    made.more.assign(faults.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(faults.size())),
                     faults.end());
    return made;
}

// The statements of a deletion of the node at `position`, the code's
// pointer on it: the container's two (predecessor->next = removed->next;
// delete removed) and moving on, which a deletion must not do (the node
// that followed moves up to the position). Put in another order: freeing
// first reads the link from freed memory, unlinking alone leaks the node,
// moving on as well passes over the node that moved up; freeing alone
// leaves the predecessor linked to freed memory, moving on alone keeps the
// node (each said by what it does).
inline std::shared_ptr<const steps::StatementPool> deletionPool(const MoveScene& scene, const char* pointer,
                                                                int list, int position) {
    enum Statement { kUnlink, kFree, kOn };
    auto pool = std::make_shared<steps::StatementPool>();
    pool->statements = {"predecessor->next = removed->next", "delete removed", std::string("++") + pointer};
    pool->rightOrder = {kUnlink, kFree};
    pool->named = {{kUnlink}, {kFree, kUnlink}, {kUnlink, kFree, kOn}};
    pool->passes = {kOn};
    const bool nodeFollows = position < scene.length(list);
    const std::vector<std::string> statements = pool->statements;
    pool->carry = [=](const std::vector<int>& order) {
        const steps::Arrangement put(order);
        std::vector<MoveOp> ops;
        std::vector<MistakeName> faults;
        if (put.has(kFree) && !put.has(kUnlink)) {
            ops.push_back({Op::kFreeOnly, list, position});
        } else if (put.has(kFree) && put.place(kFree) < put.place(kUnlink)) {
            ops.push_back({Op::kFreeThenUnlink, list, position});
            faults.push_back(mistake::kFreeBeforeRelink);
        } else if (put.has(kUnlink)) {
            ops.push_back({put.has(kFree) ? Op::kUnlinkAndFree : Op::kUnlinkOnly, list, position});
            if (!put.has(kFree)) {
                faults.push_back(mistake::kUnlinkWithoutFree);
            }
        }
        if (put.has(kOn)) {
            const bool removes = !ops.empty();
            if (removes && nodeFollows) {
                ops.push_back({Op::kSkip, list, position});
            }
            ops.push_back(point(pointer, list, position + 1));
            if (removes) {
                faults.push_back(mistake::kSkipAfterDelete);
            }
        }
        return built(text::kMoveDeleteInOrder, {code(pointer), code(inOrder(statements, order))}, ops,
                     faults);
    };
    return pool;
}

// The moves a step offers with the code's pointer at a position of a list,
// the node there at hand; the moves themselves still to add.
inline MoveSet at(const char* pointer, int list, int position) {
    return {{{pointer, list, position}}, {{list, position}}, {}, {}};
}

// The moves at an element a walk deletes or keeps, the code's pointer on it:
// deleting it (its statements then put in order), moving on, testing it
// again. Deleting, moving on is keeping it (as `keeping` misreads it);
// keeping, deleting it is the misreading `deleting`, and a deletion put
// together wrongly makes its own mistakes as well. Either way the same
// moves are offered, so that none tells the answer.
inline MoveSet deleteOrKeep(const MoveScene& scene, const char* pointer, int list, bool deletes,
                            MistakeName keeping, MistakeName deleting) {
    const int position = static_cast<int>(scene.about(place::kPosition));
    MoveSet set = at(pointer, list, position);
    set.container = &code::line(code::Line::kContainerUnlink);
    set.pool = deletionPool(scene, pointer, list, position);
    Move deletion = move(text::kMoveDeleteBuild, {code(pointer)}, deletes ? MistakeName() : deleting,
                         {{Op::kUnlinkAndFree, list, position}});
    deletion.builds = true;
    if (deletes) {
        set.right = deletion;
        set.mistakes.push_back(moveOn(pointer, list, position, keeping));
    } else {
        set.right = moveOn(pointer, list, position);
        set.mistakes.push_back(deletion);
    }
    set.mistakes.push_back(testAgain(pointer));
    return set;
}

// The statements of an append of `value` to a list: the container's two
// (tail->next = node; tail = node). Put in another order: moving tail alone
// links nothing to the node, linking alone leaves tail behind, moving tail
// first links the node to itself (said by what it does).
inline std::shared_ptr<const steps::StatementPool> appendPool(const MoveScene& scene, int list,
                                                              long long value) {
    enum Statement { kLink, kTail };
    auto pool = std::make_shared<steps::StatementPool>();
    pool->statements = {"tail->next = node", "tail = node"};
    pool->rightOrder = {kLink, kTail};
    pool->named = {{kTail}, {kLink}};
    const std::vector<std::string> statements = pool->statements;
    const MoveWord name = nameOf(scene, list);
    pool->carry = [=](const std::vector<int>& order) {
        const bool both = order.size() == 2;
        const Op op = both ? (order[0] == kLink ? Op::kAppend : Op::kAppendTailFirst)
                           : (order[0] == kLink ? Op::kAppendLinkOnly : Op::kAppendTailOnly);
        std::vector<MistakeName> faults;
        if (!both) {
            faults.push_back(order[0] == kLink ? mistake::kTailNotMoved : mistake::kAppendUnlinked);
        }
        return built(text::kMoveAppendInOrder, {number(value), name, code(inOrder(statements, order))},
                     {{op, list, 0, value}}, faults);
    };
    return pool;
}

// The moves at a value looked up, p on it in `list`, in a for loop whose
// header moves p on: append it to `target` (its statements then put in
// order), or move on. Appending, moving on is the misreading `skipping`;
// moving on, appending is the misreading `appending`, and an append put
// together wrongly makes its own mistakes as well: the same moves either way.
inline MoveSet appendOrSkip(const MoveScene& scene, int list, int target, bool appends,
                            steps::MistakeName skipping, steps::MistakeName appending) {
    const long long value = scene.about(place::kValue);
    MoveSet set = at("p", list, static_cast<int>(scene.about(place::kPosition)));
    set.container = &code::line(code::Line::kContainerAppend);
    set.pool = appendPool(scene, target, value);
    Move appended = move(text::kMoveAppendBuild, {number(value), nameOf(scene, target)},
                         appends ? MistakeName() : appending, {{Op::kAppend, target, 0, value}});
    appended.builds = true;
    if (appends) {
        set.right = appended;
        set.mistakes.push_back(move(text::kMoveOn, {code("p")}, skipping));
    } else {
        set.right = move(text::kMoveOn, {code("p")});
        set.mistakes.push_back(appended);
    }
    return set;
}

} // namespace entries::moves
