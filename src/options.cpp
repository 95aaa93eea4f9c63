/*
 * Turns the command line into a CommandLine: the options set, the request to serve and at most one
 * error message. Parser walks the arguments once, looks each option up in the kOptions table and
 * calls the row's setter, which checks the value and writes its field in Options. Setters report
 * trouble by returning a Problem, an empty one meaning success, and Parser keeps the first as the
 * error. Rules between options wait until the whole line has been read, so the order of the
 * arguments does not matter to them; they run in a fixed order, because some of them switch on
 * modes that later ones test. The same table supplies the help text and the list of option names.
 */
#include "options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "ascii.h"
#include "check/tasks.h"
#include "course/student.h"
#include "entries/entry_table.h"
#include "quote.h"

#ifndef LINKLIST_VERSION
#error "LINKLIST_VERSION must come from the build (CMake's project version)"
#endif

namespace {

const char kProgramName[] = "linklist-demo";

// ------------------------------------------------------------ values

// A message about a value: empty when the value was taken.
using Problem = std::string;

// An empty text is refused as well, so a lone sign, an empty list item or an option written with
// nothing after its "=" is no number. Callers test with this before digitsValue, which does not
// check its characters.
bool allDigits(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

// The value of digits alone, or none past limit.
std::optional<unsigned long long> digitsValue(const std::string& digits, unsigned long long limit) {
    unsigned long long value = 0;
    for (char c : digits) {
        // Leading zeros add nothing here, so 007 is 7. Testing the limit after each digit keeps
        // value small before the next multiplication: with the largest limit used here,
        // 4294967295, one more digit is far from overflowing 64 bits.
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

// One list item: an optional sign and digits, within the signed 32-bit range.
Problem parseItem(const std::string& item, std::size_t number, std::vector<int>& values) {
    const std::string name = "item " + std::to_string(number) + " " + quote(item);
    const bool negative = !item.empty() && item[0] == '-';
    const bool signed_ = !item.empty() && (item[0] == '-' || item[0] == '+');
    // One sign at most is cut off: "+5" leaves "5", while "--5" leaves "-5", which fails the digit
    // test, and "-" alone leaves nothing, which fails it too.
    const std::string digits = signed_ ? item.substr(1) : item;
    if (!allDigits(digits)) {
        return name + " is not a whole number";
    }
    // The negative side reaches one further than the positive: -2147483648 is taken, 2147483648 is
    // not. The magnitude is therefore tested against the limit of its own sign.
    const unsigned long long limit = negative ? 2147483648ULL : 2147483647ULL;
    const auto magnitude = digitsValue(digits, limit);
    if (!magnitude) {
        return name + " does not fit in 32 bits";
    }
    // The sign is applied in long long, since the magnitude 2147483648 has no positive int; after
    // the sign the value fits and the cast to int loses nothing.
    const long long value =
        negative ? -static_cast<long long>(*magnitude) : static_cast<long long>(*magnitude);
    values.push_back(static_cast<int>(value));
    return "";
}

Problem tooMany() { return "more than " + std::to_string(kMostListValues) + " values"; }

// Values written on the command line: items between commas, no blanks.
Problem parseListText(const std::string& text, std::vector<int>& values) {
    if (text.empty()) {
        return "";
    }
    std::size_t start = 0;
    for (std::size_t number = 1;; ++number) {
        const std::size_t comma = text.find(',', start);
        // Tested before the item is parsed, so a list of exactly kMostListValues passes and the
        // first item beyond it is refused, whatever it contains.
        if (values.size() == kMostListValues) {
            return tooMany();
        }
        // At the last item comma is npos; the subtraction then gives a huge length, which substr
        // cuts to the end of the text.
        const Problem problem = parseItem(text.substr(start, comma - start), number, values);
        if (!problem.empty()) {
            return problem;
        }
        if (comma == std::string::npos) {
            return "";
        }
        start = comma + 1;
    }
}

bool isFileSeparator(int c) { return c == ',' || isSpace(c); }

// The items of a list file as its characters come: an item is kept only up
// to 64 characters, so a file without separators costs no more memory than a
// short one. The first problem stops the reading.
class ListFileItems {
  public:
    explicit ListFileItems(std::vector<int>& values) : values_(values) {}

    // The caller feeds characters one at a time and must call end() after the last one, since a
    // file need not finish with a separator. Characters past the longest item are dropped and just
    // remembered in tooLong_.
    void take(int c) {
        if (isFileSeparator(c)) {
            end();
        } else if (item_.size() < kLongestItem) {
            item_.push_back(static_cast<char>(c));
        } else {
            tooLong_ = true;
        }
    }

    // Ends the item being read, if any, and adds its value.
    void end() {
        // Separators in a row arrive here with an empty item and add nothing, so unlike on the
        // command line "1,,2" in a file is two values. After a problem nothing more is added,
        // which lets the caller call end() once more without replacing the first message.
        if (item_.empty() || !problem_.empty()) {
            return;
        }
        ++number_;
        // The count is tested first: one item too many is reported as such even when it is also
        // malformed or too long.
        if (values_.size() == kMostListValues) {
            problem_ = tooMany();
        } else if (tooLong_) {
            // The message quotes the 64 characters kept, not the whole item. An item of exactly 64
            // characters is not too long and goes on to parseItem, where leading zeros may still
            // make it a valid number.
            problem_ = "item " + std::to_string(number_) + " " + quote(item_) + " is longer than " +
                       std::to_string(kLongestItem) + " characters";
        } else {
            problem_ = parseItem(item_, number_, values_);
        }
        // Both are reset together, or the next item would inherit the characters or the length
        // mark of this one.
        item_.clear();
        tooLong_ = false;
    }

    const Problem& problem() const { return problem_; }

  private:
    static constexpr std::size_t kLongestItem = 64; // far more than any 32-bit number needs
    // Owned by the caller and filled in place; it must outlive this object.
    std::vector<int>& values_;
    Problem problem_;
    std::string item_;
    bool tooLong_ = false;
    // Items ended so far, counting the one that fails, so messages count from 1 as parseListText
    // does.
    std::size_t number_ = 0;
};

// Values read from a file: items separated by commas, blanks and line ends,
// in any number.
Problem parseListFile(const std::string& path, std::vector<int>& values) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr && errno == ENOMEM) {
        throw std::bad_alloc(); // no fault of the command line: the run stops as anywhere else
    }
    if (file == nullptr) {
        return "cannot read " + quote(path) + ": " + std::strerror(errno);
    }
    ListFileItems items(values);
    // The problem is tested before the next character is fetched, so reading stops right after the
    // item that failed. c is an int because EOF must stay distinct from every byte value.
    for (int c; items.problem().empty() && (c = std::fgetc(file)) != EOF;) {
        items.take(c);
    }
    // Adds a last item that no separator follows; without it "1,2" with no line end would lose the
    // 2.
    items.end();
    // fgetc returns EOF both at the end and on an error, so ferror has to tell them apart, and it
    // must be asked before the file is closed. errno is saved for the same reason: fclose may
    // change it.
    const bool readFailed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    // A problem with an item takes precedence over a failed read.
    if (items.problem().empty() && readFailed) {
        return "cannot read " + quote(path) + ": " + std::strerror(readError);
    }
    return items.problem().empty() ? "" : "file " + quote(path) + ": " + items.problem();
}

// A list value: the values themselves, or @FILE.
Problem parseList(const std::string& value, std::optional<std::vector<int>>& list) {
    std::vector<int> values;
    const Problem problem =
        value.rfind('@', 0) == 0 ? parseListFile(value.substr(1), values) : parseListText(value, values);
    if (problem.empty()) {
        list = std::move(values);
    }
    return problem;
}

// One of a few words, compared without regard to case.
bool sameWord(const std::string& value, const char* word) {
    if (value.size() != std::strlen(word)) {
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char a =
            value[i] >= 'A' && value[i] <= 'Z' ? static_cast<char>(value[i] - 'A' + 'a') : value[i];
        if (a != word[i]) {
            return false;
        }
    }
    return true;
}

// ------------------------------------------------------------ the options

Problem setSeed(Options& options, const std::string& value) {
    if (sameWord(value, "random")) {
        options.seedSource = SeedSource::random;
        return "";
    }
    // The digit test comes first, since digitsValue would turn other characters into nonsense; the
    // limit makes the cast to 32 bits below lossless.
    const auto seed = allDigits(value) ? digitsValue(value, UINT32_MAX) : std::nullopt;
    if (!seed) {
        return quote(value) + " is not a number from 0 to 4294967295, nor \"random\"";
    }
    options.seedSource = SeedSource::given;
    options.seed = static_cast<std::uint32_t>(*seed);
    return "";
}

// Keeps the name of the file a list value reads (@FILE), which the trace must
// not replace.
void noteListFile(Options& options, const char* option, const std::string& value) {
    if (value.rfind('@', 0) == 0) {
        options.listFiles.push_back({option, value.substr(1)});
    }
}

Problem setMainList(Options& options, const std::string& value) {
    noteListFile(options, "--list", value);
    return parseList(value, options.mainList);
}

Problem setSecondList(Options& options, const std::string& value) {
    noteListFile(options, "--second", value);
    return parseList(value, options.secondList);
}

// A value that is one of a few words: the word and what it stands for.
template <typename T> struct Word {
    const char* word;
    T meaning;
};

// Sets target to the meaning of the word given; the words are compared
// without regard to case. The problem names the words that are known.
template <typename T, std::size_t N>
Problem chooseWord(const std::string& value, const Word<T> (&words)[N], T& target, const char* known) {
    for (const Word<T>& word : words) {
        if (sameWord(value, word.word)) {
            target = word.meaning;
            return "";
        }
    }
    return quote(value) + " is " + known;
}

Problem setLanguage(Options& options, const std::string& value) {
    static const Word<bool> words[] = {{"zh", false}, {"en", true}};
    return chooseWord(value, words, options.englishMenu, "neither zh nor en");
}

Problem setColour(Options& options, const std::string& value) {
    using console::ColourMode;
    static const Word<ColourMode> words[] = {
        {"auto", ColourMode::automatic}, {"always", ColourMode::always}, {"never", ColourMode::never}};
    return chooseWord(value, words, options.console.colour, "not auto, always or never");
}

// The names of the encodings, the first of each its name in messages.
const Word<console::OutputEncoding> kEncodingWords[] = {{"gbk", console::OutputEncoding::gbk},
                                                        {"utf-8", console::OutputEncoding::utf8},
                                                        {"utf8", console::OutputEncoding::utf8},
                                                        {"auto", console::OutputEncoding::locale}};

Problem setEncoding(Options& options, const std::string& value) {
    return chooseWord(value, kEncodingWords, options.console.encoding, "not gbk, utf-8 or auto");
}

// Pacing::kOff has no word here: the parser treats it as step mode not being on, and an option
// cannot ask for it.
Problem setSteps(Options& options, const std::string& value) {
    using steps::Pacing;
    static const Word<Pacing> words[] = {
        {"auto", Pacing::kAuto}, {"wait", Pacing::kWait}, {"run", Pacing::kRun}};
    return chooseWord(value, words, options.steps, "not auto, wait or run");
}

// The upper limit steps::kMaxDelayMs also stands in the message, so a change of the constant
// reaches both.
Problem setDelay(Options& options, const std::string& value) {
    const auto delay = allDigits(value) ? digitsValue(value, steps::kMaxDelayMs) : std::nullopt;
    if (!delay) {
        return quote(value) + " is not a number of milliseconds from 0 to " +
               std::to_string(steps::kMaxDelayMs);
    }
    options.delayMs = static_cast<int>(*delay);
    return "";
}

// The same, into an option that keeps whether it was given.
template <typename T, std::size_t N>
Problem chooseGiven(const std::string& value, const Word<T> (&words)[N], std::optional<T>& target,
                    const char* known) {
    // chooseWord needs a plain T to write to. The detour through chosen leaves target empty when
    // the word is unknown, so a bad value does not count as given.
    T chosen{};
    Problem problem = chooseWord(value, words, chosen, known);
    if (problem.empty()) {
        target = chosen;
    }
    return problem;
}

// Kept as an optional because the parser refuses --code without step mode whichever word was
// given: "off" must be distinguishable from no option.
Problem setCode(Options& options, const std::string& value) {
    static const Word<bool> words[] = {{"on", true}, {"off", false}};
    return chooseGiven(value, words, options.showCode, "not on or off");
}

// A number of questions or moves per run of an entry, from 1 to most.
Problem setPerRun(std::optional<int>& target, const std::string& value, int most, const char* what) {
    // digitsValue enforces the upper end alone; zero passes it and is caught by the test for less
    // than 1 below. With most 20, "0" and "21" would both be refused and "020" taken as 20.
    const auto count =
        allDigits(value) ? digitsValue(value, static_cast<unsigned long long>(most)) : std::nullopt;
    if (!count || *count < 1) {
        return quote(value) + " is not a number of " + what + " from 1 to " + std::to_string(most);
    }
    target = static_cast<int>(*count);
    return "";
}

Problem setQuiz(Options& options, const std::string& value) {
    return setPerRun(options.quiz, value, steps::kMostQuestions, "questions");
}

Problem setPractice(Options& options, const std::string& value) {
    return setPerRun(options.practice, value, steps::kMostMoves, "moves");
}

Problem setGrading(Options& options, const std::string& value) {
    static const Word<bool> words[] = {{"fix", false}, {"undo", true}};
    return chooseGiven(value, words, options.gradingUndo, "neither fix nor undo");
}

// Records the path without opening the file. Whether a report makes sense at all is decided in
// takePractice, once every option is known.
Problem setReport(Options& options, const std::string& value) {
    if (value.empty()) {
        return "the file name is empty";
    }
    options.reportPath = value;
    return "";
}

Problem setTrace(Options& options, const std::string& value) {
    if (value.empty()) {
        return "the file name is empty";
    }
    options.tracePath = value;
    return "";
}

// The entry table's choice an item names, or 0 when it names none.
int entryChoiceOf(const std::string& item) {
    // Two digits at most: that keeps std::stoi from ever throwing, on a sign, a blank or a number
    // out of range. "07" is accepted and names entry 7.
    if (item.empty() || item.size() > 2 || !std::all_of(item.begin(), item.end(), isAsciiDigit)) {
        return 0;
    }
    const int choice = std::stoi(item);
    return entries::findEntry(choice) != nullptr ? choice : 0;
}

// "1 to 9": the first and the last of the table's choices.
std::string entryChoices() {
    const std::vector<const entries::MenuEntry*>& all = entries::allEntries();
    return std::to_string(all.front()->choice) + " to " + std::to_string(all.back()->choice);
}

std::string entryRange() { return "from " + entryChoices(); }

// Every choice of the entry table, separated by commas: --grow bare.
std::string allEntryChoices() {
    std::string choices;
    for (const entries::MenuEntry* entry : entries::allEntries()) {
        choices += (choices.empty() ? "" : ",") + std::to_string(entry->choice);
    }
    return choices;
}

// The entries of --grow: choices of the entry table, separated by commas,
// none twice.
Problem setGrow(Options& options, const std::string& value) {
    std::vector<int> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        const std::string item = value.substr(start, comma == std::string::npos ? comma : comma - start);
        const int entry = entryChoiceOf(item);
        if (entry == 0) {
            return quote(item) + " is not an entry " + entryRange();
        }
        // Numbers are compared, not texts, so "1,01" is a repetition as well.
        if (std::find(entries.begin(), entries.end(), entry) != entries.end()) {
            return "entry " + item + " is given twice";
        }
        entries.push_back(entry);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    options.growEntries = std::move(entries);
    return "";
}

Problem setFormat(Options& options, const std::string& value) {
    static const Word<bool> words[] = {{"text", false}, {"csv", true}};
    // csv alone cannot tell "--format=text" from no option; checkGrow needs the difference to
    // refuse --format where nothing uses it.
    options.formatGiven = true;
    return chooseWord(value, words, options.csv, "neither text nor csv");
}

// "from 1 to 9": the first and the last entry that has a task (an entry
// without one, such as the tenth, is no task).
std::string taskRange() {
    std::vector<int> tasks;
    for (const entries::MenuEntry* entry : entries::allEntries()) {
        if (check::findTask(entry->choice) != nullptr) {
            tasks.push_back(entry->choice);
        }
    }
    return tasks.empty() ? ""
                         : "from " + std::to_string(tasks.front()) + " to " + std::to_string(tasks.back());
}

Problem setTask(Options& options, const std::string& value) {
    // Two separate conditions: the item must name an entry, and that entry must have a task.
    const int entry = entryChoiceOf(value);
    if (entry == 0 || check::findTask(entry) == nullptr) {
        return quote(value) + " is not a task " + taskRange();
    }
    options.task = entry;
    return "";
}

Problem setCheck(Options& options, const std::string& value) {
    if (value.empty()) {
        return "the file name is empty";
    }
    options.checkPath = value;
    return "";
}

Problem setCase(Options& options, const std::string& value) {
    // Case 0 passes digitsValue and is refused by the second test, because cases count from 1.
    const auto number = allDigits(value) ? digitsValue(value, 99) : std::nullopt;
    if (!number || *number < 1) {
        return quote(value) + " is not a case from 1 to 99";
    }
    options.traceCase = static_cast<int>(*number);
    return "";
}

// In the web page, which has no files, the assignment comes in its link: the
// value is the JSON itself.
Problem setAssignment(Options& options, const std::string& value) {
    course::Assignment assignment;
    const Problem problem = console::hasPage() ? course::parseAssignment(value, assignment)
                                               : course::readAssignment(value, assignment);
    if (problem.empty()) {
        options.assignment = std::move(assignment);
        // The trace and the report keep clear of the teacher's file.
        if (!console::hasPage()) {
            // Joins the list that noteListFile fills. In the page the value is JSON and not a file
            // name, so it must not be entered there.
            options.listFiles.push_back({"--assignment", value});
        }
    }
    return problem;
}

Problem setStudent(Options& options, const std::string& value) {
    // The check is made on the text as typed, while the options keep the form neutralisedId
    // returns; code that reads options.student sees that form and not the typed one.
    const Problem problem = course::idProblem(value);
    if (problem.empty()) {
        options.student = course::neutralisedId(value);
    }
    return problem;
}

// An empty vector marks the option as given. The file names are not its value: they arrive as
// plain arguments and are added by takeFiles when the line has been read, which is why they may
// also stand before the option.
Problem setSummary(Options& options, const std::string& /*value*/) {
    if (!options.summaryFiles) {
        options.summaryFiles.emplace();
    }
    return "";
}

// A value may follow "=" or be the next argument, but an optionalValue is read after "=" alone: in
// "--color never" the word never is a separate argument, and the option takes its default.
enum class Takes { nothing, value, optionalValue };

using Request = CommandLine::Request;

// One row serves the parser, --help and optionNames. A row has either an apply function or a
// request: where apply is null, the request tells use() which flag to raise, and where it is set,
// the request is not looked at.
struct OptionRule {
    const char* name;         // the long form, without "--"
    char shortName;           // 0: none
    Takes takes;              // whether it takes a value
    const char* defaultValue; // the value of an optional one given bare; null: every entry's choice
    const char* usage;        // the left column of --help
    const char* help;         // the right column: one line; {entries}: the table's choices, "1 to 9"
    Problem (*apply)(Options& options, const std::string& value); // sets the option's field
    Request request; // what it asks for instead, when apply is null
};

// Every option, in the order --help lists them. Adding one: a row here, a
// field in Options, a function that sets it.
const OptionRule kOptions[] = {
    {"help", 'h', Takes::nothing, nullptr, "-h, --help", "show this help and exit", nullptr, Request::help},
    {"version", 'V', Takes::nothing, nullptr, "-V, --version", "show the version and exit", nullptr,
     Request::version},
    {"seed", 0, Takes::value, nullptr, "    --seed=N|random", "the random lists of seed N (0 to 4294967295)",
     setSeed, Request::run},
    {"list", 0, Takes::value, nullptr, "    --list=V1,V2,...", "the main list at start (or @FILE)",
     setMainList, Request::run},
    {"second", 0, Takes::value, nullptr, "    --second=V1,V2,...",
     "the second list of entries 1 to 5 (or @FILE)", setSecondList, Request::run},
    {"lang", 0, Takes::value, nullptr, "    --lang=zh|en", "the menu language at start (0 still switches)",
     setLanguage, Request::run},
    {"color", 0, Takes::optionalValue, "always", "    --color[=WHEN]",
     "when to colour: auto, always (bare --color), never", setColour, Request::run},
    {"encoding", 0, Takes::value, nullptr, "    --encoding=ENC",
     "the output's encoding: gbk, utf-8 or auto (locale)", setEncoding, Request::run},
    {"steps", 0, Takes::optionalValue, "auto", "    --steps[=auto|wait|run]",
     "show entries {entries} step by step, and their cost", setSteps, Request::run},
    {"delay", 0, Takes::value, nullptr, "    --delay=MS", "with --steps: pause between steps that run on",
     setDelay, Request::run},
    {"code", 0, Takes::value, nullptr, "    --code=on|off", "with --steps: the code under each step (on)",
     setCode, Request::run},
    {"quiz", 0, Takes::optionalValue, "5", "    --quiz[=N]", "step mode with up to N questions per entry (5)",
     setQuiz, Request::run},
    {"practice", 0, Takes::optionalValue, "3", "    --practice[=N]",
     "step mode with up to N moves to make per entry (3)", setPractice, Request::run},
    {"grading", 0, Takes::value, nullptr, "    --grading=fix|undo",
     "with --practice: fix a wrong move, or undo it", setGrading, Request::run},
    {"report", 0, Takes::value, nullptr, "    --report=FILE", "with --quiz or --practice: a CSV line per run",
     setReport, Request::run},
    {"trace", 0, Takes::value, nullptr, "    --trace=FILE", "write every step to FILE, as JSON Lines",
     setTrace, Request::run},
    {"grow", 0, Takes::optionalValue, nullptr, "    --grow[=E1,E2,...]",
     "measure how the counts of the entries grow; exit", setGrow, Request::run},
    {"format", 0, Takes::value, nullptr, "    --format=text|csv", "with --grow or --summary: text, or CSV",
     setFormat, Request::run},
    {"task", 0, Takes::value, nullptr, "    --task=E", "write the starter file of entry E's task; exit",
     setTask, Request::run},
    {"check", 0, Takes::value, nullptr, "    --check=FILE", "check your own function in FILE; exit", setCheck,
     Request::run},
    {"case", 0, Takes::value, nullptr, "    --case=N", "with --check: draw the run of case N", setCase,
     Request::run},
    {"assignment", 0, Takes::value, nullptr, "    --assignment=FILE",
     "the work a teacher fixed, from a JSON file", setAssignment, Request::run},
    {"student", 0, Takes::value, nullptr, "    --student=ID",
     "who does the work: into the report, and the letters", setStudent, Request::run},
    {"summary", 0, Takes::nothing, nullptr, "    --summary FILE...",
     "the class summary of report files; exit", setSummary, Request::run},
    {"entries", 0, Takes::nothing, nullptr, "    --entries",
     "list the entries and a sample input of each; exit", nullptr, Request::entries},
};

// The name must match in full and in the same case; abbreviations such as --sec are unknown
// options. The pointer refers into the static table and stays valid for the whole run.
const OptionRule* findLong(const std::string& name) {
    for (const OptionRule& rule : kOptions) {
        if (name == rule.name) {
            return &rule;
        }
    }
    return nullptr;
}

const OptionRule* findShort(char name) {
    for (const OptionRule& rule : kOptions) {
        // Rows without a short form hold 0, which must not count as a match.
        if (rule.shortName != 0 && name == rule.shortName) {
            return &rule;
        }
    }
    return nullptr;
}

// ------------------------------------------------------------ the parser

class Parser {
  public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    // To be called once: it uses up the arguments through next_ and leaves its findings in
    // result_. use() may advance next_ too, so a value taken from the next argument is not read
    // again as an option.
    CommandLine parse() {
        while (next_ < arguments_.size()) {
            takeArgument(arguments_[next_++]);
        }
        // These steps depend on their order. takeFiles fills the list that checkSummary tests for
        // being empty. checkSummary comes before takeAssignment, which changes the seed and the
        // mode and would make options look given that were not. takeAssignment precedes
        // takePractice and takeQuiz, so that the number it sets switches step mode on through
        // them.
        takeFiles();
        checkSummary();
        takeAssignment();
        takePractice();
        takeQuiz();
        // Tested after the quiz and the practice, as both turn step mode on: "--quiz --delay=200"
        // is accepted without --steps.
        if (result_.options.delayMs && result_.options.steps == steps::Pacing::kOff) {
            fail("--delay: only with --steps");
        }
        checkGrow();
        checkCheck();
        if (result_.options.showCode && result_.options.steps == steps::Pacing::kOff) {
            fail("--code: only with --steps");
        }
        // --help and --version win even over an error, so a user with a wrong option can still get
        // help. --entries gives way to an error. If none of these applies, the request keeps the
        // value it started with.
        if (help_) {
            result_.request = CommandLine::Request::help;
        } else if (version_) {
            result_.request = CommandLine::Request::version;
        } else if (entries_ && result_.error.empty()) {
            result_.request = CommandLine::Request::entries;
        } else if (!result_.error.empty()) {
            result_.request = CommandLine::Request::usageError;
        }
        return result_;
    }

  private:
    // --quiz is step mode with questions: --steps as it is, or as auto; never
    // with steps that run on without reading.
    void takeQuiz() {
        Options& options = result_.options;
        if (!options.quiz) {
            return;
        }
        if (options.steps == steps::Pacing::kRun) {
            fail("--quiz: not with --steps=run (the questions read answers)");
        } else if (options.steps == steps::Pacing::kOff) {
            options.steps = steps::Pacing::kAuto;
        }
    }

    // --practice is step mode with moves, as the quiz is with questions, and
    // not with it; --grading only with it; --report with either.
    void takePractice() {
        Options& options = result_.options;
        // gradingUndo is an optional, so this asks whether --grading was given, not which word:
        // "--grading=fix" without --practice is refused too.
        if (options.gradingUndo && !options.practice) {
            fail("--grading: only with --practice");
        }
        // Works for assignments because takeAssignment has already set practice or quiz by now; a
        // checking one has its checkPath.
        if (options.reportPath && !options.practice && !options.quiz && !options.checkPath) {
            fail("--report: only with --quiz, --practice or --check");
        }
        if (!options.practice) {
            return;
        }
        if (options.quiz) {
            fail("--practice: not with --quiz");
        } else if (options.steps == steps::Pacing::kRun) {
            fail("--practice: not with --steps=run (the moves read answers)");
        } else if (options.steps == steps::Pacing::kOff) {
            options.steps = steps::Pacing::kAuto;
        }
    }

    // An assignment sets the mode, its number and grading, the lists and
    // the seed: the options that set them too are refused, not overridden.
    void takeAssignment() {
        Options& options = result_.options;
        if (!options.assignment) {
            return;
        }
        // Must be looked at before quiz, practice and gradingUndo are set further down; afterwards
        // the assignment's own values would look like options from the command line.
        const std::pair<bool, const char*> excluded[] = {
            {options.quiz.has_value(), "--quiz"},           {options.practice.has_value(), "--practice"},
            {options.gradingUndo.has_value(), "--grading"}, {options.mainList.has_value(), "--list"},
            {options.secondList.has_value(), "--second"},   {options.growEntries.has_value(), "--grow"}};
        for (const auto& [given, name] : excluded) {
            if (given) {
                fail(std::string("--assignment: not with ") + name + " (the assignment sets it)");
                return;
            }
        }
        const course::Assignment& assignment = *options.assignment;
        const bool checking = assignment.mode == course::Mode::kCheck;
        if (checking && console::hasPage()) {
            fail("--assignment: mode \"check\" cannot run in the page: it compiles the student's code, which "
                 "needs the program itself on Linux (linklist-demo --assignment=FILE --check=FILE)");
            return;
        }
        if (checking && !options.checkPath) {
            fail("--assignment: mode \"check\" needs the student's file: --check=FILE");
            return;
        }
        if (!checking && options.checkPath) {
            fail(std::string("--check: not with an assignment of mode \"") +
                 course::modeWord(assignment.mode) + "\"");
            return;
        }
        if (checking && options.task) {
            fail("--task: not with an assignment (its entries name the tasks)");
            return;
        }
        // SeedSource::clock stands for no --seed on the line. A --seed is thus accepted as long as
        // the assignment has none of its own, and then it is left as given by both branches below.
        if (assignment.seed && options.seedSource != SeedSource::clock) {
            fail("--seed: not with an assignment that has a seed");
            return;
        }
        if (assignment.seed) {
            options.seedSource = SeedSource::given;
            options.seed = *assignment.seed;
        } else if (options.seedSource == SeedSource::clock) {
            // The same file gives the same lists.
            options.seedSource = SeedSource::given;
            options.seed = assignment.contentKey;
        }
        if (assignment.mode == course::Mode::kQuiz) {
            // The fallbacks 5 and 3 equal the defaults of a bare --quiz and --practice in
            // kOptions; a change there has to be made here as well.
            options.quiz = assignment.perRun.value_or(5);
        } else if (assignment.mode == course::Mode::kPractice) {
            options.practice = assignment.perRun.value_or(3);
            // --step pacing for the quiz and the practice is left to takeQuiz and takePractice,
            // which also refuse --steps=run; the remaining mode that is not checking has no such
            // method and switches it on itself.
            options.gradingUndo = assignment.gradingUndo;
        } else if (!checking && options.steps == steps::Pacing::kOff) {
            options.steps = steps::Pacing::kAuto;
        }
    }

    // --summary reads report files instead of running the menu: only the
    // language and the format go with it.
    void checkSummary() {
        const Options& options = result_.options;
        if (!options.summaryFiles) {
            return;
        }
        if (options.summaryFiles->empty()) {
            fail("--summary: no report file given");
        }
        // A fresh Options supplies the starting values to compare with, for the two fields that
        // are not optionals and so cannot tell by themselves whether they were given.
        const Options plain;
        const std::pair<bool, const char*> excluded[] = {{options.seedSource != plain.seedSource, "--seed"},
                                                         {options.mainList.has_value(), "--list"},
                                                         {options.secondList.has_value(), "--second"},
                                                         {options.steps != plain.steps, "--steps"},
                                                         {options.quiz.has_value(), "--quiz"},
                                                         {options.practice.has_value(), "--practice"},
                                                         {options.tracePath.has_value(), "--trace"},
                                                         {options.reportPath.has_value(), "--report"},
                                                         {options.growEntries.has_value(), "--grow"},
                                                         {options.assignment.has_value(), "--assignment"},
                                                         {options.student.has_value(), "--student"}};
        // One clash is enough, as fail() keeps the first message; the order of the table decides
        // which option is named.
        for (const auto& [given, name] : excluded) {
            if (given) {
                fail(std::string("--summary: not with ") + name);
                return;
            }
        }
    }

    // --grow runs no menu and takes no lists of its own; --format only with it.
    void checkGrow() {
        const Options& options = result_.options;
        if (!options.growEntries) {
            // --format is judged here even without --grow, because --summary uses it as well.
            if (options.formatGiven && !options.summaryFiles) {
                fail("--format: only with --grow or --summary");
            }
            return;
        }
        // takeQuiz and takePractice may have switched steps on by now, so --quiz and --practice
        // stand before --steps: for "--grow --quiz" the message names --quiz, which the user
        // typed, and not --steps.
        const std::pair<bool, const char*> excluded[] = {{options.quiz.has_value(), "--quiz"},
                                                         {options.practice.has_value(), "--practice"},
                                                         {options.mainList.has_value(), "--list"},
                                                         {options.secondList.has_value(), "--second"},
                                                         {options.steps != steps::Pacing::kOff, "--steps"},
                                                         {options.tracePath.has_value(), "--trace"}};
        for (const auto& [given, name] : excluded) {
            if (given) {
                fail(std::string("--grow: not with ") + name);
                return;
            }
        }
    }

    // --check runs no menu: not with the quiz, the practice or --grow.
    void checkCheck() {
        const Options& options = result_.options;
        if (!options.checkPath) {
            // A case number has a meaning just for a checked file, so it is refused when no
            // --check came along.
            if (options.traceCase) {
                fail("--case: only with --check");
            }
            return;
        }
        const std::pair<bool, const char*> excluded[] = {{options.quiz.has_value(), "--quiz"},
                                                         {options.practice.has_value(), "--practice"},
                                                         {options.growEntries.has_value(), "--grow"}};
        for (const auto& [given, name] : excluded) {
            if (given) {
                fail(std::string("--check: not with ") + name);
                return;
            }
        }
    }

    // The first error is the one reported; the rest of the line is still read
    // for --help and --version.
    void fail(const std::string& message) {
        // Later errors are dropped without notice, so callers may go on after calling this.
        // takeFiles is the exception to the first message winning: it may clear the error to put a
        // stray argument in its place.
        if (result_.error.empty()) {
            result_.error = std::string(kProgramName) + ": " + message;
        }
    }

    void takeArgument(const std::string& argument) {
        // The order of the tests matters: "--" must be recognised before the long options, which
        // share its prefix, and after it even "--help" is a file. Short options cannot be joined,
        // so "-hV" is unknown. A lone "-" matches none of the option forms and ends up as a file.
        if (optionsEnded_ || (argument.rfind('-', 0) != 0 && argument != "-")) {
            takeFile(argument);
        } else if (argument == "--") {
            optionsEnded_ = true;
        } else if (argument.rfind("--", 0) == 0) {
            // A list such as "-5,3" after --list does not come this way, because use() has already
            // taken it as the value.
            takeLong(argument);
        } else if (argument.size() == 2 && argument[0] == '-' && findShort(argument[1]) != nullptr) {
            use(*findShort(argument[1]), argument, std::nullopt);
        } else if (argument.size() > 1 && argument[0] == '-') {
            fail("unknown option " + quote(argument));
        } else {
            takeFile(argument);
        }
    }

    // An argument that is no option: a report file of --summary, which may
    // come before or after it; a stray argument otherwise.
    void takeFile(const std::string& argument) {
        if (files_.empty()) {
            // Whether the stray argument is an error cannot be known yet, since --summary may
            // still follow. Just its place relative to the first error is noted, for takeFiles to
            // report the one that came first.
            strayFirst_ = result_.error.empty();
        }
        files_.push_back(argument);
    }

    // The files go to --summary, when it is given.
    void takeFiles() {
        if (files_.empty()) {
            return;
        }
        if (!result_.options.summaryFiles) {
            // Said where it stood: before a later error, after an earlier one.
            if (strayFirst_) {
                // In "foo --bad" the unknown option was recorded while foo was still undecided;
                // foo stood first, so its message replaces the other. In "--bad foo" the error
                // about --bad stays and the fail() below has no effect.
                result_.error.clear();
            }
            fail("unexpected argument " + quote(files_.front()));
            return;
        }
        result_.options.summaryFiles->insert(result_.options.summaryFiles->end(), files_.begin(),
                                             files_.end());
    }

    void takeLong(const std::string& argument) {
        // The first "=" divides name and value, so a value may contain more of them. For
        // "--seed=7" it is at 6: the name is the 4 characters from 2, "seed", and the value is
        // "7". "--list=" has an empty value, which is not the same as none.
        const std::size_t equals = argument.find('=');
        const std::string name =
            argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionRule* rule = findLong(name);
        if (rule == nullptr) {
            fail("unknown option " + quote("--" + name));
            return;
        }
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        }
        use(*rule, "--" + name, value);
    }

    // shown is the option as messages name it: "-h" for a short one, "--" and the name for a long
    // one, without the value.
    void use(const OptionRule& rule, const std::string& shown, std::optional<std::string> value) {
        if (rule.takes == Takes::nothing && value) {
            fail(shown + ": takes no value");
            return;
        }
        // The next argument is taken whatever it looks like, even with a leading "-"; that makes
        // "--list -5,3" work, and it also means that "--seed --help" tries --help as a seed.
        if (rule.takes == Takes::value && !value) {
            if (next_ == arguments_.size()) {
                fail(shown + ": missing value");
                return;
            }
            value = arguments_[next_++];
        }
        if (rule.takes == Takes::optionalValue && !value) {
            // A default passes through the same setter as a typed value, so it has to be valid
            // there. A null one belongs to --grow, whose default is computed from the entry table.
            value = rule.defaultValue != nullptr ? std::string(rule.defaultValue) : allEntryChoices();
        }
        // The conditional picks one of three members and the assignment raises it. Any request
        // other than help and version falls to entries_, so a new row without a setter needs a
        // branch of its own here.
        if (rule.apply == nullptr) {
            (rule.request == Request::help      ? help_
             : rule.request == Request::version ? version_
                                                : entries_) = true;
            return;
        }
        const Problem problem = rule.apply(result_.options, *value);
        if (!problem.empty()) {
            fail(shown + ": " + problem);
        }
    }

    // A reference to the caller's vector, which must live as long as the parser; both
    // parseCommandLine functions keep it alive through the call.
    const std::vector<std::string>& arguments_;
    // The next argument to read; parse() and use() both advance it.
    std::size_t next_ = 0;
    bool optionsEnded_ = false;      // after "--", which no option follows
    std::vector<std::string> files_; // arguments that are no options, in order
    bool strayFirst_ = false;        // the first of them came before any error
    bool help_ = false;
    bool version_ = false;
    bool entries_ = false;
    // The setters write into its options directly, so after an error it still holds what was taken
    // up to and beyond that point.
    CommandLine result_;
};

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) { return Parser(arguments).parse(); }

