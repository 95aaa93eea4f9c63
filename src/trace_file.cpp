#include "trace_file.h"

#include <algorithm>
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
#include <sys/file.h>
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

// The file opened for writing (at its end, and for reading too, when
// appending) as it is, created when missing (and `created` set); -1 and errno.
int openDescriptor(const std::string& path, bool append, bool& created) {
    const int flags = (append ? _O_RDWR | _O_APPEND : _O_WRONLY) | _O_BINARY | _O_NOINHERIT;
    for (;;) {
        int fd = _open(path.c_str(), flags);
        if (fd < 0 && append && errno == EACCES) {
            fd = _open(path.c_str(), (flags & ~_O_RDWR) | _O_WRONLY); // a file it may write but not read
        }
        if (fd >= 0 || errno != ENOENT) {
            return fd;
        }
        fd = _open(path.c_str(), flags | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST) {
            created = fd >= 0;
            return fd;
        }
    }
}

bool isFifo(const std::string&) { return false; }

// Empties a file on disk; false and errno when it could not be.
bool emptyFile(int fd) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return GetFileType(handle) != FILE_TYPE_DISK || _chsize_s(fd, 0) == 0;
}

bool blockingWrites(int) { return true; }

std::FILE* streamOf(int fd, bool append) { return _fdopen(fd, append ? "ab" : "wb"); }

void closeDescriptor(int fd) { _close(fd); }

// The size of a file on disk; -1 for anything else.
long long diskFileSize(int fd) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    LARGE_INTEGER size;
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size) ? size.QuadPart : -1;
}

// Reads `count` bytes at `offset`; false when it cannot (a file opened for
// writing alone). The writes that follow go to the end all the same.
bool readAt(int fd, long long offset, char* bytes, int count) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    return ReadFile(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), bytes, static_cast<DWORD>(count), &got,
                    &at) &&
           got == static_cast<DWORD>(count);
}

// Takes (or gives back) the lock of the sessions that append to the file:
// one byte far past any end, so that it stops no read or write.
void lockForAppend(int fd, bool take) {
    OVERLAPPED pastTheEnd{};
    pastTheEnd.Offset = 0xFFFFFFFEu;
    pastTheEnd.OffsetHigh = 0x7FFFFFFFu;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (take) {
        LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &pastTheEnd);
    } else {
        UnlockFileEx(handle, 0, 1, 0, &pastTheEnd);
    }
}

int descriptorOf(std::FILE* file) { return _fileno(file); }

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

bool isFifo(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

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

#endif

// ------------------------------------------------------------ the rules

const char* const kStandardNames[] = {"standard input", "standard output", "standard error"};

// Why the file opened at `path` must not be written; empty when it may.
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

namespace {

// Opens the file, emptied or for appending, unless a rule says no.
Opening opened(const std::string& path, const std::vector<ListFile>& listFiles, bool append) {
    Opening opening;
    const int fd = openDescriptor(path, append, opening.created);
    if (fd < 0) {
        opening.problem = cannotOpen(path, errno);
        return opening;
    }
    try {
        opening.problem = clash(path, idOfDescriptor(fd), listFiles);
        if (opening.problem.empty() && !(append ? blockingWrites(fd) : emptyFile(fd))) {
            opening.problem = cannotOpen(path, errno);
        }
        if (opening.problem.empty() && (opening.file = streamOf(fd, append)) == nullptr) {
            opening.problem = cannotOpen(path, errno);
        }
    } catch (...) {
        closeDescriptor(fd);
        if (opening.created) {
            std::remove(path.c_str());
        }
        throw;
    }
    if (opening.file == nullptr) {
        closeDescriptor(fd);
        if (opening.created) {
            std::remove(path.c_str());
            opening.created = false;
        }
        return opening;
    }
    std::setvbuf(opening.file, nullptr, _IONBF, 0);
    return opening;
}

} // namespace

Opening open(const std::string& path, const std::vector<ListFile>& listFiles) {
    return opened(path, listFiles, false);
}

Opening openToAppend(const std::string& path, const std::vector<ListFile>& others) {
    return opened(path, others, true);
}

std::string sameFileProblem(const std::string& path, const std::vector<ListFile>& others) {
    return clash(path, idOfPath(path), others);
}

namespace {

// Holds the append lock of a file while it lives.
class AppendLock {
  public:
    explicit AppendLock(int fd) : fd_(fd) { lockForAppend(fd_, true); }
    ~AppendLock() { lockForAppend(fd_, false); }
    AppendLock(const AppendLock&) = delete;
    AppendLock& operator=(const AppendLock&) = delete;

  private:
    int fd_;
};

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The first line of a file of `size` bytes, without its line end, as far as
// its first `most` bytes hold it (a byte order mark passed over).
std::string firstLineOf(int fd, long long size, std::size_t most) {
    const long long length = std::min<long long>(size, static_cast<long long>(most) + 3);
    std::string bytes(static_cast<std::size_t>(std::max<long long>(length, 0)), '\0');
    if (bytes.empty() || !readAt(fd, 0, &bytes[0], static_cast<int>(bytes.size()))) {
        return "";
    }
    if (bytes.compare(0, 3, kByteOrderMark) == 0) {
        bytes.erase(0, 3);
    }
    return bytes.substr(0, std::min(bytes.find('\n'), most));
}

} // namespace

int appendWhole(std::FILE* file, const std::string& header, const std::string& text) {
    return appendWhole(
        file, header, [&](const std::string&) { return text; }, 0);
}

int appendWhole(std::FILE* file, const std::string& header,
                const std::function<std::string(const std::string& firstLine)>& textFor,
                std::size_t firstLineMost) {
    const int fd = descriptorOf(file);
    const AppendLock lock(fd);
    const long long size = diskFileSize(fd);
    char held[3];
    std::string whole;
    std::string firstLine;
    if (size == 0 || (size == 3 && readAt(fd, 0, held, 3) && std::memcmp(held, kByteOrderMark, 3) == 0)) {
        whole = header;
    } else {
        if (size > 0 && readAt(fd, size - 1, held, 1) && held[0] != '\n') {
            whole = "\n";
        }
        firstLine = firstLineOf(fd, size, firstLineMost);
    }
    whole += textFor(firstLine);
    errno = 0;
    if (std::fwrite(whole.data(), 1, whole.size(), file) != whole.size() || std::fflush(file) != 0) {
        const int error = errno != 0 ? errno : EIO;
        if (size >= 0) {
            cutBack(file, size);
        }
        return error;
    }
    return 0;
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
