#include "list_tools.h"

#include <gtest/gtest.h>

#include <ctime>

#include "list_fixture.h"

using Values = std::vector<int>;

namespace {

TEST(AutoCreateLinkList, FillsSixtyValuesFromZeroToNinetyNine) {
    LinkList<int> list;
    fill(list, {1, 2, 3, 4, 5});
    EXPECT_TRUE(autoCreateLinkList(list));
    EXPECT_TRUE(list.isValid());
    ASSERT_EQ(list.getLen(), 60);
    for (int value : contents(list)) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 99);
    }
}

TEST(AutoCreateLinkList, SameSecondGivesSameList) {
    LinkList<int> first;
    LinkList<int> second;
    // Retry if the clock's second turned between the two fills.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        autoCreateLinkList(first);
        autoCreateLinkList(second);
        if (std::time(nullptr) == before) {
            break;
        }
    }
    EXPECT_EQ(contents(first), contents(second));
}

TEST(Ascend, SortsByValue) {
    const struct {
        Values before;
        Values after;
    } cases[] = {
        {{}, {}},
        {{4}, {4}},
        {{3, 1, 2}, {1, 2, 3}},
        {{2, 2, 1}, {1, 2, 2}},
        {{-3, 5, -7}, {-7, -3, 5}},
        {{1, 2, 3}, {1, 2, 3}},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        LinkList<int> list;
        fill(list, c.before);
        EXPECT_TRUE(ascend(list));
        EXPECT_TRUE(list.isValid());
        EXPECT_EQ(contents(list), c.after);
        EXPECT_TRUE(list.appendElem(100)); // tail still the last node
        EXPECT_TRUE(list.isValid());
    }
}

} // namespace
