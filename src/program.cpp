#include "program.h"

#include <iostream>

#include "console/console.h"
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

// Puts the console back and turns the outcome into the exit status.
int leave(int status) {
    console::finish();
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

} // namespace

int runProgram() {
    console::start();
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
