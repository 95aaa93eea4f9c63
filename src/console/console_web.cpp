// The console back end for a web page: the program runs as WebAssembly and
// the page's terminal (xterm.js) shows it. The JavaScript half is
// console_web.js, linked in with --js-library; the page supplies the terminal
// and its line editor (web/page.js).
//
// The page's terminal is a UTF-8 terminal that takes colour, and gets what a
// POSIX one gets: the text as UTF-8 (converted from GBK with iconv; GBK bytes
// as they are only when --encoding=gbk asks for them), each attribute as one
// SGR sequence in the same stream as the text, "color 1f" as the attribute
// followed by ESC [ 2 J ESC [ H (erase the display, cursor home), and, when
// the run ends, ESC [ 0 m and the end of a line left open, all written by
// console/ansi_stream.h as for a POSIX terminal. --color=never
// turns the sequences off. Input arrives a line at a time from the page's
// line editor; a read waits without freezing the page (Asyncify unwinds the
// program and resumes it when a line arrives).
#include <iostream>
#include <memory>
#include <string_view>

#include "console/ansi_stream.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/gbk_to_utf8.h"

// console_web.js
extern "C" {
// Shows UTF-8 text with its escape sequences in the page's terminal.
void web_console_write(const char* data, std::size_t size);
// Waits for the next piece of a line from the page's line editor: the count
// of bytes put into buf, 0 at the end of input.
long web_console_read(char* buf, std::size_t size);
}

namespace console {

namespace {

struct State {
    AnsiStream ansi;
    std::unique_ptr<GbkToUtf8> converter; // unless GBK is asked for
};

State& state() {
    static State instance;
    return instance;
}

// The sink of std::cout's buffer. The page cannot refuse text.
bool writeBlock(const char* data, std::size_t size) {
    State& current = state();
    const std::string_view shown = shownText(current.converter.get(), data, size);
    web_console_write(shown.data(), shown.size());
    current.ansi.noteWritten(std::string_view(data, size));
    return true;
}

} // namespace

bool encodingAvailable(OutputEncoding encoding) {
    return encoding == OutputEncoding::gbk || GbkToUtf8().usable();
}

OutputBuffer::Sink backend::open(const Settings& settings) {
    State& current = state();
    current = State{};
    current.ansi.begin(settings.colour != ColourMode::never);
    if (settings.encoding != OutputEncoding::gbk) {
        current.converter = GbkToUtf8::openIfUsable();
    }
    return writeBlock;
}

// The page's terminal is a terminal: a line left open is ended.
void backend::closing() { state().ansi.writeClosing(true); }

void backend::closed() {}

void setTextAttribute(Attribute attribute) { state().ansi.writeAttribute(attribute); }

void paintScreen(Attribute attribute) { state().ansi.writePaint(attribute); }

long readInput(char* buf, std::size_t size) { return web_console_read(buf, size); }

bool bothAreTerminals() { return true; }

// The page's terminal is 80 columns wide.
int terminalColumns() { return 80; }

} // namespace console
