/*
 * Drives LinkList<int> through its public calls, with positions counted from 1, and reads the
 * result back with contents(). Changes are followed by isValid() and often by one more append,
 * since a tail pointer left in the wrong place shows only when something is linked after it.
 * Console output is captured and compared as GBK bytes, so a refusal has to match to the byte, and
 * calls meant to be silent are held to an empty capture.
 */
#include "linklist.h"

#include <gtest/gtest.h>

#include "capture.h"
#include "gbk.h"
#include "list_fixture.h"
#include "test_model.h"

namespace {

const std::string kEmptyMessage = toGbk("\n当前顺序表为空。") + "\n";
// Has no end of line, unlike the two messages around it; a newline added to the refusal would fail
// the range test below.
const std::string kInsertRefused = toGbk("Error: 插入位置越界！");
const std::string kDeleteRefused = toGbk("\n越界，删除元素失败！") + "\n";

TEST(LinkList, NewListIsEmpty) {
    CaptureStdout out;
    LinkList<int> list;
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(list.getLen(), 0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.locateElem(5), 0);
    EXPECT_FALSE(list.printList());
    EXPECT_EQ(out.take(), kEmptyMessage);
}

TEST(LinkList, InsertAtOneIntoEmptyListThenAppend) {
    LinkList<int> list;
    ASSERT_TRUE(list.insertElem(7, 1));
    EXPECT_TRUE(list.isValid());
    ASSERT_TRUE(list.appendElem(8));
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(contents(list), (Values{7, 8}));
}

TEST(LinkList, InsertAtEndMovesTail) {
    LinkList<int> list;
    fill(list, {1, 2});
    // Position length + 1 is still valid, so 3 works on two elements. The new node becomes the
    // last one, and the append of 4 would cut it off if tail still pointed at 2.
    ASSERT_TRUE(list.insertElem(3, 3));
    EXPECT_TRUE(list.isValid());
    ASSERT_TRUE(list.appendElem(4));
    EXPECT_TRUE(list.isValid());
    ASSERT_TRUE(list.insertElem(0, 1));
    ASSERT_TRUE(list.insertElem(9, 3));
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(contents(list), (Values{0, 1, 9, 2, 3, 4}));
}

TEST(LinkList, InsertOutOfRangeIsRefusedWithoutEndOfLine) {
    CaptureStdout out;
    LinkList<int> list;
    fill(list, {1, 2});
    // With two elements the valid places to insert are 1 to 3, so 4 is the first one too far.
    for (int loc : {0, -1, 4}) {
        EXPECT_FALSE(list.insertElem(5, loc)) << loc;
        EXPECT_EQ(out.take(), kInsertRefused) << loc;
        EXPECT_TRUE(list.isValid());
    }
    EXPECT_EQ(contents(list), (Values{1, 2}));
}

TEST(LinkList, DeleteOutOfRangeIsRefusedAndKeepsOutput) {
    CaptureStdout out;
    LinkList<int> list;
    fill(list, {1, 2});
    // Deleting needs an existing element: 3 is refused here, although an insertion into the same
    // list would accept it.
    for (int loc : {0, 3}) {
        int e = 42;
        EXPECT_FALSE(list.deleteElem(e, loc)) << loc;
        EXPECT_EQ(e, 42);
        EXPECT_EQ(out.take(), kDeleteRefused) << loc;
    }
    EXPECT_EQ(contents(list), (Values{1, 2}));
}

TEST(LinkList, DeleteOnlyElementThenAppend) {
    LinkList<int> list;
    fill(list, {5});
    int e = 0;
    ASSERT_TRUE(list.deleteElem(e, 1));
    EXPECT_EQ(e, 5);
    EXPECT_TRUE(list.isValid());
    EXPECT_TRUE(list.isEmpty());
    ASSERT_TRUE(list.appendElem(6));
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(contents(list), (Values{6}));
}

TEST(LinkList, DeleteLastElementThenAppendLinksAfterPredecessor) {
    LinkList<int> list;
    fill(list, {1, 2, 3});
    int e = 0;
    ASSERT_TRUE(list.deleteElem(e, 3));
    EXPECT_EQ(e, 3);
    EXPECT_TRUE(list.isValid());
    // Has to link after 2, not after the node just freed: 1, 2, 3 becomes 1, 2, then 1, 2, 4, and
    // deleting the first leaves 2, 4.
    ASSERT_TRUE(list.appendElem(4));
    EXPECT_TRUE(list.isValid());
    ASSERT_TRUE(list.deleteElem(e, 1));
    EXPECT_EQ(e, 1);
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(contents(list), (Values{2, 4}));
}

TEST(LinkList, GetAndSetOutOfRangeAreSilent) {
    CaptureStdout out;
    LinkList<int> list;
    fill(list, {1, 2});
    int e = 42;
    EXPECT_FALSE(list.getElem(e, 0));
    EXPECT_FALSE(list.getElem(e, 3));
    EXPECT_EQ(e, 42);
    EXPECT_FALSE(list.setElem(9, 0));
    EXPECT_FALSE(list.setElem(9, 3));
    EXPECT_TRUE(list.setElem(9, 2));
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(contents(list), (Values{1, 9}));
    EXPECT_EQ(out.take(), "");
}

// A monitor that only counts.
class CountingMonitor final : public ListMonitor {
  public:
    void changed(const void* /*list*/, const ListChange& /*change*/) override {}
};

// The value-returning getElem reads what getElem(e, loc) reads, counts the
// same walk, and gives T{} outside 1..len without a word.
TEST(LinkList, GetElemByValueReadsAsGetElemDoes) {
    CaptureStdout out;
    CountingMonitor byValue;
    CountingMonitor byReference;
    LinkList<int> first(&byValue);
    LinkList<int> second(&byReference);
    fill(first, {4, -7, 9});
    fill(second, {4, -7, 9});
    // Positions 0 and 4 lie outside the three elements: there e keeps its 0, which is also what
    // the by-value call returns.
    for (int loc = 0; loc <= 4; ++loc) {
        int e = 0;
        second.getElem(e, loc);
        EXPECT_EQ(first.getElem(loc), e) << loc;
    }
    EXPECT_EQ(byValue.rest.visits, byReference.rest.visits);
    // Reaching position loc visits loc nodes and a refused position visits none. The counts are
    // compared before contents() runs, because that reads through getElem as well.
    EXPECT_EQ(byValue.rest.visits, 1 + 2 + 3);
    EXPECT_EQ(first.getElem(2), -7);
    EXPECT_EQ(first.getElem(4), 0);
    EXPECT_EQ(contents(first), (Values{4, -7, 9}));
    EXPECT_EQ(out.take(), "");
}

TEST(LinkList, LocateFindsFirstOccurrence) {
    LinkList<int> list;
    fill(list, {5, 8, 5});
    EXPECT_EQ(list.locateElem(5), 1);
    EXPECT_EQ(list.locateElem(8), 2);
    EXPECT_EQ(list.locateElem(9), 0);
}

TEST(LinkList, DeleteDuplicateKeepsFirstOccurrences) {
    const struct {
        Values before;
        Values after;
    } cases[] = {
        {{3, 1, 3, 3, 2, 1}, {3, 1, 2}}, {{4, 4, 4}, {4}},    {{}, {}},
        {{1, 2, 3}, {1, 2, 3}},          {{7, 8, 8}, {7, 8}},
    };
    for (const auto& c : cases) {
        LinkList<int> list;
        fill(list, c.before);
        EXPECT_TRUE(list.deleteDuplicate());
        EXPECT_TRUE(list.isValid());
        EXPECT_EQ(contents(list), c.after);
        // Matters most for 4, 4, 4 and 7, 8, 8, where the node that was last has been removed.
        EXPECT_TRUE(list.appendElem(100)); // tail still right
        EXPECT_TRUE(list.isValid());
    }
}

TEST(LinkList, PrintListFormat) {
    CaptureStdout out;
    LinkList<int> list;
    fill(list, {-5});
    EXPECT_TRUE(list.printList());
    EXPECT_EQ(out.take(), "\n-5\t\n");
    fill(list, {7, 42, 7});
    EXPECT_TRUE(list.printList());
    EXPECT_EQ(out.take(), "\n7\t42\t7\t\n");
}

TEST(LinkList, ClearThenAppendStartsAtPositionOne) {
    LinkList<int> list;
    fill(list, {1, 2, 3});
    list.clear();
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(list.getLen(), 0);
    ASSERT_TRUE(list.appendElem(9));
    EXPECT_TRUE(list.isValid());
    EXPECT_EQ(contents(list), (Values{9}));
}

} // namespace
