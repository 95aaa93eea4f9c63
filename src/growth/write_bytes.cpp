// Standard output in binary mode, for the CSV: the C runtime of Windows
// would otherwise write each LF as CR LF.
#include <cstdio>

#include "growth/growth.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace growth {

bool writeBytes(const std::string& text) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}

} // namespace growth
