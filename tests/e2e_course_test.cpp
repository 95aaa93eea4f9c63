// The course through the built program: an assignment run end to end (its
// prompts answered from the file and shown as typed, the session ending after
// its last entry, the report's new columns), a usage error per bad key, the
// student's id neutralised in the report, the letters (and lists) of two
// students that differ and repeat for one, a report file of the old header
// that keeps its columns, `skip: false` holding the steps, and an assignment
// of mode "check" run on a right and a wrong student file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "course/assignment.h"
#include "course/course_texts.h"
#include "learning_runs.h"
#include "process.h"
#include "steps/learn/practice_texts.h"
#include "steps/learn/quiz_texts.h"
#include "steps/record/text.h"
#include "trace_records.h"

namespace {

using namespace learning;

// A file of a test's own, with the given text, removed afterwards.
class OwnFile {
  public:
    // mkstemp fills in the six X's of the name in place and creates the file, so tests running at
    // the same time get different paths. Its descriptor is closed at once because the text is
    // written by name through a stream. That stream is a temporary, gone at the end of its
    // statement, so the text is on disk before a test hands the path to the program. Binary mode
    // keeps bytes such as \xff as they are.
    explicit OwnFile(const std::string& text = "", const char* stem = "linklist-course") {
        std::string name = std::string("/tmp/") + stem + "-XXXXXX";
        const int fd = mkstemp(name.data());
        if (fd >= 0) {
            close(fd);
        }
        path_ = name;
        std::ofstream(path_, std::ios::binary) << text;
    }
    // The result of the removal is not looked at, so a test may have removed the file itself, as
    // those do that want the program to create the report.
    ~OwnFile() { std::remove(path_.c_str()); }
    // A copy would own the same path, and whichever of the two was destroyed first would take the
    // file from the other.
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;
    const std::string& path() const { return path_; }
    // Reads the file again at each call, so after a run it gives what the program wrote, not the
    // text the constructor was given.
    std::string text() const { return fileText(path_); }

  private:
    std::string path_;
};

// COLUMNS is the customary name for the terminal's width. The tests look for long lines in one
// piece, such as the wait's prompt or the pass mark's sentence, and a line broken in two would not
// be found.
const Environment kWide = {{"COLUMNS", "200"}};

// Two entries with n = 2 make four moves in all. Only entry 8 brings its own list. The title holds
// a comma on purpose, so the report has to quote it, and no seed is given, so the tests match the
// seed column by its digits only.
const char kWeek3[] = R"({"title": "Week 3, lists", "mode": "practice", "n": 2, "grading": "undo",
 "skip": false, "pass": 60,
 "entries": [{"entry": 8, "list": [1, 7, 4, 3, 9], "inputs": [2, 5]},
             {"entry": 9, "inputs": [7, 3, 1]}]})";

// Answers that are always a letter: right or wrong, each move is settled.
std::string letters(std::size_t count) { return repeated("a\n", count); }

// A piece of a regular expression for a UTC time such as 2026-01-01T10:00:00Z. It has no anchors
// and no groups, so it can be joined into the pattern of a row without shifting the numbers of
// that row's groups.
const std::string kStamp = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z";

