/*
 * Reads a file in binary blocks into a string, giving any problem back as text.
 */
#include "course/file_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "quote.h"

namespace course {

std::string readFileText(const std::string& path, std::size_t largest, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr && errno == ENOMEM) {
        throw std::bad_alloc(); // no fault of the file: the run stops as anywhere else
    }
    if (file == nullptr) {
        return "cannot read " + quote(path) + ": " + std::strerror(errno);
    }
    char block[1 << 14];
    // Reading stops once text has passed the limit, so a huge file costs at most one block beyond
    // it; whatever text held at the start counts too.
    for (std::size_t got; text.size() <= largest && (got = std::fread(block, 1, sizeof block, file)) > 0;) {
        text.append(block, got);
    }
    const bool failed = std::ferror(file) != 0;
    // Kept now, as fclose may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        return "cannot read " + quote(path) + ": " + std::strerror(error);
    }
    if (text.size() > largest) {
        return quote(path) + ": larger than " + std::to_string(largest) + " bytes";
    }
    return "";
}

} // namespace course
