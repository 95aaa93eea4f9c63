// Step mode through the built program: entries on lists given on the command
// line, byte for byte in both languages; pipes that run on and read nothing;
// the end of input at a wait; a session at a terminal that waits and goes
// back. The counts in the cost reports were worked out by hand from the
// counters' definitions in src/list_monitor.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "entries/entry_texts.h"
#include "expected_screens.h"
#include "printed_lists.h"
#include "process.h"
#include "terminal_session.h"

namespace {

using namespace expected;
using namespace terminal;

// The transcripts here are of the widest width, where every step line and
// chain stands on one line (tests/e2e_width_test.cpp fits them to narrower
// ones), and without the code under the steps (StepsEndToEnd.CodeUnderEachStepWithinSixtyColumns).
std::vector<std::string> withoutCode(std::vector<std::string> arguments) {
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& argument) { return argument.rfind("--steps", 0) == 0; })) {
        arguments.insert(arguments.begin(), "--code=off");
    }
    return arguments;
}

RunResult runWith(const std::vector<std::string>& arguments, const std::string& input) {
    return runPiped(input, {{"COLUMNS", "1000"}}, false, programWith(withoutCode(arguments)));
}

// What one menu entry wrote: from the end of the menu prompt that chose it
// to its pause.
// Under a cost report, why a counter grows faster than the work: each
// look-up compares from the front, each access by position walks there.
const std::string kWhyComparisonsEn =
    "\t  why: comparisons grow as n^2, faster than the work (n): each locateElem compares the value with the "
    "list from its front until it finds it, with all n elements when it is missing\n";
const std::string kWhyVisitsEn =
    "\t  why: node visits grow as n^2, faster than the work (n): each access by position (getElem, setElem, "
    "insertElem, deleteElem) walks from the head node to that position, up to n nodes\n";
const std::string kWhyComparisonsZh = toGbk(
    "\t  原因：比较次数按 n^2 增长，比工作量（n）快：每次 locateElem 都从链表头开始逐个比较，直到找到该值，"
    "找不到时要比较全部 n 个元素\n");
const std::string kWhyVisitsZh =
    toGbk("\t  原因：访问结点次数按 n^2 增长，比工作量（n）快：每次按位置访问（getElem、setElem、insertElem、"
          "deleteElem）都要从头结点走到该位置，最多走 n 个结点\n");
const std::string kWhySortVisitsZh =
    toGbk("\t  原因：访问结点次数按 n^3 增长，比它的比较次数（n^2）快：每次按位置访问（getElem、setElem、"
          "insertElem、deleteElem）都要从头结点走到该位置，最多走 n 个结点\n");

std::string entryOutput(const std::string& out) {
    const std::size_t start = out.find(kPrompt) + kPrompt.size();
    return out.substr(start, out.find(kPause, start) - start);
}

// True for the first line of a step or of a cost report, in either language.
bool opensStepBlock(const std::string& line) {
    static const std::string zhStep = toGbk("步（共");
    static const std::string zhCost = toGbk("\t开销（由链表自己计数）：");
    return (line.rfind("\tStep ", 0) == 0 && line.find(" of ") != std::string::npos) ||
           (line.rfind("\t", 0) == 0 && line.find(zhStep) != std::string::npos) ||
           line == "\tWhat it cost, counted by the lists themselves:" || line == zhCost;
}

// Removes the steps and the cost reports from a piped output (where nothing
// waits): each is a line end, its first line, and lines indented by a tab and
// two blanks.
std::string withoutSteps(const std::string& out) {
    std::string kept;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t lineStart = out[at] == '\n' ? at + 1 : std::string::npos;
        const std::size_t lineEnd = lineStart == std::string::npos ? lineStart : out.find('\n', lineStart);
        if (lineEnd == std::string::npos || !opensStepBlock(out.substr(lineStart, lineEnd - lineStart))) {
            kept += out[at++];
            continue;
        }
        at = lineEnd + 1;
        while (out.compare(at, 3, "\t  ") == 0) {
            at = out.find('\n', at) + 1;
        }
    }
    return kept;
}

TEST(StepsEndToEnd, IntersectionInEnglish) {
    const RunResult run =
        runWith({"--steps", "--lang=en", "--list=5,3,5,8", "--second=3,9,3,1"}, "1\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        entryOutput(run.out),
        shown("\n\tThe first Link List is: ", {3, 9, 3, 1}) +
            shown("\n\tThe second Link List is: ", {5, 3, 5, 8}) +
            "\n"
            "\tStep 1 - removing repeats 1 of 2: Position 3 holds 3 again, as p (position 1) does: "
            "predecessor->next = removed->next links past the repeat, and delete removed frees its node.\n"
            "\t  first list (new): head -> p:[3] -> predecessor:9 -> ~removed:3~ -> q:1 -> NULL\n"
            "\n"
            "\tStep 2 - removing repeats 2 of 2: Repeated values are removed from the new list: 3 of its 4 "
            "values remain.\n"
            "\t  first list (new): head -> 3 -> 9 -> 1 -> NULL\n"
            "\n"
            "\tStep 3 - look-ups 1 of 3: Look up 3 (position 1 of the new list) in the main list: found at "
            "position 2, so 3 joins the intersection.\n"
            "\t  second list (main): head -> 5 -> found:[3] -> 5 -> 8 -> NULL\n"
            "\t  first list (new): head -> p:[3] -> 9 -> 1 -> NULL\n"
            "\t  intersection: head -> +[3] -> NULL\n"
            "\n"
            "\tStep 4 - look-ups 2 of 3: Look up 9 (position 2 of the new list) in the main list: not there, "
            "so it is skipped.\n"
            "\t  second list (main): head -> 5 -> 3 -> 5 -> 8 -> NULL\n"
            "\t  first list (new): head -> 3 -> p:[9] -> 1 -> NULL\n"
            "\t  intersection: head -> 3 -> NULL\n"
            "\n"
            "\tStep 5 - look-ups 3 of 3: Look up 1 (position 3 of the new list) in the main list: not there, "
            "so it is skipped.\n"
            "\t  second list (main): head -> 5 -> 3 -> 5 -> 8 -> NULL\n"
            "\t  first list (new): head -> 3 -> 9 -> p:[1] -> NULL\n"
            "\t  intersection: head -> 3 -> NULL\n" +
            shown("\n\tThe intersection Link List is:", {3}) +
            // Comparisons: deleteDuplicate 3 + 1, look-ups 2 + 4 + 4.
            // Visits: two printLists 4 + 4; deleteDuplicate stands on
            // 3, compares 4 and deletes at 3 (2); reads 1 + 2 + 3;
            // look-ups 10; printList 1; clearing 1 + 3. Nodes: two
            // heads, 4 copied, 1 appended; 1 deleted, 4 cleared, heads.
            "\n"
            "\tWhat it cost, counted by the lists themselves:\n"
            "\t  lengths: second list (main) 4, first list (new) 4 -> 3, intersection 0 -> 1\n"
            "\t  work: look-ups in the 4-element main list: 3\n"
            "\t  the counts include printing the lists and freeing them\n"
            "\t  in all: comparisons 14 (O(n^2)), node visits 38 (O(n^2)), nodes allocated 7 (O(n)), "
            "released 7 (O(n)); n the length of the main list, the new list as long\n" +
            kWhyComparisonsEn + kWhyVisitsEn);
}

