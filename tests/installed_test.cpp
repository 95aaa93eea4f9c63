// A copy of the program as a user gets it (installed with `cmake --install`,
// unpacked from the Debian package or from the Windows zip) runs scripted
// sessions and writes the expected bytes. The copy is given by the
// environment:
//   LINKLIST_INSTALLED_PROGRAM  the program to run
//   LINKLIST_INSTALLED_WINE     when set, the Wine that runs it (a Windows
//                               .exe, whose line ends are CR LF)
// tests/package/check_packages.sh runs these tests; ctest does not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "expected_screens.h"
#include "printed_lists.h"
#include "process.h"

namespace {

using namespace expected;

std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

Command installedProgram(const std::vector<std::string>& arguments = {}) {
    const std::string wine = fromEnvironment("LINKLIST_INSTALLED_WINE");
    Command command = {fromEnvironment("LINKLIST_INSTALLED_PROGRAM")};
    if (!wine.empty()) {
        command.insert(command.begin(), wine);
    }
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// The bytes as the copy under test writes them.
std::string asWritten(const std::string& text) {
    return fromEnvironment("LINKLIST_INSTALLED_WINE").empty() ? text : withCrLf(text);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const std::string kZhMenu = menuBytes(kChinese) + kPrompt;
const std::string kEnMenu = menuBytes(kEnglish) + kPrompt;

TEST(Installed, ProgramIsGiven) {
    ASSERT_NE(fromEnvironment("LINKLIST_INSTALLED_PROGRAM"), "")
        << "set LINKLIST_INSTALLED_PROGRAM to the installed or unpacked program";
}

// The version that the packages and the manual page carry too.
TEST(Installed, VersionIsTheProjectVersion) {
    const RunResult run = runPiped("", {}, false, installedProgram({"--version"}));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, asWritten("linklist-demo " LINKLIST_VERSION "\n"));
    EXPECT_EQ(run.err, "");
}

// Both menus and the farewell, the whole output byte for byte.
TEST(Installed, MenusInBothLanguagesAndFarewell) {
    const RunResult run = runPiped("0\n0\n10\n\n", {}, false, installedProgram());
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, asWritten(kZhMenu + kEnMenu + kZhMenu + farewellBytes()));
    EXPECT_EQ(run.err, "");
}

// An entry that computes: the Josephus elimination with its defaults.
TEST(Installed, JosephusWithDefaults) {
    const RunResult run = runPiped("9\n\n\n\n\n10\n\n", {}, false, installedProgram());
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    const std::string tail = shown("\n\tThe order of elimination is:", {5, 1, 7, 4, 3, 6, 9, 2, 8}) +
                             "\n\tSo No.8 is the winner.\n" + kPause + "\n\n" + kZhMenu + farewellBytes();
    EXPECT_TRUE(endsWith(run.out, asWritten(tail))) << run.out;
    EXPECT_EQ(run.err, "");
}

// Input that ends inside an entry: the message and status 1.
TEST(Installed, InputEndingInsideAnEntry) {
    const RunResult run = runPiped("9\n\n\n", {}, false, installedProgram());
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, asWritten("input ended before the entry was complete\n"));
}

} // namespace
