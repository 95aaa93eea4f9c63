// The fault-injection build at a terminal whose C library offers no GBK
// converter (every iconv_open refused): the program cannot convert its text
// for a UTF-8 display, and shows the GBK bytes unchanged rather than dropping
// or mangling them.
#include <gtest/gtest.h>

#include "gbk.h"
#include "process.h"
#include "tour.h"

namespace {

const std::vector<TerminalStep> kSession = {
    {"Please choose:", "abc\n"},
    {"again", "10\n"},
    {"byebye~", "\n"},
};

RunResult runAtUtf8Terminal(const std::optional<std::string>& faults) {
    const Environment env = {{"TERM", "xterm"},           {"LANG", "C.UTF-8"},
                             {"LC_ALL", "C.UTF-8"},       {"NO_COLOR", std::nullopt},
                             {"LINKLIST_FAULTS", faults}, {"LINKLIST_FAULTS_REPORT", std::nullopt}};
    return runAtTerminal(kSession, env, {tour::programPath()});
}

const char* const kChineseTexts[] = {
    "\t========================竹杖芒鞋轻胜马========================\r\n",
    "\t$       9. 约瑟夫环（猴王问题） 10.退出程序                  $\r\n",
    "\r\n\tInvalid. Please input again：",
    "\t一蓑烟雨任平生          \r\n",
};

TEST(NoGbkConverter, TerminalGetsTheGbkBytesUnchanged) {
    const RunResult run = runAtUtf8Terminal("iconv-open");
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    for (const char* text : kChineseTexts) {
        EXPECT_NE(run.out.find(toGbk(text)), std::string::npos) << text;
        EXPECT_EQ(run.out.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(run.out.find('?'), std::string::npos);
}

// The same build with a converter shows the same texts in UTF-8: the refusal
// is what keeps the bytes GBK.
TEST(NoGbkConverter, WithTheConverterTheTerminalGetsUtf8) {
    const RunResult run = runAtUtf8Terminal(std::nullopt);
    ASSERT_FALSE(run.timedOut) << run.out;
    EXPECT_EQ(run.status, 0);
    for (const char* text : kChineseTexts) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
}

} // namespace