TEST(StepsEndToEnd, DifferenceInEnglish) {
    const RunResult run =
        runWith({"--steps", "--lang=en", "--list=5,3,5,8", "--second=3,9,3,1"}, "2\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        entryOutput(run.out),
        shown("\n\tThe first Link List is: ", {5, 3, 5, 8}) +
            shown("\n\tThe second Link List is: ", {3, 9, 3, 1}) +
            "\n"
            "\tStep 1 - removing repeats 1 of 2: Position 3 holds 3 again, as p (position 1) does: "
            "predecessor->next = removed->next links past the repeat, and delete removed frees its node.\n"
            "\t  second list (new): head -> p:[3] -> predecessor:9 -> ~removed:3~ -> q:1 -> NULL\n"
            "\n"
            "\tStep 2 - removing repeats 2 of 2: Repeated values are removed from the new list: 3 of its 4 "
            "values remain.\n"
            "\t  second list (new): head -> 3 -> 9 -> 1 -> NULL\n"
            "\n"
            "\tStep 3 - look-ups 1 of 3: Look up 3 (position 1 of the new list) in the main list: found at "
            "position 2, so 3 leaves the new list: predecessor->next = removed->next links past its node, "
            "delete removed frees it, and p stays 1, now at the node that followed.\n"
            "\t  first list (main): head -> 5 -> found:[3] -> 5 -> 8 -> NULL\n"
            "\t  second list (new): predecessor:head -> ~removed:3~ -> p:9 -> 1 -> NULL\n"
            "\n"
            "\tStep 4 - look-ups 2 of 3: Look up 9 (position 1 of the new list) in the main list: not there, "
            "so 9 stays in the difference.\n"
            "\t  first list (main): head -> 5 -> 3 -> 5 -> 8 -> NULL\n"
            "\t  second list (new): head -> [9] -> p:1 -> NULL\n"
            "\n"
            "\tStep 5 - look-ups 3 of 3: Look up 1 (position 2 of the new list) in the main list: not there, "
            "so 1 stays in the difference.\n"
            "\t  first list (main): head -> 5 -> 3 -> 5 -> 8 -> NULL\n"
            "\t  second list (new): head -> 9 -> [1] -> NULL\n" +
            shown("\n\tThe difference set of the Link Lists is:", {9, 1}) +
            // Comparisons: deleteDuplicate 3 + 1, look-ups 2 + 4 + 4.
            // Visits: printLists 4 + 4; deleteDuplicate 3 + 4 + 2;
            // reads 1, 1, 2; look-ups 10; the deletion at 1 none;
            // printList 2; clearing 2.
            "\n"
            "\tWhat it cost, counted by the lists themselves:\n"
            "\t  lengths: first list (main) 4, second list (new) 4 -> 2\n"
            "\t  work: look-ups in the 4-element main list: 3\n"
            "\t  the counts include printing the lists and freeing them\n"
            "\t  in all: comparisons 14 (O(n^2)), node visits 35 (O(n^2)), nodes allocated 5 (O(n)), "
            "released 5 (O(n)); n the length of the main list, the new list as long\n" +
            kWhyComparisonsEn + kWhyVisitsEn);
}

TEST(StepsEndToEnd, UnionInChinese) {
    const RunResult run = runWith({"--steps", "--list=5,3,5,8", "--second=3,9,3,1"}, "3\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(entryOutput(run.out),
              shown(toGbk("\n\t第一个链表是："), {5, 3, 5, 8}) +
                  shown(toGbk("\n\t第二个链表是："), {3, 9, 3, 1}) +
                  toGbk("\n"
                        "\t第 1 步 - 删去重复值第 1 步（共 2 步）：第 3 个位置又是 3，与 p（第 1 "
                        "个）相同：predecessor->next = removed->next 让链绕过这个重复的结点，delete removed "
                        "释放它。\n"
                        "\t  第二个链表（新链表，即并集）：head -> p:[3] -> predecessor:9 -> ~removed:3~ -> "
                        "q:1 -> NULL\n"
                        "\n"
                        "\t第 2 步 - 删去重复值第 2 步（共 2 步）：新链表中重复的值已经删去：原有 4 "
                        "个值，剩下 3 个互不相同的值。\n"
                        "\t  第二个链表（新链表，即并集）：head -> 3 -> 9 -> 1 -> NULL\n"
                        "\n"
                        "\t第 3 步 - 查找第 1 步（共 4 步）：在新链表中查找 5（主链表第 1 个）：没有找到，把 "
                        "5 追加到并集（新链表）末尾。\n"
                        "\t  第一个链表（主链表）：head -> p:[5] -> 3 -> 5 -> 8 -> NULL\n"
                        "\t  第二个链表（新链表，即并集）：head -> 3 -> 9 -> 1 -> +[5] -> NULL\n"
                        "\n"
                        "\t第 4 步 - 查找第 2 步（共 4 步）：在新链表中查找 3（主链表第 2 个）：已在第 1 "
                        "个位置，不用添加。\n"
                        "\t  第一个链表（主链表）：head -> 5 -> p:[3] -> 5 -> 8 -> NULL\n"
                        "\t  第二个链表（新链表，即并集）：head -> found:[3] -> 9 -> 1 -> 5 -> NULL\n"
                        "\n"
                        "\t第 5 步 - 查找第 3 步（共 4 步）：在新链表中查找 5（主链表第 3 个）：已在第 4 "
                        "个位置，不用添加。\n"
                        "\t  第一个链表（主链表）：head -> 5 -> 3 -> p:[5] -> 8 -> NULL\n"
                        "\t  第二个链表（新链表，即并集）：head -> 3 -> 9 -> 1 -> found:[5] -> NULL\n"
                        "\n"
                        "\t第 6 步 - 查找第 4 步（共 4 步）：在新链表中查找 8（主链表第 4 个）：没有找到，把 "
                        "8 追加到并集（新链表）末尾。\n"
                        "\t  第一个链表（主链表）：head -> 5 -> 3 -> 5 -> p:[8] -> NULL\n"
                        "\t  第二个链表（新链表，即并集）：head -> 3 -> 9 -> 1 -> 5 -> +[8] -> NULL\n") +
                  shown(toGbk("\n\t并集链表是："), {3, 9, 1, 5, 8}) +
                  // Comparisons: deleteDuplicate 4, look-ups 3 + 1 + 4 + 4.
                  // Visits: printLists 4 + 4; deleteDuplicate 9; reads 1 + 2
                  // + 3 + 4; look-ups 12; printList 5; clearing 5.
                  toGbk("\n"
                        "\t开销（由链表自己计数）：\n"
                        "\t  长度：第一个链表（主链表） 4，第二个链表（新链表，即并集） 4 -> 5\n"
                        "\t  工作量：在新链表中查找 4 次（新链表随追加变长）\n"
                        "\t  计数包括打印链表和释放链表\n"
                        "\t  合计：比较 16 次（O(n^2)），访问结点 49 次（O(n^2)），申请 7 "
                        "个结点（O(n)），释放 7 个结点（O(n)）；n 为主链表的长度，新链表一样长\n") +
                  kWhyComparisonsZh + kWhyVisitsZh);
}

