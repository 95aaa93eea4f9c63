// The console back end for POSIX terminals (Linux, macOS).
//
// Escape sequences it sends, only when colour is on:
//   ESC [ <fg> ; <bg> m   SGR, select graphic rendition: the text colour
//                         30-37 (90-97 bright) and the background 40-47
//                         (100-107 bright); one sequence per attribute.
//   ESC [ 2 J             ED, erase display: clears the whole screen.
//   ESC [ H               CUP, cursor position: moves the cursor home.
//   ESC [ 0 m             SGR reset: the terminal's own colours again; sent
//                         when the program ends, however it ends, and before
//                         it stops (Ctrl-Z); the colour shown last is sent
//                         again when it continues.
//
// Colour is on when standard output is a terminal, TERM names a terminal that
// takes these sequences, and NO_COLOR is unset or empty. The program's text is
// GBK; at a terminal whose locale character set is not of the GBK family it
// is converted to UTF-8 for display. Off a terminal the bytes go out as they
// are.
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>
#include <strings.h>

#include "console/backend.h"
#include "console/console.h"
#include "console/gbk_to_utf8.h"

namespace console {

namespace {

const char kResetSequence[] = "\x1b[0m";
const char kClearAndHome[] = "\x1b[2J\x1b[H";

// ------------------------------------------------------------ state

struct State {
    bool colour = false;
    bool atTerminal = false;
    std::unique_ptr<GbkToUtf8> converter; // set when the display needs UTF-8
};

State& state() {
    static State instance;
    return instance;
}

// Read by the signal handlers. colourShown: the terminal shows the program's
// colours, so an ending or a stop must reset them. shownAttribute: the
// attribute of the last colour sequence written out, set again on SIGCONT.
// lineOpen: the last byte written out did not end a line.
volatile sig_atomic_t colourShown = 0;
volatile sig_atomic_t shownAttribute = 0;
volatile sig_atomic_t lineOpen = 0;

// ------------------------------------------------------------ capabilities

// Terminals that take no escape sequences; an unset or empty TERM names none.
bool isUnsupportedTerm(const char* term) {
    static const char* const unsupported[] = {"", "dumb"};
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

bool colourWanted(bool atTerminal) {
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

// ------------------------------------------------------------ colour sequences

// ANSI colour numbers put red in bit 0 and blue in bit 2: the console's
// nibble has them the other way round (the swap is its own inverse).
int ansiIndex(int nibble) { return ((nibble & 1) << 2) | (nibble & 2) | ((nibble & 4) >> 2); }

// The SGR sequence of an attribute, written into out (16 bytes are enough);
// its length. Safe in a signal handler.
std::size_t formatSgr(Attribute attribute, char* out) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x0F;
    const int codes[] = {((foreground & 8) ? 90 : 30) + ansiIndex(foreground & 7),
                         ((background & 8) ? 100 : 40) + ansiIndex(background & 7)};
    std::size_t length = 0;
    out[length++] = '\x1b';
    out[length++] = '[';
    for (int code : codes) {
        if (code >= 100) {
            out[length++] = '1';
        }
        out[length++] = static_cast<char>('0' + code / 10 % 10);
        out[length++] = static_cast<char>('0' + code % 10);
        out[length++] = ';';
    }
    out[length - 1] = 'm';
    return length;
}

// The colour nibble of an SGR colour code (30-37, 90-97; 40-47, 100-107).
int nibbleOf(int code, int base) {
    const bool bright = code >= base + 60;
    return ansiIndex(code - base - (bright ? 60 : 0)) | (bright ? 8 : 0);
}

// The attribute that the colour sequence at the start of text sets; false
// when the text starts with another sequence (ED, CUP, the reset).
bool parseColour(std::string_view text, int& attribute) {
    int codes[2] = {0, 0};
    int index = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            codes[index] = codes[index] * 10 + (c - '0');
        } else if (c == ';' && index == 0) {
            index = 1;
        } else {
            if (c != 'm' || index != 1 || codes[0] < 30 || codes[1] < 40) {
                return false;
            }
            attribute = nibbleOf(codes[0], 30) | (nibbleOf(codes[1], 40) << 4);
            return true;
        }
    }
    return false;
}

// Notes the attribute of the last colour sequence in a block written out.
void noteLastColour(std::string_view block) {
    for (std::size_t at = block.rfind("\x1b["); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : block.rfind("\x1b[", at - 1)) {
        int attribute = 0;
        if (parseColour(block.substr(at), attribute)) {
            shownAttribute = attribute;
            return;
        }
    }
}

// ------------------------------------------------------------ output

// Writes the bytes as they are; false when the output failed.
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
    const std::string_view shown =
        converter == nullptr ? std::string_view(data, size) : converter->convert(data, size);
    if (!writeAll(shown.data(), shown.size())) {
        return false;
    }
    if (size > 0) {
        lineOpen = data[size - 1] != '\n';
    }
    if (state().colour) {
        noteLastColour(shown);
    }
    return true;
}

