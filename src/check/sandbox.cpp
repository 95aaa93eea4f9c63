#include "check/sandbox.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <new>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace check {

namespace {

// What an ending signal removes: the folder and the files the check writes
// in it, as paths made before any signal can come; the child running now.
const char* const kFolderFiles[] = {"student.cpp", "checked", "traced.jsonl"};
char folderToRemove[4096];
char filesToRemove[3][4096 + 16];
volatile sig_atomic_t runningChild = 0;
struct sigaction handlersBefore[4];
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void removeFolderOnSignal(int signalNumber) {
    if (runningChild > 0) {
        kill(-static_cast<pid_t>(runningChild), SIGKILL);
    }
    for (const char* file : filesToRemove) {
        unlink(file);
    }
    rmdir(folderToRemove);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        if (kEndingSignals[i] == signalNumber) {
            sigaction(signalNumber, &handlersBefore[i], nullptr);
        }
    }
    raise(signalNumber); // delivered to the handler before once this one returns
}

void limit(int resource, rlim_t value) {
    const struct rlimit both = {value, value};
    setrlimit(resource, &both);
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void becomeChild(char* const* argv, const char* folder, const Limits& limits, int outputFd,
                              int recordsFd, int errorFd) {
    setpgid(0, 0);
    const int empty = open("/dev/null", O_RDONLY);
    dup2(empty, 0);
    dup2(outputFd, 1);
    dup2(outputFd, 2);
    dup2(recordsFd, 3);
    if (chdir(folder) != 0) {
        const int error = errno;
        (void)!write(errorFd, &error, sizeof error);
        _exit(127);
    }
    if (limits.cpuSeconds > 0) {
        const struct rlimit cpu = {static_cast<rlim_t>(limits.cpuSeconds),
                                   static_cast<rlim_t>(limits.cpuSeconds + 1)};
        setrlimit(RLIMIT_CPU, &cpu);
    }
    if (limits.addressBytes > 0) {
        limit(RLIMIT_AS, static_cast<rlim_t>(limits.addressBytes));
    }
    if (limits.fileBytes > 0) {
        limit(RLIMIT_FSIZE, static_cast<rlim_t>(limits.fileBytes));
    }
    if (limits.noProcesses) {
        limit(RLIMIT_NPROC, 0);
    }
    limit(RLIMIT_CORE, 0);
    for (int fd = 4; fd < 1024; ++fd) {
        if (fd != errorFd) {
            close(fd);
        }
    }
    signal(SIGPIPE, SIG_DFL);
    if (std::strchr(argv[0], '/') != nullptr) {
        execv(argv[0], argv);
    } else {
        execvp(argv[0], argv);
    }
    const int error = errno;
    (void)!write(errorFd, &error, sizeof error);
    _exit(127);
}

// Reads what is there into `into`; false at its end.
bool drain(int fd, std::string& into, std::size_t most, bool& over) {
    char buffer[8192];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
        return errno == EINTR || errno == EAGAIN;
    }
    if (n == 0) {
        return false;
    }
    const std::size_t room = most > into.size() ? most - into.size() : 0;
    into.append(buffer, std::min(room, static_cast<std::size_t>(n)));
    if (static_cast<std::size_t>(n) > room) {
        over = true;
    }
    return true;
}

} // namespace

