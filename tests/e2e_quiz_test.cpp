// Quiz mode (--quiz) through the built program: for every entry the right
// choice of each question is what the step then shows, by the trace; all
// right answers score N of N and all wrong 0 of N; the same seed and answers
// give the same bytes and another seed another order of choices, with the
// same lists as without the quiz; a line that is no answer gets the notice
// and the question again; input that ends at a question ends with status 0
// and unanswered questions; the text of one entry in both languages, byte
// for byte; the option's usage errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "learning_runs.h"
#include "process.h"
#include "trace_records.h"

namespace {

using namespace learning;

bool hasChange(const Json& step, const char* op) {
    for (const Json& change : step["changes"]) {
        if (change["op"] == op) {
            return true;
        }
    }
    return false;
}

// What the step then shows, as the right choice of its question says it.
void expectRightChoiceIsTheStep(const Json& question, const std::vector<Json>& steps) {
    const std::size_t at = question["step"].get<std::size_t>() - 1;
    const Json& step = steps.at(at);
    const Json& args = step["args"];
    const std::string key = step["key"];
    const std::string right = question["choices"][question["right"].get<std::size_t>()];
    SCOPED_TRACE(question.dump() + "\n" + step.dump());
    if (key.rfind("interval", 0) == 0) {
        // The node removed.
        EXPECT_EQ(right == "deleted", hasChange(step, "erase"));
        EXPECT_EQ(right == "deleted", step["pointers"].contains("removed"));
    } else if (key.rfind("inter", 0) == 0 || key.rfind("union", 0) == 0 || key.rfind("subset", 0) == 0 ||
               key.rfind("supplement", 0) == 0) {
        // The code's pointer at the value found.
        EXPECT_EQ(right == "yes", !step["pointers"]["found"].is_null());
        if (key.rfind("inter", 0) == 0) {
            EXPECT_EQ(right == "yes", hasChange(step, "insert")); // joins the intersection
        } else if (key.rfind("union", 0) == 0) {
            EXPECT_EQ(right == "no", hasChange(step, "insert")); // appended to the union
        }
    } else if (key.rfind("diff", 0) == 0) {
        EXPECT_EQ(right == "deleted", hasChange(step, "erase"));
        EXPECT_EQ(right == "deleted", !step["pointers"]["found"].is_null());
    } else if (key == "sortExchange" || key == "sortKeep") {
        // The two values set in each other's place, or left.
        EXPECT_EQ(right == "exchanged", hasChange(step, "set"));
        EXPECT_EQ(right == "exchanged", args["second"] < args["first"]);
    } else if (key.rfind("sortPass", 0) == 0) {
        // A long list's pass: its first comparison, as the decision records it.
        const Json& about = step["decision"]["about"];
        EXPECT_EQ(right == "exchanged", about["second"] < about["first"]);
    } else if (key.rfind("merge", 0) == 0) {
        // The value taken: appended to the merged list, from the list named.
        ASSERT_EQ(step["changes"].size(), 1u);
        const Json& change = step["changes"][0];
        EXPECT_EQ(change["list"], "merged");
        const bool fromMain = right.find("main list") != std::string::npos;
        EXPECT_EQ(right, std::to_string(change["value"].get<int>()) +
                             (fromMain ? " from the main list" : " from the new list"));
        EXPECT_EQ(change["value"], fromMain ? args["first"] : args["second"]);
    } else if (key.rfind("pair", 0) == 0) {
        // Which end moves: the next step's ends, or found.
        const bool found = key.rfind("pairFound", 0) == 0;
        EXPECT_EQ(right == "found: the sum is A", found);
        if (!found) {
            const Json& next = steps.at(at + 1)["args"];
            if (right == "the left end moves one place right") {
                EXPECT_EQ(next["i"], args["i"].get<int>() + 1);
            } else {
                EXPECT_EQ(right, "the right end moves one place left");
                EXPECT_EQ(next["j"], args["j"].get<int>() - 1);
            }
        }
    } else if (key.rfind("insert", 0) == 0) {
        EXPECT_EQ(right == "inserted here", hasChange(step, "insert"));
    } else if (key.rfind("round", 0) == 0) {
        // The person who leaves.
        EXPECT_EQ(right, "person " + std::to_string(args["removed"].get<long long>()));
    } else if (key.rfind("reverse", 0) == 0) {
        // The ends exchanged (both values set) while i < j, or met.
        const Json& about = step["decision"]["about"];
        EXPECT_EQ(right == "exchanged", hasChange(step, "set"));
        EXPECT_EQ(right == "exchanged", about["i"] < about["j"]);
    } else {
        ADD_FAILURE() << "a question about a step of key " << key;
    }
}

TEST(Quiz, EveryEntryAsksWhatTheStepThenShowsAndScoresAllRightAndAllWrong) {
    for (const EntryInput& run : entryRuns()) {
        SCOPED_TRACE("entry " + std::to_string(run.entry));
        // Any answer, enough of them: those left over are refused by the
        // prompts that follow.
        TraceFile first;
        std::vector<std::string> arguments = kFixture;
        arguments.push_back(run.option);
        arguments.push_back("--quiz");
        arguments.push_back(first.option());
        const RunResult asked =
            runPiped(run.before + repeated("a\n", 12) + run.afterSort + repeated("a\n", 12) + "10\n\n",
                     kWidth80, false, programWith(arguments));
        ASSERT_EQ(asked.status, 0) << asked.err;
        const std::vector<Json> questions = first.records("question");
        const std::vector<Json> steps = first.records("step");
        ASSERT_FALSE(questions.empty());
        EXPECT_LE(questions.size(), 5u);
        for (const Json& question : questions) {
            expectRightChoiceIsTheStep(question, steps);
        }
        const std::size_t n = questions.size();
        const std::string score = "of " + std::to_string(n) + " right.";
        const struct {
            std::function<int(const Json&)> answer;
            std::size_t right;
        } cases[] = {
            {[](const Json& q) { return q["right"].get<int>(); }, n},
            {[](const Json& q) {
                 return (q["right"].get<int>() + 1) % static_cast<int>(q["choices"].size());
             },
             0},
        };
        for (const auto& c : cases) {
            TraceFile again;
            arguments.back() = again.option();
            const RunResult graded =
                runPiped(inputWith(run, questions, steps, c.answer), kWidth80, false, programWith(arguments));
            ASSERT_EQ(graded.status, 0) << graded.err;
            if (run.option != "--lang=en") {
                EXPECT_NE(graded.out.find("in B?"), std::string::npos);
            }
            const std::vector<Json> answered = again.records("question");
            ASSERT_EQ(answered.size(), n);
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(answered[i]["choices"], questions[i]["choices"]);
                EXPECT_EQ(answered[i]["answer"], c.answer(questions[i]));
            }
            const std::vector<Json> scores = again.records("score");
            ASSERT_EQ(scores.size(), 1u);
            EXPECT_EQ(scores[0]["right"], c.right);
            EXPECT_EQ(scores[0]["asked"], n);
            const std::string line = "Quiz: " + std::to_string(c.right) + " " + score;
            EXPECT_EQ(countOf(graded.out, line), 1u) << graded.out;
            EXPECT_EQ(countOf(graded.out, "Quiz, all entries run: " + std::to_string(c.right) + " " + score),
                      1u);
            EXPECT_EQ(countOf(graded.out, "\tRight: "), c.right);
            EXPECT_EQ(countOf(graded.out, "\tNot this time: the answer is "), n - c.right);
        }
    }
}