// The seed is not fixed, so the letters typed may be right or wrong from run to run. The test
// therefore takes the counts and mistakes from the trace and asks that the report agree with them,
// while what the assignment does fix is written out in full.
TEST(Course, AnAssignmentAnswersItsPromptsAsTypedAndEndsAfterItsLastEntry) {
    const OwnFile assignment(kWeek3);
    const OwnFile report;
    // Only the name is wanted: the program has to find no report there and begin a new one,
    // because the expected text below starts with the header line.
    std::remove(report.path().c_str());
    TraceFile trace;
    // Letters for the moves (in entry 8 one deletion's statements too: "a"
    // alone is an order of them), Enter for each pause and the final key; no
    // menu choice and no number is typed.
    const RunResult result =
        runPiped(letters(7) + "\n" + letters(6) + "\n\n", kWide, false,
                 programWith({"--assignment=" + assignment.path(), "--student=ana-17",
                              "--report=" + report.path(), "--lang=en", "--code=off", trace.option()}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string& out = result.out;
    // The menu's choices and the entries' numbers, each shown as typed.
    EXPECT_EQ(countOf(out, "\tPlease choose:"), 3u);
    // Three menu prompts are answered: the two entries in the file's order, then the way out.
    // Counting each exactly once shows that no entry ran twice.
    EXPECT_EQ(countOf(out, "\tPlease choose:8\n"), 1u);
    EXPECT_EQ(countOf(out, "\tPlease choose:9\n"), 1u);
    // 10 is not an entry an assignment can name. It is the menu's way out, which other tests here
    // type themselves, and here it is answered after the last entry.
    EXPECT_EQ(countOf(out, "\tPlease choose:10\n"), 1u);
    // Entry 8 reads its lower bound first and then its upper one, so the inputs [2, 5] must appear
    // in that order at its two prompts.
    EXPECT_NE(out.find("interval:2\n"), std::string::npos);
    EXPECT_NE(out.find("interval:5\n"), std::string::npos);
    // The prompts of entry 9 show defaults, 9 and 5, so the 7 and 3 after them prove that the
    // assignment's numbers were used. The third input, the start 1, is checked by the report's
    // inputs column, 7;3;1.
    EXPECT_NE(out.find("(default 9):7\n"), std::string::npos);
    EXPECT_NE(out.find("(default 5):3\n"), std::string::npos);
    // The entry ran on the assignment's list, and the session ended with its
    // total and the farewell.
    EXPECT_NE(out.find("\n1\t7\t4\t3\t9\t\n"), std::string::npos);
    EXPECT_NE(out.find("Practice, all entries run: "), std::string::npos);
    EXPECT_NE(out.find("byebye"), std::string::npos);
    // This is the text for a refused answer. Its absence shows that the letters meant for the
    // moves did not end up at a prompt that wants a number.
    EXPECT_EQ(out.find("Invalid. Please input again"), std::string::npos);

    // Two moves for each of two runs, in the order played, so the moves of a run stand at 2 * run
    // and 2 * run + 1. The rows below rely on this, hence the ASSERT on the size before any
    // indexing.
    const std::vector<Json> moves = trace.records("move");
    ASSERT_EQ(moves.size(), 4u);
    const std::vector<Json> scores = trace.records("score");
    ASSERT_EQ(scores.size(), 2u);
    std::string rows;
    const char* inputs[] = {"2;5", "7;3;1"};
    for (std::size_t run = 0; run < 2; ++run) {
        const Json& score = scores[run];
        // The report joins several mistake ids with semicolons, which need no quoting in a CSV
        // field. A run without mistakes leaves the field empty.
        std::string mistakes;
        for (const Json& id : score["mistakes"]) {
            mistakes += (mistakes.empty() ? "" : ";") + id.get<std::string>();
        }
        // One number per move, counting the answers given to it: a move settled at the first
        // answer and one that took two give 1;2.
        const std::string tries = std::to_string(moves[2 * run]["answers"].size()) + ";" +
                                  std::to_string(moves[2 * run + 1]["answers"].size());
        // The row is a pattern: times, seed and seconds vary and are matched by shape, the rest by
        // value. The 0 before the tries says that no move was left unanswered.
        rows += kStamp + ",[0-9]+,en," + (run == 0 ? "8" : "9") + ",practice,2," + score["right"].dump() +
                "," + score["fixed"].dump() + "," + mistakes +
                ",ana-17," LINKLIST_VERSION ",\"Week 3, lists\"," + "n=2;grading=undo," + inputs[run] + "," +
                kStamp + ",[0-9]+,0," + tries + "\n";
    }
    const std::string text = report.text();
    // regex_match has to cover the whole text, so a missing header, a third row or a stray line
    // fails the test too.
    EXPECT_TRUE(std::regex_match(text, std::regex("time,seed,lang,entry,mode,asked,right,fixed,mistakes,"
                                                  "student,version,assignment,settings,inputs,started,"
                                                  "seconds,unanswered,tries\n" +
                                                  rows)))
        << text;
}

// One answer is piped for three moves. The row must then end in 2 unanswered and the tries 1;0;0,
// so a move that was not reached still has its place in the list. The end of the input is no
// error: the status stays 0 and the row is written.
TEST(Course, InputThatEndsCountsTheMovesLeftUnanswered) {
    const OwnFile assignment(R"({"mode": "practice", "n": 3, "entries": [{"entry": 8, "list": [1, 7, 4, 3, 9],
                                 "inputs": [2, 5]}]})");
    const OwnFile report;
    std::remove(report.path().c_str());
    const RunResult result = runPiped(
        "a\n", kWide, false,
        programWith({"--assignment=" + assignment.path(), "--report=" + report.path(), "--lang=en"}));
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string text = report.text();
    // The assignment names no grading, so grading=fix in the settings column also pins the
    // default. The search is anchored at the end of the text only, which leaves the columns before
    // the settings to other tests.
    EXPECT_TRUE(std::regex_search(text, std::regex(",n=3;grading=fix,2;5," + kStamp + ",[0-9]+,2,1;0;0\n$")))
        << text;
}

