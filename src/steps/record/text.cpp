/*
 * Turns a text's pattern and its arguments into the words shown. Arguments come either by name or
 * already in place order; paramsOf splits the text's names, and a name's index there is the digit
 * of its place. Both filling functions turn the numbers into strings and leave the replacing to
 * fillIn, which walks the GBK bytes.
 */
#include "steps/record/text.h"

#include <sstream>

#include "gbk_bytes.h"

namespace steps {

namespace {

// Only one digit is taken, so {10} stays as written. The tests stop at the terminator and never
// read past it.
bool isPlace(const char* at) { return at[0] == '{' && at[1] >= '0' && at[1] <= '9' && at[2] == '}'; }

} // namespace

std::vector<std::string> paramsOf(const Text& text) {
    std::vector<std::string> names;
    std::istringstream words(text.params);
    words.exceptions(std::ios::badbit); // memory that runs out is no end of the names
    for (std::string name; words >> name;) {
        names.push_back(name);
    }
    return names;
}

bool inPlaceOrder(const Text& text, const Args& args, std::vector<long long>& ordered) {
    const std::vector<std::string> names = paramsOf(text);
    ordered.assign(names.size(), 0);
    std::vector<bool> given(names.size(), false);
    // With equal counts, and neither an unknown nor a repeated name, none can be missing. For the
    // names "a b", the arguments b=2, a=7 give {7, 2}; a repeated name keeps its first value.
    bool matches = args.size() == names.size();
    for (const auto& [name, value] : args) {
        std::size_t index = 0;
        while (index < names.size() && names[index] != name.id) {
            ++index;
        }
        if (index == names.size() || given[index]) {
            matches = false;
            continue;
        }
        given[index] = true;
        ordered[index] = value;
    }
    return matches;
}

std::string fillIn(const char* pattern, const std::vector<std::string>& args) {
    std::string out;
    for (const char* at = pattern; *at != '\0';) {
        if (isGbkLeadByte(static_cast<unsigned char>(*at)) && at[1] != '\0') {
            out.append(at, 2);
            at += 2;
        } else if (isPlace(at)) {
            const auto index = static_cast<std::size_t>(at[1] - '0');
            // A place beyond the arguments vanishes from the output.
            if (index < args.size()) {
                out += args[index];
            }
            at += 3;
        } else {
            out += *at++;
        }
    }
    return out;
}

std::string filledIn(const Text& text, const std::vector<long long>& args, bool english) {
    std::vector<std::string> shown;
    shown.reserve(args.size());
    for (long long arg : args) {
        shown.push_back(std::to_string(arg));
    }
    return fillIn(inLanguage(text, english), shown);
}

std::string filledByName(const Text& text, const Args& args, bool english) {
    std::vector<std::string> shown;
    for (const std::string& name : paramsOf(text)) {
        std::string value;
        // There is no break: of two arguments with one name the last wins.
        for (const auto& [given, number] : args) {
            if (name == given.id) {
                value = std::to_string(number);
            }
        }
        shown.push_back(value);
    }
    return fillIn(inLanguage(text, english), shown);
}

} // namespace steps
