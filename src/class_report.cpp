/*
 * Turns one finished run into a CSV line and appends it to a report file held open from the
 * constructor until abandon() or the destructor. append() passes trace_file::appendWhole a
 * callback instead of a ready line, because the number of columns depends on the first line the
 * file turns out to have. lineOf() collects the fields in header order, and csvLine() quotes and
 * joins them. Without an open file, append() does nothing and reports no error.
 */
#include "class_report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "quote.h"
#include "trace_file.h"
#include "utc_time.h"

namespace class_report {

const char kOldHeader[] = "time,seed,lang,entry,mode,asked,right,fixed,mistakes\n";
// lineOf() fills its fields by position in this order, and the first nine names repeat kOldHeader,
// so a new column needs its value at the matching place there.
const char kHeader[] = "time,seed,lang,entry,mode,asked,right,fixed,mistakes,"
                       "student,version,assignment,settings,inputs,started,seconds,unanswered,tries\n";

// For example, a"b,c is written as "a""b,c", while a value with none of the four characters passes
// through unquoted.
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
    const std::tm parts = utcParts(time);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Numbers separated by ';'.
template <typename Numbers> std::string joined(const Numbers& numbers) {
    // No number converts to empty text, so an empty string marks the first element: 3, 0, 12 gives
    // 3;0;12.
    std::string all;
    for (const auto& number : numbers) {
        all += (all.empty() ? "" : ";") + std::to_string(number);
    }
    return all;
}

} // namespace

std::string lineOf(const Row& row, bool everyColumn) {
    std::string mistakes;
    for (const std::string& id : row.score.mistakes) {
        mistakes += (mistakes.empty() ? "" : ";") + id;
    }
    // The seed is tested for presence, not value, so a seed of 0 is written as 0.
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
        // A count of 0 marks an unanswered question or move: tries of 2, 0, 1 give 1 here and
        // 2;0;1 in the last column.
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
    // Clearing both members makes a second call do nothing and keeps the destructor from closing
    // the file twice.
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (created_) {
        std::remove(path_.c_str());
        created_ = false;
    }
}

std::string Report::append(const Row& row, std::string& notice) const {
    if (file_ == nullptr) {
        return "";
    }
    // The file's first line, read under the append's lock, says which
    // columns the line gets: a file of the old header keeps its nine.
    bool old = false;
    const auto lineFor = [&](const std::string& firstLine) {
        // firstLine comes without its line end; any header but the old one gets all 18 columns.
        old = firstLine + "\n" == kOldHeader;
        return lineOf(row, !old);
    };
    const int error = trace_file::appendWhole(file_, kHeader, lineFor, sizeof kHeader);
    if (old && !oldSaid_) {
        oldSaid_ = true;
        // The 2 taken off sizeof kHeader are its line end and the terminating null.
        notice = "linklist-demo: --report: " + quote(path_) +
                 " has the columns of an older version and keeps them; a new file gets the columns " +
                 std::string(kHeader, sizeof kHeader - 2);
    }
    if (error != 0) {
        return "linklist-demo: cannot write the report file " + quote(path_) + ": " + std::strerror(error);
    }
    return "";
}

} // namespace class_report
