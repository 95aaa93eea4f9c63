// Step mode in-process: the texts' places, the chain drawing, the replies at a
// wait, and the steps and cost report of the entries on fixture main lists,
// byte for byte in both languages. The counts in the expected reports were
// worked out by hand from the counters' definitions in list_monitor.h.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "demo_harness.h"
#include "entries/demos.h"
#include "entries/entry_table.h"
#include "entries/josephus.h"
#include "list_tools.h"
#include "steps/learn/quiz.h"
#include "steps/record/step_texts.h"
#include "steps/record/trace.h"
#include "steps/record/trace_compact.h"
#include "steps/session.h"
#include "steps/step_options.h"
#include "steps/view/chain_drawing.h"
#include "steps/view/layout.h"
#include "steps/view/player.h"
#include "test_model.h"

namespace {

using steps::Pacing;

// ------------------------------------------------------------ texts

TEST(StepText, PlacesAreFilledInWhereverTheyStand) {
    // A place takes the argument of its number, so places may come in another order than the
    // arguments or repeat. A number past the last argument is filled with nothing, and braces that
    // do not enclose a number are copied as they stand.
    const struct {
        const char* pattern;
        std::vector<std::string> args;
        std::string filled;
    } cases[] = {
        {"a{0}b{1}c", {"X", "Y"}, "aXbYc"},
        {"{1} before {0}", {"X", "Y"}, "Y before X"},
        {"{0}{0}", {"7"}, "77"},
        {"{3} missing", {"X"}, " missing"},
        {"{x} {", {"X"}, "{x} {"},
        // GBK 0x81 0x7B is one character whose second byte is a brace.
        {"\x81{0}}", {"X"}, "\x81{0}}"},
        {"\xb5\xda {0}", {"5"}, "\xb5\xda 5"},
    };
    // The sixth pattern is the bytes 81 7B 30 7D 7D. Read as GBK, 81 7B is one character, so the
    // rest, 0}}, holds no opening brace and comes out unchanged. A scan byte by byte would see {0}
    // there and put X in its place.
    for (const auto& c : cases) {
        EXPECT_EQ(steps::fillIn(c.pattern, c.args), c.filled) << c.pattern;
    }
}

// ------------------------------------------------------------ drawing

TEST(ChainDrawing, StretchesAroundTheNodesAtHand) {
    using Stretches = std::vector<std::pair<int, int>>;
    // Positions count from 1 and a stretch includes both its ends. Up to 12 nodes are drawn whole.
    // Beyond that, one node at hand gets a window of 7, and two get 5 each. A window that would
    // cross an end is moved inwards at full size, so node 60 of 60 gives 54 to 60 and a position
    // of 61 gives the same.
    const struct {
        int n;
        std::vector<int> atHand;
        // Windows are joined when a single node parts them. Nodes 10 and 16 give 8 to 12 and 14 to
        // 18 with only 13 between, so 8 to 18 is drawn. Nodes 10 and 17 leave 13 and 14 out, and
        // the two windows stay apart.
        Stretches drawn;
    } cases[] = {
        {0, {}, {}},
        {12, {5}, {{1, 12}}},
        {13, {}, {{1, 7}}},
        {60, {30}, {{27, 33}}},
        {60, {1}, {{1, 7}}},
        {60, {5}, {{1, 8}}}, // a single node before the window is drawn
        {60, {60}, {{54, 60}}},
        {60, {56}, {{53, 60}}}, // and after it
        {60, {10, 40}, {{8, 12}, {38, 42}}},
        {60, {10, 16}, {{8, 18}}}, // one node parts the windows
        {60, {10, 17}, {{8, 12}, {15, 19}}},
        {6000, {3000}, {{2997, 3003}}},
        {60, {61}, {{54, 60}}},
    };
    // The width is left out here, and the windows expected are the widest ones, the same as at 100
    // columns.
    for (const auto& c : cases) {
        EXPECT_EQ(steps::drawnStretches(c.n, c.atHand), c.drawn) << c.n;
    }
    // Below 100 columns: windows of 5 around one node, of 3 around each of several.
    EXPECT_EQ(steps::drawnStretches(60, {30}, 99), (Stretches{{28, 32}}));
    // Two nodes at hand get 3 nodes each here, so 10 gives 9 to 11. The step between the sizes
    // lies exactly at 100 columns: 99 still gives 5 nodes around node 30, and 100 gives 7.
    EXPECT_EQ(steps::drawnStretches(60, {10, 40}, 80), (Stretches{{9, 11}, {39, 41}}));
    EXPECT_EQ(steps::drawnStretches(60, {30}, 100), (Stretches{{27, 33}}));
}

// Builds a watched list by hand, with no real list behind it, and uses the same nodes for its
// three states. The result keeps the address of the name, so the name must outlive it; the callers
// here pass the constants of steps::text. Node ids are all 0, which stands for no node, so a test
// about pointers has to set shown.ids itself.
steps::WatchedList listOf(const Values& values, const steps::Text& name) {
    steps::Nodes nodes{values, std::vector<int>(values.size(), 0)};
    return steps::WatchedList{nullptr, "list", &name, false, nodes, nodes, nodes};
}

// Gives 1 to n, so that a node's value is also its position and a window can be read straight off
// the drawing. It is empty for n below 1.
Values oneTo(int n) {
    Values values;
    for (int v = 1; v <= n; ++v) {
        values.push_back(v);
    }
    return values;
}

// Captures what drawList writes to standard output; the capture has to be in place before the
// call. The width is left to drawList's default, at which even the long lines expected below are
// not broken.
std::string drawn(const steps::WatchedList& list, const std::vector<steps::Mark>& marks, bool english) {
    CaptureStdout out;
    steps::drawList(list, marks, english);
    return out.take();
}

TEST(ChainDrawing, ListsWholeOrInAWindow) {
    EXPECT_EQ(drawn(listOf({}, steps::text::kMainList), {}, true), "\t  main list: head -> NULL\n");
    // The second number of a mark is a position counted from 1: here 2 puts the brackets around
    // 47.
    EXPECT_EQ(drawn(listOf({12, 47, 3}, steps::text::kMainList), {{0, 2}}, true),
              "\t  main list: head -> 12 -> [47] -> 3 -> NULL\n");
    // A node at hand that is not marked places the window alone.
    EXPECT_EQ(drawn(listOf(oneTo(60), steps::text::kNewListSecond), {{0, 30, false}}, true),
              "\t  second list (new): head -> ... 26 more ... -> 27 -> 28 -> 29 -> 30 -> 31 -> 32 -> 33 -> "
              "... 27 more ... "
              "-> NULL\n");
    // Both windows are moved in from the ends: 2 gives 1 to 5, and 5999 gives 5996 to 6000. That
    // is 10 nodes drawn, so the gap is 6000 - 10 = 5990.
    EXPECT_EQ(drawn(listOf(oneTo(6000), steps::text::kMainList), {{0, 2}, {0, 5999}}, false),
              toGbk("\t  主链表：head -> 1 -> [2] -> 3 -> 4 -> 5 -> ……还有 5990 个结点…… -> 5996 -> 5997 -> "
                    "5998 -> [5999] -> 6000 -> NULL\n"));
    // A gap is counted only where the count is narrower than its nodes.
    EXPECT_EQ(
        drawn(listOf(oneTo(13), steps::text::kMainList), {{0, 1}, {0, 10}}, true),
        "\t  main list: head -> [1] -> 2 -> 3 -> 4 -> 5 -> 6 -> 7 -> 8 -> 9 -> [10] -> 11 -> 12 -> 13 -> "
        "NULL\n");
    // The marks are the same as in the case before, with windows 1 to 5 and 8 to 13, so nodes 6
    // and 7 are the gap. Written as "6 -> 7" they take 6 columns, fewer than the 14 of "... 2 more
    // ...", and are drawn. With seven digits each they take 18, so the count replaces them.
    Values large = oneTo(13);
    for (int& value : large) {
        value += 1000000;
    }
    EXPECT_EQ(
        drawn(listOf(large, steps::text::kMainList), {{0, 1}, {0, 10}}, true),
        "\t  main list: head -> [1000001] -> 1000002 -> 1000003 -> 1000004 -> 1000005 -> ... 2 more ... -> "
        "1000008 -> 1000009 -> [1000010] -> 1000011 -> 1000012 -> 1000013 -> NULL\n");
}

// The people still in the circle stand first in its list, in their first
// order; those past them are gone.
TEST(ChainDrawing, CircleInItsFirstNumbering) {
    // Makes a ring of n people of whom the first `people` are still in the circle, and returns its
    // drawing. The marks are positions among those still there.
    const auto circle = [](int n, int people, std::vector<steps::Mark> marks, bool english) {
        steps::WatchedList list = listOf(oneTo(n), steps::text::kCircle);
        list.ring = true;
        CaptureStdout out;
        steps::drawCircle(list, people, marks, english);
        return out.take();
    };
    EXPECT_EQ(circle(3, 3, {{0, 2}}, true), "\t  circle: 1 -> [2] -> 3 -> (back to 1)\n");
    // Only the 15 people left take part in the window. The 7 nodes around 14 would be 11 to 17, so
    // the window is moved back to 9 to 15 and 8 stand before it. The nodes past the fifteenth are
    // listed as gone.
    EXPECT_EQ(circle(20, 15, {{0, 14}}, true),
              "\t  circle: ... 8 more ... -> 9 -> 10 -> 11 -> 12 -> 13 -> [14] -> 15 -> (back to 1)\n"
              "\t  gone: 16, 17, 18, 19, 20\n");
    // With nobody left the circle is drawn as empty, and the 20 who are gone are given as a
    // number, where the 5 above were listed one by one.
    EXPECT_EQ(circle(20, 0, {}, false), toGbk("\t  约瑟夫环：（空）\n\t  已出列 20 人\n"));
}

TEST(ChainDrawing, BrokenAfterArrowsWithinTheWidth) {
    const steps::WatchedList list = listOf(oneTo(60), steps::text::kNewListSecond);
    CaptureStdout out;
    // A tab counts as 8 columns. The first line is 55 columns wide, and " 28 ->" would make it 61,
    // one too many. The second line comes to exactly 60, which still fits. Lines that go on are
    // indented by a tab and four spaces.
    steps::drawList(list, {{0, 30, false}}, true, 60);
    // (At 60 columns the window around the node at hand is of 5 nodes.)
    EXPECT_EQ(out.take(), "\t  second list (new): head -> ... 27 more ... ->\n"
                          "\t    28 -> 29 -> 30 -> 31 -> 32 -> ... 28 more ... ->\n"
                          "\t    NULL\n");
    // A name too long for its first nodes stands on a line of its own.
    steps::WatchedList ring = listOf({100000, 200000, 300000}, steps::text::kCircle);
    // The ring flag must be set for the drawing to close with the way back to the first person in
    // place of NULL.
    ring.ring = true;
    CaptureStdout circle;
    // A Chinese character takes two columns, so the name ends at column 20 and "[100000] ->" would
    // end at 31, past the 30 allowed. On a line of its own that node ends at 23, and adding "
    // 200000 ->" would reach 33, so each person gets a line.
    steps::drawCircle(ring, 3, {{0, 1}}, false, 30);
    EXPECT_EQ(circle.take(),
              toGbk("\t  约瑟夫环：\n\t    [100000] ->\n\t    200000 ->\n\t    300000 ->\n\t    （回到 "
                    "100000）\n"));
}

TEST(ChainDrawing, PointersByTheirNames) {
    steps::WatchedList list = listOf({12, 47, 3}, steps::text::kMainList);
    // Ids are kept apart from positions on purpose: a pointer holds the id of a node, and
    // pointerNames has to find the position where that id stands.
    list.shown.ids = {7, 8, 9};
    // Two pointers at one node, one at none, one at a node not in the list.
    const steps::PointerNames names =
        steps::pointerNames(list, {{"i", 8}, {"j", 8}, {"p", 9}, {"k", 0}, {"q", 4}});
    // Id 8 is at position 2, where i and j are joined by a comma in the order given, and id 9 is
    // at position 3. Id 0 is no node and id 4 is not in this list, so k and q are left out.
    EXPECT_EQ(names, (steps::PointerNames{{2, "i,j"}, {3, "p"}}));
    CaptureStdout out;
    steps::drawList(list, {{0, 2}}, true, steps::kWidestWidth, names);
    // The names go in front of the brackets of a marked node, and a node that only has a pointer
    // gets a name but no brackets.
    EXPECT_EQ(out.take(), "\t  main list: head -> 12 -> i,j:[47] -> p:3 -> NULL\n");
    // A pointer keeps its node in the window of a long list.
    steps::WatchedList longList = listOf(oneTo(60), steps::text::kMainList);
    // Ids equal to positions let the pointer below be given simply as 50.
    longList.shown.ids = oneTo(60);
    CaptureStdout window;
    steps::drawList(longList, {{0, 2}}, true, steps::kWidestWidth,
                    steps::pointerNames(longList, {{"j", 50}}));
    // The marked node 2 and the pointer's node 50 both count as at hand, so each gets 5 nodes: 1
    // to 5 and 48 to 52. Left out are 6 to 47, which is 42 nodes, and 53 to 60, which is 8.
    EXPECT_EQ(window.take(),
              "\t  main list: head -> 1 -> [2] -> 3 -> 4 -> 5 -> ... 42 more ... -> 48 -> 49 -> j:50 -> 51 "
              "-> 52 -> ... 8 more ... -> NULL\n");
}

TEST(Width, TheTerminalThenColumnsThenEighty) {
    // The terminal's width wins when it is at least 60, even against a larger COLUMNS; 59 is
    // passed over. COLUMNS must then be digits alone with a value from 60 to 1000, leading zeros
    // allowed. A sign, a blank, an empty text or a number too long to hold falls back to 80. A
    // null pointer stands for an unset variable.
    const struct {
        int terminal;
        const char* columns;
        int width;
    } cases[] = {
        {120, nullptr, 120},
        {60, "200", 60},
        {59, "100", 100},
        {0, "1000", 1000},
        {0, "00090", 90},
        {0, "1001", 80},
        {0, "59", 80},
        {0, "+90", 80},
        {0, " 90", 80},
        {0, "", 80},
        {0, nullptr, 80},
        {40, nullptr, 80},
        {0, "99999999999999999999", 80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(steps::widthFrom(c.terminal, c.columns), c.width)
            << c.terminal << " " << (c.columns == nullptr ? "unset" : c.columns);
    }
}

TEST(Width, WrapsAtBlanksAndBetweenChineseCharacters) {
    // Widths count a tab as 8 and a Chinese character as 2, and a line that goes on is indented
    // two spaces deeper than the one it continues. In the first case "three" would end at column
    // 21 of 20, so it moves down, and "three four" then ends at exactly 20.
    const struct {
        const char* line;
        int width;
        // In the fourth case six characters fill the 20 columns exactly, but the comma would then
        // begin the next line, so the sixth moves down with it. In the fifth the opening bracket
        // would still fit at column 20 but may not end a line. In the sixth the digit 5 moves down
        // for the sake of the comma behind it.
        std::vector<std::string> lines;
    } cases[] = {
        {"\tone two three four", 20, {"\tone two", "\t  three four"}},
        {"\tone two", 20, {"\tone two"}},
        {"\t  a bb ccc dddd", 16, {"\t  a bb", "\t    ccc", "\t    dddd"}},
        // No line starts with the closing punctuation, none ends with an opening one.
        {"\t一二三四五六，七八", 20, {"\t一二三四五", "\t  六，七八"}},
        {"\t一二三四五（六七）", 20, {"\t一二三四五", "\t  （六七）"}},
        {"\t一二三四5，六七", 18, {"\t一二三四", "\t  5，六七"}},
        // A word wider than the line stands alone.
        {"\tab 0123456789012345 c", 16, {"\tab", "\t  0123456789012345", "\t  c"}},
    };
    // The literals are UTF-8 while wrapLine works on GBK, so both the line and the expected pieces
    // are converted. A failure shows the line as it was before conversion, which stays readable.
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& line : c.lines) {
            expected.push_back(toGbk(line));
        }
        EXPECT_EQ(steps::wrapLine(toGbk(c.line), c.width), expected) << c.line;
    }
}

