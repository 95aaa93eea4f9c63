// The web page's GBK to UTF-8 conversion: the browser's decoder (the
// Encoding Standard's gbk), which keeps a character split across two blocks
// itself. A byte that starts no character comes out as '?', as iconv's
// conversion gives it elsewhere.
#include "console/gbk_to_utf8.h"

extern "C" {
int web_gbk_open();
void web_gbk_close(int decoder);
int web_gbk_decode(int decoder, const char* data, int size, char* out, int room);
}

namespace console {

namespace {
// A GBK byte never takes more than three bytes in UTF-8; a byte held back
// from the last block may come out with this one.
constexpr std::size_t kMostBytesPerByte = 3;
} // namespace

GbkToUtf8::GbkToUtf8() : decoder_(web_gbk_open()) {}

GbkToUtf8::~GbkToUtf8() {
    if (usable()) {
        web_gbk_close(decoder_);
    }
}

bool GbkToUtf8::usable() const { return decoder_ >= 0; }

std::string_view GbkToUtf8::convert(const char* data, std::size_t size) {
    makeRoom(kMostBytesPerByte * (size + 1));
    const int used = web_gbk_decode(decoder_, data, static_cast<int>(size), shown_.data(),
                                    static_cast<int>(shown_.size()));
    return std::string_view(shown_.data(), static_cast<std::size_t>(used));
}

std::string gbkToUtf8(std::string_view gbk) {
    GbkToUtf8 converter;
    if (!converter.usable()) {
        return std::string(gbk);
    }
    return std::string(converter.convert(gbk.data(), gbk.size()));
}

} // namespace console
