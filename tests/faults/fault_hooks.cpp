// Fault injection for linklist-demo-faults, the build of the program that the
// fault-injection tests run; linklist-demo never links this file.
//
// It replaces what the program reaches below its own code:
//   - operator new (std::nothrow), through which the program obtains its list
//     nodes and nothing else: it counts every node allocation and can refuse
//     some;
//   - every other way to memory: operator new and new[] (with their deletes,
//     which then give the memory back with free), malloc, calloc and realloc,
//     the C library's own calls included: it counts every allocation of any
//     kind, nodes included, and can fail one, as a system out of memory
//     does;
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
//   any=K          the K-th allocation of any kind fails, no other
//   write-from=K   every write to standard output from the K-th on fails
//   iconv-open     every iconv_open() fails (EINVAL: no such conversion)
//   fork           every fork() fails with ENOMEM, as when the system has no
//                  memory for a new process
//   within=NAME:K  the K-th allocation of any kind made while a function of
//                  the program whose (mangled) name holds NAME is on the
//                  stack fails, no other
//   site=KEY       the first allocation made at the place KEY (as the
//                  report's sites name it, with the same
//                  LINKLIST_FAULTS_SITES) fails, no other; site=KEY:K the
//                  K-th there. Unlike any=K it does not move when an
//                  allocation elsewhere comes or goes: how a pipe's bytes
//                  arrive, the length of a path or of the environment.
// Only the program's own allocations are counted, and fail: not those of a
// child it forks, between the fork and its exec (the hooks stop in a
// child), and the report is written by the program's own process only.
// LINKLIST_FAULTS_REPORT names a file that receives, when the program ends:
//   allocations <one letter per node allocation, in order>
//   writes <the number of writes to standard output>
//   allocations-before-failure <node allocations when the first write failed>
//   reads-after-failure <reads of standard input after a write failed>
//   any-allocations <the number of allocations of any kind>
//   sites <for each place that allocates: its key, a colon, the number of its
//         first allocation>
// LINKLIST_FAULTS_BACKTRACE=1 writes, at the allocation that fails, the
// stack that made it to standard error (for finding a fault by hand; no test
// sets it).
// The places are found only when LINKLIST_FAULTS_SITES=N is set (it costs a
// walk of the stack at every allocation). A place is the chain of the
// program's own frames (this executable's code, the standard library's
// templates included) that lead to the allocation, its innermost N frames;
// its key is a hash of their places in the executable, the same from run to
// run of one build.
// The letters: h a head node given, H a head node refused, n a data node
// given, N a data node refused, ? an allocation from anywhere else.
//
// Head and data nodes, and other calls of operator new (std::nothrow) such as
// the standard library's temporary buffers, are told apart by the function
// that calls it, found by its name (dladdr; the build exports its symbols):
// LinkList makes head nodes in newHeadNode() and data nodes in newNode()
// (src/linklist.h), and nowhere else. The first node allocation of all is the
// head node of the main list, made while the program starts. The program is
// built without inlining for this. When a caller has no name, or the first
// node is no head node, the hooks say so on standard error, where every
// fault-injection test looks. A call from anywhere else is an allocation of
// any kind only: it gets no letter.
#include <dlfcn.h>
#include <execinfo.h>
#include <iconv.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

// The allocator underneath: AddressSanitizer's where the build has it (its
// malloc, which a definition here replaces, stays reachable under this name),
// the C library's otherwise. free() is not replaced: it gives back either.
#if defined(__SANITIZE_ADDRESS__)
#define LINKLIST_FAULTS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINKLIST_FAULTS_ASAN 1
#endif
#endif

#ifdef LINKLIST_FAULTS_ASAN
#include <sanitizer/lsan_interface.h>
#endif

extern "C" {
#ifdef LINKLIST_FAULTS_ASAN
void* __interceptor_malloc(std::size_t size);
void* __interceptor_calloc(std::size_t count, std::size_t size);
void* __interceptor_realloc(void* memory, std::size_t size);
#define LINKLIST_REAL(name) __interceptor_##name
#else
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
#define LINKLIST_REAL(name) __libc_##name
#endif
// The bounds of this executable's code (the linker's symbols).
extern char __executable_start;
extern char etext;
}

