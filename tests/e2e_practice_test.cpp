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
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "gbk.h"
#include "learning_runs.h"
#include "process.h"
#include "trace_records.h"

namespace {

using namespace learning;

// The drawings are compared as whole lines, so the width is set far above the longest line
// expected here; at a narrower one a list could be broken over two lines and no longer match.
const Environment kWide = {{"COLUMNS", "200"}};

// The program on the fixture lists, with these options too.
Command practising(const EntryInput& run, const std::vector<std::string>& more) {
    // The copy matters, as kFixture is shared by the tests. The caller's options go last, so a
    // --list or --seed given by a test comes after whatever the fixture and the entry put on the
    // command line.
    std::vector<std::string> arguments = kFixture;
    arguments.push_back(run.option);
    arguments.insert(arguments.end(), more.begin(), more.end());
    return programWith(arguments);
}

// The moves an entry asks on the fixture lists, every one it can (any
// answers: those left over are refused by the prompts after them), and its
// steps, from the trace.
struct Offered {
    // A record holds the step it belongs to, its choices (each with a text and a mistake), the
    // index of the right choice, the answers given and whether the program had to fix it.
    std::vector<Json> moves;
    std::vector<Json> steps;
};
// Scouting run: a test learns from it which choices will be offered and where the right one
// stands, then builds the real input. That only works if the second run gets the same lists, entry
// and seed, so pass here whatever the second run will have that affects the moves.
Offered offered(const EntryInput& run, const std::vector<std::string>& more = {}) {
    TraceFile trace;
    // 99 is the largest number --practice accepts, so no lower limit of the caller's holds moves
    // back.
    std::vector<std::string> options = {"--practice=99", trace.option()};
    options.insert(options.end(), more.begin(), more.end());
    // Answers are supplied on both sides of afterSort because an entry that sorts first may ask
    // moves during the sort and again after its next prompt. Forty on each side must cover the
    // moves asked there; the closing 10 and blank line leave the program.
    const RunResult result =
        runPiped(run.before + repeated("a\n", 40) + run.afterSort + repeated("a\n", 40) + "10\n\n", kWide,
                 false, practising(run, options));
    // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which a function that returns
    // Offered can't do.
    EXPECT_EQ(result.status, 0) << result.err;
    return {trace.records("move"), trace.records("step")};
}

// An index into the move's choices, counted from 0; letterOf turns it into what the user types.
int rightOf(const Json& move) { return move["right"].get<int>(); }

// The printed lists of a run: its lines that hold only numbers and tabs.
std::vector<std::string> printedLists(const std::string& out) {
    // Keeps a line such as "3\t5\t8" and drops a drawn list such as "head -> 3 -> NULL", whose
    // letters, spaces and arrows are outside the allowed set. The minus sign is in the set for
    // negative values. Blank lines are skipped, so spacing may differ between two runs.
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
    for (const EntryInput& run : entryRuns()) {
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
    // Where the move builds its act: the statements put in order, by their code.
    std::vector<std::string> order = {};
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
const EntryInput kDifference{2, "2\n"};
const EntryInput kFromOneInChinese{8, "8\n1\n5\n", "", "--lang=zh"};

// clang-format off
const Consequence kConsequences[] = {
    {kInterval, kFive, 1, "or-for-and", nullptr,
     {"main list: predecessor:head -> ~removed:1~ -> i:7 -> 4 -> 3 -> 9 -> NULL",
      "Unlike the right move, the main list now lacks 1."}, {"predecessor->next = removed->next", "delete removed"}},
    {kInterval, kFive, 1, "or-for-and", nullptr,
     {"main list: predecessor:head -> ~removed:1~ -> i:7 -> 4 -> 3 -> 9 -> NULL",
      "1 is no longer reachable but not freed: 1 node leaked."}, {"predecessor->next = removed->next"}},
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
      "3 in the main list is passed over: nothing ever deals with it."}, {"predecessor->next = removed->next", "delete removed", "++i"}},
    {kInterval, kFour, 4, "unlink-without-free", nullptr,
     {"main list: head -> 1 -> predecessor:7 -> ~removed:3~ -> NULL",
      "3 is no longer reachable but not freed: 1 node leaked."}, {"predecessor->next = removed->next"}},
    {kInterval, kFive, 3, "free-before-relink", nullptr,
     {"main list: head -> 1 -> predecessor:7 -> (freed memory)",
      "removed->next was read from freed memory (undefined behaviour): the chain is cut after 7.",
      "3, 9 can no longer be reached from head, and nothing frees them: 2 nodes lost."}, {"delete removed", "predecessor->next = removed->next"}},
    {kIntersection, kFixtureLists, 3, "tail-not-moved", nullptr,
     {"second list (main): head -> 5 -> 3 -> 5 -> 8 -> 1 -> 7 -> NULL",
      "first list (new): head -> p:3 -> 9 -> 1 -> 8 -> 4 -> NULL",
      "intersection: head -> +3 -> NULL",
      "tail still points at the head node: the next append links after the head node and cuts 3 off."},
     {"tail->next = node"}},
    {kMerge, kFixtureLists, 3, "exchange-equal", nullptr,
     {"first list (main): head -> 3 -> j:5 -> 5 -> 8 -> 1 -> 7 -> NULL",
      "2 writes, and not one value changes."}},
    {kMerge, kFixtureLists, 46, "merge-takes-larger", nullptr,
     {"first list (main): head -> 1 -> 3 -> i:5 -> 5 -> 7 -> 8 -> NULL",
      "second list (new): head -> k:1 -> 3 -> 3 -> 4 -> 8 -> 9 -> NULL",
      "merged list: head -> 1 -> +3 -> NULL",
      "i points at 5, where the right move leaves it at 3.",
      "Unlike the right move, the merged list now lacks 1.",
      "Unlike the right move, the merged list now holds 3 too."}, {"merged.appendElem(t1)", "++i"}},
    {kMerge, kFixtureLists, 54, "merge-stops-early", nullptr,
     {"first list (main): head -> 1 -> 3 -> 5 -> 5 -> 7 -> i:8 -> NULL",
      "second list (new): head -> 1 -> 3 -> 3 -> 4 -> k:8 -> 9 -> NULL",
      "merged list: head -> 1 -> 1 -> 3 -> 3 -> 3 -> 4 -> 5 -> 5 -> 7 -> NULL",
      "Unlike the right move, the merged list now lacks 8.",
      "It stops here: 8 in the first list (main) is never dealt with (1 value).",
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
      "6 now points at itself: a walk along the list goes round it for ever."},
     {"predecessor->next = node", "node->next = predecessor->next"}},
    // A move that comes back to the same test says only that it never ends.
    {kDifference, kFixtureLists, 3, "no-advance", nullptr,
     {"first list (main): head -> 5 -> 3 -> 5 -> 8 -> 1 -> 7 -> NULL",
      "second list (new): head -> p:3 -> 9 -> 1 -> 8 -> 4 -> NULL",
      "Nothing changes, and the loop comes back to the same test: it never ends."}},
    {kInsertion, kFixtureLists, 23, "insert-breaks-order", nullptr,
     {"main list: head -> +i:6 -> 1 -> 3 -> 5 -> 5 -> 7 -> 8 -> NULL",
      "The main list is no longer ascending: 6 now stands before 1."},
     {"node->next = predecessor->next", "predecessor->next = node"}},
    // In Chinese, no blanks around a noun filled in between Chinese words.
    {kFromOneInChinese, kFive, 1, "free-before-relink", nullptr,
     {"主链表：predecessor:head -> （已释放的内存）",
      "removed->next 是从已释放的内存中读出的（未定义行为）：链在头结点之后断了。"}, {"delete removed", "predecessor->next = removed->next"}},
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
                    // A mistake of the order: the act chosen, whatever its own mistake.
                    const bool sought = c.order.empty() ? choice["mistake"] == c.mistake && named
                                                        : choice.value("builds", false);
                    wrong = sought ? static_cast<int>(i) : wrong;
                }
            }
        }
        ASSERT_GE(wrong, 0) << c.mistake << " is not offered at step " << c.step;
        const auto answer = [&](const Json& move) { return move["step"] == c.step ? wrong : rightOf(move); };
        // The statements of the row, by their places in the move's pool.
        const auto order = [&](const Json& move) -> std::optional<std::string> {
            if (move["step"] != c.step || c.order.empty()) {
                return std::nullopt;
            }
            Json places = Json::array();
            for (const std::string& statement : c.order) {
                const auto& pool = move["pool"];
                places.push_back(std::find(pool.begin(), pool.end(), statement) - pool.begin());
            }
            return orderLetters(places);
        };
        options.push_back("--practice=99");
        const RunResult result = runPiped(inputWith(c.run, first.moves, first.steps, answer, order), kWide,
                                          false, practising(c.run, options));
        ASSERT_EQ(result.status, 0) << result.err;
        const bool chinese = c.run.option == "--lang=zh";
        const std::size_t chosen =
            result.out.find(toGbk(chinese ? "\n\t做错了：" : "\n\tWrong: ") + static_cast<char>('a' + wrong));
        ASSERT_NE(chosen, std::string::npos) << result.out;
        std::size_t at = result.out.find('\n', chosen + 2);
        for (const std::string& line : c.drawn) {
            const std::string expected = "\n\t  " + toGbk(line) + "\n";
            EXPECT_EQ(result.out.compare(at, expected.size(), expected), 0)
                << "expected: " << expected << "\nafter the move:\n"
                << result.out.substr(chosen, 600);
            at += expected.size() - 1;
        }
        EXPECT_EQ(countOf(result.out, chinese ? toGbk(std::string("（") + c.mistake + "）：")
                                              : std::string("(") + c.mistake + "): "),
                  1u);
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
// answers is raw input, each answer with its own line break; more comes after the common options
// and carries the grading, if any.
Graded practisedWith(const std::string& answers, const std::vector<std::string>& more) {
    TraceFile trace;
    std::vector<std::string> options = kEveryMove;
    options.push_back(trace.option());
    options.insert(options.end(), more.begin(), more.end());
    // Members in a braced list are initialised from left to right, so the program has finished
    // before the trace is read. Reordering the members of Graded would break this.
    Graded graded{
        runPiped(kInterval.before + answers + "\n10\n\n", kWide, false, practising(kInterval, options)),
        trace.records("move"), trace.records("score")};
    return graded;
}

