// The console back end: the few services the program needs from the console,
// with three implementations: POSIX terminals, the Windows console, and the
// terminal of the web page (WebAssembly).
//
// All program text goes through std::cout, whose buffer start() replaces with
// one that hands each flushed block to the back end. Everything above this
// interface is plain standard C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// One byte in the console's character-attribute form: low nibble the text
// colour, high nibble the background; bits blue=1 green=2 red=4 intensity=8.
using Attribute = std::uint8_t;

// Whether the colour setters and the painting of the screen take effect.
enum class ColourMode {
    automatic, // at a terminal that takes colour (POSIX: TERM, NO_COLOR), or a Windows console
    always,    // also into a pipe or a file, as escape sequences where there is no console
    never,     // no escape sequence, no attribute changed
};

// The encoding of everything the program writes; its text is GBK.
enum class OutputEncoding {
    standard, // GBK off a terminal; at a terminal, as its locale shows (POSIX)
    gbk,      // GBK everywhere
    utf8,     // UTF-8 everywhere (a Windows console: code page 65001 for the run)
    locale,   // the locale's rule whether or not at a terminal; GBK on Windows
};

// How start() sets up a run; the defaults are the program without options.
struct Settings {
    ColourMode colour = ColourMode::automatic;
    OutputEncoding encoding = OutputEncoding::standard;
};

// False when the encoding cannot be produced here (no converter).
bool encodingAvailable(OutputEncoding encoding);

// Prepares the console: decides, by the settings, whether colour and display
// conversion are on, routes std::cout through the back end, and arranges for
// finish() to run on every way out: signals on POSIX, Ctrl-C and the closing
// of the window on Windows. Call before any output; after finish() it may be called again for
// a new run in the same process.
void start(const Settings& settings = Settings{});

// Text written from now on shows in this attribute. The change takes its
// place in the output after all text written before it.
void setTextAttribute(Attribute attribute);

// Paints the whole console with the attribute (the effect of the command
// "color 1f"). A Windows console recolours every cell and keeps its text; a
// terminal, which cannot recolour what it shows, is cleared and homed.
void paintScreen(Attribute attribute);

// Reads up to size bytes of standard input as they come, a line at a time at
// a keyboard: the count read, 0 at the end of input, or minus the error
// number (errno) when the read failed for another reason. An interrupted
// read is tried again, and input that is not ready yet is waited for.
long readInput(char* buf, std::size_t size);

// Flushes the program's text and puts the console back as it was found; at
// a terminal it also ends a line the text left open, so that a message on
// standard error afterwards stands on a line of its own. Safe to call more
// than once; ends the run that start() began.
void finish();

// GBK text as UTF-8, for records that are kept as UTF-8 whatever the console
// shows; a byte that starts no GBK character comes out as '?' (or as it came,
// where no converter is available).
std::string gbkToUtf8(std::string_view gbk);

// True when standard input and standard output are both terminals (the web
// page's terminal is one).
bool bothAreTerminals();

// The width, in columns, of the terminal standard output shows on (the
// Windows console: its window; the web page: its terminal); 0 when standard
// output is no terminal or the width is not known.
int terminalColumns();

// Says a line on standard error in the middle of a run, as finish() lets a
// message stand after the run: the program's text so far goes out first,
// then, at a terminal, the line it left open is ended and the terminal's own
// colours are put back. The program's text goes on after it; the next colour
// it sets shows again. A write of the text that fails throws OutputFailed.
void sayOnItsOwnLine(const char* line);

// True once a write of the program's text has failed. The write that fails
// throws OutputFailed (console/output_buffer.h), so that the run stops there.
bool outputFailed();

} // namespace console

#include <string>

namespace console {

// Hands one JSON object (a step record or an event, one line without a line
// end) to the web page, after the text written before it; does nothing in
// the other builds.
void pageEvent(const std::string& jsonLine);

// True in the web build, where a page takes the step records and events.
bool hasPage();

// Lets the web page draw and take input before a long computation goes on;
// does nothing in the other builds.
void yieldToPage();

// The pause between steps that run on: the text so far is shown, then the
// program sleeps delayMs milliseconds (none for 0). In the web page the page's
// speed control decides the length, and the page stays live meanwhile.
void pauseBetweenSteps(int delayMs);

} // namespace console
