/*
 * Builds decision records and puts them into words. decided and decidedAmong create a record, the
 * small modifiers each take one by value and return it changed, so they can be chained, and the
 * word functions fill the kind's texts from it. Records point to their kind, code line and added
 * words without owning them, so these must outlive the record.
 */
#include "steps/record/decision.h"

namespace steps {

Decision decided(const DecisionKind& kind, Args about, ChoiceId taken) {
    Decision decision{&kind, std::move(about), {}, taken.id, false};
    for (const ChoiceWords& choice : kind.choices) {
        decision.choices.emplace_back(choice.id.id);
    }
    return decision;
}

// Values and the taken one become decimal text in the same way, so they can be matched as strings:
// 7 is stored as "7" in both.
Decision decidedAmong(const DecisionKind& kind, Args about, const std::vector<long long>& values,
                      long long taken, bool ring) {
    Decision decision{&kind, std::move(about), {}, std::to_string(taken), ring};
    for (long long value : values) {
        decision.choices.push_back(std::to_string(value));
    }
    return decision;
}

// An id that matches no fixed choice is treated as a value and fills the one place of valueWords,
// which must then be set.
std::string choiceWords(const Decision& decision, const std::string& choice, bool english) {
    for (const ChoiceWords& fixed : decision.kind->choices) {
        if (choice == fixed.id.id) {
            return filledByName(*fixed.words, decision.about, english);
        }
    }
    return fillIn(inLanguage(*decision.kind->valueWords, english), {choice});
}

std::string questionOf(const Decision& decision, bool english) {
    return filledByName(*decision.kind->question, decision.about, english);
}

// A matching fixed choice replaces the value reason even when its own is null, which then gives an
// empty text. Places are filled in the order the text names them. The given words are searched
// after what the decision is about, so they win: with `found` as 3 in one and "x" in the other,
// the text gets "x". A name in neither is filled with nothing.
std::string whyOf(const Decision& decision, const Words& words, bool english) {
    const Text* why = decision.kind->valueWhy;
    for (const ChoiceWords& choice : decision.kind->choices) {
        if (decision.taken == choice.id.id) {
            why = choice.why;
        }
    }
    if (why == nullptr) {
        return "";
    }
    std::vector<std::string> filled;
    for (const std::string& name : paramsOf(*why)) {
        std::string value;
        for (const auto& [given, number] : decision.about) {
            value = name == given.id ? std::to_string(number) : value;
        }
        for (const auto& [given, text] : words) {
            value = name == given ? text : value;
        }
        filled.push_back(value);
    }
    return fillIn(inLanguage(*why, english), filled);
}

Decision decisive(Decision decision) {
    decision.decisive = true;
    return decision;
}

Decision firstOfSeveral(Decision decision) {
    decision.ofSeveral = true;
    return decision;
}

Decision decidedOn(Decision decision, const SourceLine& line) {
    decision.decidedAt = &line;
    return decision;
}

// With before = 2 and own = 1, the move is the step's third change, decided on the lists as the
// first two leave them.
Decision madeAfter(Decision decision, int before, int own, const Text& words) {
    decision.changesBefore = before;
    decision.changesOwn = own;
    decision.madeAfterWords = &words;
    return decision;
}

std::string questionWithin(const Decision& decision, bool english) {
    const std::string question = questionOf(decision, english);
    if (decision.madeAfterWords == nullptr) {
        return question;
    }
    // The added words follow after a space in English and directly in Chinese.
    return question + (english ? " " : "") + filledByName(*decision.madeAfterWords, decision.about, english);
}

// The number is an index into the recorder's lists; left at -1, the quiz draws no list and its
// explanation gets no list words.
Decision aboutList(Decision decision, int list) {
    decision.list = list;
    return decision;
}

} // namespace steps
