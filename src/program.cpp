#include "program.h"

#include <cstring>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/output_buffer.h"
#include "console_color.h"
#include "demos.h"
#include "input.h"
#include "josephus.h"
#include "list_tools.h"
#include "main_list.h"
#include "screens.h"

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

Ending runMenu() {
    console::paintScreen(0x1F); // the effect of the command "color 1f"
    bool EnglishMenu = false;
    autoCreateLinkList(s);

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
        dispatch(choice);
        if (programInput().endedAtPrompt()) {
            return Ending::kInEntry;
        }
        if (!selection()) {
            return inputEndedOutsideEntry();
        }
    }
}

// Why the run failed, for standard error; empty when it did not. A failed
// output is said first: nothing after it was seen.
std::string failureOf(Ending ending) {
    if (console::outputFailed()) {
        return "linklist-demo: output failed";
    }
    if (const int error = programInput().lines().readError()) {
        return std::string("linklist-demo: cannot read standard input: ") + std::strerror(error);
    }
    if (ending == Ending::kInEntry) {
        return "input ended before the entry was complete";
    }
    return "";
}

} // namespace

int runProgram() {
    console::start();
    Ending ending = Ending::kInputEnded;
    try {
        ending = runMenu();
    } catch (const console::OutputFailed&) {
        // the run stops at the write that failed; finish() puts the console back
    }
    // The console is put back first, so that a message stands on its own
    // line in the terminal's own colours.
    console::finish();
    const std::string failure = failureOf(ending);
    if (failure.empty()) {
        return 0;
    }
    std::cerr << failure << std::endl;
    return 1;
}
