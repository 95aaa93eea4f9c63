// Standard output for the CSV, on POSIX (and in the page): a reader that
// leaves is a failed write to report, as for the text through the console,
// not a signal that ends the program unheard.
#include <signal.h>

#include <cstdio>

#include "growth/growth.h"

namespace growth {

bool writeBytes(const std::string& text) {
    signal(SIGPIPE, SIG_IGN);
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}

} // namespace growth
