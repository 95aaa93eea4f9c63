// The console back end for POSIX terminals (Linux, macOS).
//
// Escape sequences it sends, only when colour is on:
//   ESC [ <fg> ; <bg> m   SGR, select graphic rendition: the text colour
//                         30-37 (90-97 bright) and the background 40-47
//                         (100-107 bright); one sequence per attribute.
//   ESC [ 2 J             ED, erase display: clears the whole screen.
//   ESC [ H               CUP, cursor position: moves the cursor home.
//   ESC [ 0 m             SGR reset: the terminal's own colours again; sent
//                         when the program ends, however it ends.
//
// By default colour is on when standard output is a terminal, TERM names a
// terminal that takes these sequences, and NO_COLOR is unset or empty; the
// settings may turn it on or off everywhere. The program's text is GBK; by
// default, at a terminal whose locale character set is not of the GBK family
// it is converted to UTF-8 for display, and off a terminal the bytes go out as
// they are; the settings may ask for GBK or UTF-8 everywhere, or for the
// locale's rule everywhere.
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>

#include "console/console.h"
#include "console/gbk_to_utf8.h"
#include "console/output_buffer.h"
#include "console/sgr.h"

namespace console {

namespace {

// ------------------------------------------------------------ state

struct State {
    bool started = false; // between start() and finish()
    bool colour = false;
    std::unique_ptr<GbkToUtf8> converter; // set when the display needs UTF-8
    std::unique_ptr<OutputBuffer> buffer; // kept after finish() for outputFailed()
    std::streambuf* originalBuffer = nullptr;
};

State& state() {
    static State instance;
    return instance;
}

// Read by the signal handler: whether the terminal's colours must be reset.
volatile sig_atomic_t colourShown = 0;

// ------------------------------------------------------------ capabilities

// Terminals that take no escape sequences; an unset TERM names none.
bool isUnsupportedTerm(const char* term) {
    static const char* const unsupported[] = {"dumb"};
    if (term == nullptr) {
        return true;
    }
    for (const char* name : unsupported) {
        if (std::strcmp(term, name) == 0) {
            return true;
        }
    }
    return false;
}

bool colourWanted(ColourMode mode, bool atTerminal) {
    if (mode != ColourMode::automatic) {
        return mode == ColourMode::always;
    }
    const char* noColor = std::getenv("NO_COLOR");
    const bool noColorSet = noColor != nullptr && *noColor != '\0';
    return atTerminal && !isUnsupportedTerm(std::getenv("TERM")) && !noColorSet;
}

// True when the locale's character set already displays GBK text.
bool localeShowsGbk() {
    static const char* const gbkFamily[] = {"GBK", "GB2312", "GB18030", "CP936", "EUC-CN"};
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    for (const char* name : gbkFamily) {
        if (codeset != nullptr && strcasecmp(codeset, name) == 0) {
            return true;
        }
    }
    return false;
}

// Whether the text must be converted to UTF-8 for this encoding.
bool utf8Wanted(OutputEncoding encoding, bool atTerminal) {
    switch (encoding) {
    case OutputEncoding::standard:
        return atTerminal && !localeShowsGbk();
    case OutputEncoding::gbk:
        return false;
    case OutputEncoding::utf8:
        return true;
    case OutputEncoding::locale:
        return !localeShowsGbk();
    }
    return false;
}

// ------------------------------------------------------------ output

bool writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The sink of std::cout's buffer: one conversion and one write per block.
bool writeBlock(const char* data, std::size_t size) {
    GbkToUtf8* converter = state().converter.get();
    if (converter == nullptr) {
        return writeAll(data, size);
    }
    const std::string_view shown = converter->convert(data, size);
    return writeAll(shown.data(), shown.size());
}

// ------------------------------------------------------------ endings

void onFatalSignal(int signalNumber) {
    if (colourShown) {
        ssize_t ignored = ::write(STDOUT_FILENO, kResetSequence, sizeof kResetSequence - 1);
        (void)ignored;
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void installSignalHandlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signalNumber, &action, nullptr);
    }
    // A closed pipe is an output failure to report, not a reason to die.
    ::signal(SIGPIPE, SIG_IGN);
}

void finishAtExit() { finish(); }

// Signal handlers and the exit hook, once per process however many runs it
// holds.
void arrangeEndings() {
    static bool arranged = false;
    if (arranged) {
        return;
    }
    arranged = true;
    installSignalHandlers();
    std::atexit(finishAtExit);
}

} // namespace

bool encodingAvailable(OutputEncoding encoding) {
    // The default falls back to GBK at a terminal without a converter.
    return !utf8Wanted(encoding, /*atTerminal=*/false) || GbkToUtf8().usable();
}

void start(const Settings& settings) {
    State& current = state();
    if (current.started) {
        return;
    }
    current = State{};
    current.started = true;
    const bool atTerminal = isatty(STDOUT_FILENO) != 0;
    current.colour = colourWanted(settings.colour, atTerminal);
    if (utf8Wanted(settings.encoding, atTerminal)) {
        auto converter = std::make_unique<GbkToUtf8>();
        if (converter->usable()) {
            current.converter = std::move(converter);
        }
    }
    current.buffer = std::make_unique<OutputBuffer>(&writeBlock);
    current.originalBuffer = std::cout.rdbuf(current.buffer.get());
    colourShown = current.colour ? 1 : 0;
    arrangeEndings();
}

void setTextAttribute(Attribute attribute) {
    if (state().colour) {
        std::cout << sgrFor(attribute);
    }
}

void paintScreen(Attribute attribute) {
    if (state().colour) {
        setTextAttribute(attribute);
        std::cout << kClearAndHome;
    }
}

void finish() {
    State& current = state();
    if (!current.started) {
        return;
    }
    current.started = false;
    if (current.colour) {
        std::cout << kResetSequence;
    }
    std::cout.flush();
    colourShown = 0;
    // The buffer dies with the program's statics; std::cout may outlive it.
    std::cout.rdbuf(current.originalBuffer);
}

long readInput(char* buf, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buf, size);
        if (got >= 0 || errno != EINTR) {
            return static_cast<long>(got);
        }
    }
}

bool outputFailed() {
    const State& current = state();
    return current.buffer != nullptr && current.buffer->failed();
}

} // namespace console
