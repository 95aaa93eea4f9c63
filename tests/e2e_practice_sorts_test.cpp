// Practice mode's moves inside the sorts of the default lists (60 values,
// where a pass is one step): each move stands at its comparison, on the
// list as the pass's earlier exchanges leave it (drawn, asked and carried
// out there), with the comparison's line marked; the right move every time
// still gives exactly the steps of --steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "learning_runs.h"
#include "process.h"
#include "trace_records.h"

namespace {

using namespace learning;

// The entries that sort before they work, as a student runs them on the
// default lists of seed 42: the input before the moves, and after the sort.
const EntryInput kSorting[] = {{4, "4\n"}, {6, "6\n100\n"}, {7, "7\n", "50\n"}};

Command onDefaults(const std::vector<std::string>& more) {
    std::vector<std::string> arguments = {"--lang=en", "--seed=42", "--code=off"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return programWith(arguments);
}

// The lists of a run as its trace's records leave them after the first
// `steps` steps and then `more` changes of the next one: id -> values.
std::map<std::string, std::vector<int>> replayed(const TraceFile& trace, std::size_t steps,
                                                 std::size_t more) {
    std::map<std::string, std::vector<int>> lists;
    for (const Json& list : trace.records("list")) {
        for (const Json& node : list["nodes"]) {
            lists[list["id"]].push_back(node[1].get<int>());
        }
    }
    const std::vector<Json> all = trace.records("step");
    for (std::size_t step = 0; step <= steps && step < all.size(); ++step) {
        const Json& changes = all[step]["changes"];
        const std::size_t count = step < steps ? changes.size() : std::min(more, changes.size());
        for (std::size_t i = 0; i < count; ++i) {
            const Json& change = changes[i];
            // The sort only writes values; a run's other changes come after it.
            EXPECT_EQ(change["op"], "set");
            std::vector<int>& values = lists[change["list"]];
            values.at(change["at"].get<std::size_t>() - 1) = change["value"].get<int>();
        }
    }
    return lists;
}

// What the terminal shows at each move: from "Move N:" to its choices.
std::vector<std::string> moveBlocks(const std::string& out) {
    std::vector<std::string> blocks;
    for (std::size_t at = out.find("\tMove "); at != std::string::npos; at = out.find("\tMove ", at + 1)) {
        blocks.push_back(out.substr(at, out.find("\tYour move:", at) - at));
    }
    return blocks;
}

} // namespace

// Every sort move of the three sorting entries on the default lists: the
// trace's list records, replayed to the move (the steps before it, and the
// changes its step made before the comparison, `changesBefore`), hold the
// compared values at j and j + 1, and the terminal draws them there; at
// some moves the pass had exchanged them before, so that the list as it
// stood before the pass would not.
TEST(PracticeSorts, AMoveInsideASortStandsAtItsComparison) {
    int sortMoves = 0;
    int movedByThePass = 0;
    for (const EntryInput& run : kSorting) {
        SCOPED_TRACE("entry " + std::to_string(run.entry));
        TraceFile trace;
        const std::string answers = repeated("b\n", 40);
        const RunResult result = runPiped(run.before + answers + run.afterSort + answers + "\n10\n\n",
                                          kWidth80, false, onDefaults({"--practice=12", trace.option()}));
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<Json> steps = trace.records("step");
        const std::vector<Json> moves = trace.records("move");
        const std::vector<std::string> blocks = moveBlocks(result.out);
        ASSERT_EQ(blocks.size(), moves.size());
        for (std::size_t m = 0; m < moves.size(); ++m) {
            const std::size_t step = moves[m]["step"].get<std::size_t>();
            const Json& decision = steps.at(step - 1)["decision"];
            if (decision["kind"] != "exchange") {
                EXPECT_FALSE(moves[m].contains("changesBefore"));
                continue;
            }
            ++sortMoves;
            ASSERT_TRUE(moves[m].contains("changesBefore")) << moves[m];
            const std::size_t before = moves[m]["changesBefore"].get<std::size_t>();
            const Json& about = decision["about"];
            const auto j = about["j"].get<std::size_t>();
            const int first = about["first"].get<int>();
            const int second = about["second"].get<int>();
            const std::string list = steps.at(step - 1)["lists"][0];
            const std::vector<int> atMove = replayed(trace, step - 1, before)[list];
            EXPECT_EQ(atMove.at(j - 1), first);
            EXPECT_EQ(atMove.at(j), second);
            const std::vector<int> beforePass = replayed(trace, step - 1, 0)[list];
            movedByThePass += beforePass.at(j - 1) != first || beforePass.at(j) != second ? 1 : 0;
            const std::string drawn = "j:[" + std::to_string(first) + "] -> [" + std::to_string(second) + "]";
            EXPECT_NE(blocks[m].find(drawn), std::string::npos) << blocks[m];
        }
    }
    EXPECT_GE(sortMoves, 6);
    EXPECT_GT(movedByThePass, 0);
}

// The right move at every move, the sorts' included, gives exactly the steps,
// the cost and the printed lists of --steps on the default lists, and a
// full score.
TEST(PracticeSorts, TheRightMovesGiveTheStepsOfStepsOnTheDefaultLists) {
    for (const EntryInput& run : kSorting) {
        SCOPED_TRACE("entry " + std::to_string(run.entry));
        TraceFile first;
        const std::string any = repeated("a\n", 40);
        const RunResult offered = runPiped(run.before + any + run.afterSort + any + "\n10\n\n", kWidth80,
                                           false, onDefaults({"--practice=12", first.option()}));
        ASSERT_EQ(offered.status, 0) << offered.err;
        const std::vector<Json> moves = first.records("move");
        ASSERT_FALSE(moves.empty());
        TraceFile practised;
        const RunResult right = runPiped(
            inputWith(run, moves, first.records("step"), [](const Json& move) { return move["right"]; }),
            kWidth80, false, onDefaults({"--practice=12", practised.option()}));
        ASSERT_EQ(right.status, 0) << right.err;
        TraceFile stepped;
        const RunResult steps = runPiped(run.before + run.afterSort + "\n10\n\n", kWidth80, false,
                                         onDefaults({"--steps", stepped.option()}));
        ASSERT_EQ(steps.status, 0) << steps.err;
        EXPECT_EQ(practised.records("step"), stepped.records("step"));
        EXPECT_EQ(practised.records("cost"), stepped.records("cost"));
        const std::vector<Json> scores = practised.records("score");
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0]["right"], moves.size());
        EXPECT_EQ(scores[0]["fixed"], 0);
    }
}

