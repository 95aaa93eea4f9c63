// A line of the program's own source, as a step names it: the line the
// algorithm is at when the step is recorded. The table of these lines is
// generated from the sources (tools/gen_code_lines.py), where each such line
// ends in a tag comment, and a test compares it with the files.
#pragma once

#include <string_view>

namespace steps {

// A line as the code view shows it: without a trailing `// @tag` comment,
// which only hooks the line to the steps; other comments stay.
inline std::string_view shownCode(std::string_view line) {
    const std::size_t tag = line.rfind("// @");
    if (tag == std::string_view::npos || line.find_first_of(" \t", tag + 4) != std::string_view::npos) {
        return line;
    }
    std::size_t end = tag;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) {
        --end;
    }
    return line.substr(0, end);
}

// A numbered line of a function as shown under a step.
struct CodeText {
    int line;         // from 1
    const char* text; // exactly as in the file
};

struct SourceLine {
    const char* tag;          // the tag of its comment
    const char* file;         // from the repository's root, with '/'
    int line;                 // from 1
    const char* text;         // the line exactly as in the file
    const CodeText* function; // the function it stands in, in order of lines, without the
    int functionLines;        // lines that only tell the steps what happens
};

} // namespace steps
