// Standard output in binary mode, for the CSV: the C runtime of Windows
// would otherwise write each LF as CR LF.
#include <cstdio>

#include "growth/growth.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <signal.h>
#endif

namespace growth {

bool writeBytes(const std::string& text) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#else
    // A reader that leaves is a failed write to report, as for the text
    // through the console, not a signal that ends the program unheard.
    signal(SIGPIPE, SIG_IGN);
#endif
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}

} // namespace growth