// A student's first move in entry 7 on the default lists of seed 42 is
// inside the sort, at pass 30's comparison of positions 30 and 31: the
// window of the list as the pass's 11 earlier exchanges leave it (before
// the pass, 35 stood at position 30), said so, the comparison's line marked in the
// code, and a wrong exchange drawn and said on that list. Exact bytes.
TEST(PracticeSorts, EntrySevensFirstMoveIsInsideItsSort) {
    const RunResult result = runPiped("7\nc\n\n50\na\na\n\n\n", kWidth80, false,
                                      programWith({"--lang=en", "--seed=42", "--practice"}));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string expected =
        "\tMove 1: Pass 30: position 30 holds 51, position 31 holds 52: are the two\n"
        "\t  exchanged? The pass's comparisons before j = 30 are made; the list is\n"
        "\t  drawn as they leave it.\n"
        "\t  main list: head -> ... 28 more ... -> 35 -> j:[51] -> [52] -> 52 ->\n"
        "\t    ... 28 more ... -> NULL\n"
        "\t  src/list_tools.h\n"
        "\t     48          for (int j = 1; j <= s.getLen() - i; ++j) {\n"
        "\t     49              T t1{};\n"
        "\t     50              T t2{};\n"
        "\t     51              s.getElem(t1, j);\n"
        "\t     52              s.getElem(t2, j + 1);\n"
        "\t  => 53              const bool exchange = t2 < t1;\n"
        "\t     54              if (exchange) {\n"
        "\t     55                  s.setElem(t2, j);\n"
        "\t     56                  s.setElem(t1, j + 1);\n"
        "\t     57              }\n"
        "\t     59          }\n"
        "\tYour move:\n"
        "\t  a) exchange them through the list: s.setElem(t2, j); s.getElem(t1, j);\n"
        "\t    s.setElem(t1, j + 1)\n"
        "\t  b) move on: ++j\n"
        "\t  c) exchange them: s.setElem(t2, j); s.setElem(t1, j + 1)\n"
        "\tYour answer (a-c) > \n"
        "\tWrong: c) exchange them: s.setElem(t2, j); s.setElem(t1, j + 1)\n"
        "\t  main list: head -> ... 27 more ... -> 27 -> 35 -> j:52 -> 51 -> 52 ->\n"
        "\t    ... 28 more ... -> NULL\n"
        "\t  Unlike the right move, the main list now reads 52, 51 from position\n"
        "\t    30, not 51, 52.\n"
        "\t  Why it is wrong, the comparison read backwards (exchange-inverted):\n"
        "\t    bubble sort exchanges when the right value is smaller (t2 < t1):\n"
        "\t    exchanging when it is larger sorts the list in descending order.\n"
        "\tThe right move, made now: b) move on: ++j.\n"
        "\n"
        "\tStep 31 - sorting 31: Bubble sort, pass 30 of 60: 11 exchanges; 52\n"
        "\t  settles at position 31.\n";
    const std::size_t from = result.out.find("\tMove 1: ");
    ASSERT_NE(from, std::string::npos) << result.out;
    EXPECT_EQ(result.out.substr(from, expected.size()), expected);
    // No move came before it: the sort's move is the run's first.
    EXPECT_EQ(result.out.find("Your answer ("), from + expected.find("Your answer ("));
}

// The code view reads a value by position as the container's own accessor
// does (s.getElem(i)), the code a student writes, in every entry's steps:
// the program's own helper never stands there.
TEST(PracticeSorts, TheCodeViewReadsValuesWithTheContainersGetElem) {
    const struct {
        int entry;
        std::string input;
        std::string line; // a line that reads a value by position
    } cases[] = {
        {4, "4\n", "const int t1 = s.getElem(i);"},
        {1, "1\n", "const int t = secondList.getElem(p);"},
        {7, "7\n6\n", "while (i <= s.getLen() && value > s.getElem(i)) {"},
        {8, "8\n2\n5\n", "const int tmp = s.getElem(i);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("entry " + std::to_string(c.entry));
        std::vector<std::string> arguments = kFixture;
        arguments.erase(std::find(arguments.begin(), arguments.end(), "--code=off"));
        arguments.push_back("--steps=run");
        const RunResult result =
            runPiped(c.input + "\n10\n\n", {{"COLUMNS", "200"}}, false, programWith(arguments));
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("  " + c.line + "\n"), std::string::npos);
        EXPECT_EQ(result.out.find("elementAt"), std::string::npos);
    }
}
