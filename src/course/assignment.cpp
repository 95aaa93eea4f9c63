#include "course/assignment.h"

#include <algorithm>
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

// The names of an entry's numbers, for the message that counts them.
std::string namesOf(std::initializer_list<const char*> names) {
    std::string all;
    for (const char* name : names) {
        all += (all.empty() ? "" : ", ") + std::string(name);
    }
    return all;
}

// FNV-1a over the text, folded to 32 bits.
std::uint32_t keyOf(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// Deeper than any assignment goes (an entry's list is at depth 4); a deeper
// document is refused as it is read, which bounds emptyFromTheLeaves too.
const int kDeepest = 32;

// The library's own reader of a document, without exceptions (the page's
// build has none), that keeps where the text stopped being JSON.
struct Dom : nlohmann::detail::json_sax_dom_parser<Json> {
    explicit Dom(Json& root) : json_sax_dom_parser(root, false) {}
    template <typename Error>
    bool parse_error(std::size_t position, const std::string& token, const Error& error) {
        at = position;
        return json_sax_dom_parser::parse_error(position, token, error);
    }
    bool start_object(std::size_t elements) {
        return deeper() && json_sax_dom_parser::start_object(elements);
    }
    bool start_array(std::size_t elements) { return deeper() && json_sax_dom_parser::start_array(elements); }
    bool end_object() {
        --depth;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth;
        return json_sax_dom_parser::end_array();
    }
    bool deeper() {
        tooDeep = ++depth > kDeepest;
        return !tooDeep;
    }
    std::size_t at = 0;
    int depth = 0;
    bool tooDeep = false;
};

// Empties a document from its leaves up, so that destroying it allocates
// nothing: the library's destructor moves the members of a container that has
// any onto a stack it allocates, and an allocation that fails there, inside a
// destructor, ends the program (memory that ran out while the file was read).
void emptyFromTheLeaves(Json& value) noexcept {
    if (value.is_structured()) {
        for (Json& member : value) {
            emptyFromTheLeaves(member);
        }
        value.clear();
    }
}

// Empties the document before it is destroyed, however the reading ends.
class Emptied {
  public:
    explicit Emptied(Json& document) : document_(document) {}
    Emptied(const Emptied&) = delete;
    Emptied& operator=(const Emptied&) = delete;
    ~Emptied() { emptyFromTheLeaves(document_); }

  private:
    Json& document_;
};

// Reads an assignment's values, keeping the first that is no good: the key
// it stands at and why. (No exceptions: the page's build has none.) Each
// reading returns a value all the same, which is then not used.
class Reader {
  public:
    // The problem, empty when every value was good.
    std::string problem() const { return key_.empty() ? why_ : key_ + ": " + why_; }
    bool ok() const { return why_.empty(); }

    void read(const Json& root, Assignment& assignment) {
        if (!root.is_object()) {
            fail("", "not a JSON object");
            return;
        }
        onlyKnownKeys(root, "",
                      {"title", "mode", "n", "grading", "skip", "pass", "lists", "seed", "entries"});
        if (root.contains("title")) {
            if (!root["title"].is_string()) {
                fail("title", "not a text");
            } else {
                assignment.title = root["title"].get<std::string>();
            }
        }
        if (root.contains("mode")) {
            const std::string word = wordIn(root["mode"], "mode", {"steps", "quiz", "practice", "check"});
            assignment.mode = word == "quiz"       ? Mode::kQuiz
                              : word == "practice" ? Mode::kPractice
                              : word == "check"    ? Mode::kCheck
                                                   : Mode::kSteps;
            checking_ = assignment.mode == Mode::kCheck;
        }
        if (root.contains("n") && ok()) {
            if (assignment.mode == Mode::kSteps || assignment.mode == Mode::kCheck) {
                fail("n", "only with mode \"quiz\" or \"practice\"");
            }
            const int most = assignment.mode == Mode::kQuiz ? steps::kMostQuestions : steps::kMostMoves;
            assignment.perRun = static_cast<int>(numberIn(root["n"], "n", 1, most));
        }
        if (root.contains("grading") && ok()) {
            if (assignment.mode != Mode::kPractice) {
                fail("grading", "only with mode \"practice\"");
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
            fail("entries", "missing");
            return;
        }
        const Json& list = root["entries"];
        if (!list.is_array() || list.empty()) {
            fail("entries", "not an array of one entry or more");
            return;
        }
        for (std::size_t i = 0; i < list.size() && ok(); ++i) {
            assignment.entries.push_back(entryIn(list[i], "entries[" + std::to_string(i) + "]"));
        }
        assignment.contentKey = keyOf(root.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

  private:
    void fail(const std::string& key, const std::string& why) {
        if (ok()) {
            key_ = key;
            why_ = why;
        }
    }

    long long numberIn(const Json& value, const std::string& key, long long least, long long most) {
        const auto number = wholeNumber(value, least, most);
        if (!number) {
            fail(key, "not a whole number from " + std::to_string(least) + " to " + std::to_string(most));
        }
        return number.value_or(least);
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
        fail(key, "not " + known);
        return "";
    }

    bool truthIn(const Json& value, const std::string& key) {
        if (!value.is_boolean()) {
            fail(key, "not true or false");
            return false;
        }
        return value.get<bool>();
    }

    // A list of whole numbers in the signed 32-bit range, as --list takes them.
    std::vector<int> numbersIn(const Json& value, const std::string& key) {
        std::vector<int> numbers;
        if (!value.is_array()) {
            fail(key, "not an array of whole numbers");
        } else if (value.size() > kMostListValues) {
            fail(key, "more than " + std::to_string(kMostListValues) + " values");
        }
        for (std::size_t i = 0; ok() && i < value.size(); ++i) {
            numbers.push_back(
                static_cast<int>(numberIn(value[i], key + "[" + std::to_string(i) + "]", INT_MIN, INT_MAX)));
        }
        return numbers;
    }

    // Refuses every key of the object that is not among the known ones.
    void onlyKnownKeys(const Json& object, const std::string& where, const std::vector<std::string>& known) {
        for (const auto& item : object.items()) {
            if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
                fail(where + item.key(), "unknown key");
            }
        }
    }

    AssignedEntry entryIn(const Json& value, const std::string& key) {
        AssignedEntry assigned;
        if (!value.is_object()) {
            fail(key, "not an object");
            return assigned;
        }
        onlyKnownKeys(value, key + ".", {"entry", "list", "second", "inputs"});
        if (!value.contains("entry")) {
            fail(key + ".entry", "missing");
            return assigned;
        }
        const auto choice = wholeNumber(value["entry"], 1, 16);
        const entries::MenuEntry* entry = choice ? entries::findEntry(static_cast<int>(*choice)) : nullptr;
        if (entry == nullptr) {
            fail(key + ".entry", "not an entry of the menu");
            return assigned;
        }
        assigned.entry = entry->choice;
        if (checking_) {
            // A check's cases come from the seed; the student's file takes
            // no lists and no numbers.
            for (const char* name : {"list", "second", "inputs"}) {
                if (value.contains(name)) {
                    fail(key + "." + name, "not with mode \"check\" (the cases come from the seed)");
                }
            }
            return assigned;
        }
        if (value.contains("list")) {
            assigned.list = numbersIn(value["list"], key + ".list");
        }
        if (value.contains("second")) {
            assigned.second = numbersIn(value["second"], key + ".second");
        }
        if (value.contains("inputs")) {
            assigned.inputs = numbersIn(value["inputs"], key + ".inputs");
        }
        const std::initializer_list<const char*> names = entry->inputs;
        if (ok() && assigned.inputs.size() != names.size()) {
            fail(key + ".inputs",
                 names.size() == 0
                     ? "entry " + std::to_string(entry->choice) + " reads no numbers"
                     : std::to_string(names.size()) + " numbers wanted (" + namesOf(names) + ")");
        }
        if (ok() && entry->refusedInputs != nullptr) {
            const std::string refused = entry->refusedInputs(assigned.inputs);
            if (!refused.empty()) {
                fail(key + ".inputs", refused);
            }
        }
        return assigned;
    }

    std::string key_;
    std::string why_;
    bool checking_ = false; // mode "check": the entries are tasks
};

} // namespace

std::string parseAssignment(const std::string& text, Assignment& assignment) {
    Json root;
    const Emptied emptied(root);
    Dom dom(root);
    if (!Json::sax_parse(text, &dom) || root.is_discarded()) {
        return dom.tooDeep ? "nested deeper than " + std::to_string(kDeepest) + " arrays or objects"
                           : "not JSON (at byte " + std::to_string(dom.at) + ")";
    }
    Assignment read;
    Reader reader;
    reader.read(root, read);
    if (!reader.ok()) {
        return reader.problem();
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

} // namespace course
