// A text of step mode in both menu languages, and the filling in of its
// numbered places {0}, {1}, ...
#pragma once

#include <string>
#include <vector>

namespace steps {

struct Text {
    const char* en; // English
    const char* zh; // Chinese, GBK bytes
};

// The text in the language asked for.
inline const char* inLanguage(const Text& text, bool english) { return english ? text.en : text.zh; }

// The pattern with every place {k} replaced by args[k]. The pattern is GBK:
// the second byte of a double-byte character is never taken for a brace.
std::string fillIn(const char* pattern, const std::vector<std::string>& args);

} // namespace steps
