// The file of --trace=FILE: opened so that it can replace nothing it must
// not, and cut back to whole lines when a write fails.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "options.h"

namespace trace_file {

// The file opened and emptied for writing, or, when it is not, why: one line
// for the usage error, naming the file with quote().
struct Opening {
    std::FILE* file = nullptr; // unbuffered: each line goes out as the writer writes it
    std::string problem;
    bool created = false; // the file did not exist before
};

// Opens the file for the trace and empties it, unless it is
//   - a FIFO that no one reads yet: "no reader" at once, rather than a wait
//     before anything is shown;
//   - the same file (device and inode, not the name) as standard input,
//     output or error, or as one of the list files, which it would overwrite
//     or mix with. A character device (the null device, a terminal) is no
//     such file: writing to it from both sides loses nothing.
// Nothing is created or emptied when it fails. While the file is open a
// write past the file size limit fails (EFBIG) instead of ending the
// program, as a full disk does.
Opening open(const std::string& path, const std::vector<ListFile>& listFiles);

// Opens the file for appending, created when missing (Opening::created),
// under the same rules as open(), each file of `others` (the trace, as
// {"--trace", path}) kept clear like the list files; nothing is written or
// emptied. A file is opened for reading too, so that appendWhole() can see
// how it ends; a FIFO for writing alone.
Opening openToAppend(const std::string& path, const std::vector<ListFile>& others);

// Why a file that exists already must not be written, as open() would find
// when it opens it (the same file as a standard stream or one of `others`);
// empty when it may, or when it does not exist yet.
std::string sameFileProblem(const std::string& path, const std::vector<ListFile>& others);

// Appends `text` (whole lines) to a file opened by openToAppend, whole or
// not at all, under a lock that every session appending to the file takes:
// `header` first when the file is empty or holds only a byte order mark, a
// line end first when its last line has none. A write that fails cuts the
// file back to what it held. 0, or the system's error number.
int appendWhole(std::FILE* file, const std::string& header, const std::string& text);

// The same, with the text chosen under the lock from the file's first line
// (without its line end; empty for a file that gets the header), of which
// at most `firstLineMost` bytes are read.
int appendWhole(std::FILE* file, const std::string& header,
                const std::function<std::string(const std::string& firstLine)>& textFor,
                std::size_t firstLineMost);

// After a write that failed: cuts the file back to `size` bytes, its whole
// lines, so that no part of a line stays. Does nothing where the file cannot
// be cut (a pipe, a device).
void cutBack(std::FILE* file, long long size);

} // namespace trace_file