TEST(Quiz, TheSeedOrdersTheChoicesAndKeepsTheLists) {
    const std::string input = "9\n7\n3\n2\n" + repeated("b\n", 5) + "\n10\n\n";
    const auto run = [&](const std::vector<std::string>& options, const TraceFile& trace) {
        std::vector<std::string> arguments = {"--lang=en", trace.option()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runPiped(input, kWidth80, false, programWith(arguments));
    };
    TraceFile one;
    TraceFile same;
    TraceFile other;
    const RunResult first = run({"--seed=1", "--quiz"}, one);
    EXPECT_EQ(first.out, run({"--seed=1", "--quiz"}, same).out);
    run({"--seed=2", "--quiz"}, other);
    const auto choices = [](const TraceFile& trace) {
        std::vector<Json> all;
        for (const Json& question : trace.records("question")) {
            all.push_back(question["choices"]);
        }
        return all;
    };
    EXPECT_EQ(choices(one).size(), 5u);
    EXPECT_NE(choices(one), choices(other));
    // The random lists of a seed, with and without the quiz.
    const std::string tour = "1\n" + repeated("a\n", 8) + "\n10\n\n";
    TraceFile quizzed;
    TraceFile stepped;
    runPiped(tour, kWidth80, false, programWith({"--seed=5", "--quiz", quizzed.option()}));
    runPiped(tour, kWidth80, false, programWith({"--seed=5", "--steps", stepped.option()}));
    EXPECT_FALSE(quizzed.records("list").empty());
    EXPECT_EQ(quizzed.records("list"), stepped.records("list"));
    EXPECT_EQ(quizzed.records("step"), stepped.records("step"));
}

TEST(Quiz, ALineThatIsNoAnswerGetsTheNoticeAndTheQuestionAgain) {
    TraceFile trace;
    // b and c are answers here, not back and run on; blanks around a letter
    // and either case are allowed.
    const RunResult result = runPiped("8\n2\n5\n\nbb\nd\n  B \t\nc\nA\n", kWidth80, false,
                                      programWith({"--list=1,7,4", "--lang=en", "--quiz", trace.option()}));
    EXPECT_EQ(result.status, 0);
    const std::vector<Json> questions = trace.records("question");
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0]["answer"], 1);
    EXPECT_EQ(questions[1]["answer"], 0); // after c, no choice of two
    EXPECT_EQ(questions[2]["answer"], nullptr);
    EXPECT_EQ(countOf(result.out, "Invalid. Please input again"), 4u);
    EXPECT_EQ(countOf(result.out, "Question 1: "), 4u);
    EXPECT_EQ(countOf(result.out, "Question 2: "), 2u);
}

