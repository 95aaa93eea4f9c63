// The tasks of "write it yourself": for each menu entry, the function a
// student writes, its signature and its words, and the starter file of
// --task=E. Tasks 7, 8 and 9 have the signatures a course sets; those of 1
// to 6 are the program's own, in the same style (a new list returned as its
// head node; bool and out-parameters where the entry answers a question).
#pragma once

#include <optional>
#include <string>

#include "steps/record/text.h"

namespace check {

struct Task {
    int entry;
    const char* function;  // its name
    const char* signature; // its declaration, without the semicolon
    const steps::Text* what;
    const steps::Text* example;
};

// The task of a menu entry, or null.
const Task* findTask(int entry);

// The starter file of a task, UTF-8 with LF line ends, its words in the
// menu's language: the task line, what to do, an example, the rules, Node
// and the function with an empty body.
std::string starterFile(const Task& task, bool english);

// The task a file's first line names ("// linklist-demo task E"), if it does.
std::optional<int> taskLineOf(const std::string& firstLine);

} // namespace check
