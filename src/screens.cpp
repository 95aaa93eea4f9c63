#include "screens.h"

#include <iostream>
#include <iterator>

#include "console_color.h"
#include "gbk_text.h"

namespace {

// ------------------------------------------------------------ menus

// Every framed line is a tab and 62 display columns (63 bytes in GBK).
const char kBlankFrameLine[] = "\t$                                                            $";

struct MenuScreen {
    const char* header;
    const char* title;
    const char* items[5];
    const char* hint;
    const char* closing;
};

const MenuScreen kChineseMenu = {
    gbk::kMenuHeaderZh,
    gbk::kMenuTitleZh,
    {gbk::kMenuItem1Zh, gbk::kMenuItem2Zh, gbk::kMenuItem3Zh, gbk::kMenuItem4Zh, gbk::kMenuItem5Zh},
    "\t$          Press 0 to Show the English MENU.                 $",
    gbk::kMenuClosingZh,
};

const MenuScreen kEnglishMenu = {
    gbk::kMenuHeaderEn,
    "\t***************Sequence List Application System***************",
    {gbk::kMenuItem1En, gbk::kMenuItem2En, "\t$       5. Subset & Supset        6. Sum of A                $",
     "\t$       7. Order List Insertion   8. Interval Delete         $",
     "\t$       9. Josephus Problem       10.Exit                    $"},
    "\t$          Press 0 to Show the Chinese MENU.                 $",
    "\t*************** Data Structures Classroom Demo ***************",
};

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
    for (const char* item : screen.items) {
        std::cout << item << std::endl;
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
    setYellowon1f();
    std::cout << gbk::kPoemLine << std::endl;
    setGreenon1f();
    for (std::size_t line = 2; line < std::size(kBirdLines); ++line) {
        std::cout << kBirdLines[line] << std::endl;
    }
}

void byebye() {
    setGreenon1f();
    printBird();
    setWhiteon1f();
    std::cout << "\n\tThank you for using~byebye~\n" << std::endl;
}