TEST(Width, TheWaitPromptFitsTheNarrowestWidth) {
    for (bool english : {true, false}) {
        // The prompt and a reply of two characters.
        for (const steps::Text* prompt : {&steps::text::kWaitPrompt, &steps::text::kMoveWaitPrompt}) {
            // The English prompt, spelled out as kWait below, takes 57 columns with its tab, so 59
            // with the reply. That leaves one column to spare at 60, the least width that
            // widthFrom takes, so a longer wording soon fails here.
            EXPECT_LE(steps::columnsOf(steps::inLanguage(*prompt, english)) + 2, steps::kNarrowestWidth);
        }
    }
}

// ------------------------------------------------------------ replies

TEST(StepReply, ReadsOneLine) {
    using steps::Reply;
    // A reply is one whole line, with blanks, tabs and a carriage return around it dropped and
    // capitals taken as small letters. A line that is not exactly one of the letters counts as
    // Enter, so "bc" and "next" both go on. A letter without a line end still counts; only input
    // with nothing left is kEnded.
    const struct {
        const char* input;
        Reply reply;
        const char* left; // what the next read finds
    } cases[] = {
        {"\nx", Reply::kNext, "x"},    {"b\nx", Reply::kBack, "x"},  {" c \nx", Reply::kRunOn, "x"},
        {"B\r\nx", Reply::kBack, "x"}, {"bc\nx", Reply::kNext, "x"}, {"next\nx", Reply::kNext, "x"},
        {"", Reply::kEnded, ""},       {"c", Reply::kRunOn, ""},     {" S\t\nx", Reply::kSkipPhase, "x"},
    };
    for (const auto& c : cases) {
        Dialogue& io = newDialogue(c.input);
        EXPECT_EQ(steps::replyOf(io.replyLine()), c.reply) << c.input;
        // Reading one more character shows that exactly one line was taken, no less and no more.
        // It has to come after replyOf, since it uses up input. An empty `left` means that nothing
        // may remain.
        const int next = io.lines().get();
        EXPECT_EQ(next, *c.left == '\0' ? EOF : *c.left) << c.input;
    }
}

