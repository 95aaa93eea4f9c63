// The harness of `linklist-demo --check`: compiled together with a student's
// file, it owns main, builds one case's list, calls the student's function
// and reports what came of it to the program on descriptor 3, one record a
// line:
//
//   result V1 V2 ...        the list after head, or the order (task 9)
//   cycle V                 the list loops back to the node holding V
//   broken freed|foreign    the list links a freed node, or memory never allocated
//   allocated N / freed N   the nodes the function allocated (new or malloc) and freed
//   leaked N                nodes still allocated that the result does not hold
//   doublefree SITE FIRST   a node freed again (code addresses of both deletes)
//   fault KIND FREESITE PC...  the run stopped: null, freed, segv, bus, fpe,
//                           ill, abort, cpu, process, syscall; the code
//                           addresses of the calls that were running, the
//                           innermost first
//   oom                     no more memory for the function
//   head ADDRESS            the case's head node (tasks 7, 8), before the call
//   given 1|2               the list returned is a (1) or b (2) itself (tasks 1 to 5)
//   freedhead 1|2           the function freed the head node of a (1) or b (2)
//   changed 1|2 V1 V2 ...   the function changed list a (1) or b (2) (tasks
//                           1 to 5): its values now, as far as they can be read
//   done                    the function returned
//
// Code addresses are offsets into the executable, which the program turns
// into the student's lines. Every block of memory has pages of its own in
// one arena and is never reused: a freed block's pages are made unreadable,
// so a read of a freed node stops the run at the line that reads it; its
// bytes are poisoned (0xfd) first, for gdb, which reads past the protection. Before
// anything of the student's runs, a seccomp filter stops every attempt to
// start a process or to change files (the case runs in a folder of its own,
// under the program's limits).
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <initializer_list>
#include <link.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <new>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

struct Node {
    int data;
    Node* next;
};

#if LINKLIST_TASK == 1
Node* intersection(Node* a, Node* b);
#elif LINKLIST_TASK == 2
Node* difference(Node* a, Node* b);
#elif LINKLIST_TASK == 3
Node* unionOf(Node* a, Node* b);
#elif LINKLIST_TASK == 4
Node* merge(Node* a, Node* b);
#elif LINKLIST_TASK == 5
bool isSubset(Node* a, Node* b, Node*& supplement);
#elif LINKLIST_TASK == 6
bool pairSum(Node* head, int target, int& x, int& y);
#elif LINKLIST_TASK == 7
void insertOrdered(Node* head, int value);
#elif LINKLIST_TASK == 8
void deleteRange(Node* head, int lower, int upper);
#elif LINKLIST_TASK == 9
void josephus(int n, int m, int start, int order[]);
#else
#error "LINKLIST_TASK must be 1 to 9"
#endif