namespace {

enum class Fault {
    kNone,
    kAllocation,
    kAllocationsFrom,
    kWritesFrom,
    kIconvOpen,
    kAnyAllocation,
    kWithin,
    kSite,
    kFork
};

const long kMaxTraced = 1 << 20;
const std::size_t kSiteSlots = 1 << 16; // a power of two

// The places that allocate, by the hash of their frames: the number of the
// first allocation of each (0: a free slot).
struct Sites {
    std::uint64_t keys[kSiteSlots] = {};
    long first[kSiteSlots] = {};
    long count = 0;
};

struct Injection {
    bool ready = false;
    Fault fault = Fault::kNone;
    long at = 0; // K, counting from 1
    long allocations = 0;
    long writes = 0;
    long clockCalls = 0;
    long allocationsBeforeFailure = -1; // -1 while no write has failed
    long readsAfterFailure = 0;
    char trace[kMaxTraced + 1] = {};
    bool firstRefused = false; // the first node allocation, the main list's head node, was refused
    long anyAllocations = 0;
    char within[128] = {};  // within=NAME:K, the NAME
    long withinCount = 0;   // allocations made so far within it
    std::uint64_t site = 0; // site=KEY:K, the KEY
    long siteCount = 0;     // allocations made so far at it
    int siteFrames = 0;     // 0: the places are not found
    bool backtrace = false; // the stack of the failing allocation to standard error
    bool ownWork = false;   // the hooks' own allocations (the stack walk's) are not counted
    Sites sites;
};

Injection injection;

// The program's own process: the one the hooks' constructor ran in.
pid_t& reportingProcess() {
    static pid_t process = 0;
    return process;
}

void parseFaults(const char* text) {
    static const struct {
        const char* prefix;
        Fault fault;
    } kinds[] = {{"alloc=", Fault::kAllocation},
                 {"alloc-from=", Fault::kAllocationsFrom},
                 {"write-from=", Fault::kWritesFrom},
                 {"iconv-open", Fault::kIconvOpen},
                 {"any=", Fault::kAnyAllocation},
                 {"within=", Fault::kWithin},
                 {"site=", Fault::kSite},
                 {"fork", Fault::kFork}};
    for (const auto& kind : kinds) {
        const std::size_t length = std::strlen(kind.prefix);
        if (std::strncmp(text, kind.prefix, length) == 0) {
            injection.fault = kind.fault;
            injection.at = std::atol(text + length);
            if (kind.fault == Fault::kWithin) {
                const char* const colon = std::strrchr(text + length, ':');
                const std::size_t name =
                    colon != nullptr ? static_cast<std::size_t>(colon - text) - length : 0;
                std::memcpy(injection.within, text + length, std::min(name, sizeof injection.within - 1));
                injection.at = colon != nullptr ? std::atol(colon + 1) : 0;
            }
            if (kind.fault == Fault::kSite) {
                char* end = nullptr;
                injection.site = std::strtoull(text + length, &end, 16);
                injection.at = *end == ':' ? std::atol(end + 1) : 1;
            }
            return;
        }
    }
}

// Runs with the executable's destructors, after every exit handler the
// program or its libraries registered, so that the report holds all they did.
// (Registering it with atexit() from a hook is not possible: the first hook to
// run may be a malloc() made while AddressSanitizer starts.)
__attribute__((destructor)) void writeReport() {
    const char* path = std::getenv("LINKLIST_FAULTS_REPORT");
    if (path == nullptr || getpid() != reportingProcess()) {
        return;
    }
    injection.ownWork = true; // the report's own memory is no allocation of the program's
    std::FILE* report = std::fopen(path, "w");
    if (report == nullptr) {
        return;
    }
    std::fprintf(report,
                 "allocations %s\nwrites %ld\nallocations-before-failure %ld\nreads-after-failure %ld\n"
                 "any-allocations %ld\nsites ",
                 injection.trace, injection.writes, injection.allocationsBeforeFailure,
                 injection.readsAfterFailure, injection.anyAllocations);
    for (std::size_t slot = 0; slot < kSiteSlots; ++slot) {
        if (injection.sites.first[slot] != 0) {
            std::fprintf(report, "%llx:%ld ", static_cast<unsigned long long>(injection.sites.keys[slot]),
                         injection.sites.first[slot]);
        }
    }
    std::fprintf(report, "\n");
    std::fclose(report);
}

// Reads the settings at the first use.
Injection& settings() {
    if (!injection.ready) {
        injection.ready = true;
        if (const char* faults = std::getenv("LINKLIST_FAULTS")) {
            parseFaults(faults);
        }
        if (const char* frames = std::getenv("LINKLIST_FAULTS_SITES")) {
            injection.siteFrames = std::atoi(frames);
        }
        injection.backtrace = std::getenv("LINKLIST_FAULTS_BACKTRACE") != nullptr;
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
                     "in newNode() (src/linklist.h), and this build export its symbols\n",
                     what);
    }
}

