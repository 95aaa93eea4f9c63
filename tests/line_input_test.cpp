#include "line_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_model.h"
#include "text_source.h"

namespace {

using R = LineInput::NumberRead;

TEST(LineInput, ReadNumberCases) {
    const struct {
        const char* input;
        R outcome;
        int value;    // the value after the read (starts at 77)
        int nextChar; // what peek() finds afterwards
    } cases[] = {
        {"42\n", R::kRead, 42, '\n'},
        {"+5\n", R::kRead, 5, '\n'},
        {"007\n", R::kRead, 7, '\n'},
        {"-13x\n", R::kRead, -13, 'x'},
        {"3 8\n", R::kRead, 3, ' '},
        {"\n\n  \t 9\n", R::kRead, 9, '\n'},
        {"2147483647\n", R::kRead, 2147483647, '\n'},
        {"-2147483648\n", R::kRead, -2147483647 - 1, '\n'},
        {"2147483648\n", R::kFailed, 77, '\n'},
        {"-2147483649 1\n", R::kFailed, 77, ' '},
        {"abc\n", R::kFailed, 77, 'a'},
        {"-x\n", R::kFailed, 77, 'x'},
        {"+\n", R::kFailed, 77, '\n'},
        {"12\r\n", R::kRead, 12, '\n'},
        {"12", R::kRead, 12, EOF},
        {"", R::kEnded, 77, EOF},
        {"  \n \r\n", R::kEnded, 77, EOF},
    };
    for (const auto& c : cases) {
        for (std::size_t block : {std::size_t{1}, std::size_t{1} << 16}) {
            LineInput input(textSource(c.input, block));
            int value = 77;
            EXPECT_EQ(input.readNumber(value), c.outcome) << c.input;
            EXPECT_EQ(value, c.value) << c.input;
            EXPECT_EQ(input.peek(), c.nextChar) << c.input;
        }
    }
}

TEST(LineInput, DiscardDropsOnlyTheRestOfTheCurrentLine) {
    LineInput input(textSource("1 2\n3 4\n"));
    int value = 0;
    ASSERT_EQ(input.readNumber(value), R::kRead);
    input.discardLine();
    ASSERT_EQ(input.readNumber(value), R::kRead);
    EXPECT_EQ(value, 3);
    input.discardLine();
    input.discardLine(); // nothing pending: the next line is not touched
    EXPECT_EQ(input.readNumber(value), R::kEnded);
    EXPECT_TRUE(input.ended());
}

TEST(LineInput, DiscardAfterConsumedLineKeepsNextLine) {
    LineInput input(textSource("5\nx\n"));
    EXPECT_EQ(input.get(), '5');
    EXPECT_EQ(input.get(), '\n');
    input.discardLine();
    EXPECT_EQ(input.get(), 'x');
}

TEST(LineInput, CarriageReturnBeforeLineFeedIsPartOfLineEnd) {
    LineInput input(textSource("\r\n\ra\r\n"));
    EXPECT_EQ(input.get(), '\n');
    EXPECT_EQ(input.get(), '\r'); // a lone CR is an ordinary character
    EXPECT_EQ(input.get(), 'a');
    EXPECT_EQ(input.get(), '\n');
    EXPECT_EQ(input.get(), EOF);
}

TEST(LineInput, LongLineOfDigitsFailsAndIsConsumed) {
    LineInput input(textSource(std::string(1 << 20, '9') + "\n5\n", 4096));
    int value = 1;
    EXPECT_EQ(input.readNumber(value), R::kFailed);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(input.readNumber(value), R::kRead);
    EXPECT_EQ(value, 5);
}

// A source that runs dry after each of its chunks, as a pipe does between
// writes: the reader must never lose or skip a line at a chunk's end.
LineInput::Source chunkedSource(std::vector<std::string> chunks) {
    struct Cursor {
        std::size_t chunk = 0;
        std::size_t offset = 0;
    };
    auto at = std::make_shared<Cursor>();
    return [chunks = std::move(chunks), at](char* buf, std::size_t size) -> long {
        if (at->chunk == chunks.size()) {
            return 0;
        }
        const std::string& chunk = chunks[at->chunk];
        const std::size_t n = std::min(size, chunk.size() - at->offset);
        chunk.copy(buf, n, at->offset);
        at->offset += n;
        if (at->offset == chunk.size()) {
            ++at->chunk;
            at->offset = 0;
        }
        return static_cast<long>(n);
    };
}

TEST(LineInput, LongRunsOfBlankLinesAcrossChunksLoseNoLine) {
    std::string numbers;
    for (int i = 0; i < 40000; ++i) {
        numbers += std::to_string(i % 10) + "\n";
    }
    LineInput input(chunkedSource({std::string(35000, '\n'), std::string(35000, '\n'), numbers}));
    int read = 0;
    int value = -1;
    while (input.readNumber(value) == LineInput::NumberRead::kRead) {
        EXPECT_EQ(value, read % 10);
        input.discardLine();
        ++read;
    }
    EXPECT_EQ(read, 40000);
}

// Lines cut anywhere by the blocks a pipe hands over, line ends of both kinds
// among them: every number arrives in order, and discarding the rest of a
// line never drops the next one.
TEST(LineInput, ManyLinesAcrossBlockBoundaries) {
    std::string text;
    std::vector<int> expected;
    for (int i = 0; i < 3000; ++i) {
        const int number = i * 37 - 5000;
        expected.push_back(number);
        text += std::to_string(number) + (i % 3 == 0 ? " rest\r\n" : i % 3 == 1 ? "\r\n" : "\n");
    }
    for (std::size_t block :
         {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}, std::size_t{1} << 16}) {
        LineInput input(textSource(text, block));
        std::vector<int> read;
        int value = 0;
        while (input.readNumber(value) == R::kRead) {
            read.push_back(value);
            input.discardLine();
        }
        EXPECT_EQ(read, expected) << "block " << block;
        EXPECT_TRUE(input.ended()) << "block " << block;
    }
}