// A fault inside an entry is named by its path, with indexes from 0, so entries[1].inputs belongs
// to the second entry. Bytes are counted from 1: the text cut off after its 12 bytes is reported
// at byte 13, one past its end. The nesting limit is tried on both sides: the object, the entries
// array and the entry make three levels, so 29 brackets reach 32 and get the ordinary message,
// while 30 reach 33 and are refused for depth.
TEST(Course, EveryBadKeyIsAUsageErrorThatNamesIt) {
    const struct {
        std::string json;
        // What follows the file's path in the message. The loop below adds the same beginning and
        // the same closing hint to each case.
        std::string says;
    } cases[] = {
        {R"({"entries": [{"entry": 8, "inputs": [1, 2]}], "colour": 1})", "colour: unknown key"},
        {R"({"entries": [{"entry": 8, "inputs": [1, 2], "extra": 0}]})", "entries[0].extra: unknown key"},
        {R"({"title": 5, "entries": [{"entry": 4}]})", "title: not a text"},
        {R"({"mode": "exam", "entries": [{"entry": 4}]})",
         "mode: not \"steps\", \"quiz\", \"practice\" or \"check\""},
        {R"({"mode": "check", "entries": [{"entry": 8, "inputs": [1, 2]}]})",
         "entries[0].inputs: not with mode \"check\" (the cases come from the seed)"},
        {R"({"mode": "check", "entries": [{"entry": 4}, {"entry": 4, "list": [1]}]})",
         "entries[1].list: not with mode \"check\" (the cases come from the seed)"},
        {R"({"mode": "check", "n": 3, "entries": [{"entry": 4}]})",
         "n: only with mode \"quiz\" or \"practice\""},
        {R"({"mode": "quiz", "n": 0, "entries": [{"entry": 4}]})", "n: not a whole number from 1 to 99"},
        {R"({"n": 3, "entries": [{"entry": 4}]})", "n: only with mode \"quiz\" or \"practice\""},
        {R"({"mode": "quiz", "grading": "fix", "entries": [{"entry": 4}]})",
         "grading: only with mode \"practice\""},
        {R"({"mode": "practice", "grading": "again", "entries": [{"entry": 4}]})",
         "grading: not \"fix\" or \"undo\""},
        {R"({"skip": "no", "entries": [{"entry": 4}]})", "skip: not true or false"},
        {R"({"pass": 101, "entries": [{"entry": 4}]})", "pass: not a whole number from 0 to 100"},
        {R"({"pass": 50.5, "entries": [{"entry": 4}]})", "pass: not a whole number from 0 to 100"},
        {R"({"lists": "mine", "entries": [{"entry": 4}]})", "lists: not \"same\" or \"per-student\""},
        {R"({"seed": -1, "entries": [{"entry": 4}]})", "seed: not a whole number from 0 to 4294967295"},
        {R"({"title": "no entries"})", "entries: missing"},
        {R"({"entries": []})", "entries: not an array of one entry or more"},
        {R"({"entries": [4]})", "entries[0]: not an object"},
        {R"({"entries": [{"list": [1]}]})", "entries[0].entry: missing"},
        {R"({"entries": [{"entry": 10}]})", "entries[0].entry: not an entry of the menu"},
        {R"({"entries": [{"entry": 8, "inputs": [1]}]})",
         "entries[0].inputs: 2 numbers wanted (lower, upper)"},
        {R"({"entries": [{"entry": 9}]})", "entries[0].inputs: 3 numbers wanted (n, m, start)"},
        {R"({"entries": [{"entry": 8, "inputs": [5, 2]}]})",
         "entries[0].inputs: the upper bound is below the lower"},
        {R"({"entries": [{"entry": 4}, {"entry": 9, "inputs": [6001, 3, 1]}]})",
         "entries[1].inputs: n is not from 1 to 6000"},
        {R"({"entries": [{"entry": 4, "inputs": [1]}]})", "entries[0].inputs: entry 4 reads no numbers"},
        {R"({"entries": [{"entry": 4, "list": [1, 2147483648]}]})",
         "entries[0].list[1]: not a whole number from -2147483648 to 2147483647"},
        {R"({"entries": [{"entry": 4, "second": "1,2"}]})",
         "entries[0].second: not an array of whole numbers"},
        {"[1, 2]", "not a JSON object"},
        {R"({"entries": )", "not JSON (at byte 13)"},
        {"{\"title\": \"\xff\", \"entries\": [{\"entry\": 4}]}", "not JSON (at byte 12)"},
        {R"({"entries": [{"entry": 4, "list": )" + std::string(29, '[') + std::string(29, ']') + "}]}",
         "entries[0].list[0]: not a whole number from -2147483648 to 2147483647"},
        {R"({"entries": [{"entry": 4, "list": )" + std::string(30, '[') + std::string(30, ']') + "}]}",
         "nested deeper than 32 arrays or objects"},
    };
    // A usage error must leave with status 2 and print nothing on the standard output, so the
    // assignment is judged before the menu is shown. The whole error text is compared, which rules
    // out a second message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const OwnFile file(c.json);
        const RunResult result = runPiped("", {}, false, programWith({"--assignment=" + file.path()}));
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "linklist-demo: --assignment: \"" + file.path() + "\": " + c.says +
                                  "\nTry 'linklist-demo --help'.\n");
    }
    // Both files are valid assignments, so the errors below come from the options next to them.
    // The first has a seed because the clash with --seed exists only then.
    const OwnFile good(R"({"seed": 3, "entries": [{"entry": 4}]})");
    const OwnFile practice(R"({"mode": "practice", "entries": [{"entry": 4}]})");
    // An option that the assignment itself sets is refused, not overridden. Naming the assignment
    // as the trace or the report is refused as well, since the run would write into the file it
    // reads. The id of 101 bytes is one over the limit of 100.
    expectUsageErrors({
        {{"--assignment=/nonexistent/a.json"},
         "linklist-demo: --assignment: cannot read \"/nonexistent/a.json\": No such file or directory"},
        {{"--assignment=" + good.path(), "--practice"},
         "linklist-demo: --assignment: not with --practice (the assignment sets it)"},
        {{"--assignment=" + good.path(), "--list=1,2"},
         "linklist-demo: --assignment: not with --list (the assignment sets it)"},
        {{"--assignment=" + good.path(), "--seed=4"},
         "linklist-demo: --seed: not with an assignment that has a seed"},
        {{"--assignment=" + good.path(), "--trace=" + good.path()},
         "linklist-demo: --trace: \"" + good.path() + "\" is the same file as --assignment's \"" +
             good.path() + "\""},
        {{"--assignment=" + practice.path(), "--report=" + practice.path()},
         "linklist-demo: --report: \"" + practice.path() + "\" is the same file as --assignment's \"" +
             practice.path() + "\""},
        {{"--student="}, "linklist-demo: --student: the id is empty"},
        {{"--student=" + std::string(101, 'x')}, "linklist-demo: --student: longer than 100 bytes"},
    });
}