// What a call of operator new (std::nothrow) is for, told by the function
// it returns to: LinkList's newHeadNode() or newNode(), or anything else (a
// buffer of the standard library's, as std::stable_partition's).
enum class Asker { kHeadNode, kDataNode, kOther };

Asker askerAt(const void* site) {
    struct Known {
        const void* site;
        Asker asker;
    };
    static Known known[64];
    static int count = 0;
    for (int i = 0; i < count; ++i) {
        if (known[i].site == site) {
            return known[i].asker;
        }
    }
    Dl_info info;
    Asker asker = Asker::kOther;
    if (dladdr(site, &info) == 0 || info.dli_sname == nullptr) {
        static bool said = false;
        complainAboutSites(said, "a node allocation's caller has no name");
    } else if (std::strstr(info.dli_sname, "8LinkList") != nullptr &&
               std::strstr(info.dli_sname, "11newHeadNode") != nullptr) {
        asker = Asker::kHeadNode;
    } else if (std::strstr(info.dli_sname, "8LinkList") != nullptr &&
               std::strstr(info.dli_sname, "7newNode") != nullptr) {
        asker = Asker::kDataNode;
    }
    if (count < 64) {
        known[count++] = {site, asker};
    }
    return asker;
}

bool inExecutable(const void* address) {
    const char* at = static_cast<const char*>(address);
    return at >= &__executable_start && at < &etext;
}

// The return addresses of the stack, innermost first, as backtrace() gives
// them; the walk's own allocations are not the program's.
__attribute__((noinline)) int walkStack(void** frames, int capacity) {
    Injection& current = settings();
    current.ownWork = true;
#ifdef LINKLIST_FAULTS_ASAN
    // The first walk loads the unwinder (dlopen), whose memory the loader
    // keeps: no leak of the program's.
    __lsan_disable();
#endif
    const int depth = backtrace(frames, capacity);
#ifdef LINKLIST_FAULTS_ASAN
    __lsan_enable();
#endif
    current.ownWork = false;
    return depth;
}

// Frames that backtrace() itself adds on top of walkStack(): AddressSanitizer
// intercepts it, in this executable's code.
#ifdef LINKLIST_FAULTS_ASAN
const int kInterceptorFrames = 1;
#else
const int kInterceptorFrames = 0;
#endif

// Notes the place of allocation `count`: the frames of this executable that
// lead to it, past walkStack(), this function, the one that counts and the
// `hookFrames` of the hook that called it. Returns its key.
__attribute__((noinline)) std::uint64_t noteSite(long count, int hookFrames) {
    Injection& current = settings();
    void* frames[48];
    const int depth = walkStack(frames, 48);
    std::uint64_t key = 14695981039346656037ULL; // FNV-1a over the frames' addresses
    int taken = 0;
    for (int frame = 3 + hookFrames + kInterceptorFrames; frame < depth && taken < current.siteFrames;
         ++frame) {
        if (inExecutable(frames[frame])) {
            // Its offset in the executable, which is loaded anywhere.
            const auto offset =
                static_cast<std::uint64_t>(static_cast<const char*>(frames[frame]) - &__executable_start);
            key = (key ^ offset) * 1099511628211ULL;
            ++taken;
        }
    }
    key |= 1; // never 0, the mark of a free slot
    Sites& sites = current.sites;
    for (std::size_t slot = key & (kSiteSlots - 1);; slot = (slot + 1) & (kSiteSlots - 1)) {
        if (sites.keys[slot] == key) {
            return key;
        }
        if (sites.keys[slot] == 0) {
            if (sites.count + 1 < static_cast<long>(kSiteSlots)) {
                sites.keys[slot] = key;
                sites.first[slot] = count;
                ++sites.count;
            }
            return key;
        }
    }
}

// True when a function of this executable whose name holds the within=
// fault's NAME is on the stack (dladdr names them: the build exports its
// symbols).
__attribute__((noinline)) bool withinNamedFunction() {
    Injection& current = settings();
    void* frames[64];
    const int depth = walkStack(frames, 64);
    for (int frame = 0; frame < depth; ++frame) {
        Dl_info info;
        if (inExecutable(frames[frame]) && dladdr(frames[frame], &info) != 0 && info.dli_sname != nullptr &&
            std::strstr(info.dli_sname, current.within) != nullptr) {
            return true;
        }
    }
    return false;
}

// Allocations are counted from the hooks' constructor on, which runs after
// the program's own static initialisers (this file is linked last), right
// before main(): what the libraries and the program's tables allocate while
// they start, and AddressSanitizer while it starts (before which no
// instrumented code may run, so that malloc() itself is not instrumented), is
// passed through. A failure there could only end the program before it
// begins, as it would any program.
bool counting = false;
// A child forked to run another program is none of the program's: its
// allocations between the fork and the exec are neither counted nor failed.
void stopCounting() { counting = false; }

