// Lists as the program prints them: building the expected bytes, and reading
// printed lists back from an output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gbk.h"
#include "test_model.h"

// A list as printList writes it.
inline std::string printed(const std::vector<int>& values) {
    if (values.empty()) {
        return toGbk("\n当前顺序表为空。") + "\n";
    }
    std::string text = "\n";
    for (int value : values) {
        text += std::to_string(value) + "\t";
    }
    return text + "\n";
}

// A heading line, then the list printed under it.
inline std::string shown(const std::string& heading, const std::vector<int>& values) {
    return heading + "\n" + printed(values);
}

// The list printed right after the heading, or nothing when the heading is
// not in the output.
inline std::optional<std::vector<int>> listAfter(const std::string& out, const std::string& heading) {
    const std::size_t at = out.find(heading + "\n");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::size_t pos = at + heading.size() + 1;
    const std::string empty = printed({});
    if (out.compare(pos, empty.size(), empty) == 0) {
        return std::vector<int>{};
    }
    if (out.compare(pos, 1, "\n") != 0) {
        return std::nullopt;
    }
    std::vector<int> values;
    ++pos;
    while (pos < out.size() && out[pos] != '\n') {
        const std::size_t tab = out.find('\t', pos);
        values.push_back(std::stoi(out.substr(pos, tab - pos)));
        pos = tab + 1;
    }
    return values;
}