// Spreadsheets take a field that begins with =, +, - or @ as a formula, so such an id gets an
// apostrophe in front. Control characters become question marks, and that comes first: "\t=1"
// turns into "?=1", which no longer begins like a formula and gets no apostrophe. CSV quoting is
// applied to the result, so a quote is doubled and a comma puts the field in quotes.
TEST(Course, AStudentIdNeverRunsInASpreadsheet) {
    const struct {
        std::string id;
        // The field exactly as it stands in the file, its CSV quotes included.
        std::string field;
    } cases[] = {
        {"ana", "ana"},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1", "'+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"a\tb\rc\x1b[31m", "a?b?c?[31m"},
        {"\t=1", "?=1"},
        {"x,y", "\"x,y\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const OwnFile report;
        std::remove(report.path().c_str());
        // The input is entry 8, its bounds 2 and 5, one letter for the single question, Enter for
        // the pause, then 10 to leave and the final key.
        const RunResult result = runPiped(
            "8\n2\n5\na\n\n10\n\n", kWide, false,
            programWith({"--list=1,7,4,3,9", "--quiz=1", "--student", c.id, "--report=" + report.path()}));
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string text = report.text();
        // Drops the header line. What remains must match as one row, so an id that broke the line
        // in two, for instance by a raw carriage return or newline, would show here.
        const std::string row = text.substr(text.find('\n') + 1);
        // The field goes into a regular expression, so its special characters are escaped first:
        // $& stands for the character found and gets a backslash before it, which makes '+1 into
        // '\+1. Without an assignment the title is empty, and without --lang the language is zh.
        // The letter may be right or wrong, hence [01].
        EXPECT_TRUE(std::regex_match(
            row, std::regex(kStamp + ",,zh,8,quiz,1,[01],0,," +
                            std::regex_replace(c.field, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                            "," LINKLIST_VERSION ",,n=1,2;5," + kStamp + ",[0-9]+,0,1\n")))
            << row;
    }
}

// The order of each move's choices, as the trace records them.
std::vector<std::string> choiceOrders(const std::string& assignment, const std::string& student) {
    // The result holds the choices of each move first and then one string per list record, so
    // back() is the last list. The test below reads it by those positions.
    TraceFile trace;
    const OwnFile file(assignment);
    std::vector<std::string> arguments = {"--assignment=" + file.path(), trace.option(), "--lang=en"};
    // The option is left out for an empty id, because --student= with nothing after it is a usage
    // error.
    if (!student.empty()) {
        arguments.push_back("--student=" + student);
    }
    const RunResult result = runPiped(letters(40) + "\n\n", kWide, false, programWith(arguments));
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> orders;
    for (const Json& move : trace.records("move")) {
        orders.push_back(move["choices"].dump());
    }
    for (const Json& list : trace.records("list")) {
        // A list of eight nodes or fewer is kept as an empty string, not skipped, so each list
        // record still has its place at the end of the result.
        orders.push_back(list["nodes"].size() > 8 ? list["nodes"].dump() : "");
    }
    return orders;
}

// The entry names no list, so the program draws one. With the same seed 5 throughout, only the id
// and the "lists" key can account for a difference between two results.
TEST(Course, TwoStudentsGetDifferentLettersAndOneTheSameAgain) {
    const std::string same =
        R"({"mode": "practice", "n": 8, "seed": 5, "entries": [{"entry": 8, "inputs": [20, 70]}]})";
    const std::vector<std::string> ana = choiceOrders(same, "ana");
    // Eight moves were asked for. A run that recorded fewer would make the comparisons below say
    // little or nothing.
    ASSERT_GE(ana.size(), 8u);
    EXPECT_EQ(choiceOrders(same, "ana"), ana);
    const std::vector<std::string> bo = choiceOrders(same, "bo");
    // The whole results differ while their last lists are found equal just below, so the
    // difference does not come from that list.
    EXPECT_NE(bo, ana);
    // The lists are the assignment's for both (the list records, last).
    EXPECT_EQ(std::vector<std::string>(bo.end() - 1, bo.end()),
              std::vector<std::string>(ana.end() - 1, ana.end()));
    // Per student, the random lists differ too, and repeat for one student.
    const std::string own =
        R"({"mode": "practice", "n": 8, "seed": 5, "lists": "per-student", "entries": [{"entry": 8, "inputs": [20, 70]}]})";
    const std::vector<std::string> anaOwn = choiceOrders(own, "ana");
    EXPECT_EQ(choiceOrders(own, "ana"), anaOwn);
    // Two short lists would both stand as empty strings and compare equal, so this passes only if
    // at least one of the two has more than eight nodes.
    EXPECT_NE(choiceOrders(own, "bo").back(), anaOwn.back());
    // The same student and seed without "per-student" gives another list, so the key changes the
    // draw itself and not only how students differ from one another.
    EXPECT_NE(anaOwn.back(), ana.back());
    // Without an id, the letters are the seed's, as without an assignment.
    EXPECT_EQ(choiceOrders(same, ""), choiceOrders(same, ""));
}

// Rows of eighteen columns under a header of nine would no longer line up with it, so the program
// has to write short rows into such a file. Two sessions of two runs each add four rows, and the
// row already there must stay as it was.
TEST(Course, AReportOfTheOldHeaderKeepsItsColumns) {
    // This text is also used as a regular expression below. It contains none of the special
    // characters, so it matches just itself.
    const std::string old = "time,seed,lang,entry,mode,asked,right,fixed,mistakes\n"
                            "2026-01-01T10:00:00Z,,en,8,quiz,1,1,0,\n";
    const OwnFile report(old);
    std::string err;
    for (int session = 0; session < 2; ++session) {
        const RunResult result = runPiped(
            "8\n2\n5\na\n\n8\n2\n5\na\n\n10\n\n", kWide, false,
            programWith({"--list=1,7,4,3,9", "--quiz=1", "--student=ana", "--report=" + report.path()}));
        ASSERT_EQ(result.status, 0) << result.err;
        err += result.err;
    }
    // Nine fields, the last one empty. The sessions are given --student=ana, yet the id must not
    // appear, since the old header has no column for it.
    const std::string line = kStamp + ",,zh,8,quiz,1,[01],0,\n";
    EXPECT_TRUE(std::regex_match(report.text(), std::regex(old + line + line + line + line)))
        << report.text();
    // Said once in each session, not once a line.
    const std::string said = "linklist-demo: --report: \"" + report.path() +
                             "\" has the columns of an older version and keeps them; a new file gets the "
                             "columns time,seed,lang,entry,mode,asked,right,fixed,mistakes,student,version,"
                             "assignment,settings,inputs,started,seconds,unanswered,tries\n";
    // Four rows are written in two sessions, so the notice must appear twice, not four times.
    EXPECT_EQ(err, said + said);
}

TEST(Course, SkipFalseHoldsTheStepsAtEveryWait) {
    // SKIP stands without quotes because the key takes true or false and refuses a text such as
    // "no". The replacement below is case-sensitive and leaves the key "skip" alone.
    const std::string assignment =
        R"({"skip": SKIP, "entries": [{"entry": 8, "list": [1, 7, 4, 3, 9], "inputs": [2, 5]}]})";
    for (const char* skip : {"true", "false"}) {
        SCOPED_TRACE(skip);
        const OwnFile file(std::regex_replace(assignment, std::regex("SKIP"), skip));
        // c at the first wait: with skip, the steps run on to the end; without,
        // it is Enter, and the input ends at the second wait.
        const RunResult result = runPiped(
            "c\n", kWide, false, programWith({"--assignment=" + file.path(), "--steps=wait", "--lang=en"}));
        EXPECT_EQ(result.status, 0) << result.err;
        // Five steps are shown either way. Even when the input ends at the second wait, the
        // remaining steps are still printed and the status is 0.
        EXPECT_EQ(countOf(result.out, "\tStep "), 5u);
        // Without skipping, the wait does not offer it.
        const bool skips = std::string(skip) == "true";
        // With skipping, c at the first wait runs past the others, so the long prompt appears
        // once. Without it, c counts as Enter, the second wait meets the end of the input, and
        // nothing waits after that: the short prompt appears twice.
        EXPECT_EQ(countOf(result.out, "\tEnter: next  b: back  s: skip phase  c: run on > "),
                  skips ? 1u : 0u);
        EXPECT_EQ(countOf(result.out, "\tEnter: next  b: back > "), skips ? 0u : 2u) << result.out;
    }
}

// The letters of an assignment's questions or moves, as its trace gives
// them: the right one of each, in the order they are asked.
std::vector<int> rightAnswers(const TraceFile& trace, bool practice) {
    std::vector<int> right;
    for (const Json& record : trace.records(practice ? "move" : "question")) {
        // An index from 0, so 0 is the letter a. The caller turns it into the key to type by
        // adding it to 'a'.
        right.push_back(record["right"].get<int>());
    }
    return right;
}

// A session's score as the LMS gets it: the share right, rounded half up.
int roundedPercent(int right, int asked) { return (200 * right + asked) / (2 * asked); }

// After an assignment's last entry of quiz or practice, its pass mark is said
// with the session's score, at the rounding the LMS gets; nothing without a
// pass mark or a score.
TEST(Course, QuizAndPracticeAssignmentsSayTheScoreAgainstThePassMark) {
    // One case of the table. The pass mark is given relative to the score, so a case says whether
    // the mark is reached (0 above) or missed (1 above) without repeating the percentage.
    struct Case {
        const char* mode;
        bool english;
        std::size_t rightFirst; // the first answers that are right, the rest wrong
        int passAbove;          // the pass mark: the score plus this
        bool saysPass;          // the assignment has one
    };
    // A rightFirst of 99 is more than the six answers of a session and so means that they are all
    // right. The case with saysPass false has a score but no mark; the "steps" case has a mark but
    // no score. Neither may print the sentence.
    const std::vector<Case> cases = {
        {"practice", true, 0, 0, true},   {"practice", true, 4, 0, true},  {"practice", true, 4, 1, true},
        {"practice", false, 99, 0, true}, {"quiz", true, 2, 1, true},      {"quiz", false, 1, 0, true},
        {"quiz", false, 3, 1, true},      {"practice", true, 2, 0, false}, {"steps", true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.english ? " en " : " zh ") + std::to_string(c.rightFirst) +
                     " +" + std::to_string(c.passAbove));
        const bool practice = std::string(c.mode) == "practice";
        // The closing brace is left off so that the second run can add a "pass" key to the same
        // text. The seed is fixed because the letters learnt in the first run must still be the
        // right ones in the second. "steps" gets no "n", which would be a usage error in that
        // mode.
        const std::string body = std::string(R"({"mode": ")") + c.mode + R"(", "seed": 7,)" +
                                 (std::string(c.mode) == "steps" ? "" : R"( "n": 3,)") +
                                 R"( "entries": [{"entry": 8, "list": [1, 7, 4, 3, 9], "inputs": [2, 5]},
                                  {"entry": 9, "inputs": [7, 3, 1]}])";
        const std::vector<std::string> options = {c.english ? "--lang=en" : "--lang=zh", "--code=off"};
        // The letters, from a first run answered with a's throughout.
        TraceFile first;
        const OwnFile plain(body + "}");
        std::vector<std::string> arguments = options;
        arguments.push_back("--assignment=" + plain.path());
        arguments.push_back(first.option());
        // The answers do not matter here. The run is made for its trace, which tells the right
        // letter of each question or move and how many were asked in each entry.
        const RunResult learnt = runPiped(letters(30), kWide, false, programWith(arguments));
        ASSERT_EQ(learnt.status, 0) << learnt.err;
        const std::vector<int> right = rightAnswers(first, practice);
        // Only a move can have a choice that asks for its statements as well. For a quiz the list
        // stays empty, and the test of practice before moves.at below keeps it from being read.
        const std::vector<Json> moves = practice ? first.records("move") : std::vector<Json>();
        const std::vector<Json> scores = first.records("score");
        if (std::string(c.mode) == "steps") {
            ASSERT_TRUE(right.empty());
        } else {
            // Three a run: the table's scores are then 0, 17, 33, 50, 67 (4 of 6,
            // rounded up, where the exact share would miss a pass mark of 67) and 100.
            ASSERT_EQ(scores.size(), 2u);
            // Six answers in all, which the expected percentages and the indexing of right below
            // depend on.
            ASSERT_EQ(right.size(), 6u);
        }
        // The answers: right for the first ones, then wrong; each entry's
        // answers before its pause, and the final key.
        std::string input;
        int rightCount = 0;
        std::size_t at = 0;
        // One score record per run. The index at goes on from one run to the next, so rightFirst
        // counts over the whole session: 4 means the three answers of the first entry and one of
        // the second.
        for (const Json& score : scores) {
            for (int i = 0; i < score["asked"].get<int>(); ++i, ++at) {
                const bool isRight = at < c.rightFirst;
                rightCount += isRight ? 1 : 0;
                // A wrong answer is the first letter that is not the right one: b if a is right,
                // otherwise a.
                const int chosen = isRight ? right[at] : right[at] == 0 ? 1 : 0;
                input += std::string(1, static_cast<char>('a' + chosen)) + "\n";
                // A choice that builds its act: its statements in the right order.
                if (practice && moves.at(at)["choices"].at(chosen).value("builds", false)) {
                    input += orderLetters(moves.at(at)["rightOrder"]) + "\n";
                }
            }
            // Enter for the pause after each entry. Without it the next entry's first letter would
            // be taken for the pause and the answers would slip by one.
            input += "\n";
        }
        input += "\n";
        const int asked = static_cast<int>(right.size());
        // Rounded in whole numbers: 4 of 6 gives (800 + 6) / 12 = 67 and 1 of 6 gives (200 + 6) /
        // 12 = 17. Without questions the division would be by zero, so the score is set to 0.
        const int score = asked > 0 ? roundedPercent(rightCount, asked) : 0;
        // Capped because a pass mark of 101 would be refused as a usage error. A mark equal to the
        // score counts as reached.
        const int pass = std::min(100, score + c.passAbove);
        const OwnFile graded(body + (c.saysPass ? R"(, "pass": )" + std::to_string(pass) : std::string()) +
                             "}");
        arguments = options;
        arguments.push_back("--assignment=" + graded.path());
        TraceFile trace;
        arguments.push_back(trace.option());
        // The steps ask no questions, so Enter is enough for them. The other modes get the letters
        // planned above.
        const RunResult result =
            runPiped(std::string(c.mode) == "steps" ? "\n\n\n" : input, kWide, false, programWith(arguments));
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        // The answers were taken as planned.
        int traced = 0;
        for (const Json& s : trace.records("score")) {
            traced += s["right"].get<int>();
        }
        // Checks the plan before the output: if one letter had gone to another prompt, the
        // percentage computed here would belong to a different session and the failure below would
        // mislead.
        ASSERT_EQ(traced, rightCount);
        const std::string said =
            steps::fillIn(steps::inLanguage(score >= pass ? course::text::kSessionPassReached
                                                          : course::text::kSessionPassMissed,
                                            c.english),
                          {std::to_string(score), std::to_string(pass)});
        if (!c.saysPass || asked == 0) {
            // Only the words before the first placeholder are searched for, so the sentence would
            // be found whatever numbers it carried.
            const std::string pattern = steps::inLanguage(course::text::kSessionPassReached, c.english);
            EXPECT_EQ(result.out.find(pattern.substr(0, pattern.find('{'))), std::string::npos) << result.out;
            continue;
        }
        // The expected sentence is built from the program's own text, so a change there would pass
        // unseen. Spelling it out once for English pins the wording and the order of the two
        // numbers.
        if (c.english) {
            EXPECT_EQ(said, "\n\tThe session's score, " + std::to_string(score) + "%, " +
                                (score >= pass ? "reaches" : "does not reach") + " the pass mark of " +
                                std::to_string(pass) + "%.");
        }
        // Right after the session's total, once, and the farewell after it.
        const std::string total =
            practice ? steps::fillIn(steps::inLanguage(steps::text::kPracticeTotal, c.english),
                                     {std::to_string(rightCount), std::to_string(asked),
                                      std::to_string(asked - rightCount)})
                     : steps::fillIn(steps::inLanguage(steps::text::kQuizTotal, c.english),
                                     {std::to_string(rightCount), std::to_string(asked)});
        EXPECT_EQ(countOf(result.out, said), 1u);
        // Total and sentence are searched for as one piece, which proves that they follow each
        // other directly. For practice the total also names the moves not right at first, so 4
        // right of 6 leaves 2.
        const std::size_t end = result.out.find(total + "\n" + said + "\n");
        ASSERT_NE(end, std::string::npos) << result.out;
        // Counted from the total onward, so a farewell printed before the score would not satisfy
        // it.
        EXPECT_EQ(countOf(result.out.substr(end), "byebye"), 1u);
    }
}

} // namespace

