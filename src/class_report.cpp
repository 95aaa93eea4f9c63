#include "class_report.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "quote.h"
#include "trace_file.h"

namespace class_report {

const char kOldHeader[] = "time,seed,lang,entry,mode,asked,right,fixed,mistakes\n";
const char kHeader[] = "time,seed,lang,entry,mode,asked,right,fixed,mistakes,"
                       "student,version,assignment,settings,inputs,started,seconds,unanswered,tries\n";

std::string csvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        return value;
    }
    std::string quoted = "\"";
    for (char c : value) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? "" : ",") + csvField(fields[i]);
    }
    return line + "\n";
}

namespace {

std::string utcTime(std::time_t time) {
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &time);
#else
    gmtime_r(&time, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Numbers separated by ';'.
template <typename Numbers> std::string joined(const Numbers& numbers) {
    std::string all;
    for (const auto& number : numbers) {
        all += (all.empty() ? "" : ";") + std::to_string(number);
    }
    return all;
}

// True when the file's first line is the old header: it keeps its nine
// columns. A file that cannot be read here is taken as not old.
bool hasOldHeader(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char first[sizeof kOldHeader];
    const std::size_t got = std::fread(first, 1, sizeof first - 1, file);
    std::fclose(file);
    return got == sizeof first - 1 && std::string(first, got) == kOldHeader;
}

} // namespace

std::string lineOf(const Row& row, bool everyColumn) {
    std::string mistakes;
    for (const std::string& id : row.score.mistakes) {
        mistakes += (mistakes.empty() ? "" : ";") + id;
    }
    std::vector<std::string> fields = {utcTime(row.time),
                                       row.seed ? std::to_string(*row.seed) : "",
                                       row.english ? "en" : "zh",
                                       std::to_string(row.entry),
                                       row.score.mode,
                                       std::to_string(row.score.asked),
                                       std::to_string(row.score.right),
                                       std::to_string(row.score.fixed),
                                       mistakes};
    if (everyColumn) {
        const auto unanswered = std::count(row.score.tries.begin(), row.score.tries.end(), 0);
        const std::vector<std::string> course = {row.student,
                                                 LINKLIST_VERSION,
                                                 row.assignment,
                                                 row.settings,
                                                 joined(row.inputs),
                                                 utcTime(row.started),
                                                 std::to_string(row.seconds),
                                                 std::to_string(unanswered),
                                                 joined(row.score.tries)};
        fields.insert(fields.end(), course.begin(), course.end());
    }
    return csvLine(fields);
}

Report::Report(std::string path, std::vector<ListFile> others)
    : path_(std::move(path)), others_(std::move(others)) {}

std::string Report::problem() const { return trace_file::sameFileProblem(path_, others_); }

std::string Report::append(const Row& row, std::string& notice) const {
    const trace_file::Opening opening = trace_file::openToAppend(path_, others_);
    if (opening.file == nullptr) {
        return "linklist-demo: --report: " + opening.problem;
    }
    // A file that cannot tell its size (a pipe) is taken as not new.
    const bool empty = std::fseek(opening.file, 0, SEEK_END) == 0 && std::ftell(opening.file) == 0;
    const bool old = !empty && hasOldHeader(path_);
    if (old && !oldSaid_) {
        oldSaid_ = true;
        notice = "linklist-demo: --report: " + quote(path_) +
                 " has the columns of an older version and keeps them; a new file gets the columns " +
                 std::string(kHeader, sizeof kHeader - 2);
    }
    const std::string text = (empty ? std::string(kHeader) : std::string()) + lineOf(row, !old);
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), opening.file) == text.size() &&
                         std::fflush(opening.file) == 0;
    const int writeError = errno != 0 ? errno : EIO;
    errno = 0;
    const bool closed = std::fclose(opening.file) == 0;
    const int closeError = errno != 0 ? errno : EIO;
    if (!written || !closed) {
        return "linklist-demo: cannot write the report file " + quote(path_) + ": " +
               std::strerror(!written ? writeError : closeError);
    }
    return "";
}

} // namespace class_report
