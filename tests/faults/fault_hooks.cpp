// Fault injection for linklist-demo-faults, the build of the program that the
// fault-injection tests run; linklist-demo never links this file.
//
// It replaces four things the program reaches below its own code:
//   - operator new (std::nothrow), through which the program obtains its list
//     nodes and nothing else: it counts every node allocation and can refuse
//     some;
//   - write(), for standard output: it counts every write and can fail some;
//   - read(), for standard input: it counts the reads made after a write
//     failed, which a program that stops at a failed write never makes;
//   - time(): a clock that starts at a fixed second and moves one second at
//     every call, so that every run draws the same random lists;
//   - iconv_open(): it can refuse every conversion, as a C library without a
//     GBK converter does.
//
// LINKLIST_FAULTS selects the faults, one of:
//   alloc=K        the K-th node allocation is refused, no other
//   alloc-from=K   every node allocation from the K-th on is refused
//   write-from=K   every write to standard output from the K-th on fails
//   iconv-open     every iconv_open() fails (EINVAL: no such conversion)
// LINKLIST_FAULTS_REPORT names a file that receives, when the program ends:
//   allocations <one letter per node allocation, in order>
//   writes <the number of writes to standard output>
//   allocations-before-failure <node allocations when the first write failed>
//   reads-after-failure <reads of standard input after a write failed>
// The letters: h a head node given, H a head node refused, n a data node
// given, N a data node refused, ? an allocation from anywhere else.
//
// Head and data nodes are told apart by the call site of operator new:
// LinkList makes head nodes in newHeadNode() and data nodes in newNode()
// (src/linklist.h), and nowhere else. The first allocation of all is the head
// node of the main list, made while the program starts, and the second the
// first data node of its fill; their two call sites name the two kinds. The
// program is built without inlining for this. When the two sites are found
// merged, or a third one appears, the hooks say so on standard error, where
// every fault-injection test looks.
#include <dlfcn.h>
#include <iconv.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

namespace {

enum class Fault { kNone, kAllocation, kAllocationsFrom, kWritesFrom, kIconvOpen };

const long kMaxTraced = 1 << 20;

struct Injection {
    bool ready = false;
    Fault fault = Fault::kNone;
    long at = 0; // K, counting from 1
    long allocations = 0;
    long writes = 0;
    long clockCalls = 0;
    long allocationsBeforeFailure = -1; // -1 while no write has failed
    long readsAfterFailure = 0;
    const void* headSite = nullptr;
    const void* nodeSite = nullptr;
    char trace[kMaxTraced + 1] = {};
};

Injection injection;

void parseFaults(const char* text) {
    static const struct {
        const char* prefix;
        Fault fault;
    } kinds[] = {{"alloc=", Fault::kAllocation},
                 {"alloc-from=", Fault::kAllocationsFrom},
                 {"write-from=", Fault::kWritesFrom},
                 {"iconv-open", Fault::kIconvOpen}};
    for (const auto& kind : kinds) {
        const std::size_t length = std::strlen(kind.prefix);
        if (std::strncmp(text, kind.prefix, length) == 0) {
            injection.fault = kind.fault;
            injection.at = std::atol(text + length);
            return;
        }
    }
}

void writeReport() {
    const char* path = std::getenv("LINKLIST_FAULTS_REPORT");
    if (path == nullptr) {
        return;
    }
    std::FILE* report = std::fopen(path, "w");
    if (report == nullptr) {
        return;
    }
    std::fprintf(
        report, "allocations %s\nwrites %ld\nallocations-before-failure %ld\nreads-after-failure %ld\n",
        injection.trace, injection.writes, injection.allocationsBeforeFailure, injection.readsAfterFailure);
    std::fclose(report);
}

// Reads the settings at the first use. The first use comes while the program
// starts, so the report is written after everything the program does at exit.
Injection& settings() {
    if (!injection.ready) {
        injection.ready = true;
        if (const char* faults = std::getenv("LINKLIST_FAULTS")) {
            parseFaults(faults);
        }
        std::atexit(writeReport);
    }
    return injection;
}

bool allocationRefused(long count) {
    const Injection& current = settings();
    return (current.fault == Fault::kAllocation && count == current.at) ||
           (current.fault == Fault::kAllocationsFrom && count >= current.at);
}

bool writeFails(long count) {
    const Injection& current = settings();
    return current.fault == Fault::kWritesFrom && count >= current.at;
}

// Says once on standard error why head and data nodes cannot be told apart.
void complainAboutSites(bool& said, const char* what) {
    if (!said) {
        said = true;
        std::fprintf(stderr,
                     "fault hooks: %s; LinkList must make head nodes in newHeadNode() and data nodes "
                     "in newNode(), two separate call sites (src/linklist.h)\n",
                     what);
    }
}

// The letter for the count-th allocation, from this call site.
char siteLetter(long count, const void* site) {
    Injection& current = settings();
    static bool merged = false;
    static bool unknown = false;
    if (current.headSite == nullptr) {
        current.headSite = site;
    } else if (current.nodeSite == nullptr && site != current.headSite) {
        current.nodeSite = site;
    }
    // Without the main list's head node its fill makes no data node.
    if (count == 2 && site == current.headSite && !allocationRefused(1)) {
        complainAboutSites(merged, "the first data node came from the head node's call site");
    }
    if (site == current.headSite) {
        return 'h';
    }
    if (site == current.nodeSite) {
        return 'n';
    }
    complainAboutSites(unknown, "a node allocation came from a third call site");
    return '?';
}

void trace(long count, char letter) {
    if (count <= kMaxTraced) {
        settings().trace[count - 1] = letter;
    }
}

} // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    const long count = ++settings().allocations;
    const char letter = siteLetter(count, __builtin_return_address(0));
    if (allocationRefused(count)) {
        trace(count, static_cast<char>(std::toupper(letter)));
        return nullptr;
    }
    trace(count, letter);
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

extern "C" ssize_t write(int fd, const void* data, std::size_t size) {
    if (fd == STDOUT_FILENO) {
        const long count = ++settings().writes;
        if (writeFails(count)) {
            if (settings().allocationsBeforeFailure < 0) {
                settings().allocationsBeforeFailure = settings().allocations;
            }
            errno = EIO;
            return -1;
        }
    }
    return static_cast<ssize_t>(syscall(SYS_write, fd, data, size));
}

extern "C" ssize_t read(int fd, void* data, std::size_t size) {
    if (fd == STDIN_FILENO && settings().allocationsBeforeFailure >= 0) {
        ++settings().readsAfterFailure;
    }
    return static_cast<ssize_t>(syscall(SYS_read, fd, data, size));
}

extern "C" time_t time(time_t* result) noexcept {
    const time_t now = 1700000000 + settings().clockCalls++;
    if (result != nullptr) {
        *result = now;
    }
    return now;
}

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (settings().fault == Fault::kIconvOpen) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    using IconvOpen = iconv_t (*)(const char*, const char*);
    static const auto next = reinterpret_cast<IconvOpen>(dlsym(RTLD_NEXT, "iconv_open"));
    return next(to, from);
}