// 0 gives "a" and 2 gives "c", each with the line break that sends it.
std::string letterOf(int index) { return std::string(1, static_cast<char>('a' + index)) + "\n"; }
// The choice after the right one, going round at the end: with three choices and the right one at
// 2, (2 + 1) % 3 gives 0. Which mistake it is depends on the move.
int wrongOf(const Json& move) { return (rightOf(move) + 1) % static_cast<int>(move["choices"].size()); }

// The reply that takes choice `index` (as lettered at the try `tried`, from
// 0) of a move and, where it builds its act, its statements in the right
// order, lettered as at that try.
std::string replyTo(const Json& move, int index, std::size_t tried = 0) {
    const int choice = tried == 0 ? index : move["lettered"].at(tried).at(index).get<int>();
    std::string reply = letterOf(index);
    if (move["choices"].at(choice).value("builds", false)) {
        const Json& lettered = move["poolLettered"].at(tried);
        Json places = Json::array();
        for (const Json& statement : move["rightOrder"]) {
            places.push_back(std::find(lettered.begin(), lettered.end(), statement) - lettered.begin());
        }
        reply += orderLetters(places) + "\n";
    }
    return reply;
}

// The answers to the moves of kEveryMove with undo, each try right or wrong
// as `plan` says (a move's tries, in order). A try after the first letters
// the moves afresh, so each try's letter is read from the trace of a run
// that ends there: its `lettered` names the order of that try.
std::string undoAnswers(const std::vector<std::vector<bool>>& plan) {
    std::string answers;
    for (std::size_t move = 0; move < plan.size(); ++move) {
        for (std::size_t tried = 0; tried < plan[move].size(); ++tried) {
            const Graded probe = practisedWith(answers, {"--grading=undo"});
            const Json& record = probe.moves.at(move);
            const Json& lettered = record["lettered"].at(tried);
            int right = 0;
            for (std::size_t i = 0; i < lettered.size(); ++i) {
                right = lettered[i] == record["right"] ? static_cast<int>(i) : right;
            }
            answers += replyTo(
                record, plan[move][tried] ? right : (right + 1) % static_cast<int>(lettered.size()), tried);
        }
    }
    return answers;
}

} // namespace