CommandLine parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to pass over the program's name; an argc of 0 or 1 gives an empty line, which is
    // parsed like any other.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return parseCommandLine(arguments);
}

namespace {

// The right column of --help from `column` on, broken at blanks so that no
// line passes 79 columns; its further lines start at the same column.
std::string wrappedHelp(const std::string& help, std::size_t column) {
    const std::size_t widest = 79;
    std::string text;
    std::string rest = help;
    while (column + rest.size() > widest) {
        // The last blank that still leaves the piece within the width: from column 26 there is
        // room for 79 - 26 = 53 characters, so a blank at index 53 is the furthest that will do.
        const std::size_t blank = rest.rfind(' ', widest > column ? widest - column : 0);
        // A word too long for the line is left to stick out rather than be cut. Blank 0 would give
        // an empty piece, so it ends the loop too.
        if (blank == std::string::npos || blank == 0) {
            break;
        }
        text += rest.substr(0, blank) + "\n" + std::string(column, ' ');
        // The blank itself goes, as the line break takes its place. Each round removes at least
        // two characters, so the loop ends.
        rest.erase(0, blank + 1);
    }
    return text + rest;
}

} // namespace

std::string usageText() {
    std::string text = std::string("Usage: ") + kProgramName + " [OPTION]...\n" +
                       "Algorithms on a singly linked list of integers, behind a bilingual menu.\n\n"
                       "Options:\n";
    for (const OptionRule& rule : kOptions) {
        std::string line = std::string("  ") + rule.usage;
        // Help starts at column 26, or two blanks after a longer left column: "  -h, --help" is
        // padded from 12 to 26, while the row of --steps is 29 long and grows to 31. wrappedHelp
        // gets the resulting size, so further lines align with their own row.
        line.resize(std::max<std::size_t>(line.size() + 2, 26), ' ');
        std::string help = rule.help;
        // The placeholder is replaced before wrapping, because the breaks depend on the final
        // length.
        const std::size_t entries = help.find("{entries}");
        if (entries != std::string::npos) {
            help.replace(entries, std::strlen("{entries}"), entryChoices());
        }
        text += line + wrappedHelp(help, line.size()) + "\n";
    }
    text += "\nA value is also taken from the next argument: --list -5,3 is the list -5, 3.\n"
            "Lists hold at most " +
            std::to_string(kMostListValues) +
            " whole numbers; a FILE separates them by commas, blanks\n"
            "or line ends.\n\n"
            "--report appends to FILE, after a header when it is new or empty, the line\n"
            "time,seed,lang,entry,mode,asked,right,fixed,mistakes,student,version,\n"
            "assignment,settings,inputs,started,seconds,unanswered,tries for each run.\n\n"
            "Examples:\n"
            "The same lists again, on a list of your own, with the English menu:\n\n"
            "  $ printf '1\\n\\n10\\n\\n' | linklist-demo --seed=7 --list=5,-3,5 --lang=en\n"
            "  $ linklist-demo --seed=7 --second=3,3 --encoding=utf-8 | less\n\n"
            "More in README.md, section \"Options\".\n";
    return text;
}