TEST(StepsEndToEnd, MergeInChinese) {
    const RunResult run = runWith({"--steps", "--list=5,1", "--second=3,2"}, "4\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        entryOutput(run.out),
        toGbk("\n"
              "\t第 1 步 - 第一个链表排序第 1 步（共 4 步）：排序前的链表：2 个元素，冒泡排序做 2 "
              "趟，每趟比较相邻的第 j、j + 1 个元素，直到已排好的部分为止。\n"
              "\t  第一个链表（主链表）：head -> 5 -> 1 -> NULL\n"
              "\n"
              "\t第 2 步 - 第一个链表排序第 2 步（共 4 步）：第 1 趟（共 2 趟）：第 1 个是 5，第 2 个是 1；1 "
              "< 5，两个值交换。\n"
              "\t  第一个链表（主链表）：head -> j:[1] -> [5] -> NULL\n"
              "\n"
              "\t第 3 步 - 第一个链表排序第 3 步（共 4 步）：冒泡排序第 1 趟（共 2 趟）：交换 1 次，5 落到第 "
              "2 个位置。\n"
              "\t  第一个链表（主链表）：head -> 1 -> [5] -> NULL\n"
              "\n"
              "\t第 4 步 - 第一个链表排序第 4 步（共 4 步）：冒泡排序第 2 趟（共 2 趟）不比较：只剩 1，在第 "
              "1 个位置。\n"
              "\t  第一个链表（主链表）：head -> [1] -> 5 -> NULL\n") +
            shown(toGbk("\n\t第一个升序链表是："), {1, 5}) +
            toGbk("\n"
                  "\t第 5 步 - 第二个链表排序第 1 步（共 4 步）：排序前的链表：2 个元素，冒泡排序做 2 "
                  "趟，每趟比较相邻的第 j、j + 1 个元素，直到已排好的部分为止。\n"
                  "\t  第二个链表（新链表）：head -> 3 -> 2 -> NULL\n"
                  "\n"
                  "\t第 6 步 - 第二个链表排序第 2 步（共 4 步）：第 1 趟（共 2 趟）：第 1 个是 3，第 2 个是 "
                  "2；2 < 3，两个值交换。\n"
                  "\t  第二个链表（新链表）：head -> j:[2] -> [3] -> NULL\n"
                  "\n"
                  "\t第 7 步 - 第二个链表排序第 3 步（共 4 步）：冒泡排序第 1 趟（共 2 趟）：交换 1 次，3 "
                  "落到第 2 个位置。\n"
                  "\t  第二个链表（新链表）：head -> 2 -> [3] -> NULL\n"
                  "\n"
                  "\t第 8 步 - 第二个链表排序第 4 步（共 4 步）：冒泡排序第 2 趟（共 2 趟）不比较：只剩 "
                  "2，在第 1 个位置。\n"
                  "\t  第二个链表（新链表）：head -> [2] -> 3 -> NULL\n") +
            // The values stand under their heading, after the sort's steps.
            toGbk("\n\t第二个升序链表是：\n") + printed({2, 3}) +
            toGbk(
                "\n"
                "\t第 9 步 - 归并第 1 步（共 4 步）：比较 1（主链表第 1 个）和 2（新链表第 1 个）：1 <= "
                "2，把主链表的 1 追加到归并链表。\n"
                "\t  第一个链表（主链表）：head -> i:[1] -> 5 -> NULL\n"
                "\t  第二个链表（新链表）：head -> k:[2] -> 3 -> NULL\n"
                "\t  归并链表：head -> +[1] -> NULL\n"
                "\n"
                "\t第 10 步 - 归并第 2 步（共 4 步）：比较 5（主链表第 2 个）和 2（新链表第 1 个）：5 > "
                "2，把新链表的 2 追加到归并链表。\n"
                "\t  第一个链表（主链表）：head -> 1 -> i:[5] -> NULL\n"
                "\t  第二个链表（新链表）：head -> k:[2] -> 3 -> NULL\n"
                "\t  归并链表：head -> 1 -> +[2] -> NULL\n"
                "\n"
                "\t第 11 步 - 归并第 3 步（共 4 步）：比较 5（主链表第 2 个）和 3（新链表第 2 个）：5 > "
                "3，把新链表的 3 追加到归并链表。\n"
                "\t  第一个链表（主链表）：head -> 1 -> i:[5] -> NULL\n"
                "\t  第二个链表（新链表）：head -> 2 -> k:[3] -> NULL\n"
                "\t  归并链表：head -> 1 -> 2 -> +[3] -> NULL\n"
                "\n"
                "\t第 12 步 - 归并第 4 步（共 4 步）：新链表已经取完：把主链表第 2 个值 5 追加到归并链表。\n"
                "\t  第一个链表（主链表）：head -> 1 -> i:[5] -> NULL\n"
                "\t  第二个链表（新链表）：head -> 2 -> 3 -> NULL\n"
                "\t  归并链表：head -> 1 -> 2 -> 3 -> +[5] -> NULL\n") +
            shown(toGbk("\n\t归并后的升序链表是："), {1, 2, 3, 5}) +
            // Each sort: reads 1 + 2, one exchange writes 1 + 2. The
            // rest: printLists 2 + 2; the merge reads 1 + 1, 2 + 1,
            // 2 + 2, then 2; printList 4; clearing 4 + 2.
            toGbk("\n"
                  "\t开销（由链表自己计数）：\n"
                  "\t  长度：第一个链表（主链表） 2，第二个链表（新链表） 2，归并链表 0 -> 4\n"
                  "\t  工作量：归并 4 步，每步取一个值\n"
                  "\t  计数包括打印链表和释放链表\n"
                  "\t  排序：比较 2 次（O(n^2)），访问结点 12 次（O(n^3)），申请 0 个结点，释放 0 个结点；n "
                  "为被排序链表的长度\n") +
            kWhySortVisitsZh +
            toGbk("\t  其余：比较 3 次（O(n)），访问结点 25 次（O(n^2)），申请 8 个结点（O(n)），释放 8 "
                  "个结点（O(n)）；n 为主链表的长度，新链表一样长\n") +
            kWhyVisitsZh);
}

