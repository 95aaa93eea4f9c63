#include "program.h"

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>

#include "console/console.h"
#include "console_color.h"
#include "demos.h"
#include "input.h"
#include "josephus.h"
#include "list_tools.h"
#include "main_list.h"
#include "random.h"
#include "screens.h"

namespace {

const int kExitChoice = 10;
const int kLanguageChoice = 0;

bool isMenuChoice(int choice) { return choice >= 0 && choice <= 16; }

// Calls the operation of a menu choice from 1 to 9, or writes the notice for
// a choice without one (11 to 16).
void dispatch(int choice) {
    switch (choice) {
    case 1:
        interLinkList();
        break;
    case 2:
        diffLinkList();
        break;
    case 3:
        unionLinkList();
        break;
    case 4:
        mergeLinkList();
        break;
    case 5:
        supList();
        break;
    case 6:
        sum_A();
        break;
    case 7:
        insertOrderList();
        break;
    case 8:
        intervalDelete();
        break;
    case 9:
        Josephus();
        break;
    default:
        showNotice();
        break;
    }
}

const int kUsageErrorStatus = 2;

// The seed of --seed=random, said on standard error when the run ends, where
// it stands after the program's screens and colours.
std::optional<std::uint32_t>& seedToAnnounce() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

// Puts the console back and turns the outcome into the exit status.
int leave(int status) {
    console::finish();
    if (seedToAnnounce()) {
        std::cerr << "linklist-demo: seed " << *seedToAnnounce() << std::endl;
    }
    if (console::outputFailed()) {
        std::cerr << "linklist-demo: output failed" << std::endl;
        return 1;
    }
    return status;
}

// Input ended where the program was waiting for a choice or a key: end as a
// shell ends on Ctrl-D.
int leaveAtEndOfInput() {
    std::cout << std::endl;
    return leave(0);
}

int leaveInsideEntry() {
    std::cout.flush();
    std::cerr << "input ended before the entry was complete" << std::endl;
    return leave(1);
}

// A bad command line: its message, where to read more, status 2.
int usageError(const std::string& message) {
    std::cerr << message << "\nTry 'linklist-demo --help'." << std::endl;
    return kUsageErrorStatus;
}

// Writes the text (help, version) as the program writes everything, so that
// a failed write is reported as any other.
int showText(const std::string& text) {
    console::start({console::ColourMode::never, console::OutputEncoding::gbk});
    std::cout << text;
    return leave(0);
}

// A seed for --seed=random: the clock's finest count, mixed.
std::uint32_t seedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(draws::SplitMix64(static_cast<std::uint64_t>(ticks)).next() >> 32);
}

// Sets up the random draws and the lists the options give.
void prepareLists(const Options& options) {
    seedToAnnounce().reset();
    switch (options.seedSource) {
    case SeedSource::clock:
        draws::useClock();
        break;
    case SeedSource::given:
        draws::useSeed(options.seed);
        break;
    case SeedSource::random:
        seedToAnnounce() = seedFromClock();
        draws::useSeed(*seedToAnnounce());
        break;
    }
    giveSecondList(options.secondList);
}

const char* encodingName(console::OutputEncoding encoding) {
    return encoding == console::OutputEncoding::locale ? "auto" : "utf-8";
}

} // namespace

int runProgram(const Options& options) {
    if (!console::encodingAvailable(options.console.encoding)) {
        return usageError(std::string("linklist-demo: --encoding: \"") +
                          encodingName(options.console.encoding) +
                          "\" cannot be produced here (no converter from GBK)");
    }
    prepareLists(options);
    console::start(options.console);
    console::paintScreen(0x1F); // the effect of the command "color 1f"
    bool EnglishMenu = options.englishMenu;
    if (options.mainList) {
        fillLinkList(s, *options.mainList);
    } else {
        autoCreateLinkList(s);
    }

    int choice = 0;
    for (;;) {
        if (EnglishMenu) {
            showEnglishMenu();
        } else {
            showMenu();
        }
        std::cout << "\n\tPlease choose:";
        discardInput();
        if (!inputNumber(choice, isMenuChoice)) {
            return leaveAtEndOfInput();
        }
        discardInput();
        if (choice == kExitChoice) {
            byebye();
            break;
        }
        if (choice == kLanguageChoice) {
            EnglishMenu = !EnglishMenu;
            continue;
        }
        dispatch(choice);
        if (promptInputEnded()) {
            return leaveInsideEntry();
        }
        if (!selection()) {
            return leaveAtEndOfInput();
        }
    }
    if (programInput().get() == EOF) {
        return leaveAtEndOfInput();
    }
    return leave(0);
}

int runCommandLine(const CommandLine& commandLine) {
    switch (commandLine.request) {
    case CommandLine::Request::help:
        return showText(usageText());
    case CommandLine::Request::version:
        return showText(versionText());
    case CommandLine::Request::usageError:
        return usageError(commandLine.error);
    case CommandLine::Request::run:
        break;
    }
    return runProgram(commandLine.options);
}