namespace {

// ------------------------------------------------------------ records

const int kRecords = 3;

void put(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = write(kRecords, text, left);
        if (n <= 0) {
            return;
        }
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// A number in decimal, or in hex with its 0x, without the C library (the
// signal handlers call it).
void putNumber(long long value, bool hex = false) {
    char digits[32];
    int at = 31;
    digits[at] = '\0';
    unsigned long long magnitude = value < 0 && !hex ? 0ULL - static_cast<unsigned long long>(value)
                                                     : static_cast<unsigned long long>(value);
    const unsigned base = hex ? 16 : 10;
    do {
        digits[--at] = "0123456789abcdef"[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    if (hex) {
        digits[--at] = 'x';
        digits[--at] = '0';
    } else if (value < 0) {
        digits[--at] = '-';
    }
    put(digits + at);
}

// ------------------------------------------------------------ the arena

const std::size_t kPage = 4096;
const unsigned char kPoison = 0xfd;      // the bytes of a freed block
const std::size_t kArenaPages = 1 << 16; // 256 MiB of address space, taken as used

enum class State : unsigned char { kNone, kLive, kFreed };

struct Block {
    State state;
    bool counted; // allocated by the student's function
    bool node;    // a node of the case's list, or allocated by the student's function
    std::size_t pages;
    std::size_t size;
    std::uintptr_t freeSite; // where it was freed
};

char* arena = nullptr;
std::size_t used = 0;         // pages handed out
Block blocks[kArenaPages];    // by first page
int pageOwner[kArenaPages];   // the first page of the block each page belongs to, -1: none
std::uintptr_t loadBias = 0;  // where the executable lies
std::uintptr_t codeStart = 0; // its code
std::uintptr_t codeEnd = 0;
bool counting = false; // the student's function is running
bool building = false; // the case's list is being built
long long allocatedCount = 0;
long long freedCount = 0;
int doubleFrees = 0;

bool openArena() {
    if (arena != nullptr) {
        return true;
    }
    void* room = mmap(nullptr, kArenaPages * kPage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    arena = static_cast<char*>(room);
    for (int& owner : pageOwner) {
        owner = -1;
    }
    // Where nodes can be: the drawing of a traced run follows no pointer
    // that is not at a block of the arena (one not set yet, say).
    put("arena ");
    putNumber(static_cast<long long>(reinterpret_cast<std::uintptr_t>(arena)));
    put(" ");
    putNumber(static_cast<long long>(kArenaPages * kPage));
    put("\n");
    return true;
}

bool inArena(const void* p) {
    const char* c = static_cast<const char*>(p);
    return arena != nullptr && c >= arena && c < arena + kArenaPages * kPage;
}

// The block a pointer points into, or -1.
int blockOf(const void* p) {
    if (!inArena(p)) {
        return -1;
    }
    return pageOwner[static_cast<std::size_t>(static_cast<const char*>(p) - arena) / kPage];
}

void* take(std::size_t size) {
    if (!openArena()) {
        return nullptr;
    }
    const std::size_t pages = size == 0 ? 1 : (size + kPage - 1) / kPage;
    if (pages > kArenaPages - used) {
        return nullptr;
    }
    const std::size_t first = used;
    used += pages;
    // A node: the case's, or one of the function's the size of a Node (what
    // the library allocates for itself, an input buffer, is no node).
    const bool node = building || (counting && size == sizeof(Node));
    blocks[first] = {State::kLive, counting, node, pages, size, 0};
    for (std::size_t page = first; page < first + pages; ++page) {
        pageOwner[page] = static_cast<int>(first);
    }
    if (counting && node) {
        ++allocatedCount;
    }
    return arena + first * kPage;
}

std::uintptr_t codeOffset(std::uintptr_t address) { return address - loadBias; }

// A return address's offset, moved back into the call that it follows, so
// that it names the line of the call.
std::uintptr_t callOffset(std::uintptr_t returnAddress) { return codeOffset(returnAddress) - 1; }

extern "C" void __libc_free(void*);

// Frees a block: its pages become unreadable and are never handed out
// again. A second free is reported, not done.
void give(void* p, std::uintptr_t site) {
    if (p == nullptr) {
        return;
    }
    if (!inArena(p)) {
        __libc_free(p); // from before the arena, or the C library's own
        return;
    }
    const int index = blockOf(p);
    Block& block = blocks[index];
    if (block.state == State::kFreed) {
        if (doubleFrees++ < 5) {
            put("doublefree ");
            putNumber(static_cast<long long>(callOffset(site)), true);
            put(" ");
            putNumber(static_cast<long long>(callOffset(block.freeSite)), true);
            put("\n");
        }
        return;
    }
    block.state = State::kFreed;
    block.freeSite = site;
    if (counting && block.node) {
        ++freedCount;
    }
    // Poisoned, for a reader that passes the protection (a debugger): every
    // byte kPoison, so a node's next is an address no node can have.
    std::memset(arena + static_cast<std::size_t>(index) * kPage, kPoison, block.size);
    mprotect(arena + static_cast<std::size_t>(index) * kPage, block.pages * kPage, PROT_NONE);
}

// ------------------------------------------------------------ faults

std::uintptr_t programCounter(void* context) {
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

bool inExecutable(std::uintptr_t address) { return address >= codeStart && address < codeEnd; }

void fault(const char* kind, void* context, std::uintptr_t freeSite) {
    put("fault ");
    put(kind);
    put(" ");
    putNumber(static_cast<long long>(freeSite == 0 ? 0 : callOffset(freeSite)), true);
    const std::uintptr_t pc = programCounter(context);
    if (inExecutable(pc)) {
        put(" ");
        putNumber(static_cast<long long>(codeOffset(pc)), true);
    }
    void* frames[32];
    const int count = backtrace(frames, 32);
    for (int i = 0; i < count; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        if (inExecutable(address) && address != pc) {
            put(" ");
            putNumber(static_cast<long long>(callOffset(address)), true);
        }
    }
    put("\n");
    _exit(0);
}

void onSignal(int signal, siginfo_t* info, void* context) {
    switch (signal) {
    case SIGSEGV: {
        const int index = blockOf(info->si_addr);
        if (index >= 0 && blocks[index].state == State::kFreed) {
            fault("freed", context, blocks[index].freeSite);
        }
        fault(reinterpret_cast<std::uintptr_t>(info->si_addr) < kPage ? "null" : "segv", context, 0);
        break;
    }
    case SIGBUS:
        fault("bus", context, 0);
        break;
    case SIGFPE:
        fault("fpe", context, 0);
        break;
    case SIGILL:
        fault("ill", context, 0);
        break;
    case SIGABRT:
        fault("abort", context, 0);
        break;
    case SIGXCPU:
        fault("cpu", context, 0);
        break;
    case SIGSYS: {
        const int call = info->si_syscall;
        const bool signals = call == SYS_kill || call == SYS_tkill || call == SYS_tgkill;
        const bool process = call == SYS_fork || call == SYS_vfork || call == SYS_clone ||
                             call == SYS_execve || call == SYS_execveat
#ifdef SYS_clone3
                             || call == SYS_clone3
#endif
            ;
        fault(signals ? "abort" : process ? "process" : "syscall", context, 0);
        break;
    }
    default:
        fault("segv", context, 0);
    }
}

char signalStack[64 * 1024];

void catchFaults() {
    stack_t stack{};
    stack.ss_sp = signalStack;
    stack.ss_size = sizeof signalStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGSYS}) {
        sigaction(signal, &action, nullptr);
    }
}

// ------------------------------------------------------------ the filter

#if defined(__x86_64__)
const std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
const std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#endif

#define LOAD(field) BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, field))
#define TRAP_IF(nr)                                                                                          \
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (nr), 0, 1), BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP)

// No new process, no program started, no signal sent, no file changed, no
// network: whatever the user running the program may do. Opening a file for
// writing is refused by its flags.
void sealOff() {
    const std::uint32_t writing = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;
    struct sock_filter filter[] = {
        LOAD(arch),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        LOAD(nr),
#if defined(__x86_64__)
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000, 0, 1), // the x32 calls
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        TRAP_IF(SYS_fork),
        TRAP_IF(SYS_vfork),
        TRAP_IF(SYS_open),
        TRAP_IF(SYS_creat),
        TRAP_IF(SYS_unlink),
        TRAP_IF(SYS_rename),
        TRAP_IF(SYS_rmdir),
        TRAP_IF(SYS_mkdir),
        TRAP_IF(SYS_link),
        TRAP_IF(SYS_symlink),
        TRAP_IF(SYS_chmod),
        TRAP_IF(SYS_chown),
#endif
        TRAP_IF(SYS_clone),
#ifdef SYS_clone3
        TRAP_IF(SYS_clone3),
#endif
        TRAP_IF(SYS_execve),
        TRAP_IF(SYS_execveat),
        TRAP_IF(SYS_kill),
        TRAP_IF(SYS_tkill),
        TRAP_IF(SYS_tgkill),
        TRAP_IF(SYS_unlinkat),
        TRAP_IF(SYS_renameat),
        TRAP_IF(SYS_renameat2),
        TRAP_IF(SYS_mkdirat),
        TRAP_IF(SYS_linkat),
        TRAP_IF(SYS_symlinkat),
        TRAP_IF(SYS_fchmodat),
        TRAP_IF(SYS_fchownat),
        TRAP_IF(SYS_truncate),
        TRAP_IF(SYS_ftruncate),
        TRAP_IF(SYS_socket),
        TRAP_IF(SYS_ptrace),
        TRAP_IF(SYS_mount),
        TRAP_IF(SYS_setrlimit),
        TRAP_IF(SYS_prlimit64),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        LOAD(args[2]),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, writing, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) {
        put("fault sealing 0x0\n");
        _exit(0);
    }
}

// Where the executable and its code lie: the first object is the executable.
int findExecutable(dl_phdr_info* info, std::size_t, void*) {
    loadBias = info->dlpi_addr;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0) {
            codeStart = loadBias + segment.p_vaddr;
            codeEnd = codeStart + segment.p_memsz;
        }
    }
    return 1;
}

