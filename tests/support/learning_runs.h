// What the end-to-end tests of quiz and practice modes share: the entries'
// inputs on the fixture lists, around the answers, and the counting of what
// the program said.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "entries/entry_table.h"
#include "process.h"

namespace learning {

using Json = nlohmann::ordered_json;

inline std::string repeated(const std::string& line, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) {
        all += line;
    }
    return all;
}

inline std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

inline const Environment kWidth80 = {{"COLUMNS", "80"}};

// An entry's input around the answers: its choice and the numbers it reads
// before its steps, the numbers it reads after its sort (entry 7), the rest;
// and an option of its own (entry 5 with a subset, for the supplement).
struct EntryInput {
    int entry;
    std::string before;
    std::string afterSort = "";
    std::string option = "--lang=en";
};
// Every entry of the table with its row's sample, and entry 5 again with a
// subset. A sample that its row says is read once the sort is over (entry
// 7's value to insert) goes after the sort's answers.
inline const std::vector<EntryInput>& entryRuns() {
    static const std::vector<EntryInput> runs = [] {
        std::vector<EntryInput> all;
        for (const entries::MenuEntry* row : entries::allEntries()) {
            const std::string choice = std::to_string(row->choice) + "\n";
            all.push_back(row->sampleAfterSort ? EntryInput{row->choice, choice, row->sample}
                                               : EntryInput{row->choice, choice + row->sample});
            if (row->choice == 5) {
                all.push_back({5, choice + row->sample, "", "--second=3,1,8"});
            }
        }
        return all;
    }();
    return runs;
}
inline const std::vector<std::string> kFixture = {"--list=5,3,5,8,1,7", "--second=3,9,3,1,8,4", "--lang=en",
                                                  "--code=off", "--seed=11"};

// An order of a move's statements (indices into its pool) as the letters typed.
inline std::string orderLetters(const Json& order) {
    std::string letters;
    for (const Json& at : order) {
        letters += (letters.empty() ? "" : " ") + std::string(1, static_cast<char>('a' + at.get<int>()));
    }
    return letters;
}

// The input that gives the answers in the order the questions (or moves)
// come: the sort's of entry 7 before its value; then the pause and the exit.
// A move whose chosen choice builds its act gets its statements in the order
// `order` gives (none: the right order).
inline std::string inputWith(const EntryInput& run, const std::vector<Json>& questions,
                             const std::vector<Json>& steps, const std::function<int(const Json&)>& answer,
                             const std::function<std::optional<std::string>(const Json&)>& order = {}) {
    std::string sorting;
    std::string rest;
    for (const Json& question : questions) {
        const Json& step = steps.at(question["step"].get<std::size_t>() - 1);
        const int chosen = answer(question);
        std::string line = std::string(1, static_cast<char>('a' + chosen)) + "\n";
        // A choice that builds its act: its statements then, in the right order.
        const Json& choice = question["choices"].at(static_cast<std::size_t>(chosen));
        if (choice.is_object() && choice.value("builds", false)) {
            const std::optional<std::string> put = order ? order(question) : std::nullopt;
            line += (put ? *put : orderLetters(question["rightOrder"])) + "\n";
        }
        (step["phase"] == "sort" ? sorting : rest) += line;
    }
    return run.before + sorting + run.afterSort + rest + "\n10\n\n";
}

// A usage error: status 2, nothing on standard output, the two lines on
// standard error.
struct UsageError {
    std::vector<std::string> arguments;
    std::string message;
};
inline void expectUsageErrors(const std::vector<UsageError>& cases) {
    for (const UsageError& c : cases) {
        const RunResult result = runPiped("", {}, false, programWith(c.arguments));
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.message + "\nTry 'linklist-demo --help'.\n");
    }
}

} // namespace learning