Finished runProgram(const std::vector<std::string>& argv, const std::string& folder, const Limits& limits) {
    Finished finished;
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    int output[2], records[2], error[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        finished.startError = errno;
        return finished;
    }
    if (pipe2(records, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0) {
        finished.startError = errno;
        close(output[0]);
        close(output[1]);
        return finished;
    }
    const pid_t child = fork();
    const int forkError = errno;
    if (child == 0) {
        // The child's ends lose O_CLOEXEC through dup2; the error pipe keeps it.
        becomeChild(args.data(), folder.c_str(), limits, output[1], records[1], error[1]);
    }
    close(output[1]);
    close(records[1]);
    close(error[1]);
    runningChild = child > 0 ? child : 0;
    if (child < 0) {
        close(output[0]);
        close(records[0]);
        close(error[0]);
        if (forkError == ENOMEM) {
            throw std::bad_alloc(); // no fault of the program run: memory ran out here
        }
        finished.startError = forkError;
        return finished;
    }
    int execError = 0;
    if (read(error[0], &execError, sizeof execError) == static_cast<ssize_t>(sizeof execError)) {
        finished.startError = execError;
    }
    close(error[0]);

    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long long>(limits.wallSeconds * 1000));
    bool interrupted = false;
    bool outputOpen = true;
    bool recordsOpen = true;
    bool recordsOver = false;
    while (outputOpen || recordsOpen) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0 && limits.interruptFirst != 0 && !interrupted) {
            // A chance to say where it was, as at its CPU limit.
            kill(child, limits.interruptFirst);
            interrupted = true;
            deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            continue;
        }
        if (left <= 0) {
            finished.timedOut = true;
            break;
        }
        pollfd fds[2] = {{outputOpen ? output[0] : -1, POLLIN, 0},
                         {recordsOpen ? records[0] : -1, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000))) < 0 && errno != EINTR) {
            break;
        }
        if (outputOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            outputOpen = drain(output[0], finished.output, limits.mostOutput, finished.flooded);
        }
        if (recordsOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            recordsOpen = drain(records[0], finished.records, limits.mostOutput, recordsOver);
        }
        if (finished.flooded) {
            break;
        }
    }
    if (finished.timedOut || finished.flooded) {
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
    }
    close(output[0]);
    close(records[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    runningChild = 0;
    if (finished.timedOut || finished.flooded) {
        kill(-child, SIGKILL); // whatever of its group is left (the compiler's own)
    }
    finished.started = finished.startError == 0;
    if (WIFEXITED(status)) {
        finished.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        finished.signal = WTERMSIG(status);
    }
    return finished;
}

TempFolder::TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/linklist-check-XXXXXX";
    // Moved, not copied, once the folder is made: nothing is left to
    // allocate that could throw with the folder made and no object to remove it.
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = std::move(pattern);
    }
}

void TempFolder::removeOnSignal() const {
    if (path_.empty() || path_.size() >= sizeof folderToRemove) {
        return;
    }
    std::snprintf(folderToRemove, sizeof folderToRemove, "%s", path_.c_str());
    for (std::size_t i = 0; i < std::size(kFolderFiles); ++i) {
        std::snprintf(filesToRemove[i], sizeof filesToRemove[i], "%s/%s", path_.c_str(), kFolderFiles[i]);
    }
    // Installed once: a second folder (an assignment's next entry) only
    // changes what is removed, and the handlers kept are still the program's own.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        // A signal the program was started to ignore ends nothing: it keeps
        // being ignored, and the folder stays until the check removes it.
        sigaction(kEndingSignals[i], nullptr, &handlersBefore[i]);
        if (handlersBefore[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeFolderOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(kEndingSignals[i], &action, nullptr);
    }
}

// The entry `name` of the folder `parent` (a descriptor, or AT_FDCWD), a
// folder with all it holds included, without allocating: the folder is read
// with the system's call into a buffer on the stack (opendir would take
// memory), for a destructor that runs while memory has run out. Folders
// deeper than `depth` below it are left. True when it is gone.
bool removeTree(int parent, const char* name, int depth) {
    if (unlinkat(parent, name, 0) == 0 || errno == ENOENT) {
        return true;
    }
    if (errno != EISDIR && errno != EPERM) {
        return false;
    }
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    struct Entry { // the kernel's struct linux_dirent64
        unsigned long long inode;
        long long offset;
        unsigned short length;
        unsigned char type;
        char name[1];
    };
    alignas(8) char buffer[2048];
    // A pass reads the folder from its start; a second one takes what the
    // removals of the first may have made it skip.
    bool gone = false;
    for (int pass = 0; pass < 2 && !gone; ++pass) {
        lseek(folder, 0, SEEK_SET);
        for (long n; (n = syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0;) {
            for (long at = 0; at < n;) {
                const Entry* entry = reinterpret_cast<const Entry*>(buffer + at);
                at += entry->length;
                if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0) {
                    continue;
                }
                if (depth > 0) {
                    removeTree(folder, entry->name, depth - 1);
                } else {
                    unlinkat(folder, entry->name, 0);
                }
            }
        }
        gone = unlinkat(parent, name, AT_REMOVEDIR) == 0;
    }
    close(folder);
    return gone;
}

TempFolder::~TempFolder() {
    if (path_.empty() || removeTree(AT_FDCWD, path_.c_str(), 32)) {
        return;
    }
    // Deeper than that: with the library's walk, where memory can be had.
    try {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    } catch (const std::bad_alloc&) {
    }
}

} // namespace check
