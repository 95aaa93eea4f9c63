// Practice mode (--practice) through the built program: for every entry the
// right move every time gives exactly the steps of --steps and a full score;
// each misconception's wrong move is drawn as the container leaves a copy of
// the lists, with what it leaks or loses; fix and undo grading and their
// scores; the class report's lines; input that ends at a move; one entry in
// both languages byte for byte; the options' usage errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "learning_runs.h"
#include "process.h"
#include "trace_records.h"

namespace {

using namespace learning;

const Environment kWide = {{"COLUMNS", "200"}};

// The program on the fixture lists, with these options too.
Command practising(const EntryInput& run, const std::vector<std::string>& more) {
    std::vector<std::string> arguments = kFixture;
    arguments.push_back(run.option);
    arguments.insert(arguments.end(), more.begin(), more.end());
    return programWith(arguments);
}

// The moves an entry asks on the fixture lists, every one it can (any
// answers: those left over are refused by the prompts after them), and its
// steps, from the trace.
struct Offered {
    std::vector<Json> moves;
    std::vector<Json> steps;
};
Offered offered(const EntryInput& run, const std::vector<std::string>& more = {}) {
    TraceFile trace;
    std::vector<std::string> options = {"--practice=99", trace.option()};
    options.insert(options.end(), more.begin(), more.end());
    const RunResult result =
        runPiped(run.before + repeated("a\n", 40) + run.afterSort + repeated("a\n", 40) + "10\n\n", kWide,
                 false, practising(run, options));
    EXPECT_EQ(result.status, 0) << result.err;
    return {trace.records("move"), trace.records("step")};
}

int rightOf(const Json& move) { return move["right"].get<int>(); }

// The printed lists of a run: its lines that hold only numbers and tabs.
std::vector<std::string> printedLists(const std::string& out) {
    std::vector<std::string> lists;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.find_first_not_of("-0123456789\t") == std::string::npos) {
            lists.push_back(line);
        }
    }
    return lists;
}

TEST(Practice, TheRightMoveEveryTimeGivesTheStepsOfStepsAndAFullScore) {
    for (const EntryInput& run : kEntries) {
        SCOPED_TRACE("entry " + std::to_string(run.entry));
        const Offered first = offered(run);
        ASSERT_FALSE(first.moves.empty()) << "entry " << run.entry << " asks no move";
        TraceFile practised;
        const RunResult right = runPiped(inputWith(run, first.moves, first.steps, rightOf), kWide, false,
                                         practising(run, {"--practice=99", practised.option()}));
        TraceFile stepped;
        const RunResult steps = runPiped(run.before + run.afterSort + "\n10\n\n", kWide, false,
                                         practising(run, {"--steps", stepped.option()}));
        ASSERT_EQ(right.status, 0) << right.err;
        EXPECT_EQ(practised.records("step"), stepped.records("step"));
        EXPECT_EQ(practised.records("cost"), stepped.records("cost"));
        EXPECT_EQ(printedLists(right.out), printedLists(steps.out));
        const std::vector<Json> moves = practised.records("move");
        ASSERT_EQ(moves.size(), first.moves.size());
        for (const Json& move : moves) {
            EXPECT_EQ(move["answers"], Json::array({move["right"]}));
            EXPECT_EQ(move["fixed"], false);
            EXPECT_GE(move["choices"].size(), 2u);
            EXPECT_TRUE(move["choices"][rightOf(move)]["mistake"].is_null());
        }
        const std::vector<Json> scores = practised.records("score");
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0]["right"], moves.size());
        EXPECT_EQ(scores[0]["asked"], moves.size());
        EXPECT_EQ(scores[0]["fixed"], 0);
        EXPECT_EQ(scores[0]["mistakes"], Json::array());
        const std::string n = std::to_string(moves.size());
        EXPECT_EQ(
            countOf(right.out, "\tPractice: " + n + " of " + n + " moves right at the first try; 0 fixed."),
            1u);
        EXPECT_EQ(countOf(right.out, "\tRight: "), moves.size());
    }
}

// A misconception's wrong move at a step of an entry on the fixture lists
// (and its own options), and what the program draws for it: the chain as the
// container leaves a copy of the lists, and what it leaks, loses or changes.
struct Consequence {
    EntryInput run;
    std::vector<std::string> options;
    int step;
    const char* mistake;
    const char* words; // how the move begins, where moves share a mistake
    std::vector<std::string> drawn;
};

