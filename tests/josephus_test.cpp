// The Josephus entry: its prompts with their defaults, and the elimination.
#include "entries/josephus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "demo_harness.h"
#include "test_model.h"

namespace {

using expected::kNotice;
const std::string kTotalPrompt = "\n\tPlease input the total number of Monkeys(Default 9):";
const std::string kReportPrompt = "\n\tPlease input the reporting value(Default 5):";
const std::string kStartPrompt = "\n\tPlease input the position to start counting(Default 1):";
const std::string kTotalComplaint = "\n\tThe total number must be from 1 to 6000.\n";

// The last person out is the winner, so order must not be empty: the default order ends in 8 and
// gives No.8.
std::string result(const Values& order) {
    return shown("\n\tThe order of elimination is:", order) + "\n\tSo No." + std::to_string(order.back()) +
           " is the winner.\n";
}

// The statement, as a reader sees it: three paragraphs, lines of at most 76
// characters, the first indented by a tab.
TEST(Josephus, StatementAndDefaults) {
    const std::string out = runEntry(Josephus, {}, "\n\n\n");
    const std::string statementEnd = out.substr(0, out.find(kTotalPrompt));
    EXPECT_EQ(
        statementEnd.rfind("\n\tThere are n people standing in a circle waiting to be executed.\n\n", 0), 0u);
    std::vector<std::string> lines;
    // The statement opens with a line feed, which 1 skips. A line is collected only once its own
    // line feed is found.
    std::size_t start = 1;
    for (std::size_t end; (end = statementEnd.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(statementEnd.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 12u);
    // The empty lines split the twelve into paragraphs of one, five and four lines.
    EXPECT_TRUE(lines[1].empty() && lines[7].empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 76u) << lines[i];
        EXPECT_EQ(lines[i].find('\t'), i == 0 ? 0 : std::string::npos) << lines[i];
    }
    EXPECT_EQ(out.substr(statementEnd.size()),
              kTotalPrompt + kReportPrompt + kStartPrompt + result({5, 1, 7, 4, 3, 6, 9, 2, 8}));
}

// Counting includes the starting person and resumes after whoever left. For 7, 3, 1: 1-2-3 removes
// 3, 4-5-6 removes 6, 7-1-2 removes 2, then 4-5-7 removes 7. Starts wrap round the circle: 10
// among nine is person 1, 0 among four is person 4. An empty line takes the default, but a line
// holding just a space does not: the read goes on past blank lines to the 3.
TEST(Josephus, OrdersOfElimination) {
    const struct {
        const char* input;
        Values order;
    } cases[] = {
        {"7\n3\n1\n", {3, 6, 2, 7, 5, 1, 4}},
        {"1\n5\n3\n", {1}},
        {"5\n1\n1\n", {1, 2, 3, 4, 5}},
        {"5\n0\n1\n", {5, 4, 3, 2, 1}},
        {"9\n5\n10\n", {5, 1, 7, 4, 3, 6, 9, 2, 8}},
        {"4\n1\n0\n", {4, 1, 2, 3}},
        {"12 and more\n\n\n", {5, 10, 3, 9, 4, 12, 8, 7, 11, 2, 6, 1}},
        {"\n\n 3\n", {7, 3, 9, 6, 5, 8, 2, 4, 1}},
        {"\n\n \n\n3\n", {7, 3, 9, 6, 5, 8, 2, 4, 1}},
    };
    for (const auto& c : cases) {
        const std::string out = runEntry(Josephus, {}, c.input);
        const std::string tail = out.substr(out.find(kTotalPrompt));
        EXPECT_EQ(tail, kTotalPrompt + kReportPrompt + kStartPrompt + result(c.order)) << c.input;
    }
}

TEST(Josephus, FortyOnePeopleCountingThree) {
    const std::string out = runEntry(Josephus, {}, "41\n3\n1\n");
    EXPECT_NE(out.find("\n\tSo No.31 is the winner.\n"), std::string::npos);
}

TEST(Josephus, InvalidEntriesKeepTheDefault) {
    // The x draws the notice but no second prompt; the first empty line then takes the default
    // total.
    const std::string out = runEntry(Josephus, {}, "x\n\n\n\n");
    EXPECT_EQ(out.substr(out.find(kTotalPrompt)),
              kTotalPrompt + kNotice + kReportPrompt + kStartPrompt + result({5, 1, 7, 4, 3, 6, 9, 2, 8}));
}

TEST(Josephus, TotalOutsideTheBoundIsRefusedAndTheDefaultStays) {
    // Each refused total gets the range message before the notice, and the next line is read
    // without a new prompt.
    const std::string out = runEntry(Josephus, {}, "0\n6001\n-3\n\n\n\n");
    EXPECT_EQ(out.substr(out.find(kTotalPrompt)), kTotalPrompt + kTotalComplaint + kNotice + kTotalComplaint +
                                                      kNotice + kTotalComplaint + kNotice + kReportPrompt +
                                                      kStartPrompt + result({5, 1, 7, 4, 3, 6, 9, 2, 8}));
}

// The bound itself is accepted: with reporting value 1 the people leave in
// their order and the last is the winner.
TEST(Josephus, TotalAtTheBoundIsAccepted) {
    const std::string out = runEntry(Josephus, {}, "6000\n1\n1\n");
    EXPECT_EQ(out.find(kTotalComplaint), std::string::npos);
    Values order(6000);
    std::iota(order.begin(), order.end(), 1);
    EXPECT_EQ(out.substr(out.find(kTotalPrompt)),
              kTotalPrompt + kReportPrompt + kStartPrompt + result(order));
}

// Whatever the reporting value and start, every person leaves exactly once.
TEST(Josephus, EveryCountLandsOnAPerson) {
    // Passed straight to the elimination, without the prompts. At the limits of int, start and
    // reporting value added together would not fit in an int.
    const struct {
        int n, m, s;
    } cases[] = {{9, -1, 1},
                 {9, 5, -20},
                 {9, -7, -7},
                 {1, -100, 0},
                 {10, 2147483647, 2147483647},
                 {10, -2147483647 - 1, -2147483647 - 1},
                 {13, 0, 0}};
    for (const auto& c : cases) {
        LinkList<int> order;
        eliminate(c.n, c.m, c.s, order);
        ASSERT_TRUE(order.isValid());
        // Sorted, the values must equal 1 to n, which shows that nobody is missing, repeated or
        // out of range.
        Values values = contents(order);
        std::sort(values.begin(), values.end());
        Values everyone(static_cast<std::size_t>(c.n));
        std::iota(everyone.begin(), everyone.end(), 1);
        EXPECT_EQ(values, everyone) << c.n << " " << c.m << " " << c.s;
    }
}

TEST(Josephus, NegativeReportingValueLandsOnPeopleInTheCircle) {
    // Counting -1 from person 1 first ends on the person before it.
    const std::string out = runEntry(Josephus, {}, "5\n-1\n1\n");
    // Count 1 falls on the starting person and 0 on the one before, so -1 lands two places back:
    // from 1 that is 4. Counting resumes at 5 and, with 4 gone, steps back over 3 to 2; then from
    // 3 over 1 to 5.
    EXPECT_EQ(out.substr(out.find(kTotalPrompt)),
              kTotalPrompt + kReportPrompt + kStartPrompt + result({4, 2, 5, 1, 3}));
}

} // namespace
