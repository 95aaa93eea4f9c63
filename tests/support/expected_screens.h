// What the program's screens look like, written out independently of the
// program's own tables, for byte-for-byte comparisons.
#pragma once

#include <string>
#include <vector>

#include "gbk.h"

namespace expected {

const std::string kBlank = "\t$                                                            $";

// The framed lines of a menu, in UTF-8, from the header to the closing line.
struct Menu {
    std::string header, title;
    std::vector<std::string> items;
    std::string hint, closing;
};

inline const Menu kChinese = {
    "\t========================竹杖芒鞋轻胜马========================",
    "\t*********************链表综合应用演示系统*********************",
    {"\t$       1. 链表交集             2. 链表差集                  $",
     "\t$       3. 链表并集             4. 有序表归并                $",
     "\t$       5. 子集和补集           6. 两数和为A                 $",
     "\t$       7. 有序表中插入元素     8. 区间删除                  $",
     "\t$       9. 约瑟夫环（猴王问题） 10.退出程序                  $"},
    "\t$          Press 0 to Show the English MENU.                 $",
    "\t********************** 数据结构课堂演示 **********************",
};

inline const Menu kEnglish = {
    "\t======================青青子衿  悠悠我心======================",
    "\t***************Sequence List Application System***************",
    {"\t$       1. Intersection(交集)     2. Subtraction(差集)       $",
     "\t$       3. Union(并集)            4. Merge(归并)             $",
     "\t$       5. Subset & Supset        6. Sum of A                $",
     "\t$       7. Order List Insertion   8. Interval Delete         $",
     "\t$       9. Josephus Problem       10.Exit                    $"},
    "\t$          Press 0 to Show the Chinese MENU.                 $",
    "\t*************** Data Structures Classroom Demo ***************",
};

// The screen as the program writes it, in GBK.
inline std::string menuBytes(const Menu& menu) {
    std::string text = "\n" + menu.header + "\n\n\n" + menu.title + "\n";
    for (int i = 0; i < 3; ++i) {
        text += kBlank + "\n";
    }
    for (const std::string& item : menu.items) {
        text += item + "\n" + kBlank + "\n";
    }
    text += kBlank + "\n" + menu.hint + "\n" + kBlank + "\n" + kBlank + "\n" + menu.closing + "\n";
    return toGbk(text);
}

inline const std::vector<std::string> kBirdLines = {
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

inline const std::string kPoem = "\t一蓑烟雨任平生          ";

// The farewell screen, in GBK, as written with colour off.
inline std::string farewellBytes() {
    std::string text = "\n" + kBirdLines[0] + "\n" + kBirdLines[1] + kPoem + "\n";
    for (std::size_t i = 2; i < kBirdLines.size(); ++i) {
        text += kBirdLines[i] + "\n";
    }
    return toGbk(text + "\n\tThank you for using~byebye~\n\n");
}

inline const std::string kPrompt = "\n\tPlease choose:";
inline const std::string kNotice = toGbk("\n\tInvalid. Please input again：");
inline const std::string kPause = "\n\tPress any key to return to the menu.";

// The one difference between the Windows build's bytes and this build's: the
// Windows runtime writes every line end as CR LF.
inline std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out.push_back('\r');
        }
        out.push_back(c);
    }
    return out;
}

} // namespace expected
