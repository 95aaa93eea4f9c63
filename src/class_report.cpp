#include "class_report.h"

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
    gmtime_s(&parts, &time);
#else
    gmtime_r(&time, &parts);
#endif
    char text[32];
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
        line += (line.empty() ? "" : ",") + field(value);
    }
    return line + "\n";
}

Report::Report(std::string path, const std::vector<ListFile>& others) : path_(std::move(path)) {
    trace_file::Opening opening = trace_file::openToAppend(path_, others);
    file_ = opening.file;
    created_ = opening.created;
    problem_ = std::move(opening.problem);
}

Report::~Report() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void Report::abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (created_) {
        std::remove(path_.c_str());
        created_ = false;
    }
}

std::string Report::append(const std::string& line) const {
    if (file_ == nullptr) {
        return "";
    }
    const int error = trace_file::appendWhole(file_, kHeader, line);
    if (error != 0) {
        return "linklist-demo: cannot write the report file " + quote(path_) + ": " + std::strerror(error);
    }
    return "";
}

} // namespace class_report