TEST(Practice, FixMakesTheRightMoveAndUndoAsksAgainThreeTriesAtMost) {
    const std::vector<Json> moves = offered(kInterval, kEveryMove).moves;
    ASSERT_EQ(moves.size(), 5u);
    // Every move wrong, once (fix) or three times (undo); with undo, the
    // first move also wrong once and then right.
    std::string wrongOnce;
    for (const Json& move : moves) {
        wrongOnce += replyTo(move, wrongOf(move));
    }
    const std::vector<bool> thrice = {false, false, false};
    const std::string wrongThrice = undoAnswers(std::vector<std::vector<bool>>(moves.size(), thrice));
    std::vector<std::vector<bool>> thenRightPlan(moves.size(), {true});
    thenRightPlan[0] = {false, true};
    const std::string thenRight = undoAnswers(thenRightPlan);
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
        EXPECT_EQ(run.moves[0]["lettered"].size(), c.tries);
        EXPECT_EQ(run.moves[0]["rightAt"], c.fixed > 0 ? Json(nullptr) : Json(c.tries));
        EXPECT_EQ(run.moves[0]["answers"].back() == run.moves[0]["right"], c.fixed == 0);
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

// Going through the letters in turn (a, b, c) does not win every move: each
// try after the first letters the moves afresh.
TEST(Practice, UndoLettersTheMovesAfreshAtEachTry) {
    int won = 0;
    int moved = 0;
    int relettered = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        const Graded run =
            practisedWith(repeated("a\nb\nc\n", 5), {"--grading=undo", "--seed=" + std::to_string(seed)});
        for (const Json& move : run.moves) {
            if (move["lettered"].size() < 3) {
                continue; // right at a try before the third
            }
            ++moved;
            won += move["rightAt"].is_null() ? 0 : 1;
            relettered +=
                move["lettered"][0] != move["lettered"][1] || move["lettered"][1] != move["lettered"][2];
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_LT(won, moved);
    EXPECT_GT(relettered, 0);
}

TEST(Practice, TheReportGetsALinePerRunAndItsHeaderOnce) {
    char name[] = "/tmp/linklist-report-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string report = std::string("--report=") + name;
    const std::vector<Json> moves = offered(kInterval, kEveryMove).moves;
    std::string answers = replyTo(moves[0], wrongOf(moves[0]));
    for (std::size_t i = 1; i < moves.size(); ++i) {
        answers += replyTo(moves[i], rightOf(moves[i]));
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
    const Graded run = practisedWith(replyTo(moves[0], rightOf(moves[0])), {});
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
    // Cut at the first right answer, because the lines that practisedWith adds are refused by the
    // second move and would raise the counts.
    const std::string firstMove = run.result.out.substr(0, run.result.out.find("\tRight: "));
    EXPECT_EQ(countOf(firstMove, "Invalid. Please input again"), 3u);
    // Asked once, then again after each of the three refused lines. The refusals do not show up in
    // the move's answers.
    EXPECT_EQ(countOf(firstMove, "\tMove 1: "), 4u);
}

// A right move; a deletion whose statements are refused twice (a letter
// twice, a letter past the pool), then put with delete first, undone; a line
// that is no move; a deletion that unlinks and moves on, undone; the
// deletion in the right order, typed in full-width letters (ｂ　ａ); the last
// move right.
TEST(Practice, OneEntryInBothLanguagesByteForByte) {
    const std::string fullWidthBA = "\xEF\xBD\x82\xE3\x80\x80\xEF\xBD\x81";
    for (const char* lang : {"en", "zh"}) {
        const RunResult result = runPiped(
            "8\n2\n5\na\nb\nb b\nz\nc b\nx\na\na b\na\n" + fullWidthBA + "\nc\n\n10\n\n", kWidth80, false,
            programWith({"--list=1,7,4,3,9", std::string("--lang=") + lang, "--practice=3", "--grading=undo",
                         "--seed=4", "--code=off"}));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, fileText(LINKLIST_SOURCE_DIR "/tests/practice_expected/entry8-" +
                                       std::string(lang) + ".txt"));
    }
}

// The trace of the run above: each move of entry 8 offers the deletion's
// statements (its act stands at every move); the second move's record holds
// the pool as lettered at its first try, the right order, the order put at
// each try (none where the try chose no deletion) and each try's letters.
TEST(Practice, TheTraceRecordsThePoolAndTheOrdersPut) {
    TraceFile trace;
    const std::string fullWidthBA = "\xEF\xBD\x82\xE3\x80\x80\xEF\xBD\x81";
    const RunResult result = runPiped(
        "8\n2\n5\na\nb\nb b\nz\nc b\nx\na\na b\na\n" + fullWidthBA + "\nc\n\n10\n\n", kWidth80, false,
        programWith({"--list=1,7,4,3,9", "--lang=en", "--practice=3", "--grading=undo", "--seed=4",
                     "--code=off", trace.option()}));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<Json> moves = trace.records("move");
    ASSERT_EQ(moves.size(), 3u);
    const Json pool = Json::array({"++i", "predecessor->next = removed->next", "delete removed"});
    for (const Json& move : moves) {
        EXPECT_EQ(move["pool"].size(), 3u);
        EXPECT_EQ(move["rightOrder"].size(), 2u);
    }
    EXPECT_EQ(moves[0]["orders"], Json::array({nullptr}));
    EXPECT_EQ(moves[0]["rightAt"], 1);
    const Json& second = moves[1];
    EXPECT_EQ(second["pool"], pool);
    EXPECT_EQ(second["rightOrder"], Json::array({1, 2}));
    EXPECT_EQ(second["orders"], Json::parse("[[2, 1], [1, 0], [1, 2]]"));
    EXPECT_EQ(second["poolLettered"], Json::parse("[[0, 1, 2], [1, 0, 2], [2, 1, 0]]"));
    EXPECT_EQ(second["answers"].size(), 3u);
    EXPECT_EQ(second["rightAt"], 3);
    EXPECT_EQ(second["fixed"], false);
    EXPECT_EQ(moves[2]["orders"], Json::array({nullptr}));
    EXPECT_EQ(moves[2]["rightAt"], 1);
    const std::vector<Json> scores = trace.records("score");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]["right"], 2);
    EXPECT_EQ(scores[0]["asked"], 3);
    EXPECT_EQ(scores[0]["mistakes"],
              Json::array({"free-before-relink", "unlink-without-free", "skip-after-delete"}));
}