// Under a cost report, why a counter grows faster than the part's work.
const std::string kWhySortVisitsEn =
    "\t  why: node visits grow as n^3, faster than its comparisons (n^2): each access by position (getElem, "
    "setElem, insertElem, deleteElem) walks from the head node to that position, up to n nodes\n";
// For parts whose own work grows as n. Reading position p costs p visits, so reading 1 to n in
// turn costs n(n + 1) / 2, for example 10 visits for 4 reads.
const std::string kWhyVisitsEn =
    "\t  why: node visits grow as n^2, faster than the work (n): each access by position (getElem, setElem, "
    "insertElem, deleteElem) walks from the head node to that position, up to n nodes\n";
// The Chinese texts are held as GBK because the entries' output is compared byte for byte and is
// in GBK.
const std::string kWhySortVisitsZh =
    toGbk("\t  原因：访问结点次数按 n^3 增长，比它的比较次数（n^2）快：每次按位置访问（getElem、setElem、"
          "insertElem、deleteElem）都要从头结点走到该位置，最多走 n 个结点\n");
const std::string kWhyVisitsZh =
    toGbk("\t  原因：访问结点次数按 n^2 增长，比工作量（n）快：每次按位置访问（getElem、setElem、insertElem、"
          "deleteElem）都要从头结点走到该位置，最多走 n 个结点\n");

// ------------------------------------------------------------ entries

const std::string kSumHeading = "\n\tFind two Numbers in the list: x plus y, that are exactly equal to A.\n"
                                "\n\tPlease input A number:";