// Before any initialiser of the student's file: the faults are caught and
// the process is sealed off.
__attribute__((constructor(101))) void prepare() {
    dl_iterate_phdr(findExecutable, nullptr);
    void* frames[1];
    backtrace(frames, 1); // loads the unwinder now, while files may be opened
    catchFaults();
    sealOff();
}

// ------------------------------------------------------------ the case

long long number(const char* text) { return std::strtoll(text, nullptr, 10); }

const std::size_t kMostNodes = 1 << 16;
int seen[kArenaPages]; // the step at which the walk met each block, 0: not met

// Walks the list after head, marking its nodes; writes its values after
// `label`, or where it loops or breaks. False when it did not reach NULL.
bool walkList(const char* label, Node* head, int& step) {
    put(label);
    Node* p = head->next;
    for (std::size_t count = 0; p != nullptr && count < kMostNodes; ++count) {
        const int index = blockOf(p);
        if (index < 0 || blocks[index].state == State::kNone) {
            put("\nbroken foreign\n");
            return false;
        }
        if (blocks[index].state == State::kFreed) {
            put("\nbroken freed\n");
            return false;
        }
        if (seen[index] != 0) {
            put("\ncycle ");
            putNumber(p->data);
            put("\n");
            return false;
        }
        seen[index] = ++step;
        put(" ");
        putNumber(p->data);
        p = p->next;
    }
    put("\n");
    return true;
}

