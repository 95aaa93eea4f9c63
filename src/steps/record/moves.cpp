#include "steps/record/moves.h"

#include <cstring>

namespace steps {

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

int MoveScene::people() const {
    const CircleRecord* round = recorder_.circleOf(index_);
    return round == nullptr ? 0 : round->standing + (round->leaving != 0 ? 1 : 0);
}

std::string moveWords(const Move& move, bool english) {
    std::vector<std::string> filled;
    for (const MoveWord& word : move.args) {
        filled.push_back(word.text != nullptr ? inLanguage(*word.text, english) : word.plain);
    }
    return fillIn(inLanguage(*move.words, english), filled);
}

} // namespace steps