TEST(StepsEntries, PairSumInEnglish) {
    // Eleven sorting steps come from four elements: one for the list before sorting, one for each
    // of the 3 + 2 + 1 comparisons, and one closing each of the 4 passes. The walk adds one step
    // for each sum it compares. Brackets show the nodes a step looked at, while i and j are drawn
    // where they stand after it, so in step 12 i is already at 4.
    const std::string out = runWithSteps(6, true, sum_A, {7, 2, 9, 4}, "13\n");
    EXPECT_EQ(
        out,
        kSumHeading +
            "\n"
            "\tStep 1 - sorting 1 of 11: The list before sorting: 4 elements, so bubble sort makes 4 passes, "
            "each comparing neighbours j and j + 1 up to the part already settled.\n"
            "\t  main list: head -> 7 -> 2 -> 9 -> 4 -> NULL\n"
            "\n"
            "\tStep 2 - sorting 2 of 11: Pass 1 of 4: position 1 holds 7, position 2 holds 2; 2 < 7, so the "
            "two values are exchanged.\n"
            "\t  main list: head -> j:[2] -> [7] -> 9 -> 4 -> NULL\n"
            "\n"
            "\tStep 3 - sorting 3 of 11: Pass 1 of 4: position 2 holds 7, position 3 holds 9; 9 is not less "
            "than 7, so they stay.\n"
            "\t  main list: head -> 2 -> j:[7] -> [9] -> 4 -> NULL\n"
            "\n"
            "\tStep 4 - sorting 4 of 11: Pass 1 of 4: position 3 holds 9, position 4 holds 4; 4 < 9, so the "
            "two values are exchanged.\n"
            "\t  main list: head -> 2 -> 7 -> j:[4] -> [9] -> NULL\n"
            "\n"
            "\tStep 5 - sorting 5 of 11: Bubble sort, pass 1 of 4: 2 exchanges; 9 settles at position 4.\n"
            "\t  main list: head -> 2 -> 7 -> 4 -> [9] -> NULL\n"
            "\n"
            "\tStep 6 - sorting 6 of 11: Pass 2 of 4: position 1 holds 2, position 2 holds 7; 7 is not less "
            "than 2, so they stay.\n"
            "\t  main list: head -> j:[2] -> [7] -> 4 -> 9 -> NULL\n"
            "\n"
            "\tStep 7 - sorting 7 of 11: Pass 2 of 4: position 2 holds 7, position 3 holds 4; 4 < 7, so the "
            "two values are exchanged.\n"
            "\t  main list: head -> 2 -> j:[4] -> [7] -> 9 -> NULL\n"
            "\n"
            "\tStep 8 - sorting 8 of 11: Bubble sort, pass 2 of 4: 1 exchange; 7 settles at position 3.\n"
            "\t  main list: head -> 2 -> 4 -> [7] -> 9 -> NULL\n"
            "\n"
            "\tStep 9 - sorting 9 of 11: Pass 3 of 4: position 1 holds 2, position 2 holds 4; 4 is not less "
            "than 2, so they stay.\n"
            "\t  main list: head -> j:[2] -> [4] -> 7 -> 9 -> NULL\n"
            "\n"
            "\tStep 10 - sorting 10 of 11: Bubble sort, pass 3 of 4: no exchanges; 4 stays at position 2.\n"
            "\t  main list: head -> 2 -> [4] -> 7 -> 9 -> NULL\n"
            "\n"
            "\tStep 11 - sorting 11 of 11: Bubble sort, pass 4 of 4 compares nothing: only 2 is left, at "
            "position 1.\n"
            "\t  main list: head -> [2] -> 4 -> 7 -> 9 -> NULL\n"
            "\n"
            "\tStep 12 - walk from both ends 1 of 2: Left end: position 1 holds 2; right end: position 4 "
            "holds 9. 2 + 9 = 11 < 13, so the left end moves one place right.\n"
            "\t  main list: head -> [2] -> i:4 -> 7 -> j:[9] -> NULL\n"
            "\n"
            "\tStep 13 - walk from both ends 2 of 2: Left end: position 2 holds 4; right end: position 4 "
            "holds 9. 4 + 9 = 13, which is A: found.\n"
            "\t  main list: head -> 2 -> i:[4] -> 7 -> j:[9] -> NULL\n" +
            "\n\tThere is : 4 + 9 = 13\n" + printed({2, 4, 7, 9}) +
            // The sort: 6 comparisons; reads 2j + 1 visits at each j,
            // and so does each exchange: 25 + 13 + 3. The walk reads
            // 1 + 4 and 2 + 4, and printList walks 4.
            "\n"
            "\tWhat it cost, counted by the lists themselves:\n"
            "\t  lengths: main list 4\n"
            "\t  work: sums of the two ends compared with A: 2\n"
            "\t  the counts include printing the lists and freeing them\n"
            "\t  sorting: comparisons 6 (O(n^2)), node visits 41 (O(n^3)), nodes allocated 0, released 0; n "
            "the length of the list sorted\n" +
            kWhySortVisitsEn +
            "\t  the rest: comparisons 2 (O(n)), node visits 15 (O(n^2)), nodes allocated 0, released 0; n "
            "the length of the main list\n" +
            kWhyVisitsEn);
    // The entry sorts the main list itself, so the order stays changed after the entry ends.
    EXPECT_EQ(contents(s), (Values{2, 4, 7, 9}));
}

TEST(StepsEntries, PairSumThatFindsNothing) {
    // The shortest list that still runs the sort: one pass and no comparison. The walk finds both
    // ends at the same node and compares no sum, so its work is 0, and the single node visit in
    // the report comes from printing the list.
    const std::string out = runWithSteps(6, true, sum_A, {5}, "10\n");
    EXPECT_EQ(out, kSumHeading +
                       "\n"
                       "\tStep 1 - sorting 1 of 2: The list before sorting: 1 element, so bubble sort makes "
                       "1 pass, which compares nothing.\n"
                       "\t  main list: head -> 5 -> NULL\n"
                       "\n"
                       "\tStep 2 - sorting 2 of 2: Bubble sort, pass 1 of 1 compares nothing: only 5 is "
                       "left, at position 1.\n"
                       "\t  main list: head -> [5] -> NULL\n"
                       "\n"
                       "\tStep 3 - walk from both ends 1 of 1: The list holds fewer than two elements: no "
                       "two add up to 10.\n"
                       "\t  main list: head -> i,j:[5] -> NULL\n" +
                       toGbk("\n\tThere is no two numbers in the list add up to：10.\n") + printed({5}) +
                       "\n"
                       "\tWhat it cost, counted by the lists themselves:\n"
                       "\t  lengths: main list 1\n"
                       "\t  work: sums of the two ends compared with A: 0\n"
                       "\t  the counts include printing the lists and freeing them\n"
                       "\t  sorting: comparisons 0 (O(n^2)), node visits 0 (O(n^3)), nodes allocated 0, "
                       "released 0; n the length of the list sorted\n" +
                       kWhySortVisitsEn +
                       "\t  the rest: comparisons 0 (O(n)), node visits 1 (O(n^2)), nodes allocated 0, "
                       "released 0; n the length of the main list\n" +
                       kWhyVisitsEn);
}