// ------------------------------------------------------------ --summary

const char kOldReport[] = "time,seed,lang,entry,mode,asked,right,fixed,mistakes\n"
                          "2026-01-01T10:00:00Z,,en,8,practice,3,1,2,bound-exclusive;or-for-and\n";

// Two students, one of them with a hostile id (a formula, a control
// character), a record that is no record, and a quoted field with a comma.
const char kNewReport[] =
    "time,seed,lang,entry,mode,asked,right,fixed,mistakes,student,version,assignment,settings,inputs,started,"
    "seconds,unanswered,tries\n"
    "2026-01-02T10:00:00Z,1,en,8,practice,3,2,1,bound-exclusive,\"=HYPERLINK(\"\"x\"\")\x1b[31m\",1.2.0,"
    "\"Week 3, lists\",n=3;grading=fix,2;5,2026-01-02T10:00:00Z,40,1,1;1;0\n"
    "2026-01-02T10:01:00Z,1,en,9,quiz,2,2,0,,bo,1.2.0,\"Week 3, "
    "lists\",n=2,7;3;1,2026-01-02T10:00:30Z,30,0,1;1\n"
    "2026-01-02T10:02:00Z,1,en,8,practice,2,0,2,or-for-and,bo,1.2.0,,n=2;grading=fix,2;5,"
    "2026-01-02T10:01:30Z,25,0,1;1\n"
    "broken\n";