// A letter as a Chinese input method types it, full-width (in UTF-8 and in
// GBK), and a letter as the choices write it, with its parenthesis or a full
// stop, name the choice; anything more is refused, and the next line, a, is
// taken instead.
TEST(Quiz, FullWidthLettersAndTheChoicesOwnMarksNameTheChoice) {
    const struct {
        const char* reply;
        int answer;
    } cases[] = {
        {"\xEF\xBD\x82", 1},             // U+FF42, full-width b, in UTF-8
        {"\xEF\xBC\xA2", 1},             // U+FF22, full-width B
        {"\xA3\xE2", 1},                 // full-width b in GBK
        {"\xA3\xC2", 1},                 // full-width B in GBK
        {"b)", 1},                       //
        {"B.", 1},                       //
        {"\xEF\xBD\x82\xEF\xBC\x89", 1}, // full-width b and parenthesis
        {"\xEF\xBD\x82\xE3\x80\x82", 1}, // full-width b and the ideographic full stop
        {"\xA3\xE2\xA3\xA9", 1},         // the same two in GBK
        {"b))", 0},                      // refused
        {"b,", 0},                       //
        {"(b)", 0},                      //
        {"\xEF\xBD\x82\xEF\xBD\x82", 0}, // two letters
        {"\xA3", 0},                     // a lone GBK lead byte
        {"\xEF\xBD", 0},                 // a cut UTF-8 character
        {"\xEF\xBD\x9B", 0},             // U+FF5B, full-width {, no letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        TraceFile trace;
        const RunResult result =
            runPiped(std::string("8\n2\n5\n") + c.reply + "\na\n\n10\n\n", kWidth80, false,
                     programWith({"--list=1,7,4", "--lang=en", "--quiz=1", trace.option()}));
        EXPECT_EQ(result.status, 0);
        const std::vector<Json> questions = trace.records("question");
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0]["answer"], c.answer);
        EXPECT_EQ(countOf(result.out, "Invalid. Please input again"), c.answer == 0 ? 1u : 0u);
    }
}

