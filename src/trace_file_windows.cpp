// The trace file's side of the system on Windows.
#include "trace_file.h"
#include "trace_file_platform.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace trace_file {
namespace platform {

namespace {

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

} // namespace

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

} // namespace platform

void cutBack(std::FILE* file, long long size) { _chsize_s(_fileno(file), size); }

} // namespace trace_file
