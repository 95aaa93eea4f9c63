// The console back end for the Windows console (MSVC or mingw-w64).
//
// Console calls it makes, each on the handle of standard output:
//   SetConsoleTextAttribute     the attribute of text written from now on;
//                               called by every colour setter.
//   FillConsoleOutputAttribute  gives every cell of the screen buffer one
//                               attribute, its character unchanged: "color 1f".
//   SetConsoleOutputCP          936 (GBK) while the program runs, so its text
//                               reads correctly (65001 when UTF-8 output is
//                               asked for); the code page found at start is
//                               put back at the end.
//   SetConsoleCtrlHandler       puts the console back on Ctrl-C, Ctrl-Break
//                               and the closing of the window.
//
// Results are ignored: off a console (output to a pipe or a file) the calls
// fail and change nothing, and the text goes out all the same.
//
// Standard input is read as bytes when it is a pipe or a file (binary mode),
// so a 0x1A byte is an ordinary byte as on POSIX; at the console it stays in
// text mode, where Ctrl-Z then Enter ends the input as Windows users expect. The text is
// written to the handle as it is, each line end as CR LF, as the C runtime's
// text mode writes it; the C runtime itself is passed by, since some of its
// versions re-encode text bound for a console in the ANSI code page.
//
// Settings: colour "never" makes no call that changes an attribute; colour
// "always" off a console writes the escape sequences of console/sgr.h into
// the text, through console/ansi_stream.h as the POSIX back end does. UTF-8 output converts each block from
// code page 936 through UTF-16 (MultiByteToWideChar, WideCharToMultiByte).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iostream>
#include <string>

#include "console/ansi_stream.h"
#include "console/backend.h"
#include "console/console.h"
#include "gbk_bytes.h"

namespace console {

namespace {

const UINT kGbkCodePage = 936;
const UINT kUtf8CodePage = 65001;
const int kStandardInput = 0;

// ------------------------------------------------------------ state

// The console as the program found it; put back by restoreConsole().
struct Original {
    UINT outputCodePage = 0; // 0: there was no console to ask
    bool attributeKnown = false;
    WORD attribute = 0;
};

Original& original() {
    static Original instance;
    return instance;
}

// How colour is shown in this run.
enum class Colour {
    console, // through the console API (off a console the calls fail)
    escapes, // as escape sequences in the text
    none,
};

// What the settings chose for this run.
struct State {
    Colour colour = Colour::console;
    AnsiStream ansi;      // on when colour is escapes
    bool utf8 = false;    // the text is converted to UTF-8
    std::string heldBack; // a GBK lead byte whose second byte has not come yet
};

State& state() {
    static State instance;
    return instance;
}

HANDLE outputHandle() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// ------------------------------------------------------------ output

// Writes the bytes as they are; false when the output failed. WriteFile may
// write less than asked (a pipe whose reader takes part of it): the rest is
// written by the next turn of the loop; a call that fails or writes nothing
// is a failed output. No test here makes WriteFile write part of a block.
bool writeAll(const char* data, std::size_t size) {
    const HANDLE handle = outputHandle();
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
        DWORD written = 0;
        if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The length of the text's leading part that ends with a whole character
// (gbk_bytes.h): a lead byte at the end waits for its second byte.
std::size_t wholeCharacters(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = isGbkLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at + length > text.size()) {
            break;
        }
        at += length;
    }
    return at;
}

// Converts text from one code page to another through UTF-16.
std::string convertCodePage(const std::string& text, UINT from, UINT to) {
    if (text.empty()) {
        return text;
    }
    const int size = static_cast<int>(text.size());
    const int wideSize = MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(from, 0, text.data(), size, wide.data(), wideSize);
    const int outSize = WideCharToMultiByte(to, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(outSize), '\0');
    WideCharToMultiByte(to, 0, wide.data(), wideSize, out.data(), outSize, nullptr, nullptr);
    return out;
}

// A block of GBK text in UTF-8; a character split across two blocks is held
// back until its second byte arrives.
std::string toUtf8(const char* data, std::size_t size) {
    std::string& heldBack = state().heldBack;
    std::string text = heldBack + std::string(data, size);
    const std::size_t whole = wholeCharacters(text);
    heldBack.assign(text, whole, std::string::npos);
    text.resize(whole);
    return convertCodePage(text, kGbkCodePage, CP_UTF8);
}

// The sink of std::cout's buffer: each LF goes out as CR LF, as the C
// runtime's text mode writes it, in one write per block. The bytes go straight
// to the handle, so a console shows them in its output code page.
bool writeBlock(const char* data, std::size_t size) {
    std::string converted;
    if (state().utf8) {
        converted = toUtf8(data, size);
        data = converted.data();
        size = converted.size();
    }
    std::string text;
    text.reserve(size + size / 8);
    for (const char* const end = data + size; data != end; ++data) {
        if (*data == '\n') {
            text.push_back('\r');
        }
        text.push_back(*data);
    }
    return writeAll(text.data(), text.size());
}

// ------------------------------------------------------------ endings

// Puts back the code page and the text attribute found at start. Touches no
// stream, so the control handler's thread may call it.
void restoreConsole() {
    const Original& found = original();
    if (found.attributeKnown) {
        SetConsoleTextAttribute(outputHandle(), found.attribute);
    }
    if (found.outputCodePage != 0) {
        SetConsoleOutputCP(found.outputCodePage);
    }
}

// Ctrl-C, Ctrl-Break and the closing of the window: Windows calls this on a
// thread of its own while the program's thread goes on. It puts the console
// back and returns FALSE, so that the default handler then ends the program
// as usual (status 0xC000013A); the program's text still buffered is lost,
// as it would be without the handler. Wine does not call the handler when
// its terminal sends Ctrl-C, so no test here runs this path.
BOOL WINAPI onConsoleControl(DWORD /*event*/) {
    restoreConsole();
    return FALSE;
}

// Piped or redirected input as bytes; the console's own input in text mode.
void chooseInputMode() {
    DWORD mode = 0;
    const bool console = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
    if (!console) {
        _setmode(kStandardInput, _O_BINARY);
    }
}

bool atConsole() {
    DWORD mode = 0;
    return GetConsoleMode(outputHandle(), &mode) != 0;
}

Colour colourFor(ColourMode mode) {
    switch (mode) {
    case ColourMode::automatic:
        return Colour::console;
    case ColourMode::always:
        return atConsole() ? Colour::console : Colour::escapes;
    case ColourMode::never:
        return Colour::none;
    }
    return Colour::console;
}

} // namespace