// The three files are an old report, a new one and an empty one, which still counts as a file but
// adds no run. The one row of the old report and the three good ones of the new make four runs.
// The same data is then printed as text and as CSV, and both must agree on the sums.
TEST(Course, TheSummaryOfAMixedFolderAsTextAndAsCsv) {
    const OwnFile old(kOldReport);
    const OwnFile now(kNewReport);
    const OwnFile empty("");
    // Records are counted with the header as the first, so the broken line after three good rows
    // is record 5.
    const std::string leftOut = "linklist-demo: --summary: \"" + now.path() +
                                "\": 1 record left out, record 5: 1 fields where the "
                                "header names 18\n";
    // Options before and after the files.
    const RunResult text = runPiped(
        "", {}, false, programWith({"--lang=en", "--summary", old.path(), now.path(), empty.path()}));
    // Status 1 tells that something was left out, although the summary of the rest is still
    // printed in full.
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err, leftOut);
    // For entry 8 the class has 1 + 2 + 0 = 3 right of 3 + 3 + 2 = 8, which is 37.5 and is rounded
    // up to 38%. A dash marks what the old report has no column for, as distinct from a 0. The id
    // stands raw in the report and is neutralised again here, since a report may have been written
    // by other means.
    EXPECT_EQ(text.out, "\n"
                        "\tClass summary: 3 report files, 4 runs, 3 students\n"
                        "\n"
                        "\tEach student and entry:\n"
                        "\tstudent                entry  runs   right  score  seconds  unanswered\n"
                        "\t(no id)                    8     1  1 of 3    33%        -           -\n"
                        "\t'=HYPERLINK(\"x\")?[31m      8     1  2 of 3    67%       40           1\n"
                        "\tbo                         8     1  0 of 2     0%       25           0\n"
                        "\tbo                         9     1  2 of 2   100%       30           0\n"
                        "\n"
                        "\tEach entry, the class:\n"
                        "\tentry  students  runs   right  score  unanswered\n"
                        "\t    8         3     3  3 of 8    38%           1\n"
                        "\t    9         1     1  2 of 2   100%           0\n"
                        "\n"
                        "\tMisconceptions met, by how many students met them:\n"
                        "\tstudents  entry  misconception\n"
                        "\t       2      8  a bound taken as exclusive (bound-exclusive)\n"
                        "\t       2      8  either bound for both (or-for-and)\n");
    // Now the options follow the files, and --lang=zh must make no difference: the column names
    // and misconception ids of the CSV stay the same in either language.
    const RunResult csv = runPiped(
        "", {}, false, programWith({old.path(), now.path(), "--summary", "--format=csv", "--lang=zh"}));
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.err, leftOut);
    // Each line has the same eleven columns, and a part leaves empty those that do not apply to
    // it: entry lines have no seconds, and misconception lines carry only the entry, the number of
    // students and the id.
    EXPECT_EQ(csv.out, "part,student,entry,runs,asked,right,score,seconds,unanswered,students,misconception\n"
                       "student,,8,1,3,1,33,,,,\n"
                       "student,\"'=HYPERLINK(\"\"x\"\")?[31m\",8,1,3,2,67,40,1,,\n"
                       "student,bo,8,1,2,0,0,25,0,,\n"
                       "student,bo,9,1,2,2,100,30,0,,\n"
                       "entry,,8,3,8,3,38,,1,3,\n"
                       "entry,,9,1,2,2,100,,0,1,\n"
                       "misconception,,8,,,,,,,2,bound-exclusive\n"
                       "misconception,,8,,,,,,,2,or-for-and\n");
    // In the menu's language: Chinese by default.
    const RunResult chinese =
        runPiped("", {}, false, programWith({"--summary", old.path(), "--encoding=utf-8"}));
    // The same old report without the broken record beside it gives status 0, so its missing
    // columns alone are no fault.
    EXPECT_EQ(chinese.status, 0) << chinese.err;
    EXPECT_NE(chinese.out.find("\t全班小结：1 个报告文件，1 次运行，1 名学生\n"), std::string::npos)
        << chinese.out;
    EXPECT_NE(chinese.out.find("把区间端点当作不包含 (bound-exclusive)"), std::string::npos);
}

