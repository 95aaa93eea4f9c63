// What the entries' moves share (practice mode, steps/record/moves.h): the
// moves of a deletion, an append and a walk that moves on, in the program's
// words and the code's own statements, and the mistakes possible there.
#pragma once

#include <string>
#include <vector>

#include "entries/code_lines.h"
#include "steps/learn/practice_texts.h"
#include "steps/record/moves.h"

namespace entries::moves {

namespace text = steps::text;
using steps::Move;
using steps::MoveOp;
using steps::MoveScene;
using steps::MoveSet;
using steps::MoveWord;
using Op = steps::MoveOp::Kind;

inline MoveWord code(const char* piece) { return {piece, nullptr}; }
inline MoveWord number(long long value) { return {std::to_string(value), nullptr}; }
inline MoveWord nameOf(const MoveScene& scene, int list) { return {"", &scene.name(list)}; }

inline MoveOp point(const char* pointer, int list, int position) {
    return {Op::kPoint, list, position, 0, pointer};
}

// A move: its words and their places, and, for a mistake, its id and what it
// does to the copy.
inline Move move(const steps::Text& words, std::vector<MoveWord> args, const char* mistake = nullptr,
                 std::vector<MoveOp> ops = {}) {
    return {mistake, nullptr, &words, std::move(args), std::move(ops)};
}

// Unlinking and freeing the node at a position (deleteElem), the code's
// pointer staying there; as a mistake, where the node should stay.
inline Move unlinkAndFree(const char* pointer, int list, int position, const char* mistake = nullptr) {
    return move(text::kMoveUnlinkFree, {code(pointer)}, mistake, {{Op::kUnlinkAndFree, list, position}});
}

// Moving on (++pointer); as a mistake, the pointer one further with nothing
// else done.
inline Move moveOn(const char* pointer, int list, int position, const char* mistake = nullptr) {
    return move(text::kMoveOn, {code(pointer)}, mistake, {point(pointer, list, position + 1)});
}

// Not moving on: the loop comes back to the same test (no-advance). Only a
// loop whose body moves on can miss it; a for loop's header moves on itself.
inline Move testAgain(const char* pointer) {
    return move(text::kMoveAgain, {code(pointer)}, "no-advance", {{Op::kLoop}});
}

// Appending a value to a list; as a mistake, where nothing is appended.
inline Move append(const MoveScene& scene, int list, long long value, const char* mistake = nullptr) {
    return move(text::kMoveAppend, {number(value), nameOf(scene, list)}, mistake,
                {{Op::kAppend, list, 0, value}});
}

// The mistakes of the node at `position` deleted while the code's pointer
// stays there: moving on as well (where a node follows: it moves up to the
// position and is passed over), unlinking without freeing, freeing before
// relinking (where a node follows: it is lost). Where the node should stay,
// the same deletions are each the misreading `as`.
inline void addDeletionMistakes(MoveSet& set, const MoveScene& scene, int list, int position,
                                const char* pointer, const char* as = nullptr) {
    // Where the node should stay, a faulty deletion makes two mistakes: the
    // misreading `as` and the fault itself; both are recorded.
    const auto faulty = [as](Move wrong, const char* fault) {
        wrong.mistake = as != nullptr ? as : fault;
        wrong.alsoMistake = as != nullptr ? fault : nullptr;
        return wrong;
    };
    const bool nodeFollows = position < scene.length(list);
    if (nodeFollows) {
        set.mistakes.push_back(faulty(move(text::kMoveUnlinkFreeOn, {code(pointer)}, nullptr,
                                           {{Op::kUnlinkAndFree, list, position},
                                            {Op::kSkip, list, position},
                                            point(pointer, list, position + 1)}),
                                      "skip-after-delete"));
    }
    set.mistakes.push_back(
        faulty(move(text::kMoveUnlinkOnly, {}, nullptr, {{Op::kUnlinkOnly, list, position}}),
               "unlink-without-free"));
    if (nodeFollows) {
        set.mistakes.push_back(
            faulty(move(text::kMoveFreeFirst, {}, nullptr, {{Op::kFreeThenUnlink, list, position}}),
                   "free-before-relink"));
    }
}

// The moves a step offers with the code's pointer at a position of a list,
// the node there at hand; the moves themselves still to add.
inline MoveSet at(const char* pointer, int list, int position) {
    return {{{pointer, list, position}}, {{list, position}}, {}, {}};
}

// The moves at an element a walk deletes or keeps, the code's pointer on it:
// deleting, the mistakes are keeping it (as `keeping` misreads it), not
// moving on and those of a deletion; keeping, deleting it (as `deleting`
// misreads it), not moving on, and the faulty deletions, as `deleting` too.
// Either way the same moves are offered, so that none tells the answer.
inline MoveSet deleteOrKeep(const MoveScene& scene, const char* pointer, int list, bool deletes,
                            const char* keeping, const char* deleting) {
    const int position = static_cast<int>(scene.about("position"));
    MoveSet set = at(pointer, list, position);
    set.container = &code::line(code::Line::kContainerUnlink);
    if (deletes) {
        set.right = unlinkAndFree(pointer, list, position);
        set.mistakes.push_back(moveOn(pointer, list, position, keeping));
        set.mistakes.push_back(testAgain(pointer));
        addDeletionMistakes(set, scene, list, position, pointer);
    } else {
        set.right = moveOn(pointer, list, position);
        set.mistakes.push_back(unlinkAndFree(pointer, list, position, deleting));
        set.mistakes.push_back(testAgain(pointer));
        addDeletionMistakes(set, scene, list, position, pointer, deleting);
    }
    return set;
}

// The mistakes of an append: tail moved without the link, the link without
// moving tail; where nothing should be appended, each the misreading `as`.
inline void addAppendMistakes(MoveSet& set, const MoveScene& scene, int list, long long value,
                              const char* as = nullptr) {
    Move tailOnly = move(text::kMoveAppendTailOnly, {number(value), nameOf(scene, list)},
                         as != nullptr ? as : "append-unlinked", {{Op::kAppendTailOnly, list, 0, value}});
    Move linkOnly = move(text::kMoveAppendLinkOnly, {number(value), nameOf(scene, list)},
                         as != nullptr ? as : "tail-not-moved", {{Op::kAppendLinkOnly, list, 0, value}});
    // Where nothing should be appended, the faulty append is a second mistake.
    tailOnly.alsoMistake = as != nullptr ? "append-unlinked" : nullptr;
    linkOnly.alsoMistake = as != nullptr ? "tail-not-moved" : nullptr;
    set.mistakes.push_back(tailOnly);
    set.mistakes.push_back(linkOnly);
}

// The moves at a value looked up, p on it in `list`, in a for loop whose
// header moves p on: append it to `target`, or move on. Appending, the
// mistakes are moving on (as `skipping` misreads the look-up) and those of an
// append; moving on, appending it (as `appending` misreads it) and the faulty
// appends, as `appending` too: the same moves either way.
inline MoveSet appendOrSkip(const MoveScene& scene, int list, int target, bool appends, const char* skipping,
                            const char* appending) {
    const long long value = scene.about("value");
    MoveSet set = at("p", list, static_cast<int>(scene.about("position")));
    set.container = &code::line(code::Line::kContainerAppend);
    if (appends) {
        set.right = append(scene, target, value);
        set.mistakes.push_back(move(text::kMoveOn, {code("p")}, skipping));
        addAppendMistakes(set, scene, target, value);
    } else {
        set.right = move(text::kMoveOn, {code("p")});
        set.mistakes.push_back(append(scene, target, value, appending));
        addAppendMistakes(set, scene, target, value, appending);
    }
    return set;
}

} // namespace entries::moves