TEST(StepsEndToEnd, NotASubsetInEnglish) {
    const RunResult run = runWith({"--steps", "--lang=en", "--list=4,7", "--second=7,9"}, "5\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        entryOutput(run.out),
        shown("\n\tThe first Link List is: ", {4, 7}) + shown("\n\tThe second Link List is: ", {7, 9}) +
            "\n"
            "\tStep 1 - subset test 1 of 2: Is 7 (position 1 of B) in the main list? Yes, at position 2.\n"
            "\t  first list (main): head -> 4 -> found:[7] -> NULL\n"
            "\t  second list (B): head -> p:[7] -> 9 -> NULL\n"
            "\n"
            "\tStep 2 - subset test 2 of 2: Is 9 (position 2 of B) in the main list? No: B is not a subset "
            "of the main list.\n"
            "\t  first list (main): head -> 4 -> 7 -> NULL\n"
            "\t  second list (B): head -> 7 -> p:[9] -> NULL\n"
            "\n\tThe second list is not a subset of the first list.\n"
            // Visits: printLists 2 + 2, reads 1 + 2, look-ups 2 + 2,
            // clearing B 2.
            "\n"
            "\tWhat it cost, counted by the lists themselves:\n"
            "\t  lengths: first list (main) 2, second list (B) 2, supplement C 0\n"
            "\t  work: picks from the main list: 0; look-ups: 2\n"
            "\t  the counts include printing the lists and freeing them\n"
            "\t  in all: comparisons 4 (O(n^2)), node visits 13 (O(n^2)), nodes allocated 4 (O(n)), released "
            "4 (O(n)); n the length of the main list, B as long; with a fixed number of picks the "
            "comparisons grow as n, the node visits still as n^2\n" +
            kWhyComparisonsEn + kWhyVisitsEn);
}

// The subset entry's picks are drawn at random (here from a seed): each pick
// step names the bound, the count so far and a position, and the value it
// names is the main list's value there; the list printed afterwards is the
// picks and the extra value the steps named.
TEST(StepsEndToEnd, SubsetPicksAsTheListShowsThem) {
    const Values mainList = {4, 7, 9, 7, 1};
    const RunResult run = runWith({"--steps", "--lang=en", "--seed=7", "--list=4,7,9,7,1"}, "5\n\n10\n\n");
    EXPECT_EQ(run.status, 0);
    const std::string out = entryOutput(run.out);
    static const std::regex pick(
        "The random draw (\\d+) is more than the number of picks so far \\((\\d+)\\), so one more is "
        "picked: position (\\d+) of the main list holds (-?\\d+), which is appended to B\\.");
    Values picked;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), pick); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        EXPECT_GT(std::stoi(m[1]), std::stoi(m[2]));
        EXPECT_EQ(std::stoul(m[2]), picked.size());
        EXPECT_EQ(std::stoi(m[4]), mainList.at(std::stoul(m[3]) - 1));
        picked.push_back(std::stoi(m[4]));
    }
    ASSERT_FALSE(picked.empty());
    std::smatch stop;
    ASSERT_TRUE(std::regex_search(
        out, stop,
        std::regex("The random draw (\\d+) is not more than the number of picks so far "
                   "\\((\\d+)\\): picking stops, and B holds the values picked from the main list\\.")));
    EXPECT_LE(std::stoi(stop[1]), std::stoi(stop[2]));
    EXPECT_EQ(std::stoul(stop[2]), picked.size());
    std::smatch extra;
    ASSERT_TRUE(std::regex_search(
        out, extra,
        std::regex(
            "One more random value from 0 to 99, (\\d+), is appended to B: the main list may lack it")));
    picked.push_back(std::stoi(extra[1]));
    EXPECT_EQ(listAfter(out, "\n\tThe second Link List is: "), picked);
}

// An output with the entries' Chinese words (step modes at a Chinese menu)
// said in the program's own English, the numbers in their places kept.
std::string inProgramsEnglish(std::string out) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    for (const steps::Text* text : entries::words::kAllTexts) {
        std::string pattern;
        std::vector<char> places; // in the order the Chinese has them
        for (const char* at = text->zh; *at != '\0'; ++at) {
            if (at[0] == '{' && at[1] >= '0' && at[1] <= '9' && at[2] == '}') {
                pattern += "(-?[0-9]+)";
                places.push_back(at[1]);
                at += 2;
            } else {
                pattern += std::regex_replace(std::string(1, *at), special, "\\$&");
            }
        }
        std::string replacement = text->en;
        for (std::size_t group = 0; group < places.size(); ++group) {
            const std::string place = std::string("{") + places[group] + "}";
            replacement.replace(replacement.find(place), place.size(), "$" + std::to_string(group + 1));
        }
        out = std::regex_replace(out, std::regex(pattern), replacement);
    }
    return out;
}

// A pipe: the steps run on and read nothing, so the session reads the same
// lines with --steps as without it, and prints the same, steps aside (and
// the entries' words, said in the menu's language in step mode).
TEST(StepsEndToEnd, PipeRunsOnAndReadsTheSameLines) {
    const std::string session = "9\n7\n3\n1\n\n6\n50\n\n8\n10\n60\n\n7\n42\n\n0\n2\n\n10\n\n";
    const std::vector<std::string> list = {"--list=31,7,7,90,-4,55,12,7,64,2,18,77,40,5,99,3",
                                           "--second=9,3,64,64,1"};
    const RunResult plain = runWith(list, session);
    std::vector<std::string> withSteps = list;
    withSteps.push_back("--steps");
    const RunResult stepped = runWith(withSteps, session);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(stepped.status, 0);
    EXPECT_NE(stepped.out, plain.out);
    EXPECT_EQ(inProgramsEnglish(withoutSteps(stepped.out)), plain.out);
}

