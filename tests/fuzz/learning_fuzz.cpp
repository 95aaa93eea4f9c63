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
#include <cstdint>
#include <cstdlib>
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
    addList(in, "--list", arguments);
    addList(in, "--second", arguments);
    arguments.push_back("--seed=" + std::to_string(mode));
    arguments.push_back("--trace=/dev/null");
    if (mode % 4 != 0) {
        arguments.push_back("--report=/dev/null");
    }
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzzing::silenceTheProgram();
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