const EntryInput kInterval{8, "8\n2\n5\n"};
const EntryInput kOnBound{8, "8\n4\n5\n"};
const std::vector<std::string> kFive = {"--list=1,7,4,3,9"};
// The last node deleted: no node follows, so every mistake possible is offered.
const std::vector<std::string> kFour = {"--list=1,7,4,3"};
// The fixture lists alone.
const std::vector<std::string> kFixtureLists = {};
const EntryInput kIntersection{1, "1\n"};
const EntryInput kMerge{4, "4\n"};
const EntryInput kSubset{5, "5\n", "", "--second=3,1,8"};
const EntryInput kPair{6, "6\n13\n"};
const EntryInput kInsertion{7, "7\n", "6\n"};
const EntryInput kCircle{9, "9\n7\n3\n2\n"};

// clang-format off
const Consequence kConsequences[] = {
    {kInterval, kFive, 1, "or-for-and", "unlink and free the node",
     {"main list: predecessor:head -> ~removed:1~ -> i:7 -> 4 -> 3 -> 9 -> NULL",
      "Unlike the right move, the main list now lacks 1."}},
    {kInterval, kFive, 1, "or-for-and", "unlink it only",
     {"main list: predecessor:head -> ~removed:1~ -> i:7 -> 4 -> 3 -> 9 -> NULL",
      "1 is no longer reachable but not freed: 1 node leaked."}},
    {kInterval, kFive, 1, "no-advance", nullptr,
     {"main list: head -> i:1 -> 7 -> 4 -> 3 -> 9 -> NULL",
      "Nothing changes, and the loop comes back to the same test: it never ends."}},
    {kInterval, kFive, 3, "interval-inverted", nullptr,
     {"main list: head -> 1 -> 7 -> 4 -> i:3 -> 9 -> NULL",
      "Unlike the right move, the main list now holds 4 too."}},
    {kOnBound, kFive, 3, "bound-exclusive", nullptr,
     {"main list: head -> 1 -> 7 -> 4 -> i:3 -> 9 -> NULL",
      "Unlike the right move, the main list now holds 4 too."}},
    {kInterval, kFive, 3, "skip-after-delete", nullptr,
     {"main list: head -> 1 -> predecessor:7 -> ~removed:4~ -> 3 -> i:9 -> NULL",
      "i points at 9, where the right move leaves it at 3.",
      "3 in the main list is passed over: nothing ever deals with it."}},
    {kInterval, kFour, 4, "unlink-without-free", nullptr,
     {"main list: head -> 1 -> predecessor:7 -> ~removed:3~ -> NULL",
      "3 is no longer reachable but not freed: 1 node leaked."}},
    {kInterval, kFive, 3, "free-before-relink", nullptr,
     {"main list: head -> 1 -> predecessor:7 -> (freed memory)",
      "removed->next was read from freed memory (undefined behaviour): the chain is cut after 7.",
      "3, 9 can no longer be reached from head, and nothing frees them: 2 nodes lost."}},
    {kIntersection, kFixtureLists, 3, "tail-not-moved", nullptr,
     {"second list (main): head -> 5 -> 3 -> 5 -> 8 -> 1 -> 7 -> NULL",
      "first list (new): head -> p:3 -> 9 -> 1 -> 8 -> 4 -> NULL",
      "intersection: head -> +3 -> NULL",
      "tail still points at the head node: the next append links after the head node and cuts 3 off."}},
    {kMerge, kFixtureLists, 3, "exchange-equal", nullptr,
     {"first list (main): head -> 3 -> j:5 -> 5 -> 8 -> 1 -> 7 -> NULL",
      "2 writes, and not one value changes."}},
    {kMerge, kFixtureLists, 46, "merge-takes-larger", nullptr,
     {"first list (main): head -> 1 -> i:3 -> 5 -> 5 -> 7 -> 8 -> NULL",
      "second list (new): head -> k:1 -> 3 -> 3 -> 4 -> 8 -> 9 -> NULL",
      "merged list: head -> 1 -> +3 -> NULL",
      "Unlike the right move, the merged list now lacks 1.",
      "Unlike the right move, the merged list now holds 3 too."}},
    {kMerge, kFixtureLists, 54, "merge-stops-early", nullptr,
     {"first list (main): head -> 1 -> 3 -> 5 -> 5 -> 7 -> i:8 -> NULL",
      "second list (new): head -> 1 -> 3 -> 3 -> 4 -> k:8 -> 9 -> NULL",
      "merged list: head -> 1 -> 1 -> 3 -> 3 -> 3 -> 4 -> 5 -> 5 -> 7 -> +8 -> NULL",
      "It stops here: 8, 9 in the second list (new) are never dealt with (2 values)."}},
    {kSubset, kFixtureLists, 1, "found-read-as-missing", nullptr,
     {"first list (main): head -> 5 -> 3 -> 5 -> 8 -> 1 -> 7 -> NULL",
      "second list (B): head -> p:3 -> 1 -> 8 -> NULL",
      "It stops here: 1, 8 in the second list (B) are never dealt with (2 values)."}},
    {kPair, kFixtureLists, 23, "wrong-end-moves", nullptr,
     {"main list: head -> i:1 -> 3 -> 5 -> 5 -> j:7 -> 8 -> NULL",
      "j points at 7, where the right move leaves it at 8."}},
    {kPair, kFixtureLists, 23, "sum-not-equal", nullptr,
     {"main list: head -> i:1 -> 3 -> 5 -> 5 -> 7 -> j:8 -> NULL"}},
    {kInsertion, kFixtureLists, 27, "link-order-lost-rest", nullptr,
     {"main list: head -> 1 -> 3 -> 5 -> predecessor:5 -> +i:6 -> (back to 6)",
      "7, 8 can no longer be reached from head, and nothing frees them: 2 nodes lost.",
      "6 now points at itself: a walk along the list goes round it for ever."}},
    {kCircle, kFixtureLists, 2, "count-one-short", nullptr,
     {"circle: 1 -> predecessor:2 -> ~removed:3~ -> 4 -> 5 -> 6 -> 7 -> (back to 1)",
      "gone: +3",
      "Person 3 leaves the circle, not person 4."}},
};
// clang-format on