// ------------------------------------------------------------ the run

bool encodingAvailable(OutputEncoding encoding) {
    return encoding != OutputEncoding::utf8 || IsValidCodePage(kGbkCodePage) != 0;
}

OutputBuffer::Sink backend::open(const Settings& settings) {
    State& current = state();
    current = State{};
    current.colour = colourFor(settings.colour);
    current.ansi.begin(current.colour == Colour::escapes);
    current.utf8 = settings.encoding == OutputEncoding::utf8;
    Original& found = original();
    found = Original{};
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(outputHandle(), &info)) {
        found.attributeKnown = true;
        found.attribute = info.wAttributes;
    }
    found.outputCodePage = GetConsoleOutputCP();
    if (found.outputCodePage != 0) {
        SetConsoleOutputCP(current.utf8 ? kUtf8CodePage : kGbkCodePage);
    }
    chooseInputMode();
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
    return writeBlock;
}

// Escapes are only written off a console, into a file or a pipe, which get
// the text as it was written: no line end is added.
void backend::closing() { state().ansi.writeClosing(false); }

void backend::closed() {
    restoreConsole();
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
}

void setTextAttribute(Attribute attribute) {
    if (state().colour != Colour::console) {
        state().ansi.writeAttribute(attribute); // nothing without escapes
        return;
    }
    std::cout.flush(); // the text written so far keeps the colour it was written in
    SetConsoleTextAttribute(outputHandle(), attribute);
}

void paintScreen(Attribute attribute) {
    if (state().colour != Colour::console) {
        state().ansi.writePaint(attribute);
        return;
    }
    std::cout.flush();
    const HANDLE handle = outputHandle();
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(handle, &info)) {
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        DWORD painted = 0;
        FillConsoleOutputAttribute(handle, attribute, cells, COORD{0, 0}, &painted);
    }
    SetConsoleTextAttribute(handle, attribute);
}

long readInput(char* buf, std::size_t size) {
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    for (;;) {
        const int got = _read(kStandardInput, buf, chunk);
        if (got >= 0) {
            return got;
        }
        if (errno != EINTR) {
            return -static_cast<long>(errno);
        }
    }
}

std::string gbkToUtf8(std::string_view gbk) {
    return convertCodePage(std::string(gbk), kGbkCodePage, CP_UTF8);
}

bool bothAreTerminals() { return _isatty(0) != 0 && _isatty(1) != 0; }

int terminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == 0) {
        return 0;
    }
    return info.srWindow.Right - info.srWindow.Left + 1;
}

} // namespace console
