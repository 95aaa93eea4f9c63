#include "list_tools.h"

#include <gtest/gtest.h>

#include <ctime>

#include "list_fixture.h"
#include "test_model.h"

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

// An element that counts how often it is compared and assigned, so that the
// sort's work can be seen from outside.
struct Counted {
    static long comparisons;
    static long assignments;
    int value = 0;

    Counted() = default;
    Counted(const Counted& other) = default;
    Counted& operator=(const Counted& other) {
        ++assignments;
        value = other.value;
        return *this;
    }
    bool operator<(const Counted& other) const {
        ++comparisons;
        return value < other.value;
    }
};
long Counted::comparisons = 0;
long Counted::assignments = 0;

// The comparisons and the assignments beyond the two reads of each comparison
// (that is, the writes of exchanges) that sorting the values takes.
std::pair<long, long> sortWork(const Values& values) {
    LinkList<Counted> list;
    for (int v : values) {
        Counted element;
        element.value = v;
        list.appendElem(element);
    }
    Counted::comparisons = Counted::assignments = 0;
    ascend(list);
    return {Counted::comparisons, Counted::assignments - 2 * Counted::comparisons};
}

TEST(Ascend, ComparesEveryPairOnceAndWritesOnlyForExchanges) {
    Values sorted(60);
    for (int v = 0; v < 60; ++v) {
        sorted[static_cast<std::size_t>(v)] = v / 2; // equal neighbours too
    }
    EXPECT_EQ(sortWork(sorted), std::make_pair(1770L, 0L));
    EXPECT_EQ(sortWork({}), std::make_pair(0L, 0L));
    EXPECT_EQ(sortWork({1}), std::make_pair(0L, 0L));
    EXPECT_EQ(sortWork({3, 1, 2}), std::make_pair(3L, 4L)); // two exchanges, two writes each
}

} // namespace
