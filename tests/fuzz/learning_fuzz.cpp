// Fuzzing of the modes that read replies besides the menu's numbers: step
// mode that waits (b, s, c), the quiz and practice mode (fix and undo), with
// the trace and the class report (both to /dev/null). The first bytes of an
// input choose the options, as a command line would give them; the rest, its
// first lines, is standard input. The run is checked as the program target
// checks it.
//
//   byte 0   the mode: 0 steps that wait, 1 the quiz, 2 practice (fix),
//            3 practice (undo); bit 2 the English menu; bit 3 the code off
//   byte 1   N, the questions or moves of a run: 1 to 8
//   byte 2   the width (COLUMNS): 60 + the byte
//   byte 3   the main list's length (0 to 15: the lists' own default when 0),
//            its values the bytes after it, as signed numbers; then, likewise,
//            the second list's length and values
//   then     the student's id: its length (0 to 100, modulo 101; none when
//            0), its bytes after it (a 0 byte made 1: an argument has none)
//   then     the assignment (modulo 4): 0 none, else one of three files of
//            the target's own (steps, quiz, practice), which then takes the
//            place of the mode, N, the lists and the seed
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "text_source.h"

namespace {

constexpr int kMaxLines = 24;

// Reads the bytes the options take, in order; 0 past the end.
class OptionBytes {
  public:
    OptionBytes(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    std::uint8_t next() { return used_ < size_ ? bytes_[used_++] : 0; }
    std::size_t used() const { return used_ < size_ ? used_ : size_; }

  private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// A list option from a length byte and that many value bytes; none when the
// length is 0.
void addList(OptionBytes& in, const char* option, std::vector<std::string>& arguments) {
    const int length = in.next() % 16;
    if (length == 0) {
        return;
    }
    std::string values;
    for (int i = 0; i < length; ++i) {
        values += (i == 0 ? "" : ",") + std::to_string(static_cast<std::int8_t>(in.next()));
    }
    arguments.push_back(std::string(option) + "=" + values);
}

// The assignments an input can choose, written once into a folder of the
// target's own, removed when the target ends.
const std::array<const char*, 3> kAssignments = {
    R"({"title": "steps", "skip": false, "entries": [{"entry": 8, "list": [5, 1, 4], "inputs": [1, 4]},
        {"entry": 9, "inputs": [5, 2, 1]}]})",
    R"({"title": "quiz", "mode": "quiz", "n": 2, "seed": 11, "lists": "per-student", "entries": [
        {"entry": 1, "second": [4, 8]}, {"entry": 6, "inputs": [3]}, {"entry": 7, "inputs": [2]}]})",
    R"({"title": "practice", "mode": "practice", "grading": "undo", "n": 3, "pass": 50, "entries": [
        {"entry": 4, "list": [3, 1, 2]}, {"entry": 8, "inputs": [2, 6]}, {"entry": 9, "inputs": [4, 3, 2]}]})",
};
std::string assignmentFolder;
std::vector<std::string> assignmentPaths;

void removeAssignments() {
    for (const std::string& path : assignmentPaths) {
        std::remove(path.c_str());
    }
    rmdir(assignmentFolder.c_str());
}

void writeAssignments() {
    const char* const temp = std::getenv("TMPDIR");
    std::string folder =
        std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/linklist-fuzz-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        fuzzing::fail("no folder for the assignments", 2);
    }
    assignmentFolder = folder;
    for (std::size_t i = 0; i < kAssignments.size(); ++i) {
        assignmentPaths.push_back(folder + "/assignment-" + std::to_string(i) + ".json");
        std::ofstream(assignmentPaths.back(), std::ios::binary) << kAssignments[i];
    }
    std::atexit(removeAssignments);
}

// The student's id: a length byte and that many bytes; none when 0.
void addStudent(OptionBytes& in, std::vector<std::string>& arguments) {
    const int length = in.next() % 101;
    if (length == 0) {
        return;
    }
    std::string id;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t byte = in.next();
        id += static_cast<char>(byte == 0 ? 1 : byte);
    }
    arguments.push_back("--student=" + id);
}

std::vector<std::string> argumentsFrom(OptionBytes& in) {
    const std::uint8_t mode = in.next();
    const std::string count = std::to_string(1 + in.next() % 8);
    std::vector<std::string> arguments;
    switch (mode % 4) {
    case 0:
        arguments = {"--steps=wait"};
        break;
    case 1:
        arguments = {"--quiz=" + count};
        break;
    default:
        arguments = {"--practice=" + count, mode % 4 == 2 ? "--grading=fix" : "--grading=undo"};
        break;
    }
    arguments.push_back((mode & 4) != 0 ? "--lang=en" : "--lang=zh");
    if ((mode & 8) != 0) {
        arguments.push_back("--code=off");
    }
    setenv("COLUMNS", std::to_string(60 + in.next()).c_str(), 1);
    std::vector<std::string> lists;
    addList(in, "--list", lists);
    addList(in, "--second", lists);
    addStudent(in, arguments);
    const int assignment = in.next() % 4;
    if (assignment == 0) {
        arguments.insert(arguments.end(), lists.begin(), lists.end());
        arguments.push_back("--seed=" + std::to_string(mode));
    } else {
        // The file sets the mode, N, the lists and the seed.
        arguments.erase(arguments.begin(), arguments.begin() + (mode % 4 < 2 ? 1 : 2));
        arguments.push_back("--assignment=" + assignmentPaths[static_cast<std::size_t>(assignment - 1)]);
    }
    arguments.push_back("--trace=/dev/null");
    if (assignment == 0 ? mode % 4 != 0 : assignment != 1) { // the report: quiz and practice only
        arguments.push_back("--report=/dev/null");
    }
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzzing::silenceTheProgram();
    writeAssignments();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    OptionBytes in(bytes, size);
    const CommandLine commandLine = parseCommandLine(argumentsFrom(in));
    if (commandLine.request != CommandLine::Request::run) {
        fuzzing::fail("the options made are refused", 2);
    }
    const char* const replies = reinterpret_cast<const char*>(bytes) + in.used();
    std::streambuf* const coutBuffer = std::cout.rdbuf();
    ProgramReport report;
    const int status = runProgram(
        commandLine.options, textSource(fuzzing::firstLines(replies, size - in.used(), kMaxLines)), &report);
    fuzzing::checkRun(status, report, coutBuffer);
    return 0;
}
