#include "screens.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console_color.h"
#include "entries/entry_table.h"
#include "gbk_bytes.h"
#include "gbk_text.h"

namespace {

// ------------------------------------------------------------ menus

// Every framed line is a tab and 62 display columns (63 bytes in GBK).
const char kBlankFrameLine[] = "\t$                                                            $";
const int kFrameInside = 60;

struct MenuScreen {
    const char* header;
    const char* title;
    bool english;    // the language of the items
    int itemColumns; // the columns of the first item of a line, padding included
    const char* hint;
    const char* closing;
};

const MenuScreen kChineseMenu = {
    gbk::kMenuHeaderZh,
    gbk::kMenuTitleZh,
    false,
    24,
    "\t$          Press 0 to Show the English MENU.                 $",
    gbk::kMenuClosingZh,
};

const MenuScreen kEnglishMenu = {
    gbk::kMenuHeaderEn,
    "\t***************Sequence List Application System***************",
    true,
    26,
    "\t$          Press 0 to Show the Chinese MENU.                 $",
    "\t*************** Data Structures Classroom Demo ***************",
};

// The menu's own item (its choice, entries::kExitChoice): its words.
using entries::kExitChoice;
const steps::Text kExitWords = {"exit", "", "Exit", gbk::kItemExitZh};

// An item as the menu shows it: its number, a point, a blank after a
// one-digit number, its words.
std::string itemText(int choice, const steps::Text& words, bool english) {
    return std::to_string(choice) + (choice < 10 ? ". " : ".") + steps::inLanguage(words, english);
}

std::string paddedTo(std::string text, int columns) {
    const int width = static_cast<int>(gbkDisplayWidth(text));
    return text.append(static_cast<std::size_t>(std::max(0, columns - width)), ' ');
}

// The items of the menu: the entries' in the order of their choices (the
// table keeps them so), however many, then the menu's exit.
std::vector<std::string> menuItems(bool english) {
    std::vector<std::string> texts;
    for (const entries::MenuEntry* entry : entries::allEntries()) {
        texts.push_back(itemText(entry->choice, *entry->menuWords, english));
    }
    texts.push_back(itemText(kExitChoice, kExitWords, english));
    return texts;
}

// The framed lines of the items, two to a line.
std::vector<std::string> layItemLines(const MenuScreen& screen) {
    const std::vector<std::string> items = menuItems(screen.english);
    const std::string margin(7, ' ');
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < items.size(); i += 2) {
        std::string inside = margin + paddedTo(items[i], screen.itemColumns);
        inside += i + 1 < items.size() ? items[i + 1] : "";
        lines.push_back("\t$" + paddedTo(inside, kFrameInside) + "$");
    }
    return lines;
}

// The same, laid out once per language for the entries of the table as it
// stands (an entry registered later lays them out again).
const std::vector<std::string>& itemLines(const MenuScreen& screen) {
    struct Laid {
        std::size_t entries = 0;
        std::vector<std::string> lines;
    };
    static Laid laid[2];
    Laid& mine = laid[screen.english ? 1 : 0];
    if (mine.lines.empty() || mine.entries != entries::allEntries().size()) {
        mine = {entries::allEntries().size(), layItemLines(screen)};
    }
    return mine.lines;
}

void writeLines(const char* line, int times) {
    for (int i = 0; i < times; ++i) {
        std::cout << line << std::endl;
    }
}

// The 23 screen lines of a menu.
void showMenuScreen(const MenuScreen& screen) {
    std::cout << "\n";
    std::cout << screen.header << std::endl;
    std::cout << "\n\n";
    std::cout << screen.title << std::endl;
    writeLines(kBlankFrameLine, 3);
    for (const std::string& line : itemLines(screen)) {
        std::cout << line << std::endl;
        writeLines(kBlankFrameLine, 1);
    }
    writeLines(kBlankFrameLine, 1);
    std::cout << screen.hint << std::endl;
    writeLines(kBlankFrameLine, 2);
    std::cout << screen.closing << std::endl;
}

// ------------------------------------------------------------ farewell

// A bird on a post above the water, in the rain. Each line is a tab and the
// drawing, padded with spaces to its width; line 2 holds the head and leaves
// room for the poem line on the same screen line.
const char* const kBirdLines[] = {
    "\t                 __                      .     '     .     '    ",
    "\t             _.-'o `-._>    ",
    "\t           .'   __    /     '     .     '     .     '     .     ",
    "\t          /  .-'  `-.'    .     '     .     '     .     '       ",
    "\t   ___.--'  /               '     .     '     .     '     .     ",
    "\t  <___     (                  .     '     .     '     .         ",
    "\t      `-.   `-.__                '     .     '     .     '     ",
    "\t         `-.     `-.                                  ",
    "\t            `-.___.-'                                     ",
    "\t               | |                                     ",
    "\t  ~~~~~~~~~~~~~|~|~~~~~~~~~~~~~~~~~~~~~~~~~~                ",
    "\t     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~        ",
    "\t        ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~       ",
};

} // namespace

void showMenu() { showMenuScreen(kChineseMenu); }

void showEnglishMenu() { showMenuScreen(kEnglishMenu); }

void printBird() {
    std::cout << "\n";
    std::cout << kBirdLines[0] << std::endl;
    std::cout << kBirdLines[1];
    writeInColour(
        setYellowon1f, [] { std::cout << gbk::kPoemLine << std::endl; }, setGreenon1f);
    for (std::size_t line = 2; line < std::size(kBirdLines); ++line) {
        std::cout << kBirdLines[line] << std::endl;
    }
}

void byebye() {
    writeInColour(setGreenon1f, printBird);
    std::cout << "\n\tThank you for using~byebye~\n" << std::endl;
}