const int kSeedsTried = 40;

TEST(Practice, EachMisconceptionIsDrawnAsTheContainerLeavesACopy) {
    for (const Consequence& c : kConsequences) {
        SCOPED_TRACE(std::string("entry ") + std::to_string(c.run.entry) + ", step " +
                     std::to_string(c.step) + ", " + c.mistake);
        // Up to four of the moves possible at a step are offered, drawn by
        // the seed: the first seed that offers the mistake there.
        std::vector<std::string> options = c.options;
        Offered first;
        int wrong = -1;
        for (int seed = 1; seed <= kSeedsTried && wrong < 0; ++seed) {
            options = c.options;
            options.push_back("--seed=" + std::to_string(seed));
            first = offered(c.run, options);
            for (const Json& move : first.moves) {
                for (std::size_t i = 0; move["step"] == c.step && i < move["choices"].size(); ++i) {
                    const Json& choice = move["choices"][i];
                    const bool named =
                        c.words == nullptr || choice["text"].get<std::string>().rfind(c.words, 0) == 0;
                    wrong = choice["mistake"] == c.mistake && named ? static_cast<int>(i) : wrong;
                }
            }
        }
        ASSERT_GE(wrong, 0) << c.mistake << " is not offered at step " << c.step;
        const auto answer = [&](const Json& move) { return move["step"] == c.step ? wrong : rightOf(move); };
        options.push_back("--practice=99");
        const RunResult result = runPiped(inputWith(c.run, first.moves, first.steps, answer), kWide, false,
                                          practising(c.run, options));
        ASSERT_EQ(result.status, 0) << result.err;
        const std::size_t chosen =
            result.out.find(std::string("\n\tYour move: ") + static_cast<char>('a' + wrong));
        ASSERT_NE(chosen, std::string::npos) << result.out;
        std::size_t at = result.out.find('\n', chosen + 2);
        for (const std::string& line : c.drawn) {
            const std::string expected = "\n\t  " + line + "\n";
            EXPECT_EQ(result.out.compare(at, expected.size(), expected), 0)
                << "expected: " << expected << "\nafter the move:\n"
                << result.out.substr(chosen, 600);
            at += expected.size() - 1;
        }
        EXPECT_EQ(countOf(result.out, std::string("(") + c.mistake + "): "), 1u);
    }
}

} // namespace

namespace {

// Entry 8 on the five values, [2, 5], every element a move; its moves as
// offered, and a run of it with these answers, a line each.
const std::vector<std::string> kEveryMove = {"--list=1,7,4,3,9", "--practice=5"};

struct Graded {
    RunResult result;
    std::vector<Json> moves;
    std::vector<Json> scores;
};
Graded practisedWith(const std::string& answers, const std::vector<std::string>& more) {
    TraceFile trace;
    std::vector<std::string> options = kEveryMove;
    options.push_back(trace.option());
    options.insert(options.end(), more.begin(), more.end());
    Graded graded{
        runPiped(kInterval.before + answers + "\n10\n\n", kWide, false, practising(kInterval, options)),
        trace.records("move"), trace.records("score")};
    return graded;
}

std::string letterOf(int index) { return std::string(1, static_cast<char>('a' + index)) + "\n"; }
int wrongOf(const Json& move) { return (rightOf(move) + 1) % static_cast<int>(move["choices"].size()); }

} // namespace

