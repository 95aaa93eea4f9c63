// The GBK byte rule and the display width built on it, against tables of
// cases and against the C library's own GBK decoder (iconv, through the
// display converter), which splits the text the same way.
#include "gbk_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "console/gbk_to_utf8.h"
#include "gbk.h"

namespace {

TEST(GbkBytes, LeadBytesAreThoseTheDecoderWaitsOn) {
    // A lone lead byte is held back until its second byte comes; any other
    // byte is shown at once (as itself or as '?').
    int leads = 0;
    for (int value = 0; value <= 0xFF; ++value) {
        const char byte = static_cast<char>(value);
        console::GbkToUtf8 converter;
        ASSERT_TRUE(converter.usable());
        const bool heldBack = converter.convert(&byte, 1).empty();
        EXPECT_EQ(isGbkLeadByte(static_cast<unsigned char>(value)), heldBack) << "byte " << value;
        leads += heldBack ? 1 : 0;
    }
    EXPECT_EQ(leads, 0xFE - 0x81 + 1);
}

TEST(GbkBytes, DisplayWidth) {
    struct Case {
        std::string text;
        std::size_t column;
        std::size_t width;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"head -> 12", 0, 10},
        {toGbk("主链表"), 0, 6},
        {toGbk("第 3 步：") + "ok", 0, 11},
        {"\t", 0, 8},
        {"\t", 3, 5},
        {"\t", 8, 8},
        {"ab\tc", 0, 9},
        {"\t" + toGbk("竹杖") + "\t!", 0, 17},
        {toGbk("竹") + "\t", 5, 3},
        // The second byte of a character is never taken for a tab or a brace.
        {"\x81\x7b\t", 0, 8},
        // A lead byte cut off by the end of the text counts alone.
        {"ab\x81", 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gbkDisplayWidth(c.text, c.column), c.width)
            << '"' << utf8FromGbk(c.text) << "\" from column " << c.column;
    }
}

TEST(GbkBytes, CharacterLength) {
    const std::string text = "a" + toGbk("链") + "\x81";
    EXPECT_EQ(gbkCharacterLength(text, 0), 1u);
    EXPECT_EQ(gbkCharacterLength(text, 1), 2u);
    EXPECT_EQ(gbkCharacterLength(text, 3), 1u);
}

} // namespace