TEST(StepsEntries, IntervalDeletionInChinese) {
    // Bounds 40 and 41 take out two neighbours, which checks that i stays put after a deletion.
    // Once the 40 at position 2 is gone, 41 has moved into its place, and going on to position 3
    // would pass over it. The values equal to the bounds show that both ends belong to the
    // interval.
    const std::string out = runWithSteps(8, false, intervalDelete, {12, 40, 41, 7, 40, 99}, "40\n41\n");
    EXPECT_EQ(
        out,
        shown(toGbk("\n\t删除前的链表："), {12, 40, 41, 7, 40, 99}) +
            toGbk("\n\t请输入区间的下界：\n\t请输入区间的上界：") +
            toGbk("\n"
                  "\t第 1 步 - 区间判断第 1 步（共 6 步）：第 1 个位置是 12，不在区间 [40, 41] 内：保留。\n"
                  "\t  主链表：head -> [12] -> i:40 -> 41 -> 7 -> 40 -> 99 -> NULL\n"
                  "\n"
                  "\t第 2 步 - 区间判断第 2 步（共 6 步）：第 2 个位置是 40，在区间 [40, 41] "
                  "内：predecessor->next = removed->next 让链绕过它的结点，delete removed 释放该结点；i 仍是 "
                  "2，指向原来的下一个结点。\n"
                  "\t  主链表：head -> predecessor:12 -> ~removed:40~ -> i:41 -> 7 -> 40 -> 99 -> NULL\n"
                  "\n"
                  "\t第 3 步 - 区间判断第 3 步（共 6 步）：第 2 个位置是 41，在区间 [40, 41] "
                  "内：predecessor->next = removed->next 让链绕过它的结点，delete removed 释放该结点；i 仍是 "
                  "2，指向原来的下一个结点。\n"
                  "\t  主链表：head -> predecessor:12 -> ~removed:41~ -> i:7 -> 40 -> 99 -> NULL\n"
                  "\n"
                  "\t第 4 步 - 区间判断第 4 步（共 6 步）：第 2 个位置是 7，不在区间 [40, 41] 内：保留。\n"
                  "\t  主链表：head -> 12 -> [7] -> i:40 -> 99 -> NULL\n"
                  "\n"
                  "\t第 5 步 - 区间判断第 5 步（共 6 步）：第 3 个位置是 40，在区间 [40, 41] "
                  "内：predecessor->next = removed->next 让链绕过它的结点，delete removed 释放该结点；i 仍是 "
                  "3，指向原来的下一个结点。\n"
                  "\t  主链表：head -> 12 -> predecessor:7 -> ~removed:40~ -> i:99 -> NULL\n"
                  "\n"
                  "\t第 6 步 - 区间判断第 6 步（共 6 步）：第 3 个位置是 99，不在区间 [40, 41] 内：保留。\n"
                  "\t  主链表：head -> 12 -> 7 -> [99] -> NULL\n") +
            toGbk("\n\t删去了 3 个元素。\n") + shown(toGbk("\n\t删除后的链表："), {12, 7, 99}) +
            // Comparisons: 1 for a value below the lower bound, else 2.
            // Visits: printList 6; reads 1, 2, 2, 2, 3, 3; deletions
            // stop before positions 2, 2, 3 (1 + 1 + 2); printList 3.
            toGbk("\n"
                  "\t开销（由链表自己计数）：\n"
                  "\t  长度：主链表 6 -> 3\n"
                  "\t  工作量：检查了 6 个元素是否在区间内\n"
                  "\t  计数包括打印链表和释放链表\n"
                  "\t  合计：比较 10 次（O(n)），访问结点 26 次（O(n^2)），申请 0 个结点，释放 3 "
                  "个结点（O(n)）；n 为主链表的长度\n") +
            kWhyVisitsZh);
}

TEST(StepsEntries, OrderedInsertionInChinese) {
    // The value 9 is larger than every element, so the scan runs off the end and the value is
    // appended. That fourth scan step compares nothing, which is why the report says 4 steps but 3
    // comparisons. The sort comes before the prompt, so the steps do too.
    const std::string out = runWithSteps(7, false, insertOrderList, {5, 1, 3}, "9\n");
    EXPECT_EQ(
        out,
        toGbk(
            "\n"
            "\t第 1 步 - 排序第 1 步（共 7 步）：排序前的链表：3 个元素，冒泡排序做 3 趟，每趟比较相邻的第 "
            "j、j + 1 个元素，直到已排好的部分为止。\n"
            "\t  主链表：head -> 5 -> 1 -> 3 -> NULL\n"
            "\n"
            "\t第 2 步 - 排序第 2 步（共 7 步）：第 1 趟（共 3 趟）：第 1 个是 5，第 2 个是 1；1 < "
            "5，两个值交换。\n"
            "\t  主链表：head -> j:[1] -> [5] -> 3 -> NULL\n"
            "\n"
            "\t第 3 步 - 排序第 3 步（共 7 步）：第 1 趟（共 3 趟）：第 2 个是 5，第 3 个是 3；3 < "
            "5，两个值交换。\n"
            "\t  主链表：head -> 1 -> j:[3] -> [5] -> NULL\n"
            "\n"
            "\t第 4 步 - 排序第 4 步（共 7 步）：冒泡排序第 1 趟（共 3 趟）：交换 2 次，5 落到第 3 个位置。\n"
            "\t  主链表：head -> 1 -> 3 -> [5] -> NULL\n"
            "\n"
            "\t第 5 步 - 排序第 5 步（共 7 步）：第 2 趟（共 3 趟）：第 1 个是 1，第 2 个是 3；3 不小于 "
            "1，不交换。\n"
            "\t  主链表：head -> j:[1] -> [3] -> 5 -> NULL\n"
            "\n"
            "\t第 6 步 - 排序第 6 步（共 7 步）：冒泡排序第 2 趟（共 3 趟）：没有交换，3 留在第 2 个位置。\n"
            "\t  主链表：head -> 1 -> [3] -> 5 -> NULL\n"
            "\n"
            "\t第 7 步 - 排序第 7 步（共 7 步）：冒泡排序第 3 趟（共 3 趟）不比较：只剩 1，在第 1 个位置。\n"
            "\t  主链表：head -> [1] -> 3 -> 5 -> NULL\n") +
            shown(toGbk("\n\t插入前的链表："), {1, 3, 5}) + toGbk("\n\t请输入要插入的值：") +
            toGbk("\n"
                  "\t第 8 步 - 查找插入位置第 1 步（共 4 步）：第 1 个位置是 1：9 > 1，继续向后找。\n"
                  "\t  主链表：head -> [1] -> i:3 -> 5 -> NULL\n"
                  "\n"
                  "\t第 9 步 - 查找插入位置第 2 步（共 4 步）：第 2 个位置是 3：9 > 3，继续向后找。\n"
                  "\t  主链表：head -> 1 -> [3] -> i:5 -> NULL\n"
                  "\n"
                  "\t第 10 步 - 查找插入位置第 3 步（共 4 步）：第 3 个位置是 5：9 > 5，继续向后找。\n"
                  "\t  主链表：head -> 1 -> 3 -> [5] -> NULL\n"
                  "\n"
                  "\t第 11 步 - 查找插入位置第 4 步（共 4 步）：没有不小于 9 的元素：把它插入到末尾，第 4 "
                  "个位置。\n"
                  "\t  主链表：head -> 1 -> 3 -> 5 -> +i:[9] -> NULL\n") +
            shown(toGbk("\n\t插入后的链表："), {1, 3, 5, 9}) +
            // The sort: reads 3 + 5 + 3, exchanges 3 + 5. The rest:
            // printList 3, reads 1 + 2 + 3, insertElem stops at 3,
            // printList 4; one node allocated.
            toGbk("\n"
                  "\t开销（由链表自己计数）：\n"
                  "\t  长度：主链表 3 -> 4\n"
                  "\t  工作量：扫描走了 4 步\n"
                  "\t  计数包括打印链表和释放链表\n"
                  "\t  排序：比较 3 次（O(n^2)），访问结点 19 次（O(n^3)），申请 0 个结点，释放 0 个结点；n "
                  "为被排序链表的长度\n") +
            kWhySortVisitsZh +
            toGbk("\t  其余：比较 3 次（O(n)），访问结点 16 次（O(n^2)），申请 1 个结点（O(1)），释放 0 "
                  "个结点；n 为主链表的长度\n") +
            kWhyVisitsZh);
}

