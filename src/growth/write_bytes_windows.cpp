// Standard output for the CSV, on Windows: in binary mode, since the C
// runtime would otherwise write each LF as CR LF.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "growth/growth.h"

namespace growth {

bool writeBytes(const std::string& text) {
    _setmode(_fileno(stdout), _O_BINARY);
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}

} // namespace growth