// Marks a head node as held, when it is a live block.
void hold(const Node* head, int& step) {
    const int index = blockOf(head);
    if (index >= 0 && blocks[index].state == State::kLive) {
        seen[index] = ++step;
    }
}

// Nodes held though no list walked reaches them (what is left of a list
// given whose head node the function freed), marked when the leaks are counted.
const Node* heldAtEnd[2 * kMostNodes];
std::size_t heldCount = 0;

// Counts the nodes still allocated that no list holds.
void reportLeaks() {
    for (std::size_t i = 0; i < heldCount; ++i) {
        const int index = blockOf(heldAtEnd[i]);
        if (index >= 0 && seen[index] == 0) {
            seen[index] = -1;
        }
    }
    long long leaked = 0;
    for (std::size_t page = 0; page < used; page += blocks[page].pages) {
        const Block& block = blocks[page];
        if (block.state == State::kLive && block.node && seen[page] == 0) {
            ++leaked;
        }
    }
    put("leaked ");
    putNumber(leaked);
    put("\n");
}

// Reports the list after head: its values, or where it loops or breaks;
// counts what is still allocated and not in it (nor in the lists kept).
void reportList(Node* head, Node* kept1 = nullptr, Node* kept2 = nullptr) {
    int step = 0;
    hold(head, step);
    if (!walkList("result", head, step)) {
        return;
    }
    for (Node* kept : {kept1, kept2}) {
        if (kept != nullptr) {
            hold(kept, step);
            if (!walkList("kept", kept, step)) {
                return;
            }
        }
    }
    reportLeaks();
}

void reportCounts() {
    put("allocated ");
    putNumber(allocatedCount);
    put("\nfreed ");
    putNumber(freedCount);
    put("\n");
}

#if LINKLIST_TASK >= 1 && LINKLIST_TASK <= 5
// The values of a list before the call, to tell whether the function
// changed it.
struct Snapshot {
    int values[kMostNodes];
    const Node* nodes[kMostNodes];
    std::size_t count = 0;
};
Snapshot before[2];

void takeSnapshot(Snapshot& snapshot, const Node* head) {
    snapshot.count = 0;
    for (const Node* p = head->next; p != nullptr && snapshot.count < kMostNodes; p = p->next) {
        snapshot.nodes[snapshot.count] = p;
        snapshot.values[snapshot.count++] = p->data;
    }
}

bool liveBlock(const void* p) {
    const int index = blockOf(p);
    return index >= 0 && blocks[index].state == State::kLive;
}

