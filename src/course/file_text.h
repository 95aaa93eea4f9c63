// A small file read whole: an assignment, a report file of the summary.
#pragma once

#include <cstddef>
#include <string>

namespace course {

// Reads the file into text, up to `largest` bytes. Empty, or why it could
// not (the path quoted): it cannot be read, or it is larger.
std::string readFileText(const std::string& path, std::size_t largest, std::string& text);

} // namespace course
