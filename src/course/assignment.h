// An assignment (--assignment=FILE): a small JSON file in which a teacher
// fixes what a student does, so that every student of a class does the same
// work and their report rows compare:
//
//   {"title": "Week 3", "mode": "practice", "n": 3, "grading": "undo",
//    "skip": false, "pass": 60, "lists": "per-student", "seed": 7,
//    "entries": [{"entry": 8, "list": [1, 7, 4], "inputs": [2, 5]},
//                {"entry": 9, "inputs": [7, 3, 1]}]}
//
// The entries run in order, their prompts answered from `inputs` (and the
// menu's from `entry`), each number shown as if typed; after the last one the
// session's score and the farewell screen end the program. Every key but
// `entries` may be left out. An unknown key or a bad value stops the program
// before anything is shown, naming the key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace course {

// One entry of an assignment, in the order it runs.
struct AssignedEntry {
    int entry = 0;                          // the menu choice, 1 to 9
    std::optional<std::vector<int>> list;   // the main list before the entry; none: as it stands
    std::optional<std::vector<int>> second; // the second list of entries 1 to 5; none: drawn
    std::vector<int> inputs;                // the numbers its prompts read, in order
};

// kCheck: each entry's task is checked in the file of --check.
enum class Mode { kSteps, kQuiz, kPractice, kCheck };

struct Assignment {
    std::string title; // UTF-8, as written
    Mode mode = Mode::kSteps;
    std::optional<int> perRun;         // n: questions or moves per run
    std::optional<bool> gradingUndo;   // grading: undo (true) or fix (false)
    bool skip = true;                  // whether s and c may skip steps and questions
    std::optional<int> pass;           // the pass mark, 0 to 100
    bool perStudent = false;           // lists: "per-student" (true) or "same"
    std::optional<std::uint32_t> seed; // the seed of the random lists
    std::vector<AssignedEntry> entries;
    // A number drawn from the file's content, the seed of the lists when the
    // file gives none: the same file gives the same runs.
    std::uint32_t contentKey = 0;
};

// Reads the assignment of `path`; empty, or the problem for the usage error
// (the key named first: `entries[2].inputs: ...`).
std::string readAssignment(const std::string& path, Assignment& assignment);

// The same, from the file's text (for the page, and for tests).
std::string parseAssignment(const std::string& text, Assignment& assignment);

// The numbers that answer the session's prompts, in order: for each entry
// its menu choice and its inputs; then the menu's exit.
std::vector<int> promptAnswers(const Assignment& assignment);

// The mode's word, as the assignment and the report write it.
const char* modeWord(Mode mode);

// A session's score from 0 to 100: the share right, rounded half up, as the
// page gives it to the LMS (0 when nothing was asked).
int scorePercent(int right, int asked);

// After an assignment's last entry of quiz or practice: the session's score
// and whether it reaches the pass mark, in the menu's language.
std::string passMarkSaid(int pass, int right, int asked, bool english);

} // namespace course