// The nodes of a list whose head node the function freed, those still
// allocated, are held as the list's: what the function left of them is no
// leak of its own.
void holdWhatIsLeft(const Snapshot& snapshot) {
    for (std::size_t i = 0; i < snapshot.count && heldCount < 2 * kMostNodes; ++i) {
        heldAtEnd[heldCount++] = snapshot.nodes[i];
    }
}

// Says the list's values when they are no longer those of the snapshot; the
// walk stops at a node that is not a live one, or that it has met before.
void tellWhenChanged(const Snapshot& snapshot, const Node* head, int which) {
    static int met[kArenaPages];
    static int walk = 0;
    static int values[kMostNodes];
    ++walk;
    if (!liveBlock(head)) {
        put("freedhead ");
        putNumber(which);
        put("\n");
        return;
    }
    std::size_t count = 0;
    bool whole = true;
    for (const Node* p = head->next; p != nullptr; p = p->next) {
        const int index = blockOf(p);
        if (index < 0 || blocks[index].state != State::kLive || met[index] == walk || count == kMostNodes) {
            whole = false;
            break;
        }
        met[index] = walk;
        values[count++] = p->data;
    }
    bool same = whole && count == snapshot.count;
    for (std::size_t i = 0; same && i < count; ++i) {
        same = values[i] == snapshot.values[i];
    }
    if (same) {
        return;
    }
    put("changed ");
    putNumber(which);
    for (std::size_t i = 0; i < count; ++i) {
        put(" ");
        putNumber(values[i]);
    }
    put("\n");
}
#endif

#if LINKLIST_TASK != 9
// A head node's address: "head" the first list given, "headb" the second,
// "made" the new list's.
[[maybe_unused]] void tellHeadOf(const char* what, const Node* head) {
    put(what);
    putNumber(static_cast<long long>(reinterpret_cast<std::uintptr_t>(head)));
    put("\n");
}

[[maybe_unused]] void tellHead(const Node* head) { tellHeadOf("head ", head); }

// The head node and a node for each value, allocated as the student's are.
Node* buildList(int count, char** values) {
    building = true;
    Node* head = new Node{0, nullptr};
    Node* tail = head;
    for (int i = 0; i < count; ++i) {
        tail->next = new Node{static_cast<int>(number(values[i])), nullptr};
        tail = tail->next;
    }
    building = false;
    return head;
}
#endif

} // namespace

// ------------------------------------------------------------ memory

