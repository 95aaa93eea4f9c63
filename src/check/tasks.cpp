/*
 * Keeps the table of exercises and makes from it the source file a student starts from.
 * writeStarter looks the task up, starterFile puts the text together, and the result goes out
 * through growth::writeBytes. The file's first line carries the task's number, and taskLineOf
 * reads it back from such a line, so the two must agree on its form.
 */
#include "check/tasks.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "check/check.h"
#include "check/check_texts.h"
#include "console/console.h"
#include "growth/growth.h"

namespace check {

namespace {

// The blank at the end counts: the digit follows it directly, both when starterFile writes the
// line and when taskLineOf matches it.
const char kTaskLine[] = "// linklist-demo task ";

// Entries have to stay within 1 to 9, because taskLineOf takes a single digit. How a signature
// begins decides the body that emptyBody gives it.
const Task kTasks[] = {
    {1, "intersection", "Node* intersection(Node* a, Node* b)", &text::kTask1What, &text::kTask1Example},
    {2, "difference", "Node* difference(Node* a, Node* b)", &text::kTask2What, &text::kTask2Example},
    {3, "unionOf", "Node* unionOf(Node* a, Node* b)", &text::kTask3What, &text::kTask3Example},
    {4, "merge", "Node* merge(Node* a, Node* b)", &text::kTask4What, &text::kTask4Example},
    {5, "isSubset", "bool isSubset(Node* a, Node* b, Node*& supplement)", &text::kTask5What,
     &text::kTask5Example},
    {6, "pairSum", "bool pairSum(Node* head, int target, int& x, int& y)", &text::kTask6What,
     &text::kTask6Example},
    {7, "insertOrdered", "void insertOrdered(Node* head, int value)", &text::kTask7What,
     &text::kTask7Example},
    {8, "deleteRange", "void deleteRange(Node* head, int lower, int upper)", &text::kTask8What,
     &text::kTask8Example},
    {9, "josephus", "void josephus(int n, int m, int start, int order[])", &text::kTask9What,
     &text::kTask9Example},
};

// A text of the table as UTF-8, its places filled in.
std::string utf8(const steps::Text& text, bool english, const std::vector<std::string>& args = {}) {
    // Filled in before the conversion, so the arguments are converted too; the numbers and
    // function names passed here are ASCII, which GBK and UTF-8 write alike.
    const std::string filled = steps::fillIn(steps::inLanguage(text, english), args);
    return english ? filled : console::gbkToUtf8(filled);
}

// Each line of the text as a comment line.
std::string commented(const std::string& lines) {
    std::istringstream in(lines);
    in.exceptions(std::ios::badbit); // memory that runs out is no end of the lines
    std::string out;
    // getline drops the line end, so a text gives the same comment lines with or without a final
    // one, and an empty text gives none.
    for (std::string line; std::getline(in, line);) {
        out += "// " + line + "\n";
    }
    return out;
}

// What a function returns when its body is still to be written, so that the
// starter compiles without a warning.
std::string emptyBody(const Task& task) {
    const std::string signature = task.signature;
    // rfind from position 0 can match only at the start: isSubset has Node* among its parameters
    // but begins with bool, so it gets false.
    if (signature.rfind("Node*", 0) == 0) {
        return "    return nullptr;\n";
    }
    if (signature.rfind("bool", 0) == 0) {
        return "    return false;\n";
    }
    return "";
}

} // namespace

// The pointer leads into the static table, so it stays valid and is not to be freed; null when no
// task has that number.
const Task* findTask(int entry) {
    for (const Task& task : kTasks) {
        if (task.entry == entry) {
            return &task;
        }
    }
    return nullptr;
}

std::string starterFile(const Task& task, bool english) {
    const std::string entry = std::to_string(task.entry);
    std::string file = kTaskLine + entry + "\n";
    file += commented(utf8(text::kTaskHeading, english, {entry, task.function}));
    file += commented(utf8(*task.what, english));
    file += "//\n" + commented(utf8(text::kTaskExample, english));
    file += commented("  " + utf8(*task.example, english));
    file += "//\n" + commented(utf8(text::kTaskRules, english));
    file += commented(utf8(text::kTaskRuleHead, english));
    file += commented(utf8(text::kTaskRuleNew, english));
    file += commented(utf8(text::kTaskRuleNoMain, english));
    file += "//\n" + commented(utf8(text::kTaskCheckWith, english, {std::string(task.function) + ".cpp"}));
    // Node has to stand before the function, whose signature may name it.
    file += "\nstruct Node {\n    int data;\n    Node* next;\n};\n\n";
    file += std::string(task.signature) + " {\n" + emptyBody(task) + "}\n";
    return file;
}

std::optional<int> taskLineOf(const std::string& firstLine) {
    std::string line = firstLine;
    // Takes off the '\r' that a CRLF file leaves on the line, and blanks typed after the digit.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    const std::string prefix = kTaskLine;
    // Exactly one character may follow the prefix: "task 7" passes and gives 7, "task 12" is one
    // too long, and a line without a number is too short once its blank is stripped.
    if (line.size() != prefix.size() + 1 || line.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const char digit = line.back();
    if (digit < '1' || digit > '9') {
        return std::nullopt;
    }
    return digit - '0';
}

} // namespace check

// options.task must hold the number of a task in the table: neither the optional nor the pointer
// found is tested here.
int check::writeStarter(const Options& options) {
    const Task* task = findTask(*options.task);
    const std::string file = starterFile(*task, options.englishMenu);
    // As bytes, LF line ends on Windows too (growth::writeBytes: binary mode there).
    if (!growth::writeBytes(file)) {
        std::cerr << "linklist-demo: output failed" << std::endl;
        return 1;
    }
    return 0;
}
