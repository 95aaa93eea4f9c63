#include "steps/record/decision.h"

namespace steps {

Decision decided(const DecisionKind& kind, Args about, const char* taken) {
    Decision decision{&kind, std::move(about), {}, taken, false};
    for (const ChoiceWords& choice : kind.choices) {
        decision.choices.emplace_back(choice.id);
    }
    return decision;
}

Decision decidedAmong(const DecisionKind& kind, Args about, const std::vector<long long>& values,
                      long long taken, bool ring) {
    Decision decision{&kind, std::move(about), {}, std::to_string(taken), ring};
    for (long long value : values) {
        decision.choices.push_back(std::to_string(value));
    }
    return decision;
}

std::string choiceWords(const Decision& decision, const std::string& choice, bool english) {
    for (const ChoiceWords& fixed : decision.kind->choices) {
        if (choice == fixed.id) {
            return filledByName(*fixed.words, decision.about, english);
        }
    }
    return fillIn(inLanguage(*decision.kind->valueWords, english), {choice});
}

std::string questionOf(const Decision& decision, bool english) {
    return filledByName(*decision.kind->question, decision.about, english);
}

} // namespace steps
