// The colours of every entry at a real terminal: each heading, result,
// complaint and prompt, and the list or text that follows it, as a table of
// text and expected colour.
#include <gtest/gtest.h>

#include <optional>

#include "process.h"
#include "terminal_pens.h"

namespace {

const Environment kColourTerminal = {
    {"TERM", "xterm"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"NO_COLOR", std::nullopt}};

void choose(std::vector<TerminalStep>& steps, const std::string& choice) {
    steps.push_back({"Please choose:", choice + "\n"});
}

void pause(std::vector<TerminalStep>& steps) { steps.push_back({"to the menu.", "\n"}); }

// A session through every entry. Entry 8 empties the main list (after a
// refused upper bound) and entry 5 finds no subset in it; entry 7 then fills
// it with 0 to 99, so that entry 5 always finds a subset; entry 6 finds a
// pair and then none; entry 9 refuses a total of 0 first.
std::vector<TerminalStep> everyEntry() {
    std::vector<TerminalStep> steps;
    choose(steps, "8");
    steps.push_back({"lower bound of the interval:", "0\n"});
    steps.push_back({"upper bound of the interval:", "-1\n"});
    steps.push_back({"again", "99\n"});
    pause(steps);
    choose(steps, "5");
    pause(steps);
    for (int value = 0; value < 100; ++value) {
        choose(steps, "7");
        steps.push_back({"a value to insert:", std::to_string(value) + "\n"});
        pause(steps);
    }
    for (const char* entry : {"1", "2", "3", "4", "5"}) {
        choose(steps, entry);
        pause(steps);
    }
    for (const char* sum : {"3", "-5"}) {
        choose(steps, "6");
        steps.push_back({"A number:", std::string(sum) + "\n"});
        pause(steps);
    }
    choose(steps, "9");
    steps.push_back({"(Default 9):", "0\n"});
    steps.push_back({"again", "\n"});
    steps.push_back({"(Default 5):", "\n"});
    steps.push_back({"(Default 1):", "\n"});
    pause(steps);
    choose(steps, "10");
    steps.push_back({"byebye~", "\n"});
    return steps;
}

struct Coloured {
    std::string text;
    Pen pen;                  // where the text is drawn, every time
    std::optional<Pen> after; // where what follows it is drawn (a list, a typed answer)
};

const Coloured kEveryEntry[] = {
    // The menu and the pause.
    {"\tPlease choose:", kWhiteOnBlue, kWhiteOnBlue},
    {"\tPress any key to return to the menu.", kWhiteOnBlue, std::nullopt},
    {"\tInvalid. Please input again：", kGreenOnBlue, std::nullopt},
    // Entries 1 to 4.
    {"\tThe first Link List is: ", kGreenOnBlue, kWhiteOnBlue},
    {"\tThe second Link List is: ", kGreenOnBlue, kWhiteOnBlue},
    {"\tThe intersection Link List is:", kGreenOnBlue, kWhiteOnBlue},
    {"\tThe difference set of the Link Lists is:", kGreenOnBlue, kWhiteOnBlue},
    {"\tThe union Link List is:", kGreenOnBlue, kWhiteOnBlue},
    {"\tThe first ascending Link List is: ", kGreenOnBlue, kWhiteOnBlue},
    {"\tThe second ascending Link List is: ", kGreenOnBlue, kWhiteOnBlue},
    {"\tThe merge ascending Link List is:", kGreenOnBlue, kWhiteOnBlue},
    // Entry 5, both verdicts.
    {"\tThe second list is not a subset of the first list.", kGreenOnBlue, kWhiteOnBlue},
    {"\tThe second list is a subset of the first list.", kGreenOnBlue, kGreenOnBlue},
    {"\tThe supplementary list is:", kGreenOnBlue, kWhiteOnBlue},
    // Entry 6, a pair and none.
    {"\tFind two Numbers in the list: x plus y, that are exactly equal to A.", kGreenOnBlue, kWhiteOnBlue},
    {"\tPlease input A number:", kWhiteOnBlue, kWhiteOnBlue},
    {"\tThere is : 0 + 3 = 3", kGreenOnBlue, kWhiteOnBlue},
    {"\tThere is no two numbers in the list add up to：-5.", kGreenOnBlue, kWhiteOnBlue},
    // Entry 7.
    {"\tThe list before insertion:", kGreenOnBlue, kWhiteOnBlue},
    {"\tPlease input a value to insert:", kWhiteOnBlue, kWhiteOnBlue},
    {"\tThe list after insertion:", kGreenOnBlue, kWhiteOnBlue},
    // Entry 8.
    {"\tThe list before deletion:", kGreenOnBlue, kWhiteOnBlue},
    {"\tPlease input the lower bound of the interval:", kWhiteOnBlue, kWhiteOnBlue},
    {"\tPlease input the upper bound of the interval:", kWhiteOnBlue, kWhiteOnBlue},
    {"\tThe upper bound must be great that the lower bound.", kGreenOnBlue, kGreenOnBlue},
    {"\tThere are 60 elements deleted.", kGreenOnBlue, kGreenOnBlue},
    {"\tThe list after deletion:", kGreenOnBlue, kWhiteOnBlue},
    // Entry 9: the statement, the prompts, the complaint, the result.
    {"\tThere are n people standing in a circle waiting to be executed.", kYellowOnBlue, kYellowOnBlue},
    {"reporting value, and the count begins at the position you choose.", kYellowOnBlue, kWhiteOnBlue},
    {"\tPlease input the total number of Monkeys(Default 9):", kWhiteOnBlue, kWhiteOnBlue},
    {"\tThe total number must be from 1 to 6000.", kGreenOnBlue, kGreenOnBlue},
    {"\tPlease input the reporting value(Default 5):", kWhiteOnBlue, std::nullopt},            // Enter alone
    {"\tPlease input the position to start counting(Default 1):", kWhiteOnBlue, std::nullopt}, // Enter alone
    {"\tThe order of elimination is:", kGreenOnBlue, kGreenOnBlue},
    {"\tSo No.8 is the winner.", kGreenOnBlue, kWhiteOnBlue},
};

TEST(TerminalColours, EveryEntrysHeadingsResultsAndLists) {
    const RunResult run = runAtTerminal(everyEntry(), kColourTerminal);
    ASSERT_FALSE(run.timedOut) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
    EXPECT_EQ(run.status, 0);
    for (const Coloured& c : kEveryEntry) {
        const std::vector<Pen> at = pensAt(run.out, c.text);
        ASSERT_FALSE(at.empty()) << "not shown: " << c.text;
        EXPECT_EQ(at, std::vector<Pen>(at.size(), c.pen)) << c.text;
        if (c.after) {
            const std::vector<Pen> after = pensAfter(run.out, c.text);
            EXPECT_EQ(after, std::vector<Pen>(at.size(), *c.after)) << "after " << c.text;
        }
    }
}

// Practice at a terminal: a right move said in green, a wrong one in
// yellow, each with its word; what follows in white. Entry 8 on five values
// with seed 4: the first move answered right, the others wrong.
TEST(TerminalColours, PracticeSaysRightAndWrongInColoursOfTheirOwn) {
    std::vector<TerminalStep> steps;
    choose(steps, "8");
    steps.push_back({"lower bound of the interval:", "2\n"});
    steps.push_back({"upper bound of the interval:", "5\n"});
    steps.push_back({"Enter: begin > ", "\n"}); // after the lesson
    for (const char* answer : {"a", "a", "b"}) {
        steps.push_back({"Your answer (a-c) > ", std::string(answer) + "\n"});
        steps.push_back({"Enter: to the next move  n: step  b: back > ", "\n"});
    }
    pause(steps);
    choose(steps, "10");
    steps.push_back({"byebye~", "\n"});
    const RunResult run = runAtTerminal(
        steps, kColourTerminal,
        programWith({"--list=1,7,4,3,9", "--lang=en", "--practice=3", "--seed=4", "--code=off"}));
    ASSERT_FALSE(run.timedOut) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
    EXPECT_EQ(run.status, 0);
    const struct {
        std::string text;
        Pen pen;
        std::size_t times;
    } said[] = {
        {"\tRight: a) move on: ++i.", kGreenOnBlue, 1},
        {"\tWrong: ", kYellowOnBlue, 2},
        {"\tThe right move, made now: ", kWhiteOnBlue, 2},
        {"\tEnter: to the next move", kWhiteOnBlue, 3},
    };
    for (const auto& c : said) {
        EXPECT_EQ(pensAt(run.out, c.text), std::vector<Pen>(c.times, c.pen)) << c.text;
    }
}

} // namespace