// Consumed bytes are dropped from the buffer once they fill a block; a line
// that starts right after the drop must still end at its own line end, so
// that discarding its rest never drops the lines after it.
TEST(LineInput, LinesStaySeparateAfterConsumedBytesAreDropped) {
    const struct {
        const char* name;
        std::string before; // consumed by the first read's skipping
        std::size_t block;
    } cases[] = {
        {"blank lines filling whole blocks", std::string(65600, '\n'), 64},
        {"a 1 MiB blank line", std::string((1 << 20) - 1, ' ') + "\n", 1 << 16},
        {"empty lines in CR LF", repeated("\r\n", 32800), 64},
    };
    for (const auto& c : cases) {
        LineInput input(textSource(c.before + "5 x\n7\n", c.block));
        int value = 0;
        ASSERT_EQ(input.readNumber(value), R::kRead) << c.name;
        EXPECT_EQ(value, 5) << c.name;
        input.discardLine();
        ASSERT_EQ(input.readNumber(value), R::kRead) << c.name;
        EXPECT_EQ(value, 7) << c.name;
    }
}

} // namespace

namespace {

// A source that hands out the pieces in turn, as a terminal hands out what
// was typed before each Enter or Ctrl-D, and counts the reads.
struct Pieces {
    std::vector<std::string> pieces;
    std::size_t reads = 0;

    LineInput::Source source() {
        return [this](char* buf, std::size_t size) -> long {
            if (reads >= pieces.size()) {
                return 0;
            }
            const std::string& piece = pieces[reads++];
            const std::size_t n = std::min(size, piece.size());
            std::copy_n(piece.data(), n, buf);
            return static_cast<long>(n);
        };
    }
};

// A line is taken in whole before its first character is read: "x" ended
// with Ctrl-D at a terminal is not a line yet, so the pause waits for the
// rest of it instead of going on and dropping the next line typed.
TEST(LineInput, TakesInAWholeLineBeforeItsFirstCharacter) {
    Pieces typed{{"x", "yz\n", "0\n"}};
    LineInput input(typed.source());
    EXPECT_EQ(input.get(), 'x');
    EXPECT_EQ(typed.reads, 2u);
    input.discardLine();
    EXPECT_EQ(typed.reads, 2u);
    EXPECT_EQ(input.get(), '0');
}

// A line longer than a block is not held whole: the first character comes
// once a block of it is there, and the rest streams past.
TEST(LineInput, ALongLineIsNotHeldWhole) {
    Pieces typed{std::vector<std::string>(64, std::string(4096, 'x'))};
    typed.pieces.push_back("\n5\n");
    LineInput input(typed.source());
    EXPECT_EQ(input.peek(), 'x');
    EXPECT_LE(typed.reads, 17u); // 64 KiB and the piece that passes it
    input.discardLine();
    int value = 0;
    EXPECT_EQ(input.readNumber(value), LineInput::NumberRead::kRead);
    EXPECT_EQ(value, 5);
}

} // namespace
