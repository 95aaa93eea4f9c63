// What the entries' moves share (practice mode, steps/record/moves.h): the
// moves of a deletion, an append and a walk that moves on, in the program's
// words and the code's own statements, and the mistakes possible there.
#pragma once

#include <string>
#include <vector>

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
    return {mistake, &words, std::move(args), std::move(ops)};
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

// Not moving on: the loop comes back to the same test (no-advance).
inline Move testAgain(const char* pointer) {
    return move(text::kMoveAgain, {code(pointer)}, "no-advance", {{Op::kLoop}});
}

// Appending a value to a list; as a mistake, where nothing is appended.
inline Move append(const MoveScene& scene, int list, long long value, const char* mistake = nullptr) {
    return move(text::kMoveAppend, {number(value), nameOf(scene, list)}, mistake,
                {{Op::kAppend, list, 0, value}});
}

// The mistakes of the node at `position` deleted while the code's pointer
// stays there: moving on as well (where a node follows), unlinking without
// freeing, freeing before relinking (where a node follows, which is lost).
inline void addDeletionMistakes(MoveSet& set, const MoveScene& scene, int list, int position,
                                const char* pointer) {
    const bool nodeFollows = position < scene.length(list);
    if (nodeFollows) {
        set.mistakes.push_back(
            move(text::kMoveUnlinkFreeOn, {code(pointer)}, "skip-after-delete",
                 {{Op::kUnlinkAndFree, list, position}, point(pointer, list, position + 1)}));
    }
    set.mistakes.push_back(
        move(text::kMoveUnlinkOnly, {}, "unlink-without-free", {{Op::kUnlinkOnly, list, position}}));
    if (nodeFollows) {
        set.mistakes.push_back(
            move(text::kMoveFreeFirst, {}, "free-before-relink", {{Op::kFreeThenUnlink, list, position}}));
    }
}

// The mistakes of an append: tail moved without the link, the link without
// moving tail.
inline void addAppendMistakes(MoveSet& set, const MoveScene& scene, int list, long long value) {
    set.mistakes.push_back(move(text::kMoveAppendTailOnly, {number(value), nameOf(scene, list)},
                                "append-unlinked", {{Op::kAppendTailOnly, list, 0, value}}));
    set.mistakes.push_back(move(text::kMoveAppendLinkOnly, {number(value), nameOf(scene, list)},
                                "tail-not-moved", {{Op::kAppendLinkOnly, list, 0, value}}));
}

} // namespace entries::moves
