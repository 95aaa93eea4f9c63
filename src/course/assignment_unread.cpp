// The page's first program reads no assignment: the JSON reader is most of
// what an assignment would add to the page's first download, so a link with
// an assignment runs the course program (linklist-demo-course.js) instead,
// which links assignment.cpp. Were this one given one all the same, it says
// so as a usage error.
#include "course/assignment.h"

namespace course {

std::string parseAssignment(const std::string&, Assignment&) {
    return "not read by this program (the page runs linklist-demo-course.js for an assignment)";
}

std::string readAssignment(const std::string& path, Assignment& assignment) {
    return parseAssignment(path, assignment);
}

} // namespace course