void* operator new(std::size_t size) {
    if (void* p = take(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* p) noexcept {
    give(p, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}
void operator delete[](void* p) noexcept {
    give(p, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}
void operator delete(void* p, std::size_t) noexcept {
    give(p, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}
void operator delete[](void* p, std::size_t) noexcept {
    give(p, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}

extern "C" {
void* malloc(std::size_t size) { return take(size); }
void free(void* p) { give(p, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0))); }
void* calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > static_cast<std::size_t>(-1) / size) {
        return nullptr;
    }
    return take(count * size); // fresh pages are zero
}
void* realloc(void* p, std::size_t size) {
    void* moved = take(size);
    if (moved != nullptr && p != nullptr) {
        const int index = blockOf(p);
        const std::size_t old = index >= 0 ? blocks[index].size : 0;
        std::memcpy(moved, p, old < size ? old : size);
        give(p, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
    }
    return moved;
}
void* aligned_alloc(std::size_t, std::size_t size) { return take(size); }
void* memalign(std::size_t, std::size_t size) { return take(size); }
int posix_memalign(void** out, std::size_t, std::size_t size) {
    *out = take(size);
    return *out != nullptr ? 0 : ENOMEM;
}
}

// ------------------------------------------------------------ main

int main(int argc, char** argv) {
    try {
#if LINKLIST_TASK >= 1 && LINKLIST_TASK <= 5
        // na a1 ... nb b1 ...
        if (argc < 3) {
            return 2;
        }
        const int na = static_cast<int>(number(argv[1]));
        Node* a = buildList(na, argv + 2);
        Node* b = buildList(static_cast<int>(number(argv[2 + na])), argv + 3 + na);
        tellHead(a);
        tellHeadOf("headb ", b);
        takeSnapshot(before[0], a);
        takeSnapshot(before[1], b);
        counting = true;
#if LINKLIST_TASK == 5
        Node* supplement = nullptr;
        const bool subset = isSubset(a, b, supplement);
#elif LINKLIST_TASK == 1
        Node* made = intersection(a, b);
#elif LINKLIST_TASK == 2
        Node* made = difference(a, b);
#elif LINKLIST_TASK == 3
        Node* made = unionOf(a, b);
#else
        Node* made = merge(a, b);
#endif
        counting = false;
        put("done\n");
#if LINKLIST_TASK == 5
        put(subset ? "answer 1\n" : "answer 0\n");
        Node* made = supplement;
#endif
        tellWhenChanged(before[0], a, 1);
        tellWhenChanged(before[1], b, 2);
        // A list whose head node was freed is not walked (its head cannot be
        // read); what is left of its nodes is held.
        if (!liveBlock(a)) {
            holdWhatIsLeft(before[0]);
            a = nullptr;
        }
        if (!liveBlock(b)) {
            holdWhatIsLeft(before[1]);
            b = nullptr;
        }
        if (made == nullptr) {
            put("nolist\n");
            int step = 0;
            for (Node* kept : {a, b}) {
                if (kept != nullptr) {
                    hold(kept, step);
                    walkList("kept", kept, step);
                }
            }
            reportLeaks();
        } else {
            // A list given, returned as the new one, is walked once, as the result.
            const int given = a != nullptr && made == a ? 1 : b != nullptr && made == b ? 2 : 0;
            if (given != 0) {
                put("given ");
                putNumber(given);
                put("\n");
            }
            if (given == 0) {
                tellHeadOf("made ", made); // the new list's head node, for the drawing of the run
            }
            reportList(made, given == 1 ? nullptr : a, given == 2 ? nullptr : b);
        }
#elif LINKLIST_TASK == 6
        // target count v1 ... vcount
        if (argc < 3) {
            return 2;
        }
        Node* head = buildList(static_cast<int>(number(argv[2])), argv + 3);
        tellHead(head);
        int x = 0;
        int y = 0;
        counting = true;
        const bool found = pairSum(head, static_cast<int>(number(argv[1])), x, y);
        counting = false;
        put("done\n");
        put(found ? "answer 1\n" : "answer 0\n");
        put("pair ");
        putNumber(x);
        put(" ");
        putNumber(y);
        put("\n");
        reportList(head);
#elif LINKLIST_TASK == 7
        // value count v1 ... vcount
        if (argc < 3) {
            return 2;
        }
        Node* head = buildList(static_cast<int>(number(argv[2])), argv + 3);
        tellHead(head);
        counting = true;
        insertOrdered(head, static_cast<int>(number(argv[1])));
        counting = false;
        put("done\n");
        reportList(head);
#elif LINKLIST_TASK == 8
        // lower upper count v1 ... vcount
        if (argc < 4) {
            return 2;
        }
        Node* head = buildList(static_cast<int>(number(argv[3])), argv + 4);
        tellHead(head);
        counting = true;
        deleteRange(head, static_cast<int>(number(argv[1])), static_cast<int>(number(argv[2])));
        counting = false;
        put("done\n");
        reportList(head);
#elif LINKLIST_TASK == 9
        // n m start
        if (argc < 4) {
            return 2;
        }
        const int n = static_cast<int>(number(argv[1]));
        int* order = new int[static_cast<std::size_t>(n) + 1];
        for (int i = 0; i <= n; ++i) {
            order[i] = 0;
        }
        counting = true;
        josephus(n, static_cast<int>(number(argv[2])), static_cast<int>(number(argv[3])), order);
        counting = false;
        put("done\nresult");
        for (int i = 0; i < n; ++i) {
            put(" ");
            putNumber(order[i]);
        }
        long long leaked = 0;
        for (std::size_t page = 0; page < used; page += blocks[page].pages) {
            leaked += blocks[page].state == State::kLive && blocks[page].counted && blocks[page].node ? 1 : 0;
        }
        put("\nleaked ");
        putNumber(leaked);
        put("\n");
#endif
        reportCounts();
    } catch (const std::bad_alloc&) {
        counting = false;
        put("oom\n");
        reportCounts();
    } catch (...) {
        put("fault abort 0x0\n");
    }
    return 0;
}
