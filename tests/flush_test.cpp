// Where the program's text is flushed: every end of line is a newline and a
// flush, a bare newline is not. Each flush hands one block to the back end,
// so the blocks show where the ends of line are.
#include <gtest/gtest.h>

#include <iostream>

#include "console/output_buffer.h"
#include "demo_harness.h"
#include "entries/josephus.h"
#include "expected_screens.h"
#include "screens.h"

namespace {

std::vector<std::string> blocks;

bool recordBlock(const char* data, std::size_t size) {
    blocks.emplace_back(data, size);
    return true;
}

// Routes std::cout through a buffer whose sink records every block.
class RecordBlocks {
  public:
    RecordBlocks() { blocks.clear(); }

  private:
    console::RoutedCout route_{&recordBlock};
};

TEST(Flushes, MenuScreenEndsEveryLineButTheBareNewlines) {
    using namespace expected;
    RecordBlocks record;
    showMenu();
    std::vector<std::string> expectedBlocks = {"\n" + kChinese.header + "\n", "\n\n" + kChinese.title + "\n"};
    for (int i = 0; i < 3; ++i) {
        expectedBlocks.push_back(kBlank + "\n");
    }
    for (const std::string& item : kChinese.items) {
        expectedBlocks.push_back(item + "\n");
        expectedBlocks.push_back(kBlank + "\n");
    }
    for (const std::string& line : {kBlank, kChinese.hint, kBlank, kBlank, kChinese.closing}) {
        expectedBlocks.push_back(line + "\n");
    }
    for (std::string& block : expectedBlocks) {
        block = toGbk(block);
    }
    EXPECT_EQ(blocks, expectedBlocks);
}

TEST(Flushes, FarewellScreen) {
    using namespace expected;
    RecordBlocks record;
    byebye();
    std::vector<std::string> expectedBlocks = {"\n" + kBirdLines[0] + "\n",
                                               toGbk(kBirdLines[1] + kPoem + "\n")};
    for (std::size_t i = 2; i < kBirdLines.size(); ++i) {
        expectedBlocks.push_back(kBirdLines[i] + "\n");
    }
    expectedBlocks.push_back("\n\tThank you for using~byebye~\n\n");
    EXPECT_EQ(blocks, expectedBlocks);
}

TEST(Flushes, JosephusStatementEndsItsThreeParagraphs) {
    RecordBlocks record;
    entries::EntryContext run{s, std::nullopt, newDialogue("\n\n\n"), nullptr};
    Josephus(run);
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], "\n\tThere are n people standing in a circle waiting to be executed.\n");
    const auto lines = [](const std::string& block) { return std::count(block.begin(), block.end(), '\n'); };
    EXPECT_EQ(lines(blocks[1]), 6); // a blank line and five lines, ended once
    EXPECT_EQ(lines(blocks[2]), 5); // a blank line and four lines, ended once
    EXPECT_EQ(blocks[2].back(), '\n');
}

} // namespace
