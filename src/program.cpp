#include "program.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/output_buffer.h"
#include "console_color.h"
#include "demos.h"
#include "input.h"
#include "josephus.h"
#include "list_tools.h"
#include "main_list.h"
#include "random.h"
#include "screens.h"
#include "steps/step_hooks.h"
#include "steps/step_options.h"

namespace {

const int kExitChoice = 10;
const int kLanguageChoice = 0;

// The menu takes 0 to 16: 11 to 16 are choices without an operation, which
// get the invalid-input notice and the pause like any entry (the menu has
// always answered them so); a number outside 0 to 16 is asked for again.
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

// How the menu loop ended.
enum class Ending {
    kFarewell,   // choice 10 and the final key
    kInputEnded, // input ended at the menu, the pause or the final key
    kInEntry,    // input ended inside a menu entry
};

// Input ended where the program was waiting for a choice or a key: end as a
// shell ends on Ctrl-D.
Ending inputEndedOutsideEntry() {
    std::cout << std::endl;
    return Ending::kInputEnded;
}

Ending runMenu(const Options& options) {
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
            return inputEndedOutsideEntry();
        }
        discardInput();
        if (choice == kExitChoice) {
            byebye();
            return waitForKey() ? Ending::kFarewell : inputEndedOutsideEntry();
        }
        if (choice == kLanguageChoice) {
            EnglishMenu = !EnglishMenu;
            continue;
        }
        steps::EntryScope stepMode(choice, EnglishMenu);
        dispatch(choice);
        if (programInput().endedAtPrompt() && !programInput().endedAtStepWait()) {
            return Ending::kInEntry;
        }
        stepMode.finish();
        if (!selection()) {
            return inputEndedOutsideEntry();
        }
    }
}

const char kOutputFailed[] = "linklist-demo: output failed";

// Why the run failed, for standard error; empty when it did not. A failed
// output is said first: nothing after it was seen.
std::string failureOf(Ending ending) {
    if (console::outputFailed()) {
        return kOutputFailed;
    }
    if (const int error = programInput().lines().readError()) {
        return std::string("linklist-demo: cannot read standard input: ") + std::strerror(error);
    }
    if (ending == Ending::kInEntry) {
        return "input ended before the entry was complete";
    }
    return "";
}

const int kUsageErrorStatus = 2;

// A bad command line: its message, where to read more, status 2.
int usageError(const std::string& message) {
    std::cerr << message << "\nTry 'linklist-demo --help'." << std::endl;
    return kUsageErrorStatus;
}

// Says the failure, if any, on standard error; the exit status.
int exitStatus(const std::string& failure) {
    if (failure.empty()) {
        return 0;
    }
    std::cerr << failure << std::endl;
    return 1;
}

// Runs work on the console: start, the work, which a failed write stops at
// that write, then finish, which puts the console back, so that a message
// afterwards stands on its own line in the terminal's own colours.
template <typename Work> void onConsole(const console::Settings& settings, Work&& work) {
    console::start(settings);
    try {
        work();
    } catch (const console::OutputFailed&) {
        // outputFailed() says so from now on
    }
    console::finish();
}

// Writes the text (help, version) as the program writes everything, so that
// a failed write is reported as any other.
int showText(const std::string& text) {
    onConsole({console::ColourMode::never, console::OutputEncoding::gbk}, [&text] { std::cout << text; });
    return exitStatus(console::outputFailed() ? kOutputFailed : "");
}

// A seed for --seed=random: the clock's finest count, mixed.
std::uint32_t seedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(draws::SplitMix64(static_cast<std::uint64_t>(ticks)).next() >> 32);
}

// Sets up the random draws and the lists the options give; the seed of
// --seed=random, to be said when the run ends.
std::optional<std::uint32_t> prepareLists(const Options& options) {
    std::optional<std::uint32_t> seedToAnnounce;
    switch (options.seedSource) {
    case SeedSource::clock:
        draws::useClock();
        break;
    case SeedSource::given:
        draws::useSeed(options.seed);
        break;
    case SeedSource::random:
        seedToAnnounce = seedFromClock();
        draws::useSeed(*seedToAnnounce);
        break;
    }
    giveSecondList(options.secondList);
    return seedToAnnounce;
}

} // namespace

int runProgram(const Options& options) {
    if (!console::encodingAvailable(options.console.encoding)) {
        return usageError(std::string("linklist-demo: --encoding: \"") +
                          encodingName(options.console.encoding) +
                          "\" cannot be produced here (no converter from GBK)");
    }
    const std::optional<std::uint32_t> seedToAnnounce = prepareLists(options);
    steps::configure({options.steps, options.delayMs.value_or(0)});
    Ending ending = Ending::kInputEnded;
    onConsole(options.console, [&] { ending = runMenu(options); });
    if (seedToAnnounce) {
        std::cerr << "linklist-demo: seed " << *seedToAnnounce << std::endl;
    }
    return exitStatus(failureOf(ending));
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