// Narration that depends on the case at hand: a deletion of the last element
// (the list ends before it), a list without repeats, one value left, one
// person, a count that is not positive, the last pass of a sort, which
// compares nothing, a negative second addend, a list too short for a pair.
// Each step is given whole, drawing too.
struct NarrationCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string step; // UTF-8; Chinese is turned into GBK
};

// A node being unlinked is drawn in the step that unlinks it, between ~ ~,
// after the node (or head) that now links past it, and named by the
// container's pointers; its narration says what those pointers do, never
// that elements move up as in an array. Each deletion is drawn once: the step
// before it does not show it as leaving, nor the step after.
TEST(StepsEndToEnd, TheLeavingNodeIsDrawnAndNamed) {
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string step; // UTF-8; Chinese is turned into GBK
        int deletions;
    } cases[] = {
        {{"--lang=en", "--list=5,30,80"},
         "8\n10\n70\n\n10\n\n",
         "\n\tStep 2 - interval test 2 of 3: Position 2 holds 30, inside [10, 70]: predecessor->next = "
         "removed->next links past its node, and delete removed frees it; i stays 2, now at the node that "
         "followed.\n"
         "\t  main list: head -> predecessor:5 -> ~removed:30~ -> i:80 -> NULL\n",
         1},
        {{"--lang=zh", "--list=5,30,80"},
         "8\n10\n70\n\n10\n\n",
         "\n\t第 2 步 - 区间判断第 2 步（共 3 步）：第 2 个位置是 30，在区间 [10, 70] 内：predecessor->next "
         "= "
         "removed->next 让链绕过它的结点，delete removed 释放该结点；i 仍是 2，指向原来的下一个结点。\n"
         "\t  主链表：head -> predecessor:5 -> ~removed:30~ -> i:80 -> NULL\n",
         1},
        {{"--lang=en", "--list=5,3", "--second=3,9"},
         "2\n\n10\n\n",
         "\n\tStep 2 - look-ups 1 of 2: Look up 3 (position 1 of the new list) in the main list: found at "
         "position 2, so 3 leaves the new list: predecessor->next = removed->next links past its node, "
         "delete "
         "removed frees it, and p stays 1, now at the node that followed.\n"
         "\t  first list (main): head -> 5 -> found:[3] -> NULL\n"
         "\t  second list (new): predecessor:head -> ~removed:3~ -> p:9 -> NULL\n",
         1},
        {{"--lang=en", "--list=5,3", "--second=3,9,3"},
         "1\n\n10\n\n",
         "\n\tStep 1 - removing repeats 1 of 2: Position 3 holds 3 again, as p (position 1) does: "
         "predecessor->next = removed->next links past the repeat, and delete removed frees its node.\n"
         "\t  first list (new): head -> p:[3] -> predecessor:9 -> ~removed:3~ -> NULL\n"
         "\n\tStep 2 - removing repeats 2 of 2: Repeated values are removed from the new list: 2 of its 3 "
         "values remain.\n"
         "\t  first list (new): head -> 3 -> 9 -> NULL\n",
         1},
        // Two repeats of one value: a step each, then the singular.
        {{"--lang=zh", "--list=5", "--second=4,4,4"},
         "1\n\n10\n\n",
         "\n\t第 2 步 - 删去重复值第 2 步（共 3 步）：第 2 个位置又是 4，与 p（第 1 个）相同："
         "predecessor->next = removed->next 让链绕过这个重复的结点，delete removed 释放它。\n"
         "\t  第一个链表（新链表）：head -> p,predecessor:[4] -> ~removed:4~ -> NULL\n"
         "\n\t第 3 步 - 删去重复值第 3 步（共 3 步）：新链表中重复的值已经删去：原有 3 个值，只剩 1 个。\n"
         "\t  第一个链表（新链表）：head -> 4 -> NULL\n",
         2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--steps=run");
        const RunResult run = runWith(arguments, c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(toGbk(c.step)), std::string::npos) << c.input << run.out;
        int drawn = 0;
        for (std::size_t at = run.out.find("~removed:"); at != std::string::npos;
             at = run.out.find("~removed:", at + 1)) {
            ++drawn;
        }
        EXPECT_EQ(drawn, c.deletions) << c.input;
        EXPECT_EQ(run.out.find("moves up"), std::string::npos) << c.input;
        EXPECT_EQ(run.out.find(toGbk("前移")), std::string::npos) << c.input;
    }
}

