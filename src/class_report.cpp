/*
 * Builds one CSV line from a run's score and adds it to a file that is opened and closed again for
 * that line. lineOf turns the values into text and passes each through the quoting rule; Report
 * keeps the path and the files it must differ from, and hands both to trace_file for the check and
 * the opening. Failures come back as text, with an empty string for success.
 */
#include "class_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "quote.h"
#include "trace_file.h"

namespace class_report {

const char kHeader[] = "time,seed,lang,entry,mode,asked,right,fixed,mistakes\n";

namespace {

// A field as RFC 4180 writes it: quoted, its quotes doubled, when it holds
// a comma, a quote or a line end.
std::string field(const std::string& value) {
    // A value without special characters goes out unchanged; a,"b becomes "a,""b".
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        return value;
    }
    std::string quoted = "\"";
    for (char c : value) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string utcTime(std::time_t time) {
    std::tm parts{};
#ifdef _WIN32
    // The two platforms take the same arguments in opposite order.
    gmtime_s(&parts, &time);
#else
    gmtime_r(&time, &parts);
#endif
    char text[32];
    // Time 0 gives 1970-01-01T00:00:00Z: 20 characters and the terminator, well within the buffer.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

std::string lineOf(std::time_t time, std::optional<std::uint32_t> seed, bool english, int entry,
                   const steps::RunScore& score) {
    std::string mistakes;
    for (const std::string& id : score.mistakes) {
        mistakes += (mistakes.empty() ? "" : ";") + id;
    }
    // The order must match the columns of kHeader.
    const std::vector<std::string> fields = {utcTime(time),
                                             seed ? std::to_string(*seed) : "",
                                             english ? "en" : "zh",
                                             std::to_string(entry),
                                             score.mode,
                                             std::to_string(score.asked),
                                             std::to_string(score.right),
                                             std::to_string(score.fixed),
                                             mistakes};
    std::string line;
    for (const std::string& value : fields) {
        // An empty line marks the first field, which works because the time is never empty; a
        // later empty field, such as a missing seed, still gets its comma.
        line += (line.empty() ? "" : ",") + field(value);
    }
    return line + "\n";
}

Report::Report(std::string path, std::vector<ListFile> others)
    : path_(std::move(path)), others_(std::move(others)) {}

std::string Report::problem() const { return trace_file::sameFileProblem(path_, others_); }

std::string Report::append(const std::string& line) const {
    const trace_file::Opening opening = trace_file::openToAppend(path_, others_);
    if (opening.file == nullptr) {
        return "linklist-demo: --report: " + opening.problem;
    }
    // A file that cannot tell its size (a pipe) is taken as not new.
    const bool empty = std::fseek(opening.file, 0, SEEK_END) == 0 && std::ftell(opening.file) == 0;
    const std::string text = (empty ? std::string(kHeader) : std::string()) + line;
    // Cleared so that an error left by an earlier call is not reported; EIO stands in when the
    // failing call sets none.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), opening.file) == text.size() &&
                         std::fflush(opening.file) == 0;
    const int writeError = errno != 0 ? errno : EIO;
    errno = 0;
    // Closed even after a failed write, so the file is always released. The write's error is saved
    // by now, since fclose may change errno, and it takes precedence in the message.
    const bool closed = std::fclose(opening.file) == 0;
    const int closeError = errno != 0 ? errno : EIO;
    if (!written || !closed) {
        return "linklist-demo: cannot write the report file " + quote(path_) + ": " +
               std::strerror(!written ? writeError : closeError);
    }
    return "";
}

} // namespace class_report