TEST(Practice, FixMakesTheRightMoveAndUndoAsksAgainThreeTriesAtMost) {
    const std::vector<Json> moves = offered(kInterval, kEveryMove).moves;
    ASSERT_EQ(moves.size(), 5u);
    // Every move wrong, once (fix) or three times (undo); with undo, the
    // first move also wrong once and then right.
    std::string wrongOnce;
    std::string wrongThrice;
    std::string thenRight;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        wrongOnce += letterOf(wrongOf(moves[i]));
        wrongThrice += repeated(letterOf(wrongOf(moves[i])), 3);
        thenRight +=
            i == 0 ? letterOf(wrongOf(moves[i])) + letterOf(rightOf(moves[i])) : letterOf(rightOf(moves[i]));
    }
    const struct {
        std::string answers;
        std::vector<std::string> grading;
        std::size_t tries; // of the first move
        int right, fixed;  // the run's score
        std::string said;  // the score as the run says it
    } cases[] = {
        {wrongOnce, {}, 1, 0, 5, "\tPractice: 0 of 5 moves right at the first try; 5 fixed."},
        {wrongOnce, {"--grading=fix"}, 1, 0, 5, "\tPractice: 0 of 5 moves right at the first try; 5 fixed."},
        {wrongThrice,
         {"--grading=undo"},
         3,
         0,
         5,
         "\tPractice: 0 of 5 moves right at the first try; 5 fixed."},
        {thenRight, {"--grading=undo"}, 2, 4, 0, "\tPractice: 4 of 5 moves right at the first try; 0 fixed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        const Graded run = practisedWith(c.answers, c.grading);
        ASSERT_EQ(run.result.status, 0) << run.result.err;
        ASSERT_EQ(run.moves.size(), 5u);
        EXPECT_EQ(run.moves[0]["answers"].size(), c.tries);
        EXPECT_EQ(run.moves[0]["fixed"], c.fixed > 0);
        ASSERT_EQ(run.scores.size(), 1u);
        EXPECT_EQ(run.scores[0]["right"], c.right);
        EXPECT_EQ(run.scores[0]["asked"], 5);
        EXPECT_EQ(run.scores[0]["fixed"], c.fixed);
        EXPECT_EQ(run.scores[0]["mistakes"].empty(), c.fixed == 0 && c.tries == 1);
        EXPECT_EQ(countOf(run.result.out, c.said + "\n"), 1u) << run.result.out;
        EXPECT_EQ(countOf(run.result.out, "\tThe right move, made now: "), static_cast<std::size_t>(c.fixed));
        EXPECT_EQ(countOf(run.result.out, "\tUndone: the lists are as they were. Try again."),
                  c.tries == 3 ? 10u : c.tries - 1);
        EXPECT_EQ(countOf(run.result.out, "\tMove 1, try 2 of 3: "), c.tries >= 2 ? 1u : 0u);
        EXPECT_EQ(countOf(run.result.out, "\tMove 1, try 3 of 3: "), c.tries == 3 ? 1u : 0u);
    }
}