// At a wait between steps, a full-width c runs on as c does.
TEST(Quiz, AFullWidthLetterAtAStepWait) {
    for (const char* runOn : {"c", "\xEF\xBD\x83", "\xA3\xE3"}) {
        SCOPED_TRACE(runOn);
        const RunResult result = runPiped(std::string("8\n2\n5\n") + runOn + "\n\n\n\n\n\n10\n\n", kWidth80,
                                          false, programWith({"--list=1,7,4", "--lang=en", "--steps=wait"}));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(countOf(result.out, "Enter: next"), 1u);
    }
}

TEST(Quiz, InputThatEndsAtAQuestionLeavesItAndTheRestUnanswered) {
    TraceFile trace;
    const RunResult result =
        runPiped("8\n2\n5\na\n", kWidth80, false,
                 programWith({"--list=1,7,4,3,9", "--lang=en", "--quiz=3", trace.option()}));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::vector<Json> questions = trace.records("question");
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0]["answer"], 0);
    EXPECT_EQ(questions[1]["answer"], nullptr);
    EXPECT_EQ(questions[2]["answer"], nullptr);
    EXPECT_EQ(trace.records("step").size(), 5u);
    EXPECT_EQ(countOf(result.out, "\tStep "), 5u);
    EXPECT_EQ(countOf(result.out, "No answer (input ended)"), 2u);
    const std::vector<Json> scores = trace.records("score");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]["asked"], 3);
    EXPECT_NE(result.out.find("Quiz, all entries run: "), std::string::npos);
}

TEST(Quiz, OneEntryInBothLanguagesByteForByte) {
    for (const char* lang : {"en", "zh"}) {
        const RunResult result = runPiped("8\n2\n5\na\nb\nx\nb\n\n10\n\n", kWidth80, false,
                                          programWith({"--list=1,7,4,3,9", std::string("--lang=") + lang,
                                                       "--quiz=3", "--seed=4", "--code=off"}));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out,
                  fileText(LINKLIST_SOURCE_DIR "/tests/quiz_expected/entry8-" + std::string(lang) + ".txt"));
    }
}

// On a long list (the default lists, 60 values) each pass of the sort is
// asked about one of its comparisons, not always the first two positions:
// the pass step's decision names where, with the values as compared.
TEST(Quiz, ALongListsPassesAreAskedAboutComparisonsAllAlongThem) {
    TraceFile trace;
    const RunResult result = runPiped("6\n13\n" + learning::repeated("a\n", 60) + "\n10\n\n", {}, false,
                                      programWith({"--lang=en", "--seed=42", "--quiz=99", trace.option()}));
    ASSERT_EQ(result.status, 0) << result.err;
    std::set<int> positions;
    for (const auto& step : trace.records("step")) {
        if (step["key"].get<std::string>().rfind("sortPass", 0) == 0 && step.contains("decision")) {
            const auto& about = step["decision"]["about"];
            positions.insert(about["j"].get<int>());
            EXPECT_EQ(about["k"], about["j"].get<int>() + 1);
        }
    }
    EXPECT_GT(positions.size(), 10u);
}

TEST(Quiz, UsageErrors) {
    expectUsageErrors({
        {{"--quiz", "--steps=run"},
         "linklist-demo: --quiz: not with --steps=run (the questions read answers)"},
        {{"--quiz=0"}, "linklist-demo: --quiz: \"0\" is not a number of questions from 1 to 99"},
        {{"--quiz=100"}, "linklist-demo: --quiz: \"100\" is not a number of questions from 1 to 99"},
        {{"--quiz=x"}, "linklist-demo: --quiz: \"x\" is not a number of questions from 1 to 99"},
        {{"--quiz", "--grow"}, "linklist-demo: --grow: not with --quiz"},
    });
}

} // namespace
