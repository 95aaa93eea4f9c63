// The class at a glance (--summary FILE...): the report files of a class
// read together, each by the columns its own header names (the nine of older
// files, or all of today's), and summed up:
//   - per student and entry: the runs, the questions or moves right at the
//     first try of those asked, the score, the seconds and the unanswered;
//   - per entry: the students, and the share of the class right;
//   - the misconceptions met, ranked by how many students met each, with the
//     entry.
// As text in the menu's language, or as one CSV table (its first column
// says which part a row is of). A student id is neutralised again as it is
// read, so that a file edited by hand cannot make a spreadsheet run it.
#pragma once

#include <string>
#include <vector>

namespace course {

// One report file's text and its name, for the messages.
struct ReportText {
    std::string name;
    std::string text;
};

// The summary of the files: text (GBK, in the language) or CSV (UTF-8).
// `problems` gets a line for each file or row that could not be taken
// (what was taken is summed up all the same).
std::string summaryOf(const std::vector<ReportText>& files, bool english, bool csv,
                      std::vector<std::string>& problems);

// The fields of CSV text (RFC 4180: quoted fields, doubled quotes, line
// ends inside quotes; CR LF or LF), one vector per record; a last line end
// makes no empty record.
std::vector<std::vector<std::string>> csvRecords(const std::string& text);

} // namespace course
