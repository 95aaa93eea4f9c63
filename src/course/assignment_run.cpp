// What every build does with an assignment once it is read: the answers to
// the session's prompts, the mode's word and the pass mark's verdict. The
// reader itself (JSON) is assignment.cpp, linked only into the programs that
// read assignments.
#include "course/assignment.h"

#include "course/course_texts.h"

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

int scorePercent(int right, int asked) {
    if (asked <= 0) {
        return 0;
    }
    return static_cast<int>((200LL * right + asked) / (2LL * asked));
}

std::string passMarkSaid(int pass, int right, int asked, bool english) {
    const int score = scorePercent(right, asked);
    return steps::fillIn(
        steps::inLanguage(score >= pass ? text::kSessionPassReached : text::kSessionPassMissed, english),
        {std::to_string(score), std::to_string(pass)});
}

} // namespace course