// The Josephus entry with 3 people, reporting value 2, start 1, up to its
// prompts; and the four steps it records.
const std::string kJosephusInput = "3\n2\n1\n";
// The last of the entry's three prompts. What stands before it is the same in the Josephus tests,
// so afterPrompts cuts the output behind it.
const std::string kPrompts = "\n\tPlease input the position to start counting(Default 1):";
const std::string kStep1 =
    "\n"
    "\tStep 1 - rounds of counting 1 of 4: 3 people stand in a circle; the count starts at person 1.\n"
    "\t  circle: s:[1] -> 2 -> 3 -> (back to 1)\n";
// Counting 2 from person 1 says 1 and 2, so person 2 leaves. The drawing still shows the removed
// node between tildes, with s already on the person the next round starts from.
const std::string kStep2 = "\n"
                           "\tStep 2 - rounds of counting 2 of 4: Round 1: counting 2 from person 1 ends at "
                           "person 2, who leaves the circle: predecessor->next = removed->next links past "
                           "their node; 2 remain, and the count goes on from person 3.\n"
                           "\t  circle: predecessor:[1] -> ~removed:2~ -> s:3 -> (back to 1)\n"
                           "\t  gone: +2\n";
// The count goes round the end of the list: 3, then 1. Person 1 is at position 1, so the
// predecessor is the head node, and reaching it costs no node visit.
const std::string kStep3 =
    "\n"
    "\tStep 3 - rounds of counting 3 of 4: Round 2: counting 2 from person 3 ends at person 1, who leaves "
    "the circle: predecessor->next = removed->next links past their node; only person 3 remains.\n"
    "\t  circle: predecessor:head -> ~removed:1~ -> s:[3] -> (back to 3)\n"
    "\t  gone: 2, +1\n";
// The last person is not counted out but gets a closing step, so n people make n + 1 steps: the
// start, n - 1 removals and the winner.
const std::string kStep4 = "\n"
                           "\tStep 4 - rounds of counting 4 of 4: Person 3 is the last one left and wins.\n"
                           "\t  circle: s:[3] -> (back to 3)\n"
                           "\t  gone: 2, 1\n";
// The prompt has no line end, and replies do not show in captured output. A step that follows a
// wait therefore begins right behind the prompt with its own newline.
const std::string kWait = "\tEnter: next  b: back  s: skip phase  c: run on > ";
// Visits: removals stop before positions 2, 1, 1 (1 + 0 + 0); reading the
// winner 3; printList 3; the list's clearing 3. Nodes: the head, 3 people,
// 3 appended again.
const std::string kJosephusResult =
    shown("\n\tThe order of elimination is:", {2, 1, 3}) +
    "\n\tSo No.3 is the winner.\n"
    "\n"
    "\tWhat it cost, counted by the lists themselves:\n"
    "\t  lengths: circle 3\n"
    "\t  work: people taken out of the circle in turn, the last one included: 3\n"
    "\t  the counts include printing the lists and freeing them\n"
    "\t  in all: comparisons 0, node visits 10 (O(n^2)), nodes allocated 7 "
    "(O(n)), released 7 (O(n)); n the number of people\n" +
    kWhyVisitsEn;

// What the Josephus entry writes after its last prompt.
std::string afterPrompts(const std::string& out) {
    const std::size_t at = out.find(kPrompts);
    // Without the prompt the whole output is returned, so the failed comparison shows everything.
    // Adding the prompt's length to npos would wrap round to a small number and quietly cut at a
    // wrong place.
    return at == std::string::npos ? out : out.substr(at + kPrompts.size());
}

TEST(StepsEntries, WaitsGoBackAndRunOn) {
    // Every case ends in the same kJosephusResult: going back shows recorded steps again and must
    // neither run the entry anew nor add to its counts. In the second case b at step 1 shows that
    // step again, and four Enters then lead through steps 2, 3 and 4 and past the last wait.
    const struct {
        const char* replies;
        std::string shown;
    } cases[] = {
        // Enter, back, Enter, run on: the second step again, then the rest.
        {"\nb\n\nc\n", kStep1 + kWait + kStep2 + kWait + kStep1 + kWait + kStep2 + kWait + kStep3 + kStep4},
        // Back at the first step stays there; the last step waits too.
        {"b\n\n\n\n\n", kStep1 + kWait + kStep1 + kWait + kStep2 + kWait + kStep3 + kWait + kStep4 + kWait},
        // The end of input runs on.
        {"\n", kStep1 + kWait + kStep2 + kWait + kStep3 + kStep4},
        {"", kStep1 + kWait + kStep2 + kStep3 + kStep4},
    };
    for (const auto& c : cases) {
        // What follows the third number on its line is dropped first.
        const std::string out =
            runWithSteps(9, true, Josephus, {}, "3\n2\n1 and more\n" + std::string(c.replies), Pacing::kWait);
        EXPECT_EQ(afterPrompts(out), c.shown + kJosephusResult) << c.replies;
        // Input that ends at a wait only ends the waiting. It must not be taken for input that
        // ended at one of the entry's prompts, where a number would be missing.
        EXPECT_NE(lastDialogue->endedAt(), Dialogue::EndedAt::kPrompt);
    }
}