// Entry 4 on the fixture lists, its steps waiting for a reply as at a
// terminal: at every move's feedback the program waits; Enter there runs on
// to the next move, n steps, b goes back; s and c, typed while stepping, run
// on to the next move and never past it. Every move planned is asked.
TEST(Practice, SkipAndRunOnStopAtTheNextMoveAndTheFeedbackWaits) {
    const EntryInput merge{4, "4\n"};
    const std::vector<Json> planned = offered(merge, {"--practice=3"}).moves;
    ASSERT_EQ(planned.size(), 3u);
    const std::string movePrompt = "\tEnter: to the next move  n: step  b: back > ";
    const std::string stepPrompt = "\tEnter: next  b: back  s: skip phase  c: run on > ";
    const struct {
        std::string afterEachMove; // the answer, then the replies after it
        std::size_t stepPrompts;   // waits while stepping
    } cases[] = {
        {"a\n\n", 0}, {"a\nn\ns\n", 3}, {"a\nn\nc\n", 3}, {"a\nb\ns\n", 3}, {"a\nn\n\nc\n", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterEachMove);
        TraceFile trace;
        // Each move answered `a`, with its statements in order where that builds.
        std::string replies;
        for (const Json& move : planned) {
            replies += replyTo(move, 0) + c.afterEachMove.substr(2);
        }
        const RunResult result =
            runPiped(merge.before + replies + "\n10\n\n", kWide, false,
                     practising(merge, {"--practice=3", "--steps=wait", trace.option()}));
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<Json> moves = trace.records("move");
        ASSERT_EQ(moves.size(), planned.size());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(moves[i]["step"], planned[i]["step"]);
            EXPECT_EQ(moves[i]["answers"], Json::array({0}));
        }
        EXPECT_EQ(trace.records("score").at(0)["asked"], 3);
        EXPECT_EQ(countOf(result.out, movePrompt), planned.size());
        EXPECT_EQ(countOf(result.out, stepPrompt), c.stepPrompts);
        EXPECT_EQ(countOf(result.out, "Invalid"), 0u) << result.out;
        // The feedback, then the step the move made, then the wait.
        const std::size_t lastMove = result.out.rfind("\tMove 3: ");
        const std::size_t wait = result.out.find(movePrompt, lastMove);
        ASSERT_NE(wait, std::string::npos);
        const std::string between = result.out.substr(lastMove, wait - lastMove);
        EXPECT_EQ(countOf(between, "\tStep "), 1u) << between;
        EXPECT_EQ(countOf(between, "\tRight: ") + countOf(between, "\tThe right move, made now: "), 1u);
    }
}

