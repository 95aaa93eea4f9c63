#include "console/gbk_to_utf8.h"

#include "console/console.h"

#include <cerrno>
#include <new>

namespace console {

namespace {
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

// A GBK byte never takes more than three bytes in UTF-8, and a '?' one.
constexpr std::size_t kMostBytesPerByte = 3;

// The converter, or kNoConversion when the C library has none. One that
// could not be made for want of memory is memory that ran out, never a
// missing converter (whose text would pass on unconverted): iconv_open says
// ENOMEM, or, when memory ran out while it loaded the converter's module,
// EINVAL as for a converter it does not have; so a refusal is asked once
// more before it is believed.
iconv_t openConverter() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const iconv_t descriptor = iconv_open("UTF-8", "GBK");
        if (descriptor != kNoConversion) {
            return descriptor;
        }
        if (errno == ENOMEM) {
            throw std::bad_alloc();
        }
    }
    return kNoConversion;
}

} // namespace

GbkToUtf8::GbkToUtf8() : descriptor_(openConverter()) {}

GbkToUtf8::~GbkToUtf8() {
    if (usable()) {
        iconv_close(descriptor_);
    }
}

bool GbkToUtf8::usable() const { return descriptor_ != kNoConversion; }

std::string_view GbkToUtf8::convert(const char* data, std::size_t size) {
    input_.assign(heldBack_);
    input_.append(data, size);
    heldBack_.clear();

    char* in = input_.data();
    std::size_t inLeft = input_.size();
    std::size_t used = 0; // bytes of shown_ holding converted text
    while (inLeft > 0) {
        // Room for the longest result, so that iconv does not stop for want
        // of it: a conversion that runs out of room redoes part of its work.
        makeRoom(used + kMostBytesPerByte * inLeft);
        char* out = shown_.data() + used;
        std::size_t outLeft = shown_.size() - used;
        const std::size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
        used = static_cast<std::size_t>(out - shown_.data());
        if (result != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) { // not expected; make more room and go on
            makeRoom(2 * shown_.size());
            continue;
        }
        if (errno == EINVAL) { // the block ends inside a character
            heldBack_.assign(in, inLeft);
            break;
        }
        makeRoom(used + 1); // EILSEQ: a byte that starts no GBK character
        shown_[used++] = '?';
        ++in;
        --inLeft;
    }
    return std::string_view(shown_.data(), used);
}

std::string gbkToUtf8(std::string_view gbk) {
    GbkToUtf8 converter;
    if (!converter.usable()) {
        return std::string(gbk);
    }
    return std::string(converter.convert(gbk.data(), gbk.size()));
}

} // namespace console