TEST(StepsEntries, RunWithoutWaitingReadsNoInput) {
    // The lines b and c would be valid replies at a wait. Without waits they must be left alone
    // for whatever reads next.
    const std::string out = runWithSteps(9, true, Josephus, {}, kJosephusInput + "b\nc\n");
    EXPECT_EQ(afterPrompts(out), kStep1 + kStep2 + kStep3 + kStep4 + kJosephusResult);
    // Gets past any rest of the last number's line, so that the next character is the first one
    // the entry had no use for.
    lastDialogue->discardInput();
    EXPECT_EQ(lastDialogue->lines().get(), 'b');
}

TEST(StepsEntries, JosephusDefaultsCost) {
    // Three empty lines take the defaults: 9 people, reporting value 5, start at 1. They leave in
    // the order 5, 1, 7, 4, 3, 6, 9, 2, and 8 remains. The 19 nodes are the head, the 9 people and
    // the 9 appended again as the result.
    const std::string out = runWithSteps(9, true, Josephus, {}, "\n\n\n");
    // Removals at positions 5, 1, 5, 3, 2, 2, 3, 1, 1 stop one before each
    // (14); reading the winner 9, printList 9, clearing 9.
    EXPECT_NE(out.find("\t  in all: comparisons 0, node visits 41 (O(n^2)), nodes allocated 19 (O(n)), "
                       "released 19 (O(n));"),
              std::string::npos);
    // Ten steps for nine people: the start, eight removals and the winner.
    EXPECT_NE(
        out.find("\n\tStep 10 - rounds of counting 10 of 10: Person 8 is the last one left and wins.\n"),
        std::string::npos);
}

// Removes the steps and the cost report from an output.
std::string withoutSteps(const std::string& out) {
    // Matches the newline before a step or the cost report, its heading line, and then any run of
    // lines that begin with a tab and two spaces, or wait prompts, which have no line end. An
    // entry's own line with that same indent directly behind a step would be removed as well, so
    // entries must not print one there.
    static const std::regex step(
        "\n\t(Step \\d+ - [^\n:]* \\d+ of \\d+: |What it cost)[^\n]*\n(\t  [^\n]*\n|\tEnter: [^\n]*> )*");
    return std::regex_replace(out, step, "");
}

TEST(StepsEntries, ResultsAndMainListAsWithoutSteps) {
    // The list has a repeated 7, a negative number and no order, so sorting and deleting have real
    // work. The sum 62 is found as 7 + 55, while 1000 is out of reach for any two values. Entry 1
    // draws its list at random and so could not be compared between two runs; it has a test of its
    // own below.
    const Values mainList = {31, 7, 7, 90, -4, 55, 12, 7, 64, 2, 18, 77, 40, 5, 99};
    const struct {
        int choice;
        bool (*entry)(entries::EntryContext&);
        const char* input;
    } cases[] = {
        {6, sum_A, "62\n"},          {6, sum_A, "1000\n"},
        {7, insertOrderList, "8\n"}, {8, intervalDelete, "5\n40\n"},
        {9, Josephus, "15\n4\n3\n"},
    };
    for (const auto& c : cases) {
        const std::string plain = runEntry(c.entry, mainList, c.input);
        // Both runs work on the same main list s, so its contents must be saved before the second
        // run fills it again.
        const Values after = contents(s);
        const std::string stepped = runWithSteps(c.choice, true, c.entry, mainList, c.input);
        // Makes sure that steps were printed at all. Without this, a run that shows no steps would
        // pass the comparison below.
        EXPECT_NE(stepped, plain) << c.choice;
        EXPECT_EQ(withoutSteps(stepped), plain) << c.choice;
        EXPECT_EQ(contents(s), after) << c.choice;
    }
}