TEST(Practice, ARunWithoutAMoveSaysSo) {
    TraceFile trace;
    const RunResult result = runPiped("6\n13\n\n10\n\n", kWide, false,
                                      programWith({"--list=5", "--lang=en", "--practice", trace.option()}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(countOf(result.out, "\n\tPractice: this run had no move to make.\n"), 1u) << result.out;
    EXPECT_EQ(countOf(result.out, " of 0 moves"), 0u);
    EXPECT_EQ(trace.records("score").at(0)["asked"], 0);
}

namespace {

// A choice's text with its numbers masked: the form a student can read
// without reading the lists.
std::string shapeOf(const std::string& text) { return std::regex_replace(text, std::regex("[0-9]+"), "#"); }

// Every move of every entry on the default lists of many seeds, with the
// step each makes.
struct Asked {
    int entry;
    Json move;
    Json step;
};
std::vector<Asked> movesOverSeeds(int seeds) {
    std::vector<Asked> all;
    for (const EntryInput& run : entryRuns()) {
        if (run.option != "--lang=en") {
            continue; // the default lists pick their own second list
        }
        for (int seed = 1; seed <= seeds; ++seed) {
            TraceFile trace;
            const std::string answers = repeated("a\n", 120);
            const RunResult result =
                runPiped(run.before + answers + run.afterSort + answers + "\n10\n\n", kWide, false,
                         programWith({"--lang=en", "--seed=" + std::to_string(seed), "--practice=99",
                                      trace.option()}));
            EXPECT_EQ(result.status, 0) << result.err;
            const std::vector<Json> steps = trace.records("step");
            for (const Json& move : trace.records("move")) {
                all.push_back({run.entry, move, steps.at(move["step"].get<std::size_t>() - 1)});
            }
        }
    }
    return all;
}

} // namespace

// The choices' texts, what the student is shown, never tell the right one:
// at every decision, which forms stand among the choices does not depend on
// which one is right (each form offered as often whichever is right); not
// moving on is offered only in loops whose body moves on, and there at every
// move; and Josephus's choices name who leaves, never the count that the
// question gives.
TEST(Practice, TheChoicesNeverTellTheRightOne) {
    const std::vector<Asked> all = movesOverSeeds(30);
    ASSERT_GT(all.size(), 500u);
    // (entry, phase and decision kind) -> the right choice's form -> the moves, and
    // in how many of them each form stands.
    struct Tally {
        int moves = 0;
        std::map<std::string, int> offering;
    };
    std::map<std::pair<int, std::string>, std::map<std::string, Tally>> tallies;
    // (entry, decision) -> (moves, moves offering not moving on)
    std::map<std::pair<int, std::string>, std::pair<int, int>> noAdvance;
    int josephusMoves = 0;
    int namesTheCount = 0;
    for (const Asked& asked : all) {
        const Json& choices = asked.move["choices"];
        // A decision: its kind, in its phase (entry 5 decides membership twice).
        const std::string kind =
            asked.step["phase"].get<std::string>() + ", " + asked.step["decision"]["kind"].get<std::string>();
        Tally& tally =
            tallies[{asked.entry, kind}][shapeOf(choices[rightOf(asked.move)]["text"].get<std::string>())];
        ++tally.moves;
        std::set<std::string> forms;
        bool offersNoAdvance = false;
        for (const Json& choice : choices) {
            forms.insert(shapeOf(choice["text"].get<std::string>()));
            offersNoAdvance = offersNoAdvance || choice["mistake"] == "no-advance";
        }
        for (const std::string& form : forms) {
            ++tally.offering[form];
        }
        ++noAdvance[{asked.entry, kind}].first;
        noAdvance[{asked.entry, kind}].second += offersNoAdvance ? 1 : 0;
        if (asked.entry == 9) {
            ++josephusMoves;
            const std::string count = " " + std::to_string(asked.step["args"]["reporting"].get<int>()) + " ";
            const std::string right = choices[rightOf(asked.move)]["text"];
            int naming = 0;
            for (const Json& choice : choices) {
                naming +=
                    choice["text"].get<std::string>().find("count" + count) != std::string::npos ? 1 : 0;
            }
            namesTheCount += naming == 1 && right.find("count" + count) != std::string::npos ? 1 : 0;
        }
    }
    const int kEnough = 30;
    for (const auto& [decision, byRight] : tallies) {
        SCOPED_TRACE("entry " + std::to_string(decision.first) + ", " + decision.second);
        std::set<std::string> forms;
        for (const auto& [right, tally] : byRight) {
            for (const auto& [form, count] : tally.offering) {
                forms.insert(form);
            }
        }
        for (const std::string& form : forms) {
            double least = 1;
            double most = 0;
            for (const auto& [right, tally] : byRight) {
                if (tally.moves < kEnough || right == form) {
                    continue; // too few to compare; the right form always stands
                }
                const auto found = tally.offering.find(form);
                const double share = found == tally.offering.end() ? 0 : double(found->second) / tally.moves;
                least = std::min(least, share);
                most = std::max(most, share);
            }
            EXPECT_LE(most - least, 0.25) << form;
        }
    }
    // Entries 1, 3 and 5 walk in for loops, whose header moves on, and so
    // do the sorts (their exchange decisions) of entries 4, 6 and 7.
    for (const auto& [decision, counts] : noAdvance) {
        const int entry = decision.first;
        const bool sort = decision.second.find(", exchange") != std::string::npos;
        const bool whileLoop = (entry == 2 || entry == 7 || entry == 8) && !sort;
        EXPECT_EQ(counts.second, whileLoop ? counts.first : 0)
            << "entry " << entry << ", " << decision.second;
    }
    // The sorts of the default lists (60 values) are among the moves, each
    // often enough to be compared above.
    for (const auto& sort : {std::pair<int, std::string>{4, "sort-first, exchange"},
                             {4, "sort-second, exchange"},
                             {6, "sort, exchange"},
                             {7, "sort, exchange"}}) {
        EXPECT_GE(noAdvance[sort].first, kEnough) << "entry " << sort.first << ", " << sort.second;
    }
    EXPECT_GT(josephusMoves, 0);
    EXPECT_EQ(namesTheCount, 0);
}

// Where a move builds its act from statements, the pool never tells the
// right order: at every decision the same statements stand in it whichever
// choice is right (numbers masked), every choice is a statement sequence of
// the entry's or the act, and the right order's first statement stands at
// every letter of the pool, drawn with the move's letters.
TEST(Practice, ThePoolOfStatementsNeverTellsTheRightOrder) {
    const std::vector<Asked> all = movesOverSeeds(30);
    std::map<std::pair<int, std::string>, std::set<std::multiset<std::string>>> pools;
    std::map<std::pair<int, std::string>, std::map<int, int>> firstAt; // decision -> letter -> moves
    std::map<std::pair<int, std::string>, int> built;
    for (const Asked& asked : all) {
        if (!asked.move.contains("pool")) {
            continue;
        }
        const std::pair<int, std::string> decision = {asked.entry, asked.step["decision"]["kind"]};
        ++built[decision];
        std::multiset<std::string> pool;
        for (const Json& statement : asked.move["pool"]) {
            pool.insert(shapeOf(statement.get<std::string>()));
        }
        pools[decision].insert(pool);
        const Json& rightOrder = asked.move["rightOrder"];
        ASSERT_FALSE(rightOrder.empty());
        ++firstAt[decision][rightOrder[0].get<int>()];
        // One choice builds the act, whichever is right; the merge's two,
        // one for each side's value.
        int building = 0;
        for (const Json& choice : asked.move["choices"]) {
            building += choice.value("builds", false) ? 1 : 0;
        }
        EXPECT_EQ(building, asked.entry == 4 ? 2 : 1) << asked.move.dump();
        EXPECT_EQ(asked.move["orders"].size(), asked.move["answers"].size());
        EXPECT_EQ(asked.move["poolLettered"].size(), asked.move["answers"].size());
    }
    // Deletions (entries 2 and 8), appends (entries 1, 3, 5), the merge (4)
    // and the link-in (7) build theirs.
    for (const int entry : {1, 2, 3, 4, 5, 7, 8}) {
        EXPECT_TRUE(
            std::any_of(built.begin(), built.end(),
                        [entry](const auto& at) { return at.first.first == entry && at.second >= 30; }))
            << "entry " << entry;
    }
    for (const auto& [decision, seen] : pools) {
        SCOPED_TRACE("entry " + std::to_string(decision.first) + ", " + decision.second);
        EXPECT_EQ(seen.size(), 1u) << "the pool's statements depend on the move";
        const std::size_t size = seen.begin()->size();
        for (std::size_t letter = 0; letter < size; ++letter) {
            const double share = double(firstAt[decision][static_cast<int>(letter)]) / built[decision];
            EXPECT_GE(share, 0.5 / static_cast<double>(size)) << "letter " << letter;
        }
    }
}

namespace {

// A practice run of an entry on the default lists of seed 42, at 80
// columns, three moves answered a.
RunResult practisedOnDefaults(const std::string& entry, const TraceFile& trace) {
    return runPiped(entry + "\n" + repeated("a\n", 3) + "\n10\n\n", kWidth80, false,
                    programWith({"--lang=en", "--seed=42", "--code=off", "--practice", trace.option()}));
}

} // namespace

// At a membership move the list searched stands whole, however long, so
// that the move can be worked out from the screen: entry 1 on the default
// lists (60 values each).
// The sorts' inner loop is a for loop whose header moves j on: their moves
// never offer testing the pair again, on the fixture lists (a step per
// comparison) and on the default lists (a step per pass, its moves inside it).
TEST(Practice, TheSortsForLoopIsNeverAskedToTestAgain) {
    const auto onDefaults = [](const EntryInput& run) {
        TraceFile trace;
        const std::string answers = repeated("a\n", 40);
        const RunResult result =
            runPiped(run.before + answers + run.afterSort + answers + "\n10\n\n", kWide, false,
                     programWith({"--lang=en", "--seed=42", "--code=off", "--practice=30", trace.option()}));
        EXPECT_EQ(result.status, 0) << result.err;
        return Offered{trace.records("move"), trace.records("step")};
    };
    for (const auto& [run, defaults] : {std::pair<EntryInput, bool>{kMerge, false},
                                        {kPair, false},
                                        {kMerge, true},
                                        {kPair, true},
                                        {kInsertion, true}}) {
        SCOPED_TRACE("entry " + std::to_string(run.entry) +
                     (defaults ? ", default lists" : ", fixture lists"));
        const Offered all = defaults ? onDefaults(run) : offered(run);
        int sortMoves = 0;
        for (const Json& move : all.moves) {
            const Json& step = all.steps.at(move["step"].get<std::size_t>() - 1);
            if (step["decision"]["kind"] != "exchange") {
                continue;
            }
            ++sortMoves;
            for (const Json& choice : move["choices"]) {
                EXPECT_NE(choice["mistake"], "no-advance") << choice["text"];
            }
        }
        EXPECT_GT(sortMoves, 0);
    }
}

TEST(Practice, TheListSearchedStandsWholeAtItsMove) {
    TraceFile trace;
    const RunResult result = practisedOnDefaults("1", trace);
    ASSERT_EQ(result.status, 0) << result.err;
    std::string chain = "head";
    for (const Json& list : trace.records("list")) {
        if (list["id"] == "main") {
            for (const Json& node : list["nodes"]) {
                chain += " -> " + std::to_string(node[1].get<int>());
            }
        }
    }
    chain += " -> NULL";
    ASSERT_GT(countOf(chain, " -> "), 40u);
    const std::vector<Json> moves = trace.records("move");
    ASSERT_EQ(moves.size(), 3u);
    for (std::size_t move = 1; move <= moves.size(); ++move) {
        const std::size_t from = result.out.find("\tMove " + std::to_string(move) + ": ");
        const std::size_t to = result.out.find("\tYour move:", from);
        ASSERT_NE(to, std::string::npos);
        const std::string shown =
            std::regex_replace(result.out.substr(from, to - from), std::regex(" ->\n\t    "), " -> ");
        EXPECT_NE(shown.find("second list (main): " + chain), std::string::npos) << shown;
    }
}

// Before an entry's first step, in quiz and practice modes, a lesson in the
// menu's language, once; through a pipe it waits for nothing (the inputs of
// the other tests answer the same moves). Step mode alone has none.
TEST(Practice, ALessonStandsBeforeEachEntrysFirstStep) {
    for (const EntryInput& run : entryRuns()) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE("entry " + std::to_string(run.entry) + (english ? ", en" : ", zh"));
            const std::string input =
                run.before + repeated("a\n", 40) + run.afterSort + repeated("a\n", 40) + "10\n\n";
            const std::string heading = toGbk(english ? "\n\tBefore the steps: " : "\n\t开始之前：");
            // What comes first after the entry's prompts: a step, a move or a question.
            const std::vector<std::string> firsts = {toGbk(english ? "\tStep 1 " : "\t第 1 步"),
                                                     toGbk(english ? "\tMove 1: " : "\t第 1 次操作"),
                                                     toGbk(english ? "\tQuestion 1: " : "\t第 1 题")};
            for (const std::string mode : {"--practice=99", "--quiz=99", "--steps"}) {
                std::vector<std::string> arguments = kFixture;
                arguments.insert(arguments.end(), {run.option, english ? "--lang=en" : "--lang=zh", mode});
                const RunResult result = runPiped(input, kWide, false, programWith(arguments));
                ASSERT_EQ(result.status, 0) << result.err;
                const bool learning = mode != "--steps";
                EXPECT_EQ(countOf(result.out, heading), learning ? 1u : 0u) << mode;
                std::size_t first = std::string::npos;
                for (const std::string& marker : firsts) {
                    first = std::min(first, result.out.find(marker));
                }
                if (learning) {
                    EXPECT_LT(result.out.find(heading), first) << mode;
                }
            }
        }
    }
}

