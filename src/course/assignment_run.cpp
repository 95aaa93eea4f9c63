// What every build does with an assignment once it is read: the answers to
// the session's prompts and the mode's word. The reader itself (JSON) is
// assignment.cpp, linked only into the programs that read assignments.
#include "course/assignment.h"

namespace course {

std::vector<int> promptAnswers(const Assignment& assignment) {
    std::vector<int> answers;
    for (const AssignedEntry& entry : assignment.entries) {
        answers.push_back(entry.entry);
        answers.insert(answers.end(), entry.inputs.begin(), entry.inputs.end());
    }
    answers.push_back(10); // the menu's exit
    return answers;
}

const char* modeWord(Mode mode) {
    switch (mode) {
    case Mode::kQuiz:
        return "quiz";
    case Mode::kPractice:
        return "practice";
    case Mode::kCheck:
        return "check";
    case Mode::kSteps:
        break;
    }
    return "steps";
}

} // namespace course
