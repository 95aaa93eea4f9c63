#include "course/assignment.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "course/file_text.h"
#include "entries/entry_table.h"
#include "options.h"
#include "quote.h"
#include "steps/step_options.h"

namespace course {

namespace {

using Json = nlohmann::json;

// More than any assignment needs: a file past it is no assignment.
const std::size_t kLargestFile = 1 << 20;

// A value that is no good: the key it stands at and why.
struct Bad {
    std::string key;
    std::string why;
};

// The whole number a value holds, within [least, most]; none otherwise.
std::optional<long long> wholeNumber(const Json& value, long long least, long long most) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(most)) {
            return std::nullopt;
        }
        const auto signedNumber = static_cast<long long>(number);
        return signedNumber >= least ? std::optional<long long>(signedNumber) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        return number >= least && number <= most ? std::optional<long long>(number) : std::nullopt;
    }
    return std::nullopt;
}

long long numberIn(const Json& value, const std::string& key, long long least, long long most) {
    const auto number = wholeNumber(value, least, most);
    if (!number) {
        throw Bad{key, "not a whole number from " + std::to_string(least) + " to " + std::to_string(most)};
    }
    return *number;
}

std::string wordIn(const Json& value, const std::string& key, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (value.is_string() && value.get<std::string>() == word) {
            return word;
        }
    }
    std::string known;
    for (std::size_t i = 0; i < words.size(); ++i) {
        known += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + quote(words[i]);
    }
    throw Bad{key, "not " + known};
}

bool truthIn(const Json& value, const std::string& key) {
    if (!value.is_boolean()) {
        throw Bad{key, "not true or false"};
    }
    return value.get<bool>();
}

// A list of whole numbers in the signed 32-bit range, as --list takes them.
std::vector<int> numbersIn(const Json& value, const std::string& key, std::size_t most) {
    if (!value.is_array()) {
        throw Bad{key, "not an array of whole numbers"};
    }
    if (value.size() > most) {
        throw Bad{key, "more than " + std::to_string(most) + " values"};
    }
    std::vector<int> numbers;
    for (std::size_t i = 0; i < value.size(); ++i) {
        numbers.push_back(
            static_cast<int>(numberIn(value[i], key + "[" + std::to_string(i) + "]", INT_MIN, INT_MAX)));
    }
    return numbers;
}

// Refuses every key of the object that is not among the known ones.
void onlyKnownKeys(const Json& object, const std::string& where, const std::vector<std::string>& known) {
    for (const auto& item : object.items()) {
        bool isKnown = false;
        for (const std::string& key : known) {
            isKnown = isKnown || item.key() == key;
        }
        if (!isKnown) {
            throw Bad{where + item.key(), "unknown key"};
        }
    }
}

// The names of an entry's numbers, for the message that counts them.
std::string namesOf(const std::vector<const char*>& names) {
    std::string all;
    for (const char* name : names) {
        all += (all.empty() ? "" : ", ") + std::string(name);
    }
    return all;
}

AssignedEntry entryIn(const Json& value, const std::string& key) {
    if (!value.is_object()) {
        throw Bad{key, "not an object"};
    }
    onlyKnownKeys(value, key + ".", {"entry", "list", "second", "inputs"});
    if (!value.contains("entry")) {
        throw Bad{key + ".entry", "missing"};
    }
    AssignedEntry assigned;
    const entries::MenuEntry* entry = nullptr;
    const auto choice = wholeNumber(value["entry"], 1, 16);
    if (choice) {
        entry = entries::findEntry(static_cast<int>(*choice));
    }
    if (entry == nullptr) {
        throw Bad{key + ".entry", "not an entry of the menu"};
    }
    assigned.entry = entry->choice;
    if (value.contains("list")) {
        assigned.list = numbersIn(value["list"], key + ".list", kMostListValues);
    }
    if (value.contains("second")) {
        assigned.second = numbersIn(value["second"], key + ".second", kMostListValues);
    }
    const std::vector<const char*>& names = entry->inputs;
    if (value.contains("inputs")) {
        assigned.inputs = numbersIn(value["inputs"], key + ".inputs", kMostListValues);
    }
    if (assigned.inputs.size() != names.size()) {
        throw Bad{key + ".inputs",
                  names.empty() ? std::string("entry ") + std::to_string(entry->choice) + " reads no numbers"
                                : std::to_string(names.size()) + " numbers wanted (" + namesOf(names) + ")"};
    }
    return assigned;
}

