// The trace file's side of the system on POSIX systems.
#include "trace_file.h"
#include "trace_file_platform.h"

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trace_file {
namespace platform {

namespace {

FileId idOf(const struct stat& status) {
    FileId id;
    id.known = true;
    id.device = S_ISCHR(status.st_mode);
    id.volume = static_cast<std::uint64_t>(status.st_dev);
    id.index = static_cast<std::uint64_t>(status.st_ino);
    return id;
}

} // namespace

FileId idOfDescriptor(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 ? idOf(status) : FileId{};
}

FileId idOfStandard(int fd) { return idOfDescriptor(fd); }

FileId idOfPath(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? idOf(status) : FileId{};
}

bool isFifo(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

namespace {

// A file that exists opened as it is: for reading too when appending, so
// that the append can see how the file ends, except a FIFO, which is opened
// for writing alone (opened for reading too, it would stand in for a reader,
// and its closing would end a reader's input), without waiting: with no
// reader the open fails (ENXIO).
int openExisting(const std::string& path, bool append) {
    const int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0);
    if (append && !isFifo(path)) {
        const int fd = ::open(path.c_str(), flags | O_RDWR);
        if (fd >= 0 || errno != EACCES) {
            return fd; // EACCES: a file it may write but not read, opened for writing alone
        }
    }
    return ::open(path.c_str(), flags | O_WRONLY);
}

} // namespace

// The file opened for writing (at its end when appending) as it is, created
// when missing (and `created` set); -1 and errno.
int openDescriptor(const std::string& path, bool append, bool& created) {
    for (;;) {
        const int fd = openExisting(path, append);
        if (fd >= 0 || errno != ENOENT) {
            return fd;
        }
        const int flags = (append ? O_RDWR | O_APPEND : O_WRONLY) | O_NOCTTY | O_CLOEXEC;
        const int made = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        if (made >= 0 || errno != EEXIST) {
            created = made >= 0;
            return made;
        }
    }
}

// Makes the writes wait again as they do on any file (a FIFO with a slow
// reader); false and errno when it could not.
bool blockingWrites(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Empties a regular file, and makes the writes wait again; false and errno
// when it could not be.
bool emptyFile(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0 || (S_ISREG(status.st_mode) && ftruncate(fd, 0) != 0)) {
        return false;
    }
    return blockingWrites(fd);
}

std::FILE* streamOf(int fd, bool append) {
    // A write past the file size limit fails (EFBIG) rather than ending the
    // program, so that the trace is cut back to its whole lines as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    return fdopen(fd, append ? "ab" : "wb");
}

void closeDescriptor(int fd) { ::close(fd); }

// The size of a regular file; -1 for anything else.
long long diskFileSize(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<long long>(status.st_size) : -1;
}

// Reads `count` bytes at `offset`; false when it cannot (a file opened for
// writing alone).
bool readAt(int fd, long long offset, char* bytes, int count) {
    return pread(fd, bytes, static_cast<std::size_t>(count), static_cast<off_t>(offset)) == count;
}

// Takes (or gives back) the lock of the sessions that append to the file.
void lockForAppend(int fd, bool take) {
    while (flock(fd, take ? LOCK_EX : LOCK_UN) != 0 && errno == EINTR) {
    }
}

int descriptorOf(std::FILE* file) { return fileno(file); }

} // namespace platform

void cutBack(std::FILE* file, long long size) {
    const int ignored = ftruncate(fileno(file), static_cast<off_t>(size));
    (void)ignored;
}

} // namespace trace_file
