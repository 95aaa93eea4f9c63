// The edges of the input and output streams, through the built program:
// input that never ends a line, a reader that left, a standard input that
// cannot be read or is not ready yet. Each run has a generous time limit as
// a guard against a hang; no test asserts how long a run takes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "expected_screens.h"
#include "process.h"
#include "test_model.h"

namespace {

using namespace expected;

// A temporary file of size bytes, all the same, written in pieces so that
// this process never holds it (a child's peak memory counts what it shared
// with its parent before exec); its path.
std::string fileOfBytes(std::size_t size, char byte) {
    char path[] = "/tmp/linklist-endless-XXXXXX";
    const int fd = mkstemp(path);
    const std::string piece(1 << 20, byte);
    for (std::size_t done = 0; fd >= 0 && done < size; done += piece.size()) {
        if (write(fd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) {
            ADD_FAILURE() << "cannot write " << path;
            break;
        }
    }
    close(fd);
    return path;
}

// ------------------------------------------------------------ input without a line end

// Hundreds of megabytes without a line end cost what a short line costs: the
// answer is the same as for a short line, and the memory stays small.
TEST(EndlessLine, AnsweredLikeAShortLineInSmallMemory) {
#ifdef LINKLIST_SANITIZED
    const std::size_t size = 16u << 20; // the sanitizers' checks make every byte slow
#else
    const std::size_t size = 300u << 20;
#endif
    const struct {
        const char* name;
        char byte;
        std::string out;
    } cases[] = {
        {"digits", '1', kStart + kNotice + "\n"},  // a number far too large
        {"letters", 'x', kStart + kNotice + "\n"}, // no number; the line is dropped
        {"blanks", ' ', kStart + "\n"},            // white space, then the end of input
        {"NUL bytes", '\0', kStart + kNotice + "\n"},
    };
    for (const auto& c : cases) {
        const std::string path = fileOfBytes(size, c.byte);
        const RunResult run = runWithStdinFrom(path);
        unlink(path.c_str());
        ASSERT_FALSE(run.timedOut) << c.name;
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
        EXPECT_TRUE(run.out == c.out) << c.name;
#ifndef LINKLIST_SANITIZED // shadow memory and quarantine make the peak meaningless
        EXPECT_LT(run.peakKb, 32 * 1024) << c.name;
#endif
    }
}

// ------------------------------------------------------------ a reader that left

// A reader that leaves while input keeps coming: the program stops at its
// next write, says so and ends with status 1, instead of running on.
TEST(ReaderThatLeft, EndlessInputStopsAtTheFailedWrite) {
    const Command command = {"bash", "-c",
                             "yes 1 2>/dev/null | \"$0\" | head -c 100 >/dev/null; echo \"${PIPESTATUS[1]}\"",
                             programPath()};
    const RunResult run = runPiped("", {}, false, command);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, "1\n");
    EXPECT_EQ(run.err, kOutputFailed);
}

// ------------------------------------------------------------ read errors

TEST(ReadError, ADirectoryAsStandardInputIsReported) {
    const RunResult run = runWithStdinFrom("/");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, kStart + "\n");
    EXPECT_EQ(run.err, "linklist-demo: cannot read standard input: Is a directory\n");
}

// A non-blocking standard input with nothing in it yet is waited for: the
// script that comes later is read whole.
TEST(ReadError, InputNotReadyYetIsWaitedFor) {
    const RunResult run = runPipedNonBlocking("0\n10\n\n", 300);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kStart + menuBytes(kEnglish) + kPrompt + farewellBytes());
}

} // namespace
