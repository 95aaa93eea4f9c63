// The console back end for POSIX terminals (Linux, macOS).
//
// Colour is shown with the escape sequences of console/sgr.h, written by
// console/ansi_stream.h, only when colour is on: SGR for each attribute, ED and CUP to paint the screen, and
// the SGR reset when the program ends, however it ends, and before it stops
// (Ctrl-Z); the colour shown last is sent again when it continues, and the
// line that was open (a prompt that waited) is drawn again below the shell's.
//
// By default colour is on when standard output is a terminal, TERM names a
// terminal that takes these sequences, and NO_COLOR is unset or empty; the
// settings may turn it on or off everywhere. The program's text is GBK; by
// default, at a terminal whose locale character set is not of the GBK family
// it is converted to UTF-8 for display, and off a terminal the bytes go out as
// they are; the settings may ask for GBK or UTF-8 everywhere, or for the
// locale's rule everywhere.
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string_view>
#include <strings.h>

#include "console/ansi_stream.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/gbk_to_utf8.h"
#include "console/sgr.h"

namespace console {

namespace {

// ------------------------------------------------------------ state

struct State {
    AnsiStream ansi;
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
volatile sig_atomic_t colourShown = 0;
volatile sig_atomic_t shownAttribute = 0;

// The line the terminal shows open: the bytes written since the last line
// end, as written (escape sequences included), drawn again on SIGCONT, so
// that a prompt that waited when the program was stopped stands again below
// the shell's lines. openLineShown is its length for the handler, 0 while it
// changes or when the line is longer than the room kept.
const std::size_t kOpenLineRoom = 1024;
char openLine[kOpenLineRoom];
std::size_t openLineLength = 0;
volatile sig_atomic_t openLineShown = 0;
volatile sig_atomic_t stoppedHere = 0; // the program stopped at a stop signal, and continues now

void noteOpenLine(std::string_view shown) {
    openLineShown = 0;
    const std::size_t lineEnd = shown.rfind('\n');
    if (lineEnd != std::string_view::npos) {
        openLineLength = 0;
        shown.remove_prefix(lineEnd + 1);
    }
    if (openLineLength > kOpenLineRoom || shown.size() > kOpenLineRoom - openLineLength) {
        openLineLength = kOpenLineRoom + 1; // too long to draw again, until the next line end
        return;
    }
    std::memcpy(openLine + openLineLength, shown.data(), shown.size());
    openLineLength += shown.size();
    openLineShown = static_cast<sig_atomic_t>(openLineLength);
}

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

// Notes the attribute of the last colour sequence in a block written out.
void noteLastColour(std::string_view block) {
    for (std::size_t at = block.rfind("\x1b["); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : block.rfind("\x1b[", at - 1)) {
        Attribute attribute = 0;
        if (parseSgr(block.substr(at), attribute)) {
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

// Holds Ctrl-Z's stop back while a block is written and noted: a stop
// between the two would find the open line not yet noted and not draw it
// again on continuing. The stop comes as soon as the block is noted.
class StopHeldBack {
  public:
    explicit StopHeldBack(bool atTerminal) : held_(atTerminal) {
        if (held_) {
            sigset_t stop;
            sigemptyset(&stop);
            sigaddset(&stop, SIGTSTP);
            sigprocmask(SIG_BLOCK, &stop, &previous_);
        }
    }
    ~StopHeldBack() {
        if (held_) {
            sigprocmask(SIG_SETMASK, &previous_, nullptr);
        }
    }
    StopHeldBack(const StopHeldBack&) = delete;
    StopHeldBack& operator=(const StopHeldBack&) = delete;

  private:
    bool held_;
    sigset_t previous_;
};

// The sink of std::cout's buffer: one conversion and one write per block.
bool writeBlock(const char* data, std::size_t size) {
    State& current = state();
    const std::string_view shown = shownText(current.converter.get(), data, size);
    const StopHeldBack held(current.atTerminal);
    if (!writeAll(shown.data(), shown.size())) {
        return false;
    }
    current.ansi.noteWritten(std::string_view(data, size));
    if (current.ansi.colour()) {
        noteLastColour(shown);
    }
    if (current.atTerminal) {
        noteOpenLine(shown);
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
    stoppedHere = 1;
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
    const int savedErrno = errno;
    if (colourShown) {
        char sgr[kSgrCapacity];
        writeFromHandler(sgr, formatSgr(static_cast<Attribute>(shownAttribute), sgr));
    }
    if (stoppedHere && openLineShown > 0) {
        writeFromHandler(openLine, static_cast<std::size_t>(openLineShown));
    }
    stoppedHere = 0;
    errno = savedErrno;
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

bool encodingAvailable(OutputEncoding encoding) {
    // The default falls back to GBK at a terminal without a converter.
    return !utf8Wanted(encoding, /*atTerminal=*/false) || GbkToUtf8().usable();
}

OutputBuffer::Sink backend::open(const Settings& settings) {
    static bool signalsArranged = false; // once per process however many runs it holds
    if (!signalsArranged) {
        signalsArranged = true;
        installSignalHandlers();
    }
    State& current = state();
    current = State{};
    current.atTerminal = isatty(STDOUT_FILENO) != 0;
    current.ansi.begin(colourWanted(settings.colour, current.atTerminal));
    if (utf8Wanted(settings.encoding, current.atTerminal)) {
        current.converter = GbkToUtf8::openIfUsable();
    }
    colourShown = current.ansi.colour() ? 1 : 0;
    return writeBlock;
}

// A line left open is ended only at a terminal: a file or a pipe gets the
// text as it was written.
void backend::closing() { state().ansi.writeClosing(state().atTerminal); }

// Between runs the setters write nothing: the terminal has its own colours
// back, and they stay so.
void backend::closed() {
    colourShown = 0;
    openLineShown = 0;
    openLineLength = 0;
    state().ansi.begin(false);
}

void setTextAttribute(Attribute attribute) { state().ansi.writeAttribute(attribute); }

void paintScreen(Attribute attribute) { state().ansi.writePaint(attribute); }

long readInput(char* buf, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buf, size);
        if (got >= 0) {
            return static_cast<long>(got);
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A non-blocking standard input: wait until there is something.
            pollfd ready = {STDIN_FILENO, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0 && errno != EINTR) {
                return -static_cast<long>(errno);
            }
        } else if (errno != EINTR) {
            return -static_cast<long>(errno);
        }
    }
}

bool bothAreTerminals() { return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0; }

int terminalColumns() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

} // namespace console
