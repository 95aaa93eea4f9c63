// The escape-sequence stream shared by the POSIX, web and Windows back ends:
// the one rule for a line left open, and the bytes it writes for colours, the
// painted screen and the end of a run.
#include "console/ansi_stream.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "console/output_buffer.h"

namespace {

using console::AnsiStream;

// Blocks of text written in turn, and whether a line is open after them.
struct LineCase {
    std::vector<std::string> blocks;
    bool open;
};

const LineCase kLineCases[] = {
    {{}, false},
    {{""}, false},
    {{"text"}, true},
    {{"text\n"}, false},
    {{"\t1 2 3\n", "\tPlease choose:"}, true},
    // Escape sequences that end a block do not count: the text before them does.
    {{"heading\n\x1b[97;44m"}, false},
    {{"prompt: \x1b[93;44m"}, true},
    {{"\n\x1b[97;44m\x1b[2J\x1b[H"}, false},
    {{"value\x1b[0m"}, true},
    // A block of escape sequences alone leaves the line as the text before it left it.
    {{"open", "\x1b[92;44m"}, true},
    {{"closed\n", "\x1b[92;44m", "\x1b[2J\x1b[H"}, false},
    {{"open", ""}, true},
    // Not escape sequences: an ESC without '[', a sequence cut short, one
    // with another byte inside.
    {{"\n\x1b"}, true},
    {{"\n\x1b["}, true},
    {{"\n\x1b[9"}, true},
    {{"\n\x1b[9?m"}, true},
    // Escape sequences inside the text are text like any other.
    {{"\x1b[93;44m5\x1b[97;44m 6\n"}, false},
};

std::string describe(const std::vector<std::string>& blocks) {
    std::string text;
    for (const std::string& block : blocks) {
        text += "[";
        for (char c : block) {
            text += c == '\x1b' ? std::string("ESC") : c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        text += "]";
    }
    return text;
}

TEST(AnsiStream, LineLeftOpen) {
    for (const LineCase& c : kLineCases) {
        for (bool wasOpen : {false, true}) {
            bool open = wasOpen;
            for (const std::string& block : c.blocks) {
                open = console::leavesLineOpen(block, open);
            }
            const bool expected =
                c.blocks.empty() || c.blocks == std::vector<std::string>{""} ? wasOpen : c.open;
            EXPECT_EQ(open, expected)
                << describe(c.blocks) << " after an " << (wasOpen ? "open" : "ended") << " line";
        }
    }
}

// Runs the stream as a back end does: each block flushed out of std::cout
// is recorded and noted, then the closing is written.
std::string closingAfter(const std::vector<std::string>& blocks, bool colour, bool endOpenLine) {
    AnsiStream stream;
    stream.begin(colour);
    std::string written;
    {
        console::RoutedCout route([&](const char* data, std::size_t size) {
            written.append(data, size);
            stream.noteWritten(std::string_view(data, size));
            return true;
        });
        for (const std::string& block : blocks) {
            std::cout << block << std::flush;
        }
        written.clear();
        stream.writeClosing(endOpenLine);
        std::cout.flush();
    }
    return written;
}

TEST(AnsiStream, ClosingResetsColourAndEndsAnOpenLine) {
    for (const LineCase& c : kLineCases) {
        for (bool colour : {false, true}) {
            for (bool endOpenLine : {false, true}) {
                const std::string expected =
                    std::string(colour ? "\x1b[0m" : "") + (endOpenLine && c.open ? "\n" : "");
                EXPECT_EQ(closingAfter(c.blocks, colour, endOpenLine), expected)
                    << describe(c.blocks) << (colour ? ", colour" : ", no colour")
                    << (endOpenLine ? ", at a terminal" : "");
            }
        }
    }
}

TEST(AnsiStream, AttributesAndPaintOnlyWithColour) {
    struct Case {
        bool colour;
        console::Attribute attribute;
        std::string attributeBytes;
        std::string paintBytes;
    };
    const Case cases[] = {
        {true, 0x1F, "\x1b[97;44m", "\x1b[97;44m\x1b[2J\x1b[H"},
        {true, 0x1E, "\x1b[93;44m", "\x1b[93;44m\x1b[2J\x1b[H"},
        {true, 0x07, "\x1b[37;40m", "\x1b[37;40m\x1b[2J\x1b[H"},
        {false, 0x1F, "", ""},
    };
    for (const Case& c : cases) {
        AnsiStream stream;
        stream.begin(c.colour);
        std::string written;
        {
            console::RoutedCout route([&](const char* data, std::size_t size) {
                written.append(data, size);
                return true;
            });
            stream.writeAttribute(c.attribute);
            std::cout.flush();
            EXPECT_EQ(written, c.attributeBytes) << int(c.attribute);
            written.clear();
            stream.writePaint(c.attribute);
            std::cout.flush();
            EXPECT_EQ(written, c.paintBytes) << int(c.attribute);
        }
    }
}

} // namespace
