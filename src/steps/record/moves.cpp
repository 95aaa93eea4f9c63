/*
 * Answers questions about a step from the record as it stands before it, and turns orders of
 * statements into moves. A MoveScene reads list values through `shown`, so they fit its step only
 * while the recorder has shown the steps before it and not the step itself. offeredMoves starts
 * from the lettered mistakes and adds one arranged move for each named order of the pool; arranged
 * lets mistakesOf flatten the misconceptions of a carried move, then spreads them over its fields
 * again.
 */
#include "steps/record/moves.h"

#include <algorithm>
#include <cstring>

namespace steps {

// A value recorded as 0 and a name that is absent give the same answer.
long long MoveScene::about(PlaceName name) const {
    for (const auto& [given, value] : decision_.about) {
        if (std::strcmp(given, name.id) == 0) {
            return value;
        }
    }
    return 0;
}

int MoveScene::list(ListId id) const {
    for (std::size_t i = 0; i < recorder_.lists().size(); ++i) {
        if (recorder_.lists()[i].id == id.id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::vector<int>& MoveScene::values(int list) const {
    return recorder_.lists()[static_cast<std::size_t>(list)].shown.values;
}

// The record holds the number standing after the step, so whoever leaves is added back: 5 standing
// and one leaving give 6.
int MoveScene::people() const {
    const CircleRecord* round = recorder_.circleOf(index_);
    return round == nullptr ? 0 : round->standing + (round->leaving != 0 ? 1 : 0);
}

std::vector<const char*> mistakesOf(const Move& move) {
    std::vector<const char*> ids;
    for (const MistakeName& name : {move.mistake, move.alsoMistake}) {
        if (name.id != nullptr) {
            ids.push_back(name.id);
        }
    }
    // Only names from `more` are checked against those already taken; the first two are not
    // compared with each other.
    for (const MistakeName& name : move.more) {
        if (name.id != nullptr && std::find_if(ids.begin(), ids.end(), [&name](const char* id) {
                                      return std::strcmp(id, name.id) == 0;
                                  }) == ids.end()) {
            ids.push_back(name.id);
        }
    }
    return ids;
}

Move arranged(const Move& act, const StatementPool& pool, const std::vector<int>& order) {
    Move made = pool.carry(order);
    std::vector<const char*> ids = mistakesOf(made);
    // The choice's misreading first, once: an order may make it again (the
    // other side's value chosen and then appended).
    if (act.mistake.id != nullptr) {
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [&act](const char* id) { return std::strcmp(id, act.mistake.id) == 0; }),
                  ids.end());
        ids.insert(ids.begin(), act.mistake.id);
    }
    // Ids a, b, c become mistake a, alsoMistake b and more {c}; with no ids both names are null.
    made.mistake = MistakeName(ids.empty() ? nullptr : ids[0]);
    made.alsoMistake = MistakeName(ids.size() > 1 ? ids[1] : nullptr);
    made.more.clear();
    for (std::size_t i = 2; i < ids.size(); ++i) {
        made.more.emplace_back(ids[i]);
    }
    return made;
}

std::vector<Move> offeredMoves(const MoveSet& set) {
    std::vector<Move> moves = set.mistakes;
    if (set.pool == nullptr) {
        return moves;
    }
    // The right move is taken if it builds, otherwise the first mistake that does; with neither,
    // the pool adds nothing.
    const Move* act = set.right.builds ? &set.right : nullptr;
    for (const Move& mistake : set.mistakes) {
        act = act == nullptr && mistake.builds ? &mistake : act;
    }
    if (act != nullptr) {
        for (const std::vector<int>& order : set.pool->named) {
            moves.push_back(arranged(*act, *set.pool, order));
        }
    }
    return moves;
}

std::string moveWords(const Move& move, bool english) {
    std::vector<std::string> filled;
    for (const MoveWord& word : move.args) {
        filled.push_back(word.text != nullptr ? inLanguage(*word.text, english) : word.plain);
    }
    return fillIn(inLanguage(*move.words, english), filled);
}

} // namespace steps