// A compound mistake records every misconception it makes: a value that
// stays (entry 8, 1 outside [2, 5]) deleted, its statements put as unlinking
// alone, is both either-bound-for-both and unlinking without freeing, in the
// trace, the score, the class report and the explanations said.
TEST(Practice, ACompoundMistakeRecordsEachMisconception) {
    const std::vector<std::string> options = {"--list=1,7,4,3,9", "--practice=5", "--seed=1"};
    const Offered first = offered(kInterval, options);
    ASSERT_EQ(first.moves.at(0)["step"], 1);
    const Json& choices = first.moves.at(0)["choices"];
    int deletion = -1;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].value("builds", false)) {
            deletion = static_cast<int>(i);
            EXPECT_EQ(choices[i]["mistake"], "or-for-and");
        }
    }
    ASSERT_GE(deletion, 0);
    const Json& pool = first.moves.at(0)["pool"];
    const auto unlink = std::find(pool.begin(), pool.end(), "predecessor->next = removed->next");
    ASSERT_NE(unlink, pool.end()) << pool;
    const int unlinkAt = static_cast<int>(unlink - pool.begin());
    char name[] = "/tmp/linklist-report-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    TraceFile trace;
    std::vector<std::string> more = options;
    more.insert(more.end(), {std::string("--report=") + name, trace.option()});
    const auto answer = [deletion](const Json& move) { return move["step"] == 1 ? deletion : rightOf(move); };
    const auto order = [unlinkAt](const Json& move) -> std::optional<std::string> {
        return move["step"] == 1 ? std::optional<std::string>(orderLetters(Json::array({unlinkAt})))
                                 : std::nullopt;
    };
    const RunResult result = runPiped(inputWith(kInterval, first.moves, first.steps, answer, order), kWide,
                                      false, practising(kInterval, more));
    const std::string report = fileText(name);
    std::remove(name);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(trace.records("move").at(0)["orders"], Json::array({Json::array({unlinkAt})}));
    EXPECT_EQ(trace.records("score").at(0)["mistakes"], Json::array({"or-for-and", "unlink-without-free"}));
    EXPECT_NE(report.find(",or-for-and;unlink-without-free,"), std::string::npos) << report;
    EXPECT_EQ(countOf(result.out, "(or-for-and): "), 1u);
    EXPECT_EQ(countOf(result.out, "(unlink-without-free): "), 1u);
    EXPECT_EQ(countOf(result.out, "1 node leaked."), 1u);
}