TEST(StepsEndToEnd, NarrationFitsTheCase) {
    const std::vector<NarrationCase> cases = {
        // A deletion of the last element: the list ends before it.
        {{"--lang=en", "--list=1,7,4"},
         "8\n2\n5\n\n10\n\n",
         "\n"
         "\tStep 3 - interval test 3 of 3: Position 3 holds 4, inside [2, 5]: predecessor->next = "
         "removed->next (NULL) ends the list before its node, and delete removed frees it; it was the last "
         "node.\n"
         "\t  main list: head -> 1 -> predecessor:7 -> ~removed:4~ -> NULL\n"},
        {{"--lang=zh", "--list=1,7,4"},
         "8\n2\n5\n\n10\n\n",
         "\n"
         "\t第 3 步 - 区间判断第 3 步（共 3 步）：第 3 个位置是 4，在区间 [2, 5] 内：predecessor->next = "
         "removed->next（NULL）让链表在它之前结束，delete removed 释放该结点；它是最后一个结点。\n"
         "\t  主链表：head -> 1 -> predecessor:7 -> ~removed:4~ -> NULL\n"},
        {{"--lang=en", "--list=1,7", "--second=9,7"},
         "2\n\n10\n\n",
         "\n"
         "\tStep 3 - look-ups 2 of 2: Look up 7 (position 2 of the new list) in the main list: found at "
         "position 2, so 7 leaves the new list: predecessor->next = removed->next (NULL) ends the list "
         "before its node, and delete removed frees it; it was the last node.\n"
         "\t  first list (main): head -> 1 -> found:[7] -> NULL\n"
         "\t  second list (new): head -> predecessor:9 -> ~removed:7~ -> NULL\n"},
        {{"--lang=zh", "--list=1,7", "--second=9,7"},
         "2\n\n10\n\n",
         "\n"
         "\t第 3 步 - 查找第 2 步（共 2 步）：在主链表中查找 7（新链表第 2 个）：在第 2 个位置找到，7 "
         "离开新链表：predecessor->next = removed->next（NULL）让链表在它之前结束，delete removed "
         "释放该结点；它是最后一个结点。\n"
         "\t  第一个链表（主链表）：head -> 1 -> found:[7] -> NULL\n"
         "\t  第二个链表（新链表）：head -> predecessor:9 -> ~removed:7~ -> NULL\n"},
        // No repeats, and one value left of two.
        {{"--lang=en", "--list=1,7", "--second=9,7"},
         "2\n\n10\n\n",
         "\n"
         "\tStep 1 - removing repeats 1 of 1: The new list has no repeated values.\n"
         "\t  second list (new): head -> 9 -> 7 -> NULL\n"},
        {{"--lang=en", "--list=1", "--second=7,7"},
         "2\n\n10\n\n",
         "\n"
         "\tStep 2 - removing repeats 2 of 2: Repeated values are removed from the new list: 1 of its 2 "
         "values remains.\n"
         "\t  second list (new): head -> 7 -> NULL\n"},
        {{"--lang=zh", "--list=1", "--second="},
         "1\n\n10\n\n",
         "\n"
         "\t第 1 步 - 删去重复值第 1 步（共 1 步）：新链表中没有重复的值。\n"
         "\t  第一个链表（新链表）：head -> NULL\n"},
        // One person; a count that is not positive.
        {{"--lang=en"},
         "9\n1\n3\n1\n\n10\n\n",
         "\n"
         "\tStep 1 - rounds of counting 1 of 2: 1 person stands in a circle; the count starts at person 1.\n"
         "\t  circle: s:[1] -> (back to 1)\n"
         "\n"
         "\tStep 2 - rounds of counting 2 of 2: Person 1 is the last one left and wins.\n"
         "\t  circle: s:[1] -> (back to 1)\n"},
        {{"--lang=en"},
         "9\n6\n0\n1\n\n10\n\n",
         "\n"
         "\tStep 1 - rounds of counting 1 of 7: 6 people stand in a circle; the count starts at person 1. "
         "The count 0 is not positive, so it goes backwards: a count of 1 stops on the starting person, 0 "
         "one place before, -1 two places before, and so on round the circle.\n"
         "\t  circle: s:[1] -> 2 -> 3 -> 4 -> 5 -> 6 -> (back to 1)\n"
         "\n"
         "\tStep 2 - rounds of counting 2 of 7: Round 1: counting 0 from person 1 goes backwards round the "
         "circle and ends at person 6, who leaves the circle: predecessor->next = removed->next links past "
         "their node; 5 remain, and the count goes on from person 1.\n"
         "\t  circle: s:[1] -> 2 -> 3 -> 4 -> predecessor:5 -> ~removed:6~ -> (back to 1)\n"},
        {{"--lang=zh"},
         "9\n3\n-5\n1\n\n10\n\n",
         "\n"
         "\t第 3 步 - 报数出列第 3 步（共 4 步）：第 2 轮：从 2 号开始沿约瑟夫环反向报数，报数值 -5 停在 2 "
         "号，他出列：predecessor->next = removed->next 让链绕过他的结点；只剩 3 号。\n"
         "\t  约瑟夫环：predecessor:head -> ~removed:2~ -> s:[3] -> （回到 3）\n"
         "\t  已出列：1，+2\n"
         "\n"
         "\t第 4 步 - 报数出列第 4 步（共 4 步）：只剩 3 号，他就是最后的胜者。\n"
         "\t  约瑟夫环：s:[3] -> （回到 3）\n"
         "\t  已出列：1，2\n"},
        // A negative second addend; a list too short for a pair.
        {{"--lang=en", "--list=-2147483648,-1"},
         "6\n5\n\n10\n\n",
         "\n"
         "\tStep 5 - walk from both ends 1 of 2: Left end: position 1 holds -2147483648; right end: position "
         "2 holds -1. -2147483648 + (-1) = -2147483649 < 5, so the left end moves one place right.\n"
         "\t  main list: head -> [-2147483648] -> i,j:[-1] -> NULL\n"},
        {{"--lang=zh", "--list=-3,-1"},
         "6\n-4\n\n10\n\n",
         "\n"
         "\t第 5 步 - 两端扫描第 1 步（共 1 步）：左端第 1 个是 -3，右端第 2 个是 -1：-3 + (-1) = "
         "-4，正好等于 A，找到了。\n"
         "\t  主链表：head -> i:[-3] -> j:[-1] -> NULL\n"},
        {{"--lang=en", "--list="},
         "6\n5\n\n10\n\n",
         "\n"
         "\tStep 2 - walk from both ends 1 of 1: The list holds fewer than two elements: no two add up to "
         "5.\n"
         "\t  main list: head -> NULL\n"},
        {{"--lang=zh", "--list=8"},
         "6\n5\n\n10\n\n",
         "\n"
         "\t第 3 步 - 两端扫描第 1 步（共 1 步）：链表中不到两个元素：没有两个元素之和等于 5。\n"
         "\t  主链表：head -> i,j:[8] -> NULL\n"},
    };
    for (const NarrationCase& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--steps=run");
        const RunResult run = runWith(arguments, c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(toGbk(c.step)), std::string::npos) << c.input << run.out;
    }
}