// FNV-1a over the text, folded to 32 bits.
std::uint32_t keyOf(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

void readInto(const Json& root, Assignment& assignment) {
    if (!root.is_object()) {
        throw Bad{"", "not a JSON object"};
    }
    onlyKnownKeys(root, "", {"title", "mode", "n", "grading", "skip", "pass", "lists", "seed", "entries"});
    if (root.contains("title")) {
        if (!root["title"].is_string()) {
            throw Bad{"title", "not a text"};
        }
        assignment.title = root["title"].get<std::string>();
    }
    if (root.contains("mode")) {
        const std::string word = wordIn(root["mode"], "mode", {"steps", "quiz", "practice", "check"});
        if (word == "check") {
            throw Bad{"mode", "\"check\" needs the student's own code, which this version cannot check"};
        }
        assignment.mode = word == "quiz" ? Mode::kQuiz : word == "practice" ? Mode::kPractice : Mode::kSteps;
    }
    if (root.contains("n")) {
        if (assignment.mode == Mode::kSteps) {
            throw Bad{"n", "only with mode \"quiz\" or \"practice\""};
        }
        const int most = assignment.mode == Mode::kQuiz ? steps::kMostQuestions : steps::kMostMoves;
        assignment.perRun = static_cast<int>(numberIn(root["n"], "n", 1, most));
    }
    if (root.contains("grading")) {
        if (assignment.mode != Mode::kPractice) {
            throw Bad{"grading", "only with mode \"practice\""};
        }
        assignment.gradingUndo = wordIn(root["grading"], "grading", {"fix", "undo"}) == "undo";
    }
    if (root.contains("skip")) {
        assignment.skip = truthIn(root["skip"], "skip");
    }
    if (root.contains("pass")) {
        assignment.pass = static_cast<int>(numberIn(root["pass"], "pass", 0, 100));
    }
    if (root.contains("lists")) {
        assignment.perStudent = wordIn(root["lists"], "lists", {"same", "per-student"}) == "per-student";
    }
    if (root.contains("seed")) {
        assignment.seed = static_cast<std::uint32_t>(numberIn(root["seed"], "seed", 0, UINT32_MAX));
    }
    if (!root.contains("entries")) {
        throw Bad{"entries", "missing"};
    }
    const Json& list = root["entries"];
    if (!list.is_array() || list.empty()) {
        throw Bad{"entries", "not an array of one entry or more"};
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        assignment.entries.push_back(entryIn(list[i], "entries[" + std::to_string(i) + "]"));
    }
    assignment.contentKey = keyOf(root.dump());
}

} // namespace

std::string parseAssignment(const std::string& text, Assignment& assignment) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return "not JSON (at byte " + std::to_string(error.byte) + ")";
    }
    Assignment read;
    try {
        readInto(root, read);
    } catch (const Bad& bad) {
        return bad.key.empty() ? bad.why : bad.key + ": " + bad.why;
    }
    assignment = std::move(read);
    return "";
}

std::string readAssignment(const std::string& path, Assignment& assignment) {
    std::string text;
    const std::string unread = readFileText(path, kLargestFile, text);
    if (!unread.empty()) {
        return unread;
    }
    const std::string problem = parseAssignment(text, assignment);
    return problem.empty() ? "" : quote(path) + ": " + problem;
}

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
    case Mode::kSteps:
        break;
    }
    return "steps";
}

} // namespace course