// A deletion put as moving on alone (entry 8, 1, 7, 4, 3, 9 in [2, 5]): at a
// value kept (1, step 1) it leaves the lists as the right move and counts as
// right; at a value deleted (4, step 3) it is wrong, the node staying, and no
// misconception of the table names it.
TEST(Practice, ADeletionThatOnlyMovesOnCountsAsWhatTheListsShow) {
    const std::vector<std::string> options = {"--list=1,7,4,3,9", "--practice=5", "--seed=1"};
    const Offered first = offered(kInterval, options);
    struct Case {
        int step;
        Json rightAt;
        const char* said;
        std::size_t unnamed;
    };
    const Case cases[] = {{1, 1, "\tRight: a) move on: ++i.\n", 0},
                          {3, nullptr, "\tWrong: c) delete the node at i: ++i\n", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TraceFile trace;
        std::vector<std::string> more = options;
        more.push_back(trace.option());
        const auto deletionOf = [](const Json& move) {
            const Json& choices = move["choices"];
            for (std::size_t i = 0; i < choices.size(); ++i) {
                if (choices[i].value("builds", false)) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        const auto answer = [&](const Json& move) {
            return move["step"] == c.step ? deletionOf(move) : rightOf(move);
        };
        const auto order = [&](const Json& move) -> std::optional<std::string> {
            if (move["step"] != c.step) {
                return std::nullopt;
            }
            const Json& pool = move["pool"];
            const auto on = std::find(pool.begin(), pool.end(), "++i");
            return orderLetters(Json::array({static_cast<int>(on - pool.begin())}));
        };
        const RunResult result = runPiped(inputWith(kInterval, first.moves, first.steps, answer, order),
                                          kWide, false, practising(kInterval, more));
        ASSERT_EQ(result.status, 0) << result.err;
        Json asked;
        for (const Json& move : trace.records("move")) {
            asked = move["step"] == c.step ? move : asked;
        }
        ASSERT_FALSE(asked.is_null());
        EXPECT_EQ(asked["rightAt"], c.rightAt);
        EXPECT_EQ(asked["orders"].at(0).size(), 1u);
        EXPECT_EQ(trace.records("score").at(0)["mistakes"], Json::array());
        EXPECT_NE(result.out.find(c.said), std::string::npos) << result.out;
        EXPECT_EQ(countOf(result.out,
                          "No misconception of the table names this move: the lists above say what it does."),
                  c.unnamed);
        EXPECT_EQ(countOf(result.out, "the main list now holds 4 too."), c.unnamed);
    }
}

// A list the moves append to shows its last node at the move, tail there,
// however long it is: entry 4's merge on the default lists.
TEST(Practice, TheListAppendedToShowsItsTailAtTheMove) {
    TraceFile trace;
    const RunResult result = practisedOnDefaults("4", trace);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<Json> steps = trace.records("step");
    int merges = 0;
    for (const Json& move : trace.records("move")) {
        const Json& step = steps.at(move["step"].get<std::size_t>() - 1);
        if (step["phase"] != "merge") {
            continue;
        }
        ++merges;
    }
    ASSERT_GT(merges, 0);
    // Each merge move's merged list ends at tail, its last node.
    const std::regex mergedAtMove(
        "Which value is appended to the merged list next\\?\\n(\t  .*\\n)*?\t  merged list: "
        "((.|\\n\t    )*?)NULL\\n\tYour move:");
    std::size_t found = 0;
    for (std::sregex_iterator at(result.out.begin(), result.out.end(), mergedAtMove), end; at != end; ++at) {
        ++found;
        EXPECT_TRUE(std::regex_search((*at)[2].str(), std::regex("tail:[0-9]+ ->\\s*$"))) << (*at)[0].str();
    }
    EXPECT_EQ(found, static_cast<std::size_t>(merges));
}

namespace {

// What an entry on the fixture lists shows at each of its moves, the code
// on: from "Move N:" to its choices, every move it can ask answered a.
std::vector<std::string> moveBlocksWithCode(const EntryInput& run) {
    std::vector<std::string> arguments = kFixture;
    arguments.erase(std::find(arguments.begin(), arguments.end(), "--code=off"));
    arguments.insert(arguments.end(), {run.option, "--practice=99"});
    const RunResult result =
        runPiped(run.before + repeated("a\n", 40) + run.afterSort + repeated("a\n", 40) + "10\n\n", kWide,
                 false, programWith(arguments));
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> blocks;
    for (std::size_t at = result.out.find("\tMove "); at != std::string::npos;
         at = result.out.find("\tMove ", at + 1)) {
        blocks.push_back(result.out.substr(at, result.out.find("\tYour move:", at) - at));
    }
    return blocks;
}

} // namespace

// At a move the code marks the line whose test the move decides (never
// the line of the move itself, which would tell it): every move of every
// entry on the fixture lists, the line read whole however it wraps.
TEST(Practice, TheCodeAtAMoveMarksTheLineThatDecides) {
    const std::vector<std::string> deciding = {
        "if (lower <= tmp && tmp <= upper) {",
        "s = nextPosition(m, s, i);",
        "const bool fromFirst = t1 <= t2;",
        "const bool exchange = t2 < t1;",
        "while (i <= s.getLen() && value > s.getElem(i)) {",
        "const int order = (sum > A) - (sum < A);",
        "const int found = s.locateElem(t);",
        "const int found = secondList.locateElem(t);",
        "const int found = B.locateElem(t);",
        "while (i < j) {",
    };
    for (const EntryInput& run : entryRuns()) {
        SCOPED_TRACE("entry " + std::to_string(run.entry));
        std::size_t moves = 0;
        for (const std::string& block : moveBlocksWithCode(run)) {
            ++moves;
            ASSERT_EQ(countOf(block, "\t  => "), 1u) << block;
            // The marked line, its wrapped rest joined to it.
            std::string marked =
                std::regex_replace(block.substr(block.find("\t  => ")), std::regex("\n\t {10,}"), " ");
            marked = marked.substr(0, marked.find('\n'));
            const bool known = std::any_of(deciding.begin(), deciding.end(), [&](const std::string& line) {
                return marked.find(line) != std::string::npos;
            });
            EXPECT_TRUE(known) << marked;
        }
        EXPECT_GT(moves, 0u);
    }
}

// At a move that unlinks, appends or links in, the container's own
// statements stand under the entry's code, by the names the moves use:
// deleteElem's for entries 2, 8 and 9, appendElem's for 1, 3, 4 and 5,
// insertElem's for 7.
TEST(Practice, TheContainersStatementsStandAtAPointerMove) {
    const struct {
        int entry;
        std::vector<std::string> statements;
    } expected[] = {
        {1, {"tail->next = node;", "tail = node;"}},
        {2, {"predecessor->next = removed->next;", "delete removed;"}},
        {3, {"tail->next = node;", "tail = node;"}},
        {7, {"node->next = predecessor->next;", "predecessor->next = node;"}},
        {8, {"predecessor->next = removed->next;", "delete removed;"}},
        {9, {"predecessor->next = removed->next;", "delete removed;"}},
    };
    for (const auto& c : expected) {
        SCOPED_TRACE("entry " + std::to_string(c.entry));
        const EntryInput& run = *std::find_if(entryRuns().begin(), entryRuns().end(),
                                              [&](const EntryInput& e) { return e.entry == c.entry; });
        std::size_t moves = 0;
        for (const std::string& block : moveBlocksWithCode(run)) {
            if (block.find("sorting") != std::string::npos ||
                block.find("src/list_tools.h") != std::string::npos) {
                continue; // a sort's exchange sets values, no pointer
            }
            ++moves;
            const std::size_t container = block.find("\t  src/linklist.h\n");
            ASSERT_NE(container, std::string::npos) << block;
            for (const std::string& statement : c.statements) {
                EXPECT_NE(block.find(statement, container), std::string::npos) << statement << "\n" << block;
            }
        }
        EXPECT_GT(moves, 0u);
    }
}

// --practice=N with a small N asks N moves of those an entry can ask (spread
// over its run, the sort's passes taking at most a third), each at a step it
// can ask at, in order, none twice.
TEST(Practice, ASmallNAsksNMoves) {
    for (const EntryInput& run : entryRuns()) {
        const std::vector<Json> all = offered(run).moves;
        ASSERT_GE(all.size(), 2u) << "entry " << run.entry;
        std::vector<int> askable;
        for (const Json& move : all) {
            askable.push_back(move["step"].get<int>());
        }
        for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
            SCOPED_TRACE("entry " + std::to_string(run.entry) + ", --practice=" + std::to_string(n));
            const std::vector<Json> asked = offered(run, {"--practice=" + std::to_string(n)}).moves;
            ASSERT_EQ(asked.size(), std::min(n, all.size()));
            int last = 0;
            for (const Json& move : asked) {
                const int step = move["step"].get<int>();
                EXPECT_GT(step, last);
                EXPECT_NE(std::find(askable.begin(), askable.end(), step), askable.end()) << step;
                last = step;
            }
        }
    }
}

// A practice session that runs no entry says no total: its output is that
// of the program without options, and its trace holds the trace record alone.
TEST(Practice, ASessionThatRunsNoEntrySaysNoTotal) {
    for (const char* lang : {"--lang=en", "--lang=zh"}) {
        TraceFile trace;
        const RunResult practised =
            runPiped("10\n\n", kWide, false, programWith({lang, "--practice", trace.option()}));
        const RunResult plain = runPiped("10\n\n", kWide, false, programWith({lang}));
        ASSERT_EQ(practised.status, 0) << practised.err;
        EXPECT_EQ(practised.out, plain.out) << lang;
        EXPECT_EQ(practised.err, "");
        EXPECT_TRUE(trace.records("score").empty());
        EXPECT_TRUE(trace.records("entry").empty());
        EXPECT_EQ(trace.records("trace").size(), 1u);
    }
}

// Quiz and practice modes say the entries' results in plain English; the
// program without options and step mode keep the program's own words, byte
// for byte, and the Chinese is the same in every mode.
TEST(Practice, TheLearningModesSayTheEntriesResultsInPlainEnglish) {
    const std::string ownNoPair = toGbk("\n\tThere is no two numbers in the list add up to：1000.\n");
    const std::string plainNoPair = "\n\tNo two numbers in the list add up to 1000.\n";
    const std::string ownPair = "\n\tThere is : 1 + 4 = 5\n";
    const std::string plainPair = "\n\tFound: 1 + 4 = 5\n";
    const std::string chineseNoPair = toGbk("\n\t链表中没有两个数之和等于 1000。\n");
    const struct {
        std::vector<std::string> options;
        std::string sum;
        std::string said;
        std::string notSaid;
    } cases[] = {
        {{"--lang=en"}, "1000", ownNoPair, plainNoPair},
        {{"--lang=en", "--steps=run"}, "1000", ownNoPair, plainNoPair},
        {{"--lang=en", "--quiz=1"}, "1000", plainNoPair, ownNoPair},
        {{"--lang=en", "--practice=1"}, "1000", plainNoPair, ownNoPair},
        {{"--lang=en"}, "5", ownPair, plainPair},
        {{"--lang=en", "--quiz=1"}, "5", plainPair, ownPair},
        {{"--lang=en", "--practice=1"}, "5", plainPair, ownPair},
        {{"--lang=zh", "--steps=run"}, "1000", chineseNoPair, plainNoPair},
        {{"--lang=zh", "--practice=1"}, "1000", chineseNoPair, plainNoPair},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--list=4,1,3"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RunResult result = runPiped("6\n" + c.sum + "\na\n\n0\n", kWide, false, programWith(arguments));
        const std::string shown = c.options.back() + " A=" + c.sum;
        EXPECT_EQ(result.status, 0) << shown;
        EXPECT_EQ(countOf(result.out, c.said), 1u) << shown << "\n" << result.out;
        EXPECT_EQ(countOf(result.out, c.notSaid), 0u) << shown;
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