// Entry 1 draws its new list at random: the counts are checked against the
// lists it printed. deleteDuplicate compares each element it keeps with all
// that stand after it then; each look-up compares up to the value's first
// place in the main list, or all of it.
TEST(StepsEntries, IntersectionCountsFollowItsLists) {
    // The repeated 5 matters for the count: a look-up of 5 ends at position 1 after one
    // comparison, and one of a value that is not there takes all 6.
    const Values mainList = {5, 3, 5, 8, 61, 20};
    const std::string out = runWithSteps(1, true, interLinkList, mainList, "");
    const Values drawnList = listAfter(out, "\n\tThe first Link List is: ").value();
    const Values result = listAfter(out, "\n\tThe intersection Link List is:").value();
    // Look-ups happen only for the values left after repeats are removed, so the expected work is
    // the number of distinct values drawn, not the length of the printed list.
    const Values kept = model::distinct(drawnList);
    const long long comparisons = model::intersectionComparisons(mainList, drawnList);
    // Of the three terms only the size of the result depends on what was drawn. The same number is
    // expected as allocated and as released, so a node that is not freed shows up here.
    const std::string nodes = std::to_string(2 + 60 + result.size());
    EXPECT_NE(
        out.find("\t  work: look-ups in the 6-element main list: " + std::to_string(kept.size()) + "\n"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("\t  in all: comparisons " + std::to_string(comparisons) + " (O(n^2)), "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(", nodes allocated " + nodes + " (O(n)), released " + nodes + " (O(n));"),
              std::string::npos)
        << out;
    // A step for each repeat removed and one that sums them up, or one that finds none.
    const std::size_t repeatSteps = drawnList.size() == kept.size() ? 1 : drawnList.size() - kept.size() + 1;
    // The last look-up must carry the last step number. If 10 values were drawn and 8 are
    // distinct, 2 removals and their summary make 3 steps, the look-ups add 8, and the text sought
    // is "Step 11 - look-ups 8 of 8".
    EXPECT_NE(out.find("\n\tStep " + std::to_string(repeatSteps + kept.size()) + " - look-ups " +
                       std::to_string(kept.size()) + " of " + std::to_string(kept.size())),
              std::string::npos);
}

} // namespace

namespace {

// Every entry on fixture lists, recorded without being shown: the record
// keeps its invariant (replayed forwards it gives the live lists, undone the
// first ones) and every step's arguments match its text's places.
TEST(StepRecorder, KeepsItsInvariantForEveryEntry) {
    const struct {
        int choice;
        const char* input;
    } cases[] = {{1, ""},       {2, ""},    {3, ""},        {4, ""},          {5, ""},         {6, "13\n"},
                 {6, "1000\n"}, {7, "9\n"}, {8, "2\n50\n"}, {9, "7\n3\n2\n"}, {9, "1\n0\n1\n"}};
    // The lists cover an empty one, a single element, one with a repeat, and a longer unsorted one
    // with a negative value.
    const Values fixtures[] = {
        {}, {5}, {5, 3, 5, 8, 1}, {31, 7, 7, 90, -4, 55, 12, 7, 64, 2, 18, 77, 40, 5, 99}};
    // A fixed second list replaces the random one, so that a failure can be repeated.
    const GivenValues second = Values{3, 9, 3, 1, 8};
    for (const Values& mainList : fixtures) {
        for (const auto& c : cases) {
            fill(s, mainList);
            CaptureStdout out;
            const entries::MenuEntry& row = *entries::findEntry(c.choice);
            steps::Session session(entries::sessionSetupOf(row, 0));
            // The list reports its operations to the monitor from here on. Filling the list comes
            // earlier, so that it does not become part of the record.
            s.setMonitor(&session);
            entries::EntryContext run{s, second, newDialogue(c.input), &session};
            row.run(run);
            // The session lives only for this round of the loop while s goes on. Left attached,
            // the list would report the next fill to a session that no longer exists.
            s.setMonitor(nullptr);
            EXPECT_TRUE(session.recorder().consistent()) << c.choice << " " << mainList.size();
            EXPECT_EQ(session.mismatches(), 0) << c.choice;
            // An empty main list need not give any step, so only its consistency is checked.
            if (!mainList.empty()) {
                EXPECT_GT(session.recorder().stepCount(), 0u) << c.choice << " " << mainList.size();
            }
        }
    }
}

// The inputs that take each entry through every kind of decision its row
// states, on a short main list: a subset for entry 5, so that its
// supplement is looked up too. Entry 7 reads its value after its sort.
struct DecisionRun {
    // One run of an entry: `before` is the input up to its first question, `second` the second
    // list if the entry takes one, and `afterSort` a number it asks for only after a sort that may
    // itself ask questions.
    int choice;
    std::string before;
    GivenValues second;
    std::string afterSort = "";
};

std::string repeatedLine(const std::string& line, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += line;
    }
    return all;
}

// Every entry asks about every kind of decision its row states, when the
// quiz may ask as many questions as there are decisions: the quiz reads the
// decisions the steps record (the trace's question and step records say
// which), and an entry whose steps stopped recording a kind fails here.
TEST(QuizFromDecisions, EveryEntryAsksAboutEachKindOfDecisionItTakes) {
    const Values mainList = {5, 3, 5, 8, 1, 7};
    std::vector<DecisionRun> runs = {
        {1, "", Values{3, 9, 3, 1}},  {2, "", Values{3, 9, 3, 1}}, {3, "", Values{3, 9, 3, 1}},
        {4, "", Values{3, 9, 3, 1}},  {5, "", Values{3, 5, 8}},    {6, "13\n", std::nullopt},
        {7, "", std::nullopt, "6\n"}, {8, "2\n5\n", std::nullopt}, {9, "7\n3\n2\n", std::nullopt},
    };
    // Every other entry of the table with its row's sample.
    for (const entries::MenuEntry* row : entries::allEntries()) {
        // Entries without a row above are added with their table's sample input, so an entry that
        // is new in the table is tested without a change here.
        if (std::none_of(runs.begin(), runs.end(),
                         [row](const DecisionRun& r) { return r.choice == row->choice; })) {
            runs.push_back({row->choice, row->sample, std::nullopt});
        }
    }
    char name[] = "/tmp/linklist-decisions-XXXXXX";
    // mkstemp writes the final name into the array, which is why it is not a pointer to a literal.
    // The descriptor is closed at once because the trace is written and read by name.
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    for (const DecisionRun& r : runs) {
        const entries::MenuEntry& row = *entries::findEntry(r.choice);
        // Answers wherever a question asks; a number prompt refuses them
        // until its number comes.
        const std::string answers = repeatedLine("a\n", steps::kMostQuestions);
        // For entry 7 this is a block of answers, then 6, then a second block. Questions during
        // the sort take what they need from the first block, the number prompt refuses the rest
        // until 6 arrives, and the second block serves the questions of the scan. With too few
        // answers in front, a question would swallow the 6.
        const std::string input = r.before + (r.afterSort.empty() ? "" : answers + r.afterSort) + answers;
        fill(s, mainList);
        CaptureStdout out;
        Dialogue& io = newDialogue(input);
        // The largest number of questions allowed lets the quiz ask about every decision, so a
        // missing kind means it was not recorded rather than passed over.
        steps::Quiz quiz(steps::kMostQuestions, 1, io, io.out());
        {
            // The inner block ends the trace writer before the file is read below. The writer is
            // declared before the session that holds its address, so the session is destroyed
            // first.
            steps::TraceWriter trace(name);
            trace.start(1, true);
            steps::SessionSetup setup = entries::sessionSetupOf(row, 1);
            setup.show = true;
            setup.showing.english = true;
            setup.showing.replies = &io;
            setup.trace = &trace;
            setup.learner = &quiz;
            steps::Session session(setup);
            s.setMonitor(&session);
            entries::EntryContext run{s, r.second, io, &session};
            row.run(run);
            s.setMonitor(nullptr);
            session.finish();
        }
        // A question record names only its step, so the kind of decision is looked up by step
        // number.
        std::map<int, std::string> kindOfStep;
        std::set<std::string> asked;
        std::ifstream records(name);
        // One expander serves the whole file, because expanding a line can depend on the lines
        // before it.
        steps::TraceExpander reader; // the circle's decisions are derived
        for (std::string line; std::getline(records, line);) {
            const nlohmann::json record = nlohmann::json::parse(reader.expand(line));
            if (record["type"] == "step" && record.contains("decision")) {
                kindOfStep[record["step"]] = record["decision"]["kind"];
            } else if (record["type"] == "question") {
                // The step's record must come before its question's. With at(), a question about a
                // step without a decision throws and fails the test, where [] would quietly add an
                // empty kind.
                asked.insert(kindOfStep.at(record["step"]));
            }
        }
        // A row that states no decisions would skip the loop below and pass without checking
        // anything.
        ASSERT_NE(row.decisions.size(), 0u) << r.choice;
        for (const steps::DecisionKind* kind : row.decisions) {
            EXPECT_EQ(asked.count(kind->id), 1u)
                << "entry " << r.choice << " asks nothing about " << kind->id;
        }
    }
    std::remove(name);
}

} // namespace
