// Reads a trace file on standard input and writes it in full on standard
// output, one record a line, as steps::TraceExpander reads it back: the web
// tests compare the page's own reading of a compact trace with this one.
#include <iostream>
#include <string>

#include "steps/record/trace_compact.h"

int main() {
    steps::TraceExpander reader;
    for (std::string line; std::getline(std::cin, line);) {
        std::cout << reader.expand(line) << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
