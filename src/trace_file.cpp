#include "trace_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "quote.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trace_file {

namespace {

// Which file a descriptor or a name stands for.
struct FileId {
    bool known = false;  // false: it could not be told (no such file, a pipe on Windows)
    bool device = false; // a character device: the null device, a terminal
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    bool sameAs(const FileId& other) const {
        return known && other.known && volume == other.volume && index == other.index;
    }
};

// ------------------------------------------------------------ the system's side

#ifdef _WIN32

FileId idOfHandle(HANDLE handle) {
    FileId id;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        return id;
    }
    if (GetFileType(handle) == FILE_TYPE_CHAR) {
        id.known = id.device = true;
        return id;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(handle, &info)) {
        id.known = true;
        id.volume = info.dwVolumeSerialNumber;
        id.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    return id;
}

FileId idOfDescriptor(int fd) { return idOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd))); }

FileId idOfStandard(int fd) {
    const DWORD kinds[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    return idOfHandle(GetStdHandle(kinds[fd]));
}

FileId idOfPath(const std::string& path) {
    const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const FileId id = idOfHandle(handle);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    return id;
}

// The file opened for writing as it is, created when missing; -1 and errno.
int openDescriptor(const std::string& path) {
    const int flags = _O_WRONLY | _O_BINARY | _O_NOINHERIT;
    int fd = _open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        fd = _open(path.c_str(), flags | _O_CREAT, _S_IREAD | _S_IWRITE);
    }
    return fd;
}

bool isFifo(const std::string&) { return false; }

// Empties a file on disk; false and errno when it could not be.
bool emptyFile(int fd) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return GetFileType(handle) != FILE_TYPE_DISK || _chsize_s(fd, 0) == 0;
}

std::FILE* streamOf(int fd) { return _fdopen(fd, "wb"); }

void closeDescriptor(int fd) { _close(fd); }

#else

FileId idOf(const struct stat& status) {
    FileId id;
    id.known = true;
    id.device = S_ISCHR(status.st_mode);
    id.volume = static_cast<std::uint64_t>(status.st_dev);
    id.index = static_cast<std::uint64_t>(status.st_ino);
    return id;
}

FileId idOfDescriptor(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 ? idOf(status) : FileId{};
}

FileId idOfStandard(int fd) { return idOfDescriptor(fd); }

FileId idOfPath(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? idOf(status) : FileId{};
}

// The file opened for writing as it is, created when missing; -1 and errno.
// A FIFO is opened without waiting: with no reader the open fails (ENXIO).
int openDescriptor(const std::string& path) {
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), flags | O_CREAT, 0666);
    }
    return fd;
}

bool isFifo(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Empties a regular file, and makes the writes wait again as they do on any
// file (a FIFO with a slow reader); false and errno when it could not be.
bool emptyFile(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0 || (S_ISREG(status.st_mode) && ftruncate(fd, 0) != 0)) {
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

std::FILE* streamOf(int fd) {
    // A write past the file size limit fails (EFBIG) rather than ending the
    // program, so that the trace is cut back to its whole lines as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    return fdopen(fd, "wb");
}

void closeDescriptor(int fd) { ::close(fd); }

#endif

// ------------------------------------------------------------ the rules

const char* const kStandardNames[] = {"standard input", "standard output", "standard error"};

// Why the file opened at `path` must not take the trace; empty when it may.
std::string clash(const std::string& path, const FileId& file, const std::vector<ListFile>& listFiles) {
    if (!file.known || file.device) {
        return "";
    }
    for (int fd = 0; fd < 3; ++fd) {
        if (file.sameAs(idOfStandard(fd))) {
            return quote(path) + " is the same file as " + kStandardNames[fd];
        }
    }
    for (const ListFile& list : listFiles) {
        if (file.sameAs(idOfPath(list.path))) {
            return quote(path) + " is the same file as " + list.option + "'s " + quote(list.path);
        }
    }
    return "";
}

// Why the file could not be opened, for the usage error. Memory that ran
// out is no fault of the command line: it stops the run as anywhere else.
std::string cannotOpen(const std::string& path, int error) {
    if (error == ENOMEM) {
        throw std::bad_alloc();
    }
    return "cannot open " + quote(path) + ": " +
           (error == ENXIO && isFifo(path) ? "no reader" : std::strerror(error));
}

} // namespace

Opening open(const std::string& path, const std::vector<ListFile>& listFiles) {
    Opening opening;
    const int fd = openDescriptor(path);
    if (fd < 0) {
        opening.problem = cannotOpen(path, errno);
        return opening;
    }
    try {
        opening.problem = clash(path, idOfDescriptor(fd), listFiles);
        if (opening.problem.empty() && !emptyFile(fd)) {
            opening.problem = cannotOpen(path, errno);
        }
        if (opening.problem.empty() && (opening.file = streamOf(fd)) == nullptr) {
            opening.problem = cannotOpen(path, errno);
        }
    } catch (...) {
        closeDescriptor(fd);
        throw;
    }
    if (opening.file == nullptr) {
        closeDescriptor(fd);
        return opening;
    }
    std::setvbuf(opening.file, nullptr, _IONBF, 0);
    return opening;
}

void cutBack(std::FILE* file, long long size) {
#ifdef _WIN32
    _chsize_s(_fileno(file), size);
#else
    const int ignored = ftruncate(fileno(file), static_cast<off_t>(size));
    (void)ignored;
#endif
}

} // namespace trace_file
