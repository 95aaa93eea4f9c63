// The tenth entry (src/entries/reverse.cpp, built with LINKLIST_TENTH_ENTRY):
// from its file, its words and its row alone, it is on the menu, in step mode
// with its code, in the trace with its decisions, in the quiz and practice
// modes, in the cost report and in the growth experiment, and --grow takes
// its choice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "process.h"

namespace {

using Json = nlohmann::ordered_json;

Command tenthWith(const std::vector<std::string>& arguments) { return programWith(arguments); }

// The step and quiz tests fix the width, because where the program breaks its lines depends on
// COLUMNS and the expected texts below hold whole lines.
const Environment kWidth100 = {{"COLUMNS", "100"}};

// Keeps the records of one type in file order, reading the file anew at each call. A malformed
// line makes Json::parse throw, which fails the test. A file that cannot be opened gives an empty
// result, so callers check how many records came back.
std::vector<Json> traceRecords(const std::string& path, const std::string& type) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Json> found;
    for (std::string line; std::getline(in, line);) {
        Json record = Json::parse(line);
        if (record["type"] == type) {
            found.push_back(std::move(record));
        }
    }
    return found;
}

// A new empty file for a trace ("" if none could be made).
std::string emptyTraceFile() {
    char name[] = "/tmp/linklist-tenth-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        return "";
    }
    close(fd);
    return name;
}

TEST(TenthEntry, TheMenuShowsItsLine) {
    const RunResult run = runPiped("0\n10\n\n", {}, false, tenthWith({}));
    EXPECT_EQ(run.status, 0);
    // Its line after the nine entries', the menu's Exit last.
    EXPECT_NE(run.out.find("\n\t$       9. Josephus Problem       11.Reverse in place        $\n"
                           "\t$                                                            $\n"
                           "\t$       10.Exit                                              $\n"),
              std::string::npos)
        << run.out;
}

TEST(TenthEntry, StepModeWithItsCodeAndCost) {
    const RunResult run =
        runPiped("11\n\n10\n\n", kWidth100, false, tenthWith({"--steps", "--lang=en", "--list=1,2,3,4,5"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const char* const shown[] = {
        ("\n\tStep 1 - reversing 1 of 3: Positions 1 and 5 are exchanged: 1 and 5 change places.\n"
         "\t  main list: head -> i:[5] -> 2 -> 3 -> 4 -> j:[1] -> NULL\n"
         "\t  src/entries/reverse.cpp\n"),
        ("\n\tStep 3 - reversing 3 of 3: The ends met at position 3: the list is reversed.\n"
         "\t  main list: head -> 5 -> 4 -> i,j:3 -> 2 -> 1 -> NULL\n"),
        "\t  work: values exchanged: 2\n",
        "\t  in all: comparisons 3 (O(n)), node visits ",
        "\n\tThe list reversed:\n\n5\t4\t3\t2\t1\t\n",
    };
    for (const char* part : shown) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n---\n" << run.out;
    }
    EXPECT_NE(run.out.find("  =>"), std::string::npos); // the code line marked
}

TEST(TenthEntry, TraceAndQuizFromItsDecisions) {
    const std::string path = emptyTraceFile();
    ASSERT_FALSE(path.empty());
    // Every question answered with a: right or wrong, each is graded.
    const RunResult run =
        runPiped("11\na\na\na\na\n\n10\n\n", kWidth100, false,
                 tenthWith({"--quiz", "--lang=en", "--list=1,2,3,4,5,6", "--trace=" + path}));
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> taken;
    for (const Json& step : traceRecords(path, "step")) {
        ASSERT_TRUE(step.contains("decision")) << step.dump();
        EXPECT_EQ(step["decision"]["kind"], "meet");
        taken.push_back(step["decision"]["taken"]);
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"exchange", "exchange", "exchange", "stop"}));
    const std::vector<Json> questions = traceRecords(path, "question");
    ASSERT_EQ(questions.size(), 4u); // a question at each decision, within the 5 of a run
    int right = 0;
    for (const Json& question : questions) {
        EXPECT_EQ(question["choices"].size(), 2u);
        right += question["answer"] == question["right"] ? 1 : 0;
    }
    const std::vector<Json> scores = traceRecords(path, "score");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]["right"], right);
    EXPECT_EQ(scores[0]["asked"], 4);
    EXPECT_NE(run.out.find("Quiz: " + std::to_string(right) + " of 4 right."), std::string::npos);
    EXPECT_EQ(traceRecords(path, "cost").size(), 1u);
    std::remove(path.c_str());
}