// ------------------------------------------------------------ signals

// A signal's write to the terminal; its result cannot be acted on there.
void writeFromHandler(const char* data, std::size_t size) {
    const ssize_t ignored = ::write(STDOUT_FILENO, data, size);
    (void)ignored;
}

void resetFromHandler() {
    if (colourShown) {
        writeFromHandler(kResetSequence, sizeof kResetSequence - 1);
    }
}

void handle(int signalNumber, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

// An ending signal: the terminal's colours back, then the signal's own
// default action (its status, and a core dump where the system makes one).
void onEndingSignal(int signalNumber) {
    resetFromHandler();
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

// A stop (Ctrl-Z, or a read or write from the background): the terminal's
// colours back, then stop as the default action does; on continuing, the
// handler is put in place again (SIGCONT has set the colour meanwhile).
void onStopSignal(int signalNumber) {
    const int savedErrno = errno;
    resetFromHandler();
    ::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigset_t previous;
    ::raise(signalNumber); // pending while this handler blocks it
    sigprocmask(SIG_UNBLOCK, &only, &previous);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    handle(signalNumber, onStopSignal);
    errno = savedErrno;
}

void onContinue(int /*signalNumber*/) {
    if (colourShown) {
        const int savedErrno = errno;
        char sgr[16];
        writeFromHandler(sgr, formatSgr(static_cast<Attribute>(shownAttribute), sgr));
        errno = savedErrno;
    }
}

void installSignalHandlers() {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT}) {
        handle(signalNumber, onEndingSignal);
    }
    for (int signalNumber : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        handle(signalNumber, onStopSignal);
    }
    handle(SIGCONT, onContinue);
    // A closed pipe is an output failure to report, not a reason to die.
    ::signal(SIGPIPE, SIG_IGN);
}

} // namespace

// ------------------------------------------------------------ the run

OutputBuffer::Sink backend::open() {
    static bool signalsArranged = false; // once per process however many runs it holds
    if (!signalsArranged) {
        signalsArranged = true;
        installSignalHandlers();
    }
    State& current = state();
    current = State{};
    current.atTerminal = isatty(STDOUT_FILENO) != 0;
    current.colour = colourWanted(current.atTerminal);
    if (current.atTerminal && !localeShowsGbk()) {
        auto converter = std::make_unique<GbkToUtf8>();
        if (converter->usable()) {
            current.converter = std::move(converter);
        }
    }
    lineOpen = 0;
    colourShown = current.colour ? 1 : 0;
    return writeBlock;
}

void backend::closing() {
    std::cout.flush(); // so that lineOpen tells how the text really ends
    const State& current = state();
    if (current.colour) {
        std::cout << kResetSequence;
    }
    if (current.atTerminal && lineOpen) {
        std::cout << '\n';
    }
}

void backend::closed() { colourShown = 0; }

void setTextAttribute(Attribute attribute) {
    if (state().colour) {
        char sgr[16];
        std::cout.write(sgr, static_cast<std::streamsize>(formatSgr(attribute, sgr)));
    }
}

void paintScreen(Attribute attribute) {
    if (state().colour) {
        setTextAttribute(attribute);
        std::cout << kClearAndHome;
    }
}

long readInput(char* buf, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buf, size);
        if (got >= 0) {
            return static_cast<long>(got);
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A non-blocking standard input: wait until there is something.
            pollfd ready = {STDIN_FILENO, POLLIN, 0};
            ::poll(&ready, 1, -1);
        } else if (errno != EINTR) {
            return -static_cast<long>(errno);
        }
    }
}

} // namespace console
