/*
 * Converts whole strings between UTF-8 and GBK through iconv. Both public functions call one
 * helper with the two encodings swapped, and text that cannot be converted throws
 * std::runtime_error.
 */
#include "gbk.h"

#include <iconv.h>

#include <stdexcept>

namespace {

std::string convert(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("no iconv conversion");
    }
    std::string in = text;
    std::string out(text.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) {
        throw std::runtime_error("text not convertible");
    }
    // outLeft counts the bytes iconv did not fill: "ab" gets a 24-byte buffer, 22 stay unused, and
    // 2 are kept.
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::string toGbk(const std::string& utf8) { return convert("GBK", "UTF-8", utf8); }

std::string utf8FromGbk(const std::string& gbkText) { return convert("UTF-8", "GBK", gbkText); }
