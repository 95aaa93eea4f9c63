// A line of the program's own source, as a step names it: the line the
// algorithm is at when the step is recorded. The table of these lines is
// generated from the sources (tools/gen_code_lines.py), where each such line
// ends in a tag comment, and a test compares it with the files.
#pragma once

namespace steps {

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