// --steps=wait waits in a pipe too; input that ends at a wait runs on, then
// the program ends as at the pause, with status 0.
TEST(StepsEndToEnd, EndOfInputAtAWaitRunsOnAndEndsWithStatusZero) {
    const RunResult run = runWith({"--steps=wait", "--lang=en"}, "9\n3\n2\n1\n\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string wait = "\tEnter: next  b: back  s: skip phase  c: run on > ";
    const std::string out = run.out;
    const std::size_t first = out.find("\n\tStep 1 - rounds of counting 1 of 4:");
    ASSERT_NE(first, std::string::npos);
    // A wait after the first two steps, none after the last two.
    const std::string circle1 = "\t  circle: s:[1] -> 2 -> 3 -> (back to 1)\n";
    const std::string circle2 =
        "\t  circle: predecessor:[1] -> ~removed:2~ -> s:3 -> (back to 1)\n\t  gone: +2\n";
    EXPECT_EQ(out.find(wait), out.find(circle1) + circle1.size());
    EXPECT_EQ(out.find(wait, out.find(wait) + 1), out.find(circle2) + circle2.size());
    EXPECT_EQ(out.find(wait, out.find("\n\tStep 3 - rounds of counting 3 of 4:")), std::string::npos);
    EXPECT_NE(out.find(circle2 + wait + "\n\tStep 3 - rounds of counting 3 of 4:"), std::string::npos);
    EXPECT_NE(out.find("\t  circle: s:[3] -> (back to 3)\n\t  gone: 2, 1\n\n\tThe order of elimination is:"),
              std::string::npos);
    EXPECT_NE(out.find("released 7 (O(n)); n the number of people\n" + kWhyVisitsEn + kPause + "\n"),
              std::string::npos);
    EXPECT_EQ(out.substr(out.size() - kPause.size() - 1), kPause + "\n");
}

// The ordered insertion sorts before it asks for its value: input that ends
// at one of the sort's waits runs the steps on, and the program then ends as
// at the pause, with status 0, although the value prompt comes after them.
TEST(StepsEndToEnd, EndOfInputAtASortWaitBeforeThePromptEndsAsAtThePause) {
    const RunResult run = runWith({"--steps=wait", "--lang=en", "--list=3,1,2"}, "7\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string& out = run.out;
    const std::size_t sorted = out.find("\n\tThe list before insertion:\n\n1\t2\t3\t\n");
    ASSERT_NE(sorted, std::string::npos) << out;
    EXPECT_NE(out.find("\n\tPlease input a value to insert:", sorted), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - kPause.size() - 1), kPause + "\n");
}

// The code under each step, and the width: entry 8 at 60 columns, where
// narration wraps and long code lines are cut. The code is the same in both
// languages: the window around the current line (=>) and the one before (..).
// The number of the first line of a source file that holds `part`, so that
// the expected code follows the file as it is edited.
int lineHolding(const char* file, const std::string& part) {
    std::ifstream in(std::string(LINKLIST_SOURCE_DIR) + "/" + file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.find(part) != std::string::npos) {
            return number;
        }
    }
    ADD_FAILURE() << part << " is not in " << file;
    return 0;
}

TEST(StepsEndToEnd, CodeUnderEachStepWithinSixtyColumns) {
    const char* const source = "src/entries/interval_deletion.cpp";
    const int tested = lineHolding(source, "const int tested = i;");
    ASSERT_GT(tested, 0);
    // The window's lines from `tested` on, as numbered in the file (lines
    // that only tell the steps what happens are left out of the function),
    // the numbers as wide as the largest shown.
    const std::size_t digits = std::to_string(tested + 13).size();
    const auto at = [tested, digits](int offset, const std::string& mark = "   ") {
        const std::string number = std::to_string(tested + offset);
        return "\t  " + mark + std::string(digits - number.size(), ' ') + number + "  ";
    };
    const std::string file = "\t  src/entries/interval_deletion.cpp\n";
    const std::string line76 = at(0) + "        const int tested = i;\n";
    // A long line wraps at a blank, its rest under the code.
    const std::string under = "\t  " + std::string(3 + digits + 2 + 12, ' ');
    // The code as a student reads it: the counting wrapper compared(s, ...) left out.
    const std::string lines77to78 = at(1) + "        if (lower <= tmp && tmp <= upper)\n" + under + "{\n" +
                                    at(2) + "            int value = 0;\n";
    const std::string lines80to81 = at(4) + "            ++cnt;\n" + at(5) + "        } else {\n";
    // The output in colour is shown as its statements, io.inColour left out.
    const std::string under4 = "\t  " + std::string(3 + digits + 2 + 8, ' ');
    const std::string lines83to88 = at(7) + "        }\n" + at(9) + "    }\n" + at(12) + "    io.out() <<\n" +
                                    under4 + "io.say(words::kDeletedCount,\n" + under4 +
                                    "{std::to_string(cnt)}) <<\n" + under4 + "std::endl;\n" + at(13) +
                                    "    io.out() <<\n" + under4 + "io.say(words::kAfterDeletion) <<\n" +
                                    under4 + "std::endl;\n";
    const std::string line89 = at(15) + "    io.printList(s);\n";
    // The lines tagged for the steps (// @interval-keep) are shown without their tags.
    const std::string keep = at(6, "=> ") + "            ++i;\n";
    const std::string kept = at(6, ".. ") + "            ++i;\n";
    const std::string remove = at(3, "=> ") + "            s.deleteElem(value, i);\n";
    const std::string removed = at(3, ".. ") + "            s.deleteElem(value, i);\n";
    const std::string notRemoved = at(3) + "            s.deleteElem(value, i);\n";
    const std::string code1 = file + lines77to78 + notRemoved + lines80to81 + keep + lines83to88 + line89;
    const std::string code2 = file + line76 + lines77to78 + remove + lines80to81 + kept + lines83to88;
    const std::string code3 = file + line76 + lines77to78 + removed + lines80to81 + keep + lines83to88;
    const struct {
        const char* lang;
        std::string steps;
    } cases[] = {
        {"--lang=en", "\n\tStep 1 - interval test 1 of 3: Position 1 holds 5,\n"
                      "\t  outside [10, 70]: it is kept.\n"
                      "\t  main list: head -> [5] -> i:30 -> 80 -> NULL\n" +
                          code1 +
                          "\n\tStep 2 - interval test 2 of 3: Position 2 holds 30,\n"
                          "\t  inside [10, 70]: predecessor->next = removed->next\n"
                          "\t  links past its node, and delete removed frees it;\n"
                          "\t  i stays 2, now at the node that followed.\n"
                          "\t  main list: head -> predecessor:5 ->\n\t    ~removed:30~ -> i:80 -> NULL\n" +
                          code2 +
                          "\n\tStep 3 - interval test 3 of 3: Position 2 holds 80,\n"
                          "\t  outside [10, 70]: it is kept.\n"
                          "\t  main list: head -> 5 -> [80] -> NULL\n" +
                          code3},
        {"--lang=zh",
         toGbk("\n\t第 1 步 - 区间判断第 1 步（共 3 步）：第 1 个位置是\n"
               "\t  5，不在区间 [10, 70] 内：保留。\n"
               "\t  主链表：head -> [5] -> i:30 -> 80 -> NULL\n") +
             code1 +
             toGbk("\n\t第 2 步 - 区间判断第 2 步（共 3 步）：第 2 个位置是\n"
                   "\t  30，在区间 [10, 70] 内：predecessor->next =\n"
                   "\t  removed->next 让链绕过它的结点，delete removed 释\n"
                   "\t  放该结点；i 仍是 2，指向原来的下一个结点。\n"
                   "\t  主链表：head -> predecessor:5 -> ~removed:30~ ->\n\t    i:80 -> NULL\n") +
             code2 +
             toGbk("\n\t第 3 步 - 区间判断第 3 步（共 3 步）：第 2 个位置是\n"
                   "\t  80，不在区间 [10, 70] 内：保留。\n"
                   "\t  主链表：head -> 5 -> [80] -> NULL\n") +
             code3},
    };
    for (const auto& c : cases) {
        const RunResult run = runPiped("8\n10\n70\n\n10\n\n", {{"COLUMNS", "60"}}, false,
                                       programWith({"--steps", c.lang, "--list=5,30,80"}));
        EXPECT_EQ(run.status, 0);
        const std::string bounds =
            c.lang == std::string("--lang=en") ? "upper bound of the interval:" : toGbk("区间的上界：");
        const std::size_t start = run.out.find(bounds) + bounds.size();
        const std::string deleted = c.lang == std::string("--lang=en") ? "\n\tThere are 1 elements deleted."
                                                                       : toGbk("\n\t删去了 1 个元素。");
        const std::size_t end = run.out.find(deleted, start);
        ASSERT_NE(end, std::string::npos) << c.lang;
        EXPECT_EQ(run.out.substr(start, end - start), c.steps) << c.lang;
    }
    // Without the code, the same steps stand without it.
    const RunResult off = runPiped("8\n10\n70\n\n10\n\n", {{"COLUMNS", "60"}}, false,
                                   programWith({"--steps", "--lang=en", "--list=5,30,80", "--code=off"}));
    EXPECT_EQ(off.out.find("interval_deletion.cpp"), std::string::npos);
    EXPECT_NE(off.out.find("\t  main list: head -> 5 -> [80] -> NULL\n\n\tThere are 1"), std::string::npos);
}

