// The program's GBK texts and its palette, checked against independent
// sources: iconv for the encoding, the naming rule for the attributes.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "console_color.h"
#include "gbk.h"
#include "gbk_text.h"

namespace {

TEST(GbkText, MessagesAreTheirTextsInGbk) {
    EXPECT_EQ(gbk::kInsertOutOfRange, toGbk("Error: 插入位置越界！"));
    EXPECT_EQ(gbk::kDeleteOutOfRange, toGbk("\n越界，删除元素失败！"));
    EXPECT_EQ(gbk::kEmptyList, toGbk("\n当前顺序表为空。"));
    EXPECT_EQ(gbk::kInvalidNotice, toGbk("\n\tInvalid. Please input again："));
    EXPECT_EQ(gbk::kNoPairPrefix, toGbk("\n\tThere is no two numbers in the list add up to："));
    EXPECT_EQ(gbk::kPoemLine, toGbk("\t一蓑烟雨任平生          "));
    EXPECT_EQ(std::string(gbk::kPoemLine).size(), 25u);
}

// The palette: attribute = background nibble * 16 + foreground nibble, the
// nibbles named as the setter names spell them.
TEST(ColourSetters, AttributesFollowTheNamingRule) {
    const std::map<std::string, int> foreground = {{"Black", 0x0},  {"Green", 0xA}, {"Cyan", 0xB},
                                                   {"Cayon", 0xB},  {"Red", 0xC},   {"Magenta", 0xD},
                                                   {"Yellow", 0xE}, {"White", 0xF}};
    const std::map<std::string, int> background = {{"Black", 0x0}, {"1f", 0x1}, {"2f", 0x2}, {"3f", 0x3},
                                                   {"4f", 0x4},    {"5f", 0x5}, {"6f", 0x6}, {"9f", 0x9},
                                                   {"Cf", 0xC},    {"Df", 0xD}, {"D", 0xD},  {"White", 0xF}};
    const std::regex rule("set(Black|Green|Cyan|Cayon|Red|Magenta|Yellow|White)on(.+)");
    std::map<std::string, int> seen;
    for (const ColourSetter& setter : kColourSetters) {
        std::cmatch parts;
        ASSERT_TRUE(std::regex_match(setter.name, parts, rule)) << setter.name;
        ASSERT_EQ(background.count(parts[2]), 1u) << setter.name;
        EXPECT_EQ(setter.attribute, background.at(parts[2]) * 16 + foreground.at(parts[1])) << setter.name;
        ++seen[setter.name];
    }
    EXPECT_EQ(seen.size(), 72u);
    EXPECT_EQ(seen.count("setCyanonBlack"), 1u);
    EXPECT_EQ(seen.count("setMagentaonD"), 1u);
    EXPECT_EQ(std::string(kColourSetters[0].name), "setRedonBlack");
    EXPECT_EQ(std::string(kColourSetters[71].name), "setMagentaonD");
}

} // namespace
