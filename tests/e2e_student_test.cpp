// What a student sees in step and quiz modes at 80 columns, in both
// languages, through the built program: a question's list drawn whole, no
// phase total before a question, the decisive question asked, an
// explanation that shows its values and the code's condition, the tail
// append of the circle drawn, the entries' prompts in the menu's language,
// printouts broken between values, and `s` running on to a phase's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "gbk.h"
#include "process.h"
#include "steps/record/trace_compact.h"

namespace {

using Json = nlohmann::ordered_json;

const Environment kWidth80 = {{"COLUMNS", "80"}};

RunResult runAt80(const std::vector<std::string>& arguments, const std::string& input) {
    return runPiped(input, kWidth80, false, programWith(arguments));
}

std::string languageOption(bool english) { return english ? "--lang=en" : "--lang=zh"; }

// A text in the run's language as the program writes it.
std::string said(bool english, const std::string& en, const std::string& zh) {
    return english ? en : toGbk(zh);
}

// Each point in both languages: what the output holds, and what it must not.
struct SeenCase {
    const char* point;
    std::vector<std::string> arguments;
    std::string input;
    std::string en;
    std::string zh;
    bool absent = false; // the text must not be in the output
};

TEST(WhatAStudentSees, EachPointInBothLanguages) {
    const SeenCase cases[] = {
        // A wrong answer at the interval's bound gets the rule with its values.
        {"explanation",
         {"--quiz=3", "--seed=4", "--list=1,7,4,3,9", "--code=off"},
         "8\n2\n5\na\nb\nb\n\n10\n\n",
         "Why: 2 <= 4 and 4 <= 5: lower\n\t  <= tmp && tmp <= upper holds",
         "原因：2 <= 4 且 4 <= 5：lower <= tmp && tmp\n\t  <= upper 成立"},
        // The look-up's explanation names the values it compared.
        {"values compared",
         {"--quiz=9", "--seed=1", "--list=5,3,8", "--second=9", "--code=off"},
         "1\nb\n\n10\n\n",
         "locateElem compared it with every element (5, 3, 8)",
         "locateElem 与每个元素（5, 3, 8）都比较过"},
        // No phase total while the phase is open, in quiz mode.
        {"no total",
         {"--quiz=3", "--seed=4", "--list=1,7,4,3,9", "--code=off"},
         "8\n2\n5\na\na\na\n\n10\n\n",
         " of 5: ",
         "（共 5 步）",
         true},
        {"open title",
         {"--quiz=3", "--seed=4", "--list=1,7,4,3,9", "--code=off"},
         "8\n2\n5\na\na\na\n\n10\n\n",
         "\tStep 2 - interval test 2: Position 2 holds 7",
         "\t第 2 步 - 区间判断第 2 步：第 2 个位置是 7"},
        // The circle's tail append is drawn in the gone line.
        {"tail append",
         {"--steps=run", "--code=off"},
         "9\n5\n3\n1\n\n10\n\n",
         "\t  gone: 3, +1\n",
         "\t  已出列：3，+1\n"},
        // The entries' prompts follow the menu's language in step mode.
        {"prompts",
         {"--steps=run", "--list=1,2", "--code=off"},
         "8\n1\n1\n\n10\n\n",
         "\n\tPlease input the lower bound of the interval:",
         "\n\t请输入区间的下界："},
        // A printout breaks between values at the width: ten values a line.
        {"printout",
         {"--steps=run", "--list=1,2,3,4,5,6,7,8,9,10,11,12,13", "--code=off"},
         "8\n20\n30\n\n10\n\n",
         "\n1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t\n11\t12\t13\t\n",
         "\n1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t\n11\t12\t13\t\n"},
    };
    for (const SeenCase& c : cases) {
        for (bool english : {true, false}) {
            std::vector<std::string> arguments = c.arguments;
            arguments.push_back(languageOption(english));
            const RunResult run = runAt80(arguments, c.input);
            EXPECT_EQ(run.status, 0) << c.point;
            const std::string text = said(english, c.en, c.zh);
            EXPECT_EQ(run.out.find(text) == std::string::npos, c.absent)
                << c.point << (english ? " en\n" : " zh\n") << run.out;
        }
    }
}

// Without step mode the entries keep the program's own bytes: English
// prompts at the Chinese menu, a printout on one line.
TEST(WhatAStudentSees, WithoutStepModeTheProgramsOwnWords) {
    const RunResult run = runAt80({"--list=1,2,3,4,5,6,7,8,9,10,11,12,13"}, "8\n20\n30\n\n10\n\n");
    EXPECT_NE(run.out.find("\n\tPlease input the lower bound of the interval:"), std::string::npos);
    EXPECT_NE(run.out.find("\n1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t\n"), std::string::npos);
}

// A question about a list draws it whole: all 60 values of the seeded main
// list stand between the question and its choices.
TEST(WhatAStudentSees, AQuestionDrawsItsListWhole) {
    for (bool english : {true, false}) {
        const RunResult run =
            runAt80({"--quiz=1", "--seed=7", "--code=off", languageOption(english)}, "1\na\n\n10\n\n");
        const std::string question = said(english, "\tQuestion 1: ", "\t第 1 题：");
        const std::size_t start = run.out.find(question);
        ASSERT_NE(start, std::string::npos);
        const std::size_t end = run.out.find("\t  a) ", start);
        const std::string drawn = run.out.substr(start, end - start);
        const std::regex node(" (-?[0-9]+) ->");
        const auto count = std::distance(std::sregex_iterator(drawn.begin(), drawn.end(), node), {});
        EXPECT_EQ(count, 60) << drawn;
        for (std::size_t at = 0, next; (next = drawn.find('\n', at)) != std::string::npos; at = next + 1) {
            EXPECT_LE(next - at, 80u); // tabs count as one here, so the columns are fewer still
        }
    }
}

// The decision a run turns on is asked within N: with one question left for
// the walk of entry 7, it is the insertion point; in entry 9, the last round.
TEST(WhatAStudentSees, TheDecisiveQuestionIsAsked) {
    const struct {
        std::vector<std::string> arguments;
        std::string input;
    } cases[] = {
        {{"--quiz=1", "--list=60,10,30,50,20,70"}, "7\n50\na\n\n10\n\n"},
        {{"--quiz=1"}, "9\n7\n3\n1\na\n\n10\n\n"},
        {{"--quiz=2", "--list=9,8,7", "--second=9,8,6,7"}, "5\na\na\n\n10\n\n"},
    };
    for (const auto& c : cases) {
        const std::string trace = "/tmp/linklist-student-trace.jsonl";
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--lang=en");
        arguments.push_back("--trace=" + trace);
        const RunResult run = runAt80(arguments, c.input);
        EXPECT_EQ(run.status, 0);
        // A question's record comes when it is answered, its step's when the
        // step is shown after it.
        std::map<int, bool> decisive;
        std::vector<int> questions;
        std::istringstream lines(fileText(trace));
        steps::TraceExpander reader; // the circle's decisions are derived
        for (std::string line; std::getline(lines, line);) {
            const Json record = Json::parse(reader.expand(line));
            if (record["type"] == "step" && record.contains("decision")) {
                decisive[record["step"]] = record["decision"]["decisive"];
            } else if (record["type"] == "question") {
                questions.push_back(record["step"]);
            }
        }
        EXPECT_TRUE(std::any_of(questions.begin(), questions.end(), [&](int step) {
            return decisive.at(step);
        })) << c.input;
        std::remove(trace.c_str());
    }
}

// `s` at a wait runs on to the end of the phase: of entry 7's sort on four
// values (11 steps) only the first and the last wait, then the walk waits
// at each step again.
TEST(WhatAStudentSees, SRunsOnToTheEndOfThePhase) {
    for (bool english : {true, false}) {
        const RunResult run =
            runAt80({"--steps=wait", "--list=4,3,2,1", "--code=off", languageOption(english)},
                    "7\ns\n\n9\n\n\n\n\n\n10\n\n");
        const std::string prompt = said(english, "s: skip phase", "s：跳过本段");
        const std::string sort = run.out.substr(
            0, run.out.find(said(english, "\tThe list before insertion:", "\t插入前的链表：")));
        std::size_t waits = 0;
        for (std::size_t at = sort.find(prompt); at != std::string::npos; at = sort.find(prompt, at + 1)) {
            ++waits;
        }
        EXPECT_EQ(waits, 2u) << run.out;
        EXPECT_EQ(run.status, 0);
    }
}

} // namespace