TEST(StepsEndToEnd, DelayOnlyWithSteps) {
    const RunResult bad = runWith({"--delay=100"}, "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "linklist-demo: --delay: only with --steps\nTry 'linklist-demo --help'.\n");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--steps=fast"}, "--steps: \"fast\" is not auto, wait or run"},
        {{"--steps", "wait"}, "unexpected argument \"wait\""},
        {{"--steps", "--delay=10001"}, "--delay: \"10001\" is not a number of milliseconds from 0 to 10000"},
        {{"--steps", "--delay=-1"}, "--delay: \"-1\" is not a number of milliseconds from 0 to 10000"},
        {{"--steps", "--delay"}, "--delay: missing value"},
        {{"--code=off"}, "--code: only with --steps"},
        {{"--steps", "--code=maybe"}, "--code: \"maybe\" is not on or off"},
    };
    for (const auto& c : cases) {
        const RunResult run = runWith(c.arguments, "");
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_EQ(run.err, "linklist-demo: " + c.message + "\nTry 'linklist-demo --help'.\n");
    }
    // A delay between steps that run on: 4 steps, 3 pauses of 150 ms.
    const RunResult delayed = runWith({"--steps=run", "--delay", "150", "--lang=en"}, "9\n3\n2\n1\n\n10\n\n");
    EXPECT_EQ(delayed.status, 0);
    EXPECT_NE(delayed.out.find("Step 4 - rounds of counting 4 of 4"), std::string::npos);
}

// At a terminal the steps wait: Enter, b and c, with the marked node in
// yellow; what was left of the line before the first wait is dropped.
TEST(StepsAtATerminal, WaitsGoesBackAndRunsOn) {
    const std::string wait = "run on > ";
    const RunResult run = runAtTerminal(
        {
            {"Please choose:", "9\n"},
            {"(Default 9):", "3\n"},
            {"(Default 5):", "2\n"},
            {"(Default 1):", "1 c\n"},
            {wait, "\n"},
            {wait, "b\n"},
            {wait, "\n"},
            {wait, "c\n"},
            {"return to the menu.", "\n"},
            {"Please choose:", "10\n"},
            {"byebye~", "\n"},
        },
        kColourTerminal, programWith({"--steps", "--lang=en", "--code=off"}));
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    const std::string& out = run.out;
    std::vector<std::string> order = {
        "Step 1 - rounds of counting 1 of 4", "Step 2 - rounds of counting 2 of 4",
        "Step 1 - rounds of counting 1 of 4", "Step 2 - rounds of counting 2 of 4",
        "Step 3 - rounds of counting 3 of 4", "Step 4 - rounds of counting 4 of 4",
        "The order of elimination is:"};
    std::size_t at = 0;
    for (const std::string& part : order) {
        at = out.find(part, at);
        ASSERT_NE(at, std::string::npos) << part;
        ++at;
    }
    EXPECT_NE(out.find("\t  circle: " + kYellow + "predecessor:[1]" + kWhite + " -> " + kRed + "~removed:2~" +
                       kWhite + " -> s:3 -> (back to 1)"),
              std::string::npos);
    // Four waits: after steps 1, 2, 1 and 2; none once c was typed.
    std::size_t waits = 0;
    for (std::size_t w = out.find(wait); w != std::string::npos; w = out.find(wait, w + 1)) {
        ++waits;
    }
    EXPECT_EQ(waits, 4u);
}

TEST(StepsAtATerminal, ChineseStepsWaitAndGoBack) {
    const std::string wait = "连续播放 > ";
    const RunResult run = runAtTerminal(
        {
            {"Please choose:", "8\n"},
            {"请输入区间的下界：", "1\n"},
            {"请输入区间的上界：", "3\n"},
            {wait, "\n"},
            {wait, "b\n"},
            {wait, "\n"},
            {wait, "\n"},
            {"return to the menu.", "\n"},
            {"Please choose:", "10\n"},
            {"byebye~", "\n"},
        },
        kColourTerminal, programWith({"--steps", "--list=2,5", "--code=off"}));
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    const std::string step1 =
        "第 1 步 - 区间判断第 1 步（共 2 步）：第 1 个位置是 2，在区间 [1, 3] "
        "内：predecessor->next = removed->next 让链\r\n"
        "\t  绕过它的结点，delete removed 释放该结点；i 仍是 1，指向原来的下一个结点。\r\n"
        "\t  主链表：predecessor:head -> " +
        kRed + "~removed:2~" + kWhite + " -> i:5 -> NULL\r\n";
    const std::string step2 = "第 2 步 - 区间判断第 2 步（共 2 步）：第 1 个位置是 5，不在区间 [1, 3] "
                              "内：保留。\r\n\t  主链表：head -> " +
                              kYellow + "[5]" + kWhite + " -> NULL\r\n";
    const std::string prompt = "\t回车：下一步 b：上一步 s：跳过本段 c：连续播放 > ";
    EXPECT_NE(run.out.find(step1 + prompt + "\r\n\r\n\t" + step2 + prompt + "b\r\n\r\n\t" + step1 + prompt +
                           "\r\n\r\n\t" + step2 + prompt + "\r\n" + kGreen + "\r\n\t删去了 1 个元素。"),
              std::string::npos)
        << run.out;
}

} // namespace
