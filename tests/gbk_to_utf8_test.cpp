#include "console/gbk_to_utf8.h"

#include <gtest/gtest.h>

#include "gbk.h"

namespace {

TEST(GbkToUtf8, ConvertsWholeAndSplitCharacters) {
    console::GbkToUtf8 converter;
    ASSERT_TRUE(converter.usable());
    const std::string text = toGbk("\t竹杖芒鞋轻胜马 ok：");
    EXPECT_EQ(converter.convert(text.data(), text.size()), "\t竹杖芒鞋轻胜马 ok：");
    // Every split point, including one inside a two-byte character.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        std::string shown(converter.convert(text.data(), split));
        shown += converter.convert(text.data() + split, text.size() - split);
        EXPECT_EQ(shown, "\t竹杖芒鞋轻胜马 ok：") << split;
    }
}

TEST(GbkToUtf8, BytesThatStartNoCharacterBecomeQuestionMarks) {
    console::GbkToUtf8 converter;
    // 0xFF leads no character; 0x81 does, but not with a line feed after it.
    const std::string text = std::string("a\xff"
                                         "b\x81\n");
    EXPECT_EQ(converter.convert(text.data(), text.size()), "a?b?\n");
}

// A block as large as the output buffer, which the display gets in one piece
// when a flood of notices fills it, converts whole; so does a small block
// after it, and a character split at the end of a large block.
TEST(GbkToUtf8, LargeBlocksConvertWhole) {
    console::GbkToUtf8 converter;
    const std::string notice = toGbk("\n\tInvalid. Please input again：");
    std::string block;
    std::string expected;
    while (block.size() + notice.size() <= (1u << 16)) {
        block += notice;
        expected += "\n\tInvalid. Please input again：";
    }
    EXPECT_EQ(converter.convert(block.data(), block.size()), expected);
    EXPECT_EQ(converter.convert(notice.data(), notice.size()), "\n\tInvalid. Please input again：");
    std::string shown(converter.convert(block.data(), block.size() - 1));
    shown += converter.convert(block.data() + block.size() - 1, 1);
    EXPECT_EQ(shown, expected);
}

} // namespace
