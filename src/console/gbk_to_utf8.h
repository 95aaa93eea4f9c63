// Converts the program's GBK text to UTF-8 for display, block by block, with
// the C library's iconv (in the web page, the browser's own decoder: the C
// library's iconv would bring every CJK table into the download). A
// character split across two blocks is held back until its second byte
// arrives.
#pragma once

#ifndef __EMSCRIPTEN__
#include <iconv.h>
#endif

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace console {

class GbkToUtf8 {
  public:
    GbkToUtf8();
    ~GbkToUtf8();
    GbkToUtf8(const GbkToUtf8&) = delete;
    GbkToUtf8& operator=(const GbkToUtf8&) = delete;

    // False when the C library offers no such conversion.
    bool usable() const;

    // A converter, or null when the C library offers no such conversion.
    static std::unique_ptr<GbkToUtf8> openIfUsable();

    // Converts a block; bytes that are not GBK come out as '?'. The result
    // stays valid until the next call. One iconv call per block, and no
    // allocation once the largest block has been seen.
    std::string_view convert(const char* data, std::size_t size);

  private:
    void makeRoom(std::size_t size);

#ifdef __EMSCRIPTEN__
    int decoder_; // the page's decoder, -1 when it has none
#else
    iconv_t descriptor_;
    std::string heldBack_; // a lead byte whose second byte has not come yet
    std::string input_;    // the held-back byte and the block, joined
#endif
    std::string shown_; // the converted text; only its start is used
};

// What both back ends share: a converter only where one is offered, and room
// for the converted text.
inline std::unique_ptr<GbkToUtf8> GbkToUtf8::openIfUsable() {
    auto converter = std::make_unique<GbkToUtf8>();
    return converter->usable() ? std::move(converter) : nullptr;
}

// Makes shown_ hold at least size bytes.
inline void GbkToUtf8::makeRoom(std::size_t size) {
    if (shown_.size() < size) {
        shown_.resize(size);
    }
}

// The block as the display gets it: converted by the converter, or the
// bytes as they are when there is none.
inline std::string_view shownText(GbkToUtf8* converter, const char* data, std::size_t size) {
    return converter == nullptr ? std::string_view(data, size) : converter->convert(data, size);
}

} // namespace console