// Ties the two ends together: the summary reads a report that the program itself has written. The
// expected lines are computed from the report's rows, because the letters typed may be right or
// wrong.
TEST(Course, TheSummaryOfRealRunsAddsUpTheirRows) {
    const OwnFile assignment(kWeek3);
    const OwnFile report;
    std::remove(report.path().c_str());
    // Both sessions add to the same report, so it ends with four rows: entries 8 and 9 for ana,
    // then the same for bo.
    for (const char* student : {"ana", "bo"}) {
        const RunResult run = runPiped(letters(6) + "\n" + letters(6) + "\n\n", kWide, false,
                                       programWith({"--assignment=" + assignment.path(), "--student", student,
                                                    "--report=" + report.path(), "--lang=en"}));
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const RunResult csv = runPiped("", {}, false, programWith({"--summary", report.path(), "--format=csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Each row of the report is one run of its student and entry.
    std::istringstream rows(report.text());
    std::string line;
    // Skips the header line.
    std::getline(rows, line);
    std::string expected;
    while (std::getline(rows, line)) {
        // Splitting at commas would fail on the quoted title, which contains one. The pattern
        // instead reads the fixed columns from the left up to the id, lets .* take the middle, and
        // reads seconds, unanswered and tries from the right end.
        const std::regex row("[^,]*,[^,]*,en,([89]),practice,([0-9]+),([0-9]+),[0-9]+,[^,]*,([a-z]+),.*,"
                             "([0-9]+),([0-9]+),[0-9;]+");
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(line, parts, row)) << line;
        expected += "student," + parts[4].str() + "," + parts[1].str() + ",1," + parts[2].str() + "," +
                    parts[3].str() + ",";
        const int asked = std::stoi(parts[2]);
        const int right = std::stoi(parts[3]);
        // Half of asked is added before the division to round: 1 right of 2 gives (100 + 1) / 2 =
        // 50.
        expected += std::to_string((right * 100 + asked / 2) / asked) + "," + parts[5].str() + "," +
                    parts[6].str() + ",,\n";
    }
    // Compares only as much as was expected, starting after the CSV's header, because the class's
    // lines follow the students'. Building the text in the report's order works since ana comes
    // before bo and 8 before 9 there, as in the summary.
    EXPECT_EQ(csv.out.substr(csv.out.find('\n') + 1, expected.size()), expected);
}

// A file name is accepted only together with --summary. The last two cases hold the same two
// faults in either order, and the one that comes first on the command line is the one reported.
TEST(Course, SummaryUsageErrors) {
    expectUsageErrors({
        {{"--summary"}, "linklist-demo: --summary: no report file given"},
        {{"--summary", "a.csv", "--quiz"}, "linklist-demo: --summary: not with --quiz"},
        {{"--summary", "a.csv", "--student=x"}, "linklist-demo: --summary: not with --student"},
        {{"a.csv"}, "linklist-demo: unexpected argument \"a.csv\""},
        {{"a.csv", "--seed=x"}, "linklist-demo: unexpected argument \"a.csv\""},
        {{"--seed=x", "a.csv"},
         "linklist-demo: --seed: \"x\" is not a number from 0 to 4294967295, nor \"random\""},
    });
    // A report that cannot be read is not a usage error: the status is 1 instead of 2, and the
    // hint to try --help is missing.
    const RunResult missing = runPiped("", {}, false, programWith({"--summary", "/nonexistent/r.csv"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "linklist-demo: --summary: cannot read \"/nonexistent/r.csv\": No such file or directory\n");
}

// ------------------------------------------------------------ mode "check"

namespace {

// The directory comes from the build as a string literal and is joined to the rest by the
// compiler, so the tests find these files from whatever directory they are run in. The slash at
// the end lets a file name be added directly.
const std::string kCorpus = LINKLIST_SOURCE_DIR "/tests/check_corpus/";

// A report row of a check assignment, its times and seconds as patterns.
std::string checkRow(const std::string& seed, const std::string& entry, const std::string& asked,
                     const std::string& right, const std::string& mistakes, const std::string& student,
                     const std::string& title) {
    // A check has nothing to fix, no settings, no inputs and no tries, so fixed and unanswered are
    // 0 and the others stay empty. The title is put in without quotes, which suits only titles
    // without a comma.
    return kStamp + "," + seed + ",en," + entry + ",check," + asked + "," + right + ",0," + mistakes + "," +
           student + "," LINKLIST_VERSION "," + title + ",,," + kStamp + ",[0-9]+,0,\n";
}

} // namespace

// The student's file checked as each entry's task, on the assignment's seed:
// one report row per entry, the assignment's score and its pass mark said
// at the end, status 0 only when every entry passed.
TEST(Course, ACheckAssignmentChecksTheFileAsEachEntrysTask) {
    // The first case names the same entry twice, to show that the totals add up (11 + 11 = 22) and
    // that each entry gets its own row. In the second, 8 of 14 is about 57% and misses the mark of
    // 60. The third is the same without a mark.
    const struct {
        std::string json;
        std::string file;
        // The status follows the cases, not the pass mark: the third case has no mark and still
        // expects 1.
        int status;
        std::string rows;  // after the header
        std::string score; // the last lines of the output
    } cases[] = {
        {R"({"title": "Merge", "mode": "check", "seed": 7, "pass": 60, "entries": [{"entry": 4}, {"entry": 4}]})",
         "merge_right.cpp", 0,
         checkRow("7", "4", "11", "11", "", "ana-17", "Merge") +
             checkRow("7", "4", "11", "11", "", "ana-17", "Merge"),
         "\n11 of 11 cases right.\n\tEvery case is right, and nothing leaked or faulted.\n\n"
         "The assignment, tasks checked: 2; cases right: 22 of 22.\n\tThe pass mark of 60% is reached.\n"},
        {R"({"title": "Ranges", "mode": "check", "seed": 7, "pass": 60, "entries": [{"entry": 8}]})",
         "range_exclusive.cpp", 1, checkRow("7", "8", "14", "8", "bound-exclusive", "ana-17", "Ranges"),
         "\n8 of 14 cases right.\n\nThe assignment, tasks checked: 1; cases right: 8 of 14.\n"
         "\tThe pass mark of 60% is not reached.\n"},
        {R"({"title": "Ranges", "mode": "check", "seed": 7, "entries": [{"entry": 8}]})",
         "range_exclusive.cpp", 1, checkRow("7", "8", "14", "8", "bound-exclusive", "ana-17", "Ranges"),
         "\n8 of 14 cases right.\n\nThe assignment, tasks checked: 1; cases right: 8 of 14.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const OwnFile assignment(c.json);
        const OwnFile report;
        std::remove(report.path().c_str());
        const RunResult result = runPiped(
            "", kWide, true,
            programWith({"--assignment=" + assignment.path(), "--check=" + kCorpus + c.file,
                         "--student=ana-17", "--report=" + report.path(), "--lang=en", "--steps=auto"}));
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.err, "");
        // The name is counted with its quotes, so "entries" is not counted with it. This gives one
        // heading for each entry of the assignment.
        EXPECT_EQ(countOf(result.out, "Checking "), countOf(c.json, "\"entry\""));
        const std::string& out = result.out;
        // The last entry's score and the assignment's, nothing after them.
        EXPECT_EQ(out.substr(out.size() - std::min(out.size(), c.score.size())), c.score) << out;
        const std::string text = report.text();
        EXPECT_TRUE(std::regex_match(text, std::regex("time,seed,lang,entry,mode,asked,right,fixed,mistakes,"
                                                      "student,version,assignment,settings,inputs,started,"
                                                      "seconds,unanswered,tries\n" +
                                                      c.rows)))
            << text;
    }
}

// With "lists": "per-student" two students get cases of their own, and one
// student the same again.
TEST(Course, ACheckAssignmentPerStudentDrawsEachStudentsOwnCases) {
    const OwnFile assignment(
        R"({"mode": "check", "seed": 7, "lists": "per-student", "entries": [{"entry": 4}]})");
    // Only the id changes between the calls; file, seed and task stay the same. A difference in
    // the output then goes back to the student.
    const auto run = [&assignment](const std::string& student) {
        return runPiped(
            "", kWide, true,
            programWith({"--assignment=" + assignment.path(), "--check=" + kCorpus + "merge_right.cpp",
                         "--student=" + student, "--lang=en", "--steps=auto"}));
    };
    const RunResult ana = run("ana");
    const RunResult bo = run("bo");
    const RunResult anaAgain = run("ana");
    ASSERT_EQ(ana.status, 0) << ana.err;
    ASSERT_EQ(bo.status, 0) << bo.err;
    EXPECT_NE(ana.out, bo.out);
    // The whole output is compared, so for one student the cases, their order and the results all
    // have to repeat.
    EXPECT_EQ(ana.out, anaAgain.out);
}

// The student's file names its own task in its first line, so the program can tell when file and
// assignment do not belong together. An assignment also stands in the way of --task, since its
// entries already say which tasks are meant.
TEST(Course, ACheckAssignmentsUsageErrors) {
    const OwnFile merge(R"({"mode": "check", "entries": [{"entry": 4}]})");
    // The first entry suits the student's file and the second does not, so the error must name
    // entries[1]: each entry is compared with the file, not just the first.
    const OwnFile second(R"({"mode": "check", "entries": [{"entry": 4}, {"entry": 8}]})");
    const OwnFile practice(R"({"mode": "practice", "entries": [{"entry": 4}]})");
    // A copy in a file of the test's own, whose path goes into the expected messages.
    const OwnFile student(fileText(kCorpus + "merge_right.cpp"));
    const std::string& right = student.path();
    expectUsageErrors({
        {{"--assignment=" + merge.path()},
         "linklist-demo: --assignment: mode \"check\" needs the student's file: --check=FILE"},
        {{"--assignment=" + second.path(), "--check=" + right},
         "linklist-demo: --check: \"" + right +
             "\" begins with the line of task 4, but the assignment's entries[1].entry is task 8"},
        {{"--assignment=" + practice.path(), "--check=" + right},
         "linklist-demo: --check: not with an assignment of mode \"practice\""},
        {{"--assignment=" + merge.path(), "--check=" + right, "--task=4"},
         "linklist-demo: --task: not with an assignment (its entries name the tasks)"},
    });
}
