// The growth experiment (--grow) through the built program: its table for one
// entry byte for byte, its plots on one scale per entry, its CSV, and the
// command lines it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "process.h"

namespace {

RunResult runWith(const std::vector<std::string>& arguments) {
    return runPiped("", {}, false, programWith(arguments));
}

// The table of entry 7 with seed 3; its sort comparisons are n(n - 1)/2 and
// its other comparisons n, as the counters' definitions give.
TEST(Growth, TableOfOneEntryByteForByte) {
    const RunResult run = runWith({"--grow=7", "--seed=3", "--lang=en"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, fileText(LINKLIST_SOURCE_DIR "/tests/growth_expected/entry7-seed3-en.txt"));
}

std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);) {
        fields.push_back(field);
    }
    return fields;
}

// Every line has the six fields; the points are those of the entries asked
// for; the bubble sort's comparisons are n(n - 1)/2 at every n.
TEST(Growth, CsvParses) {
    const RunResult run = runWith({"--grow=9,4", "--format=csv", "--seed=11"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    std::istringstream lines(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "entry,part,counter,n,count,order");
    int points = 0;
    int sortPoints = 0;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = split(line, ',');
        ASSERT_EQ(f.size(), 6u) << line;
        EXPECT_TRUE(f[0] == "9" || f[0] == "4") << line;
        EXPECT_TRUE(f[1] == "sorting" || f[1] == "rest") << line;
        EXPECT_TRUE(f[2] == "comparisons" || f[2] == "visits" || f[2] == "allocated" || f[2] == "released")
            << line;
        const long long n = std::stoll(f[3]);
        const long long count = std::stoll(f[4]);
        EXPECT_GE(count, 0) << line;
        EXPECT_TRUE(f[5] == "0" ||
                    (f[5].size() == 3 && f[5].substr(0, 2) == "n^" && f[5][2] >= '0' && f[5][2] <= '3'))
            << line;
        if (f[5] == "0") {
            EXPECT_EQ(count, 0) << line;
        }
        if (f[0] == "4" && f[1] == "sorting" && f[2] == "comparisons") {
            // both lists are sorted, each of length n
            EXPECT_EQ(count, n * (n - 1)) << line;
            ++sortPoints;
        }
        ++points;
    }
    EXPECT_GE(sortPoints, 4);
    EXPECT_GT(points, 8 * 4 * 2);
}

// The plots of one entry share their scale: the powers of ten stand at the
// same rows in each, so counters of different orders rise at different
// slopes. Each plot's axis column is its rows' first five characters.
TEST(Growth, ThePlotsOfAnEntryShareOneScale) {
    for (const char* entry : {"--grow=4", "--grow=9"}) {
        const RunResult run = runWith({entry, "--seed=3", "--lang=en"});
        ASSERT_EQ(run.status, 0) << entry;
        std::vector<std::string> axes;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            if (line == "  log count") {
                axes.emplace_back();
            } else if (!axes.empty() && line.size() >= 5 && line[4] == '|') {
                axes.back() += line.substr(0, 5) + "\n";
            }
        }
        ASSERT_GE(axes.size(), 2u) << entry;
        for (const std::string& axis : axes) {
            EXPECT_EQ(axis, axes.front()) << entry;
            EXPECT_NE(axis.find("10^"), std::string::npos) << entry;
        }
    }
}

TEST(Growth, TheSameSeedGivesTheSameCsv) {
    const RunResult first = runWith({"--grow=1", "--format=csv", "--seed=5"});
    const RunResult again = runWith({"--grow=1", "--format", "csv", "--seed=5"});
    const RunResult other = runWith({"--grow=1", "--format=csv", "--seed=6"});
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);
}

TEST(Growth, BadValuesAndCombinationsAreUsageErrors) {
    // The entries' range: the last is the tenth entry's choice where the build has it.
    const std::string range = LINKLIST_TENTH_ENTRY ? "from 1 to 11" : "from 1 to 9";
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--grow="}, "--grow: \"\" is not an entry " + range},
        {{"--grow=0"}, "--grow: \"0\" is not an entry " + range},
        {{"--grow=10"}, "--grow: \"10\" is not an entry " + range},
        {{"--grow=1,,2"}, "--grow: \"\" is not an entry " + range},
        {{"--grow=1,"}, "--grow: \"\" is not an entry " + range},
        {{"--grow=a"}, "--grow: \"a\" is not an entry " + range},
        {{"--grow=+3"}, "--grow: \"+3\" is not an entry " + range},
        {{"--grow=3,2,3"}, "--grow: entry 3 is given twice"},
        {{"--grow", "--list=1,2"}, "--grow: not with --list"},
        {{"--second=1", "--grow=2"}, "--grow: not with --second"},
        {{"--grow", "--steps"}, "--grow: not with --steps"},
        {{"--grow", "--trace=/dev/null"}, "--grow: not with --trace"},
        {{"--format=csv"}, "--format: only with --grow or --summary"},
        {{"--grow", "--format=xml"}, "--format: \"xml\" is neither text nor csv"},
    };
    for (const auto& c : cases) {
        const RunResult run = runWith(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_EQ(run.err, std::string("linklist-demo: ") + c.message + "\nTry 'linklist-demo --help'.\n");
    }
}

} // namespace
