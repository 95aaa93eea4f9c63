// The floor the whole program is timed against: reads its standard input a
// line at a time and makes the write calls the program made for that input,
// with the same bytes, and does nothing else. bench/record_writes.py makes
// the recording from a trace of the program.
//
// Usage: io_floor SIZES BYTES < input > output
//   SIZES: the size of every write, in decimal, one a line;
//   BYTES: everything written, in order.
// BYTES is mapped, not read, so that the floor pays for nothing but its
// writes: written to /dev/null, its pages are never even touched.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::vector<std::size_t> readSizes(const char* path) {
    std::ifstream file(path);
    std::vector<std::size_t> sizes;
    for (std::size_t size; file >> size;) {
        sizes.push_back(size);
    }
    return sizes;
}

// The file's bytes, mapped; null when it cannot be mapped or is empty.
const char* mapBytes(const char* path) {
    const int fd = ::open(path, O_RDONLY);
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0 || status.st_size == 0) {
        return nullptr;
    }
    const std::size_t length = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    ::madvise(mapped, length, MADV_RANDOM); // no pages mapped ahead of need
    return static_cast<const char*>(mapped);
}

bool writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

class Replay {
  public:
    Replay(std::vector<std::size_t> sizes, const char* bytes) : sizes_(std::move(sizes)), bytes_(bytes) {}

    // Makes the next recorded write; false when none is left.
    bool writeNext() {
        if (next_ == sizes_.size()) {
            return false;
        }
        const std::size_t size = sizes_[next_++];
        writeAll(bytes_ + offset_, size);
        offset_ += size;
        return true;
    }

  private:
    std::vector<std::size_t> sizes_;
    const char* bytes_;
    std::size_t next_ = 0;
    std::size_t offset_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    const char* bytes = argc == 3 ? mapBytes(argv[2]) : nullptr;
    if (bytes == nullptr) {
        std::cerr << "usage: io_floor SIZES BYTES < input > output\n";
        return 2;
    }
    Replay replay(readSizes(argv[1]), bytes);
    std::ios::sync_with_stdio(false);
    // One write after each line read, then the writes the program made after
    // its input was used up.
    std::string line;
    while (std::getline(std::cin, line)) {
        replay.writeNext();
    }
    while (replay.writeNext()) {
    }
    return 0;
}
