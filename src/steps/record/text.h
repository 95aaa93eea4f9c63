// A text of step mode in both menu languages, with a key that names it and
// the names of its numbered places {0}, {1}, ...; and the filling in of
// those places.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "steps/record/names.h"

namespace steps {

struct Text {
    const char* key;    // the text's identity, the same in both languages
    const char* params; // the names of its places, {0} first, separated by blanks
    const char* en;     // English
    const char* zh;     // Chinese, GBK bytes
};

// Arguments by the names of their places, as a step gives them:
// {{place::kValue, 7}, {place::kPosition, 2}} (the names of steps::place,
// made from the texts' places: a misspelt one fails to build).
using Args = std::vector<std::pair<PlaceName, long long>>;

// The text in the language asked for.
inline const char* inLanguage(const Text& text, bool english) { return english ? text.en : text.zh; }

// The names of a text's places, in order.
std::vector<std::string> paramsOf(const Text& text);

// The arguments in the order of the text's places; false when a name is
// missing, unknown or given twice (the values are then not to be trusted).
bool inPlaceOrder(const Text& text, const Args& args, std::vector<long long>& ordered);

// The pattern with every place {k} replaced by args[k]. The pattern is GBK:
// the second byte of a double-byte character is never taken for a brace.
std::string fillIn(const char* pattern, const std::vector<std::string>& args);

// The text in a language with its numeric arguments filled in.
std::string filledIn(const Text& text, const std::vector<long long>& args, bool english);

// The text in a language with each place filled from the argument of its
// name; a place whose name is not among the arguments stays empty.
std::string filledByName(const Text& text, const Args& args, bool english);

} // namespace steps
