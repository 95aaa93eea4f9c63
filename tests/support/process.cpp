/*
 * Runs a command as a child process, feeds its standard input, collects what it writes, and
 * reports its status, timeout and peak memory. The variants on pipes or files each fill in a
 * Redirection and share one fork-and-poll loop; the terminal variant forks onto a pseudo-terminal
 * and plays scripted steps instead. Both start the program through the same exec helper and end in
 * the same wait, which keeps to the deadline set when the run began.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(20);

// Called in the child after the fork, so the test process keeps its own environment.
void applyEnvironment(const Environment& env) {
    for (const auto& [name, value] : env) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

[[noreturn]] void execCommand(const Command& command, const Environment& env) {
    applyEnvironment(env);
    // The program starts as from an interactive shell, whatever the suite was
    // started from: a job started in the background of a script inherits
    // SIGINT and SIGQUIT ignored, and the tests of Ctrl-C would test that.
    for (int ending : {SIGINT, SIGQUIT}) {
        signal(ending, SIG_DFL);
    }
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and the stdio buffers copied
    // from the test process, which would otherwise be flushed twice.
    _exit(127);
}

int decodeStatus(int raw) {
    if (WIFEXITED(raw)) {
        return WEXITSTATUS(raw);
    }
    // A child killed by SIGKILL (9) gives 137, as a shell would report it.
    return WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
}

// Reads what is there; false at the end of the stream.
bool drainInto(int fd, std::string& sink) {
    char buf[65536];
    const ssize_t got = read(fd, buf, sizeof buf);
    if (got > 0) {
        sink.append(buf, static_cast<std::size_t>(got));
        return true;
    }
    // A read of 0 is the end of the stream. An interrupted or empty read keeps it open; another
    // error ends it, such as the EIO Linux gives on a pseudo-terminal whose program has gone.
    return got < 0 && (errno == EINTR || errno == EAGAIN);
}

// How the child's standard streams differ from the three pipes.
struct Redirection {
    bool stdinClosed = false;
    bool stdinNonBlocking = false;
    int sendDelayMs = 0;    // the input is sent this long after the start
    std::string stdinPath;  // standard input read from this file
    std::string stdoutPath; // standard output written to this file
};

void redirectInChild(int fd, const std::string& path, int flags) {
    const int file = open(path.c_str(), flags);
    if (file < 0 || dup2(file, fd) < 0) {
        _exit(127);
    }
    close(file);
}

// Must come after the pipes are put on 0, 1 and 2, since it replaces some of them.
void applyRedirection(const Redirection& redirection) {
    if (redirection.stdinClosed) {
        close(0);
    }
    if (!redirection.stdinPath.empty()) {
        redirectInChild(0, redirection.stdinPath, O_RDONLY);
    }
    if (!redirection.stdoutPath.empty()) {
        // Without O_CREAT or O_TRUNC, the file must already exist and keeps any bytes beyond those
        // written.
        redirectInChild(1, redirection.stdoutPath, O_WRONLY);
    }
}

// A new temporary file holding the text; its path.
std::string temporaryFile(const std::string& text) {
    // mkstemp writes the chosen name over the X's, so this has to be a writable array.
    char path[] = "/tmp/linklist-input-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        std::abort();
    }
    // write may take only part of the text, so the loop goes on from where it stopped.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) {
            std::abort();
        }
        done += static_cast<std::size_t>(wrote);
    }
    close(fd);
    return path;
}

// Waits for the child (killing it past the deadline); its status and peak
// memory go into the result.
void finishChild(pid_t pid, RunResult& result, Clock::time_point deadline) {
    int raw = 0;
    rusage usage{};
    while (wait4(pid, &raw, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            // This wait blocks until the killed child is reaped, so that its status and usage are
            // filled in and no zombie is left.
            wait4(pid, &raw, 0, &usage);
            break;
        }
        usleep(1000);
    }
    result.status = decodeStatus(raw);
    result.peakKb = usage.ru_maxrss;
}

RunResult runWithPipes(const std::string& input, const Environment& env, const Redirection& redirection,
                       const Command& command) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        std::abort();
    }
    if (redirection.stdinNonBlocking) {
        fcntl(in[0], F_SETFL, O_NONBLOCK); // the file description the child reads
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The child must not keep its copy of in[1]: with a writer still open, its standard input
        // would never reach the end.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        applyRedirection(redirection);
        execCommand(command, env);
    }
    // The parent drops the child's ends for the same reason: reading out and err ends only when no
    // writer is left.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Writing to a child that has already exited then fails with EPIPE instead of killing the test
    // process. The setting stays in force after the call.
    signal(SIGPIPE, SIG_IGN);
    // A blocking write of a large input could deadlock, with the child stuck on a full output pipe
    // that nobody reads.
    fcntl(in[1], F_SETFL, O_NONBLOCK);

    RunResult result;
    std::size_t sent = 0;
    bool outOpen = true, errOpen = true;
    const auto deadline = Clock::now() + kTimeout;
    const auto sendFrom = Clock::now() + std::chrono::milliseconds(redirection.sendDelayMs);
    while ((outOpen || errOpen) && Clock::now() < deadline) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
        const bool sending = in[1] >= 0 && Clock::now() >= sendFrom;
        // The input end is polled only while there is something to send, or a writable pipe would
        // wake the loop at once. The 100 ms limit lets the send delay and the deadline be checked
        // again.
        poll(fds, sending ? 3 : 2, 100);
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) {
            outOpen = drainInto(out[0], result.out);
        }
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            errOpen = drainInto(err[0], result.err);
        }
        if (sending && (fds[2].revents & (POLLOUT | POLLERR))) {
            const ssize_t wrote = write(in[1], input.data() + sent, input.size() - sent);
            if (wrote > 0) {
                sent += static_cast<std::size_t>(wrote);
            }
            if (wrote < 0 && errno != EAGAIN) {
                // The child no longer reads: counting the rest as sent makes the next test close
                // the pipe.
                sent = input.size();
            }
        }
        // Closing the pipe is what gives the child its end of input. Empty input gets here on the
        // first pass after the delay.
        if (sending && sent >= input.size()) {
            close(in[1]);
            in[1] = -1;
        }
    }
    if (in[1] >= 0) {
        close(in[1]);
    }
    close(out[0]);
    close(err[0]);
    // The same deadline goes on, so a child that closes its outputs but keeps running has only the
    // remaining time.
    finishChild(pid, result, deadline);
    return result;
}

} // namespace

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* programPath() { return LINKLIST_DEMO_PATH; }

Command programCommand() { return {programPath()}; }

RunResult runPiped(const std::string& input, const Environment& env, bool stdinClosed,
                   const Command& command) {
    Redirection redirection;
    redirection.stdinClosed = stdinClosed;
    return runWithPipes(input, env, redirection, command);
}

Command programWith(const std::vector<std::string>& arguments) {
    Command command = programCommand();
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

RunResult runFromFile(const std::string& input, const std::string& stdoutPath, const Command& command,
                      const Environment& env) {
    Redirection redirection;
    redirection.stdinPath = temporaryFile(input);
    redirection.stdoutPath = stdoutPath;
    RunResult result = runWithPipes("", env, redirection, command);
    // The child opens the file by its path, so it can be removed only once the run is over.
    unlink(redirection.stdinPath.c_str());
    return result;
}

RunResult runWithStdinFrom(const std::string& path) {
    Redirection redirection;
    redirection.stdinPath = path;
    return runWithPipes("", {}, redirection, programCommand());
}

RunResult runPipedNonBlocking(const std::string& input, int delayMs) {
    Redirection redirection;
    redirection.stdinNonBlocking = true;
    redirection.sendDelayMs = delayMs;
    return runWithPipes(input, {}, redirection, programCommand());
}

RunResult runAtTerminal(const std::vector<TerminalStep>& steps, const Environment& env,
                        const Command& command, unsigned short columns) {
    int master = -1;
    winsize size{};
    size.ws_row = 50;
    size.ws_col = columns;
    // forkpty puts the child's standard input, output and error all on the terminal, so everything
    // lands in result.out and result.err stays empty.
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        execCommand(command, env);
    }
    RunResult result;
    const auto deadline = Clock::now() + kTimeout;
    std::size_t step = 0;
    std::size_t searchFrom = 0; // each step waits for output after the last match
    bool open = true;
    while (open && Clock::now() < deadline) {
        // An empty `until` matches at searchFrom at once, so its step is played without waiting.
        const std::size_t found =
            step < steps.size() ? result.out.find(steps[step].until, searchFrom) : std::string::npos;
        if (found != std::string::npos) {
            // With "menu menu" shown and two steps waiting for "menu", the first matches at 0 and
            // searching resumes at 4, so the second matches at 5.
            searchFrom = found + steps[step].until.size();
            const std::string& keys = steps[step].keys;
            if (steps[step].signal != 0) {
                kill(pid, steps[step].signal);
            } else if (write(master, keys.data(), keys.size()) < 0) {
                break;
            }
            ++step;
            // Tries the next step before reading more, since output already collected may satisfy
            // it too.
            continue;
        }
        pollfd fd = {master, POLLIN, 0};
        if (poll(&fd, 1, 100) > 0) {
            open = drainInto(master, result.out);
        }
    }
    close(master);
    finishChild(pid, result, deadline);
    return result;
}