// Practice: at each pair of ends the right move and the entry's own
// mistakes (stopping early or exchanging through the list while i < j;
// walking past the middle once the ends met), each carried out on a copy and
// said with its misconception's words.
TEST(TenthEntry, PracticeOffersItsMovesAndSaysItsMistakes) {
    const std::string path = emptyTraceFile();
    ASSERT_FALSE(path.empty());
    // The first letter at every move: a wrong one, then the move is fixed.
    const RunResult run =
        runPiped("11\na\na\na\n\n10\n\n", kWidth100, false,
                 tenthWith({"--practice", "--lang=en", "--list=1,2,3,4", "--seed=3", "--trace=" + path}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Json> moves = traceRecords(path, "move");
    ASSERT_EQ(moves.size(), 3u);
    const std::vector<std::set<std::string>> offered = {
        {"", "reverse-stops-early", "reverse-overwrites"},
        {"", "reverse-stops-early", "reverse-overwrites"},
        {"", "reverse-past-middle"},
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        std::set<std::string> ids;
        for (const Json& choice : moves[i]["choices"]) {
            ids.insert(choice["mistake"].is_null() ? "" : choice["mistake"].get<std::string>());
        }
        EXPECT_EQ(ids, offered[i]) << moves[i].dump();
        EXPECT_EQ(moves[i]["step"], i + 1);
    }
    // The letters drawn with this seed put a mistake first at each move:
    // what each did to the list, and why it is wrong.
    std::vector<std::string> chosen;
    for (const Json& move : moves) {
        chosen.push_back(move["choices"][move["answers"][0].get<std::size_t>()]["mistake"]);
    }
    ASSERT_EQ(chosen,
              (std::vector<std::string>{"reverse-overwrites", "reverse-stops-early", "reverse-past-middle"}));
    EXPECT_EQ(traceRecords(path, "score")[0]["mistakes"], Json(chosen));
    const char* const said[] = {
        ("\t  main list: head -> i:4 -> 2 -> 3 -> j:4 -> NULL\n"
         "\t  Unlike the right move, the main list now lacks 1.\n"
         "\t  Unlike the right move, the main list now holds 4 too.\n"
         "\t  Why it is wrong, exchanging through the list (reverse-overwrites): after s.setElem(right,\n"
         "\t    i) position i holds right, so reading it back gives right again: both ends hold right\n"
         "\t    and the old value is lost. Write left, read before the exchange, to position j.\n"),
        ("\t  main list: head -> 4 -> i:2 -> j:3 -> 1 -> NULL\n"
         "\t  Unlike the right move, the main list now reads 4, 2, 3, 1, not 4, 3, 2, 1.\n"
         "\t  Why it is wrong, stopping before the ends meet (reverse-stops-early): the walk goes on\n"
         "\t    while i < j: the values between i and j, both included, are still in their old order, so\n"
         "\t    they must be exchanged too.\n"),
        ("\t  main list: head -> 4 -> j:3 -> i:3 -> 1 -> NULL\n"
         "\t  Unlike the right move, the main list now lacks 2.\n"
         "\t  Unlike the right move, the main list now holds 3 too.\n"
         "\t  Why it is wrong, walking past the middle (reverse-past-middle): once i < j is false every\n"
         "\t    pair of ends has been exchanged: exchanging again puts a pair back where it was, and\n"
         "\t    exchanging a value with itself writes nothing new.\n"),
        "\n\tThe list reversed:\n\n4\t3\t2\t1\t\n",
        "\tPractice: 0 of 3 moves right at the first try; 3 fixed.\n",
    };
    for (const char* part : said) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n---\n" << run.out;
    }
    std::remove(path.c_str());
}

TEST(TenthEntry, GrowthRowAndOptions) {
    const RunResult csv = runPiped("", {}, false, tenthWith({"--grow=11", "--format=csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("entry,part,counter,n,count,order\n11,sorting,comparisons,8,0,0\n", 0), 0u);
    EXPECT_NE(csv.out.find("\n11,rest,comparisons,8,5,n^1\n"), std::string::npos) << csv.out;
    const RunResult text = runPiped("", {}, false, tenthWith({"--grow=11", "--lang=en"}));
    EXPECT_NE(text.out.find("Growth of the counts: entry 11, seed 42\n"), std::string::npos);
    EXPECT_NE(text.out.find("\n  The main list is reversed.\n"), std::string::npos);
}

// The options' ranges of entries end at its choice; it has no task of its own
// to write, so --task refuses it; --help names its choice, the line that
// grows past 79 columns with it broken under its column.
TEST(TenthEntry, OptionsTakeItsChoice) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"--grow=12"}, "linklist-demo: --grow: \"12\" is not an entry from 1 to 11\n"},
        {{"--grow=10"}, "linklist-demo: --grow: \"10\" is not an entry from 1 to 11\n"},
        {{"--task=11"}, "linklist-demo: --task: \"11\" is not a task from 1 to 9\n"},
    };
    for (const auto& c : refused) {
        const RunResult run = runPiped("", {}, false, tenthWith(c.arguments));
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string(c.error) + "Try 'linklist-demo --help'.\n");
    }
    const RunResult help = runPiped("", {}, false, tenthWith({"--help"}));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("\n      --encoding=ENC      the output's encoding: gbk, utf-8 or auto (locale)\n"
                            "      --steps[=auto|wait|run]  show entries 1 to 11 step by step, and their\n"
                            "                               cost\n"
                            "      --delay=MS "),
              std::string::npos)
        << help.out;
}

} // namespace
