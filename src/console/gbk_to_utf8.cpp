#include "console/gbk_to_utf8.h"

#include <cerrno>

namespace console {

namespace {
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
}

GbkToUtf8::GbkToUtf8() : descriptor_(iconv_open("UTF-8", "GBK")) {}

GbkToUtf8::~GbkToUtf8() {
    if (usable()) {
        iconv_close(descriptor_);
    }
}

bool GbkToUtf8::usable() const { return descriptor_ != kNoConversion; }

std::string GbkToUtf8::convert(const char* data, std::size_t size) {
    std::string input = heldBack_;
    input.append(data, size);
    heldBack_.clear();

    std::string output;
    char* in = input.data();
    std::size_t inLeft = input.size();
    char chunk[4096];
    while (inLeft > 0) {
        char* out = chunk;
        std::size_t outLeft = sizeof chunk;
        const std::size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
        output.append(chunk, static_cast<std::size_t>(out - chunk));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        if (errno == EINVAL) { // the block ends inside a character
            heldBack_.assign(in, inLeft);
            break;
        }
        output.push_back('?'); // EILSEQ: a byte that starts no GBK character
        ++in;
        --inLeft;
    }
    return output;
}

} // namespace console