// Reads the names from the table the parser uses, so the two cannot differ. A shortName of 0 is
// passed on as it is, for an option without one.
std::vector<OptionName> optionNames() {
    std::vector<OptionName> names;
    for (const OptionRule& rule : kOptions) {
        names.push_back({rule.name, rule.shortName});
    }
    return names;
}

// Gives the first word in kEncodingWords with this meaning, or an empty text for an encoding the
// table does not have.
const char* encodingName(console::OutputEncoding encoding) {
    for (const auto& word : kEncodingWords) {
        if (word.meaning == encoding) {
            return word.word;
        }
    }
    return "";
}

std::string entriesText() {
    std::string text = "entry\tname\tsample\n";
    for (const entries::MenuEntry* entry : entries::allEntries()) {
        std::string sample = entry->sample;
        // A sample may hold several lines of input. Its last line end is dropped and the others
        // become blanks, so that each entry stays on one line of the table: "5\n3\n" is shown as
        // "5 3".
        if (!sample.empty() && sample.back() == '\n') {
            sample.pop_back();
        }
        std::replace(sample.begin(), sample.end(), '\n', ' ');
        text += std::to_string(entry->choice) + "\t" + steps::inLanguage(*entry->menuWords, true) + "\t" +
                sample + "\n";
    }
    return text;
}

std::string versionText() { return std::string(kProgramName) + " " + LINKLIST_VERSION + "\n"; }
