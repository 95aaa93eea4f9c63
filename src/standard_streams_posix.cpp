// The standard streams held on POSIX, where descriptors 0, 1 and 2 can be
// closed at start.
#include "standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {

bool isClosed(int fd) { return fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

// A descriptor that cannot be used the way `fd` is meant to be: the null
// device opened the other way, or, where there is none, the other end of a
// pipe (its write end for reading, its read end for writing). -1 when
// neither can be had.
int standIn(int fd) {
    const bool input = fd == STDIN_FILENO;
    const int null = open("/dev/null", input ? O_WRONLY : O_RDONLY);
    if (null >= 0) {
        return null;
    }
    int ends[2];
    if (pipe(ends) != 0) {
        return -1;
    }
    const int kept = input ? ends[1] : ends[0];
    close(input ? ends[0] : ends[1]);
    return kept;
}

// Puts the stand-in on fd itself; the lower descriptors are open by now, so
// it usually lands there at once.
void hold(int fd) {
    const int given = standIn(fd);
    if (given >= 0 && given != fd) {
        dup2(given, fd);
        close(given);
    }
}

} // namespace

void holdClosedStandardStreams() {
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (isClosed(fd)) {
            hold(fd);
        }
    }
}