__attribute__((constructor)) void startCounting() {
    reportingProcess() = getpid();
    pthread_atfork(nullptr, nullptr, stopCounting);
    counting = true;
}

// Writes the stack of the allocation that fails to standard error, as the
// C library names its frames (their addresses for addr2line).
__attribute__((noinline)) void showFailingStack() {
    void* frames[64];
    const int depth = walkStack(frames, 64);
    settings().ownWork = true;
    static const char kHeading[] = "fault hooks: the failing allocation's stack:\n";
    (void)!::write(STDERR_FILENO, kHeading, sizeof kHeading - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    settings().ownWork = false;
}

// Counts an allocation of any kind; true when it is to fail. `hookFrames`:
// the frames between this function and the program's own code (see
// anyAllocationFails).
__attribute__((noinline)) bool decideFailure(int hookFrames) {
    Injection& current = settings();
    if (!counting || current.ownWork) {
        return false;
    }
    const long count = ++current.anyAllocations;
    const std::uint64_t site = current.siteFrames > 0 ? noteSite(count, hookFrames) : 0;
    if (current.fault == Fault::kSite) {
        return site == current.site && ++current.siteCount == current.at;
    }
    if (current.fault == Fault::kWithin && withinNamedFunction()) {
        return ++current.withinCount == current.at;
    }
    return current.fault == Fault::kAnyAllocation && count == current.at;
}

// Counts an allocation of any kind; true when it is to fail. Called first
// thing by each hook that allocates, which says how many frames deep it is
// (1: the hook itself), so that the place's frames are the program's own.
__attribute__((noinline)) bool anyAllocationFails(int hookFrames) {
    const bool fails = decideFailure(hookFrames + 1);
    if (fails && settings().backtrace) {
        showFailingStack();
    }
    return fails;
}

// For operator new and new[]: two frames deep.
void* allocateOrThrow(std::size_t size) {
    if (anyAllocationFails(2)) {
        throw std::bad_alloc();
    }
    void* memory = LINKLIST_REAL(malloc)(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void trace(long count, char letter) {
    if (count <= kMaxTraced) {
        settings().trace[count - 1] = letter;
    }
}

} // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    const bool failed = anyAllocationFails(1);
    const Asker asker = askerAt(__builtin_return_address(0));
    if (asker == Asker::kOther) {
        return failed ? nullptr : LINKLIST_REAL(malloc)(size == 0 ? 1 : size);
    }
    const long count = ++settings().allocations;
    const char letter = asker == Asker::kHeadNode ? 'h' : 'n';
    if (count == 1 && asker != Asker::kHeadNode) {
        static bool said = false;
        complainAboutSites(said, "the first node allocation, the main list's head node, is no head node");
    }
    if (failed || allocationRefused(count)) {
        settings().firstRefused = settings().firstRefused || count == 1;
        trace(count, static_cast<char>(std::toupper(letter)));
        return nullptr;
    }
    trace(count, letter);
    return LINKLIST_REAL(malloc)(size == 0 ? 1 : size);
}

// Every other operator new goes through these two (the library's own
// variants call them); what they give is given back with free().
void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (anyAllocationFails(1)) {
        return nullptr;
    }
    return LINKLIST_REAL(malloc)(size == 0 ? 1 : size);
}

#define LINKLIST_UNINSTRUMENTED __attribute__((no_sanitize("address", "undefined")))

extern "C" LINKLIST_UNINSTRUMENTED void* malloc(std::size_t size) {
    if (counting && anyAllocationFails(1)) {
        errno = ENOMEM;
        return nullptr;
    }
    return LINKLIST_REAL(malloc)(size);
}

extern "C" LINKLIST_UNINSTRUMENTED void* calloc(std::size_t count, std::size_t size) {
    if (counting && anyAllocationFails(1)) {
        errno = ENOMEM;
        return nullptr;
    }
    return LINKLIST_REAL(calloc)(count, size);
}

extern "C" LINKLIST_UNINSTRUMENTED void* realloc(void* memory, std::size_t size) {
    if (counting && anyAllocationFails(1)) {
        errno = ENOMEM;
        return nullptr;
    }
    return LINKLIST_REAL(realloc)(memory, size);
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

extern "C" pid_t fork() {
    if (settings().fault == Fault::kFork) {
        errno = ENOMEM;
        return -1;
    }
    using Fork = pid_t (*)();
    static const auto next = reinterpret_cast<Fork>(dlsym(RTLD_NEXT, "fork"));
    return next();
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
