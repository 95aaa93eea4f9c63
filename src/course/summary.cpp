/*
 * Turns the texts of report files into one summary of a class, as text tables or as CSV. summaryOf
 * gives each file to a FileReader of its own, which splits it with csvRecords, finds the columns
 * by the header's names and appends a Run per accepted record; refused files and records go to the
 * caller's problems instead. classOf then adds the runs up by student and entry, and textOf or
 * csvOf prints those sums. Ids pass through neutralisedId on the way in, so both outputs work from
 * the same cleaned keys.
 */
#include "course/summary.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "class_report.h"
#include "course/course_texts.h"
#include "course/student.h"
#include "quote.h"
#include "steps/learn/misconceptions.h"
#include "steps/view/layout.h"

namespace course {

// Walks the text once, byte by byte. Inside quotes a comma or line end is plain text and a doubled
// quote stands for one, so "a,""b""" gives the field a,"b". A quote left open takes the rest of
// the text into its field.
std::vector<std::vector<std::string>> csvRecords(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;   // inside a quoted field
    bool anything = false; // the record holds a field or a character
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                field += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            // Set for an empty pair of quotes too, so a line holding just "" is a record of one
            // empty field, while a blank line is none.
            anything = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            anything = true;
        } else if (c == '\n' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
            // Steps onto the LF of a CR LF pair, which the loop then passes; a CR without LF stays
            // in the field.
            at += c == '\r' ? 1 : 0;
            if (anything || !field.empty()) {
                record.push_back(std::move(field));
                records.push_back(std::move(record));
            }
            field.clear();
            record.clear();
            anything = false;
        } else {
            field += c;
            anything = true;
        }
    }
    if (anything || !field.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

namespace {

// What the runs of a student and an entry (or of an entry) add up to.
struct Totals {
    int runs = 0;
    long long asked = 0;
    long long right = 0;
    long long seconds = 0;
    bool timed = false; // a run said its seconds (new columns)
    long long unanswered = 0;
    bool counted = false; // a run said its unanswered (new columns)

    // The flags only turn on: a sum of runs with and without seconds counts as timed, and its
    // seconds are those of the runs that said them.
    void add(const Totals& run) {
        runs += run.runs;
        asked += run.asked;
        right += run.right;
        seconds += run.seconds;
        timed = timed || run.timed;
        unanswered += run.unanswered;
        counted = counted || run.counted;
    }
};

// One run as a report row says it.
struct Run {
    std::string student;
    int entry = 0;
    Totals totals;
    std::vector<std::string> mistakes;
};

// Digits alone pass, so a sign, a space or a decimal point gives none. Twelve digits at most keep
// std::stoll from throwing for a value out of range.
std::optional<long long> numberOf(const std::string& field) {
    if (field.empty() || field.size() > 12 || field.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(field);
}

// Empty text gives no parts, not one empty part, so a run without mistakes adds none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (!text.empty()) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

// The runs of one file, by the columns its header names.
class FileReader {
  public:
    FileReader(const ReportText& file, std::vector<std::string>& problems)
        : file_(file), problems_(problems) {}

    // A missing needed column refuses the whole file, a bad record just itself. Bad records are
    // counted and the first is described, so a file adds at most one problem however many are
    // wrong.
    void readInto(std::vector<Run>& runs) {
        const auto records = csvRecords(file_.text);
        if (records.empty()) {
            return; // an empty file: no runs yet
        }
        const std::vector<std::string>& header = records.front();
        for (std::size_t i = 0; i < header.size(); ++i) {
            columns_[header[i]] = i;
        }
        // The other columns may be missing: field then gives an empty string, which reads as no
        // student id, no mistakes or an unknown number.
        for (const char* needed : {"entry", "asked", "right"}) {
            if (columns_.count(needed) == 0) {
                problems_.push_back(quote(file_.name) + ": not a report file (no column \"" + needed + "\")");
                return;
            }
        }
        for (std::size_t i = 1; i < records.size(); ++i) {
            const std::string problem = take(records[i], runs);
            if (!problem.empty()) {
                ++bad_;
                if (firstBad_.empty()) {
                    // Counted from 1 with the header as the first, so records[1] is record 2;
                    // blank lines make no record and are not counted.
                    firstBad_ = "record " + std::to_string(i + 1) + ": " + problem;
                }
            }
        }
        if (bad_ > 0) {
            problems_.push_back(quote(file_.name) + ": " + std::to_string(bad_) +
                                (bad_ == 1 ? " record left out, " : " records left out, the first ") +
                                firstBad_);
        }
    }

  private:
    // The field of a column, empty where the header has no such column.
    const std::string& field(const std::vector<std::string>& record, const char* column) const {
        static const std::string none;
        const auto found = columns_.find(column);
        return found == columns_.end() ? none : record[found->second];
    }

    std::string take(const std::vector<std::string>& record, std::vector<Run>& runs) const {
        if (record.size() != columns_.size()) {
            return std::to_string(record.size()) + " fields where the header names " +
                   std::to_string(columns_.size());
        }
        const auto entry = numberOf(field(record, "entry"));
        const auto asked = numberOf(field(record, "asked"));
        const auto right = numberOf(field(record, "right"));
        // The limit on entry also makes the cast to int below fit; right above asked would give a
        // score over 100.
        if (!entry || !asked || !right || *right > *asked || *entry > 99) {
            return "entry, asked or right is not a count";
        }
        Run run;
        run.student = neutralisedId(field(record, "student"));
        run.entry = static_cast<int>(*entry);
        run.totals.runs = 1;
        run.totals.asked = *asked;
        run.totals.right = *right;
        // An empty or unreadable number leaves the flag off and the record still counts; if no run
        // sets it, the summary leaves the value unknown, not 0.
        if (const auto seconds = numberOf(field(record, "seconds"))) {
            run.totals.seconds = *seconds;
            run.totals.timed = true;
        }
        if (const auto unanswered = numberOf(field(record, "unanswered"))) {
            run.totals.unanswered = *unanswered;
            run.totals.counted = true;
        }
        for (const std::string& id : split(field(record, "mistakes"), ';')) {
            run.mistakes.push_back(neutralisedId(id));
        }
        runs.push_back(std::move(run));
        return "";
    }

    const ReportText& file_;
    std::vector<std::string>& problems_;
    std::map<std::string, std::size_t> columns_;
    int bad_ = 0;
    std::string firstBad_;
};

// The class's runs summed up.
struct Class {
    std::map<std::pair<std::string, int>, Totals> students; // by student and entry
    std::map<int, Totals> entries;
    // Sets, so that a student who ran an entry three times counts once there.
    std::map<int, std::set<std::string>> studentsOfEntry;
    std::map<std::pair<std::string, int>, std::set<std::string>> mistakes; // by id and entry: who met it
    std::set<std::string> everyone;
    int runs = 0;
};

// Runs without a student id share the empty id, so they add up under it and count as one student.
Class classOf(const std::vector<Run>& runs) {
    Class all;
    for (const Run& run : runs) {
        all.students[{run.student, run.entry}].add(run.totals);
        all.entries[run.entry].add(run.totals);
        all.studentsOfEntry[run.entry].insert(run.student);
        for (const std::string& id : run.mistakes) {
            all.mistakes[{id, run.entry}].insert(run.student);
        }
        all.everyone.insert(run.student);
        ++all.runs;
    }
    return all;
}

// The misconceptions met, most students first, then by entry and id.
std::vector<std::pair<std::string, int>> ranked(const Class& all) {
    std::vector<std::pair<std::string, int>> order;
    for (const auto& [key, students] : all.mistakes) {
        order.push_back(key);
    }
    // Ties keep the map's order, by id and then entry, because the sort is stable and the keys
    // were taken from the map in turn.
    std::stable_sort(order.begin(), order.end(), [&all](const auto& a, const auto& b) {
        return all.mistakes.at(a).size() > all.mistakes.at(b).size();
    });
    return order;
}

// Rounds half up in whole numbers: 1 of 8 is (100 + 4) / 8 = 13. With nothing asked it is empty,
// which the CSV keeps as an empty cell and scoreOf turns into the unknown mark.
std::string percentOf(long long right, long long asked) {
    return asked == 0 ? "" : std::to_string((right * 100 + asked / 2) / asked);
}

// ------------------------------------------------------------ text

// The id as the text shows it: ASCII, other bytes as '?'.
std::string shownId(const std::string& id, bool english) {
    if (id.empty()) {
        return steps::inLanguage(text::kSummaryNoId, english);
    }
    std::string shown;
    for (char c : id) {
        // One '?' per byte, so a two-byte UTF-8 letter shows as two. Ids that look alike here
        // still have their own rows, as the sums are keyed by the full id.
        shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
    return shown;
}

// A table: a line per row, each column as wide as its widest cell, numbers
// to the right.
std::string table(const std::vector<const steps::Text*>& heads,
                  const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& numbers,
                  bool english) {
    // The heads are the first line, so they take part in the widths like any row.
    std::vector<std::vector<std::string>> lines = {{}};
    for (const steps::Text* head : heads) {
        lines.front().push_back(steps::inLanguage(*head, english));
    }
    lines.insert(lines.end(), rows.begin(), rows.end());
    std::vector<int> widths(heads.size(), 0);
    for (const auto& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            widths[i] = std::max(widths[i], steps::columnsOf(line[i]));
        }
    }
    std::string text;
    for (const auto& line : lines) {
        std::string out = "\t";
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::string pad(static_cast<std::size_t>(widths[i] - steps::columnsOf(line[i])), ' ');
            // A number has its padding before it, other cells after; a left-aligned last cell gets
            // none, so that padding never trails at the end of a line.
            out += (i == 0 ? "" : "  ") +
                   (numbers[i] ? pad + line[i] : line[i] + (i + 1 < line.size() ? pad : ""));
        }
        text += out + "\n";
    }
    return text;
}

std::string rightOf(const Totals& totals, bool english) {
    return steps::fillIn(steps::inLanguage(text::kRightOf, english),
                         {std::to_string(totals.right), std::to_string(totals.asked)});
}

// The share is taken of the sums, not as a mean of the runs' scores: 1 of 2 and 8 of 8 make 9 of
// 10, so 90%, not 75%.
std::string scoreOf(const Totals& totals, bool english) {
    const std::string percent = percentOf(totals.right, totals.asked);
    return percent.empty() ? steps::inLanguage(text::kSummaryUnknown, english) : percent + "%";
}

std::string known(bool isKnown, long long value, bool english) {
    return isKnown ? std::to_string(value) : steps::inLanguage(text::kSummaryUnknown, english);
}

std::string misconceptionName(const std::string& id, bool english) {
    const std::string shown = shownId(id, english);
    const steps::text::Misconception* found = steps::misconception(id.c_str());
    return found == nullptr ? shown
                            : std::string(steps::inLanguage(found->name, english)) + " (" + shown + ")";
}

// The first two tables come out sorted by their map keys, the third by ranked. rows is reused, so
// it has to be cleared before each further table.
std::string textOf(const Class& all, std::size_t files, bool english) {
    using steps::inLanguage;
    std::string out = steps::fillIn(inLanguage(text::kSummaryTitle, english),
                                    {std::to_string(files), std::to_string(all.runs),
                                     std::to_string(all.everyone.size())}) +
                      "\n";
    out += std::string(inLanguage(text::kSummaryStudents, english)) + "\n";
    std::vector<std::vector<std::string>> rows;
    for (const auto& [key, totals] : all.students) {
        rows.push_back({shownId(key.first, english), std::to_string(key.second), std::to_string(totals.runs),
                        rightOf(totals, english), scoreOf(totals, english),
                        known(totals.timed, totals.seconds, english),
                        known(totals.counted, totals.unanswered, english)});
    }
    out += table({&text::kColStudent, &text::kColEntry, &text::kColRuns, &text::kColRight, &text::kColScore,
                  &text::kColSeconds, &text::kColUnanswered},
                 rows, {false, true, true, true, true, true, true}, english);
    out += std::string(inLanguage(text::kSummaryEntries, english)) + "\n";
    rows.clear();
    for (const auto& [entry, totals] : all.entries) {
        // This lookup finds its entry, as classOf fills entries and studentsOfEntry from the same
        // runs.
        rows.push_back({std::to_string(entry), std::to_string(all.studentsOfEntry.at(entry).size()),
                        std::to_string(totals.runs), rightOf(totals, english), scoreOf(totals, english),
                        known(totals.counted, totals.unanswered, english)});
    }
    out += table({&text::kColEntry, &text::kColStudents, &text::kColRuns, &text::kColRight, &text::kColScore,
                  &text::kColUnanswered},
                 rows, {true, true, true, true, true, true}, english);
    out += std::string(inLanguage(text::kSummaryMistakes, english)) + "\n";
    rows.clear();
    for (const auto& key : ranked(all)) {
        rows.push_back({std::to_string(all.mistakes.at(key).size()), std::to_string(key.second),
                        misconceptionName(key.first, english)});
    }
    if (rows.empty()) {
        out += std::string(inLanguage(text::kSummaryNoMistakes, english)) + "\n";
    } else {
        out += table({&text::kColStudents, &text::kColEntry, &text::kColMisconception}, rows,
                     {true, true, false}, english);
    }
    return out;
}

// ------------------------------------------------------------ CSV

std::string csvOf(const Class& all) {
    // The three kinds of line share these eleven columns and leave empty those that don't apply. A
    // new column needs a cell at the same place in each of the three loops below.
    std::string out = class_report::csvLine({"part", "student", "entry", "runs", "asked", "right", "score",
                                             "seconds", "unanswered", "students", "misconception"});
    for (const auto& [key, totals] : all.students) {
        // The full id goes out here, not the ASCII form of shownId.
        out += class_report::csvLine({"student", key.first, std::to_string(key.second),
                                      std::to_string(totals.runs), std::to_string(totals.asked),
                                      std::to_string(totals.right), percentOf(totals.right, totals.asked),
                                      totals.timed ? std::to_string(totals.seconds) : "",
                                      totals.counted ? std::to_string(totals.unanswered) : "", "", ""});
    }
    for (const auto& [entry, totals] : all.entries) {
        out += class_report::csvLine({"entry", "", std::to_string(entry), std::to_string(totals.runs),
                                      std::to_string(totals.asked), std::to_string(totals.right),
                                      percentOf(totals.right, totals.asked), "",
                                      totals.counted ? std::to_string(totals.unanswered) : "",
                                      std::to_string(all.studentsOfEntry.at(entry).size()), ""});
    }
    for (const auto& key : ranked(all)) {
        out += class_report::csvLine({"misconception", "", std::to_string(key.second), "", "", "", "", "", "",
                                      std::to_string(all.mistakes.at(key).size()), key.first});
    }
    return out;
}

} // namespace

// Problems are appended and don't stop the work: the files that can be read still give a summary.
// The title's count of files takes in the empty and refused ones as well.
std::string summaryOf(const std::vector<ReportText>& files, bool english, bool csv,
                      std::vector<std::string>& problems) {
    std::vector<Run> runs;
    for (const ReportText& file : files) {
        // A new reader per file, as columns_, bad_ and firstBad_ belong to one file; so files with
        // different column orders can be summed together.
        FileReader(file, problems).readInto(runs);
    }
    const Class all = classOf(runs);
    return csv ? csvOf(all) : textOf(all, files.size(), english);
}

} // namespace course