TEST(Practice, TheReportGetsALinePerRunAndItsHeaderOnce) {
    char name[] = "/tmp/linklist-report-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string report = std::string("--report=") + name;
    const std::vector<Json> moves = offered(kInterval, kEveryMove).moves;
    std::string answers = letterOf(wrongOf(moves[0]));
    for (std::size_t i = 1; i < moves.size(); ++i) {
        answers += letterOf(rightOf(moves[i]));
    }
    // A practice run in each of two sessions, then a quiz run.
    for (int session = 0; session < 2; ++session) {
        const RunResult practice =
            runPiped(kInterval.before + answers + "\n10\n\n", kWide, false,
                     practising(kInterval, {"--list=1,7,4,3,9", "--practice=5", report}));
        ASSERT_EQ(practice.status, 0) << practice.err;
    }
    const RunResult quiz = runPiped("8\n2\n5\na\n\n10\n\n", kWide, false,
                                    programWith({"--list=1,7,4,3,9", "--lang=zh", "--quiz=1", report}));
    ASSERT_EQ(quiz.status, 0) << quiz.err;
    const std::string text = fileText(name);
    std::remove(name);
    const std::string stamp = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z";
    const std::string practised = stamp + ",11,en,8,practice,5,4,1," +
                                  moves[0]["choices"][wrongOf(moves[0])]["mistake"].get<std::string>() +
                                  ",," LINKLIST_VERSION ",,n=5;grading=fix,2;5," + stamp +
                                  ",[0-9]+,0,1;1;1;1;1\n";
    const std::regex expected(
        "time,seed,lang,entry,mode,asked,right,fixed,mistakes,student,version,assignment,"
        "settings,inputs,started,seconds,unanswered,tries\n" +
        practised + practised + stamp + ",,zh,8,quiz,1,[01],0,,," LINKLIST_VERSION ",,n=1,2;5," + stamp +
        ",[0-9]+,0,1\n");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(Practice, InputThatEndsAtAMoveRecordsItAndTheRestUnanswered) {
    const std::vector<Json> moves = offered(kInterval, kEveryMove).moves;
    const Graded run = practisedWith(letterOf(rightOf(moves[0])), {});
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.err, "");
    ASSERT_EQ(run.moves.size(), 5u);
    EXPECT_EQ(run.moves[0]["answers"], Json::array({rightOf(moves[0])}));
    for (std::size_t i = 1; i < run.moves.size(); ++i) {
        EXPECT_EQ(run.moves[i]["answers"], Json::array({nullptr}));
        EXPECT_EQ(run.moves[i]["fixed"], true);
    }
    EXPECT_EQ(countOf(run.result.out, "\tNo move (input ended): the right move, made now: "), 4u);
    EXPECT_EQ(countOf(run.result.out, "\tStep "), 5u);
    ASSERT_EQ(run.scores.size(), 1u);
    EXPECT_EQ(run.scores[0]["right"], 1);
    EXPECT_EQ(run.scores[0]["asked"], 5);
    EXPECT_NE(run.result.out.find("Practice, all entries run: 1 of 5 moves right"), std::string::npos);
}

TEST(Practice, ALineThatIsNoMoveGetsTheNoticeAndTheMoveAgain) {
    const std::vector<Json> moves = offered(kInterval, kEveryMove).moves;
    const std::string right = letterOf(rightOf(moves[0]));
    // Empty, two letters, a letter past the choices, then the letter with
    // blanks around it, in upper case.
    const std::string past = letterOf(static_cast<int>(moves[0]["choices"].size()));
    std::string upper = right;
    upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    const Graded run = practisedWith("\nab\n" + past + " \t" + upper, {});
    EXPECT_EQ(run.result.status, 0);
    ASSERT_FALSE(run.moves.empty());
    EXPECT_EQ(run.moves[0]["answers"], Json::array({rightOf(moves[0])}));
    const std::string firstMove = run.result.out.substr(0, run.result.out.find("\tRight: "));
    EXPECT_EQ(countOf(firstMove, "Invalid. Please input again"), 3u);
    EXPECT_EQ(countOf(firstMove, "\tMove 1: "), 4u);
}

// A right move, a wrong one undone, a line that is no move, another wrong
// one undone, the right one, the last move right.
TEST(Practice, OneEntryInBothLanguagesByteForByte) {
    for (const char* lang : {"en", "zh"}) {
        const RunResult result =
            runPiped("8\n2\n5\na\nb\nx\nc\na\nb\n\n10\n\n", kWidth80, false,
                     programWith({"--list=1,7,4,3,9", std::string("--lang=") + lang, "--practice=3",
                                  "--grading=undo", "--seed=4", "--code=off"}));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, fileText(LINKLIST_SOURCE_DIR "/tests/practice_expected/entry8-" +
                                       std::string(lang) + ".txt"));
    }
}

TEST(Practice, UsageErrors) {
    expectUsageErrors({
        {{"--practice", "--quiz"}, "linklist-demo: --practice: not with --quiz"},
        {{"--practice", "--steps=run"},
         "linklist-demo: --practice: not with --steps=run (the moves read answers)"},
        {{"--practice", "--grow"}, "linklist-demo: --grow: not with --practice"},
        {{"--grading=undo"}, "linklist-demo: --grading: only with --practice"},
        {{"--report=r.csv"}, "linklist-demo: --report: only with --quiz, --practice or --check"},
        {{"--report=r.csv", "--steps"}, "linklist-demo: --report: only with --quiz, --practice or --check"},
        {{"--practice=0"}, "linklist-demo: --practice: \"0\" is not a number of moves from 1 to 99"},
        {{"--practice=100"}, "linklist-demo: --practice: \"100\" is not a number of moves from 1 to 99"},
        {{"--practice", "--grading=again"}, "linklist-demo: --grading: \"again\" is neither fix nor undo"},
    });
}
