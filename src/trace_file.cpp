#include "trace_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "quote.h"
#include "trace_file_platform.h"

namespace trace_file {

using namespace platform;

namespace {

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

} // namespace trace_file
