// Converts the program's GBK text to UTF-8 for display, block by block, with
// the C library's iconv. A character split across two blocks is held back
// until its second byte arrives.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>

namespace console {

class GbkToUtf8 {
  public:
    GbkToUtf8();
    ~GbkToUtf8();
    GbkToUtf8(const GbkToUtf8&) = delete;
    GbkToUtf8& operator=(const GbkToUtf8&) = delete;

    // False when the C library offers no such conversion.
    bool usable() const;

    // Converts a block; bytes that are not GBK come out as '?'.
    std::string convert(const char* data, std::size_t size);

  private:
    iconv_t descriptor_;
    std::string heldBack_; // a lead byte whose second byte has not come yet
};

} // namespace console
