// The trace file's side of the system, a file per platform (chosen by
// CMake as the console's back ends are): which file a descriptor or a name
// stands for, opening and locking (and cutBack() of trace_file.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace trace_file {
namespace platform {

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

FileId idOfDescriptor(int fd);
// The file of standard input, output or error (0, 1, 2).
FileId idOfStandard(int fd);
FileId idOfPath(const std::string& path);
bool isFifo(const std::string& path);
// Opens the file emptied or for appending (created when missing, `created`
// then set); -1 with errno set when it cannot.
int openDescriptor(const std::string& path, bool append, bool& created);
// Empties the file opened for writing; false with errno set when it cannot.
bool emptyFile(int fd);
// Writes to the file block (a FIFO opened without waiting for a reader);
// false with errno set when they cannot be made to.
bool blockingWrites(int fd);
std::FILE* streamOf(int fd, bool append);
void closeDescriptor(int fd);
// The file's size on disk, or -1 where it has none (a pipe, a device).
long long diskFileSize(int fd);
bool readAt(int fd, long long offset, char* bytes, int count);
// Takes (or gives back) the lock of the sessions that append to the file.
void lockForAppend(int fd, bool take);
int descriptorOf(std::FILE* file);

} // namespace platform
} // namespace trace_file
