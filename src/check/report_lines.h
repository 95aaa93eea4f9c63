// The check's report goes out a line at a time, each broken to the width as
// step output is (steps/view/layout.h): long chains and sentences wrap at
// blanks, continuation lines indented under their first.
#pragma once

#include <iostream>
#include <string>

#include "steps/view/layout.h"

namespace check {

// Writes the text and a line end, every line of it wrapped to the width.
inline void writeLines(const std::string& text) {
    const int width = steps::outputWidth();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        std::cout << steps::wrapped(line, width) << "\n";
        if (end == std::string::npos) {
            return;
        }
        start = end + 1;
    }
}

} // namespace check
