#include "ProcessStarter.h"

#include "AbsolutePath.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelmora::platform {

namespace {

void closeBoth(const int fds[2])
{
    close(fds[0]);
    close(fds[1]);
}

// Where close_range is refused (kernels before 5.9, or a sandbox that forbids
// it) descriptors are closed one by one up to the soft limit, bounded so that
// an unlimited soft limit cannot stall the start.
constexpr rlim_t mostDescriptorsClosedOneByOne = rlim_t{1} << 20;

unsigned descriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return static_cast<unsigned>(mostDescriptorsClosedOneByOne);
    return static_cast<unsigned>(std::min(limit.rlim_cur, mostDescriptorsClosedOneByOne));
}

// Async-signal-safe, for the child after fork.
void closeRange(unsigned first, unsigned last, unsigned limit)
{
    if (first > last || close_range(first, last, 0) == 0)
        return;
    for (unsigned fd = first; fd <= last && fd < limit; ++fd)
        close(static_cast<int>(fd));
}

// Leaves the program only its standard input, output and error, and the
// status pipe, which closes itself when the exec succeeds.
void closeInheritedDescriptors(int statusPipe, unsigned limit)
{
    constexpr unsigned firstAfterStandard = 3;
    constexpr unsigned highest = ~0U;
    const auto keep = static_cast<unsigned>(statusPipe);
    if (keep < firstAfterStandard) {
        closeRange(firstAfterStandard, highest, limit);
        return;
    }
    closeRange(firstAfterStandard, keep - 1, limit);
    closeRange(keep + 1, highest, limit);
}

// Ignored signals and the signal mask survive exec; a program started from a
// background job or with some signal blocked would otherwise keep them.
void resetSignals()
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        if (signalNumber != SIGKILL && signalNumber != SIGSTOP)
            sigaction(signalNumber, &byDefault, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The grandchild writes this to the status pipe just before it execs; a
// failed exec follows it with its errno, and any failure before it is told by
// its errno alone. A child the kernel kills inside the exec, past the point
// where exec can no longer return (segments it cannot map), dies by SIGSEGV
// with the pipe closed, exactly as a program that crashes at once: nothing
// tells the two apart, so it counts as started.
constexpr int execReached = 0;

// Async-signal-safe.
void tell(int statusPipe, int word)
{
    (void)!write(statusPipe, &word, sizeof word);
}

// Reads the status pipe to its end, which comes when the last child holding
// it has exec'd or died. Returns the number of bytes read.
std::size_t readStatus(int statusPipe, int (&words)[2])
{
    auto* bytes = reinterpret_cast<char*>(words);
    std::size_t got = 0;
    while (got < sizeof words) {
        const ssize_t count = read(statusPipe, bytes + got, sizeof words - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    return got;
}

// A child that died before it reached exec wrote nothing: the program was not
// started, whatever the way it died.
std::error_code startOutcome(const int (&words)[2], std::size_t bytes)
{
    if (bytes == 0)
        return std::make_error_code(std::errc::no_child_process);
    if (bytes == sizeof words[0])
        return words[0] == execReached ? std::error_code()
                                       : std::error_code(words[0], std::generic_category());
    if (bytes == sizeof words && words[0] == execReached)
        return {words[1], std::generic_category()};
    return std::make_error_code(std::errc::io_error);
}

// Reaps the first child and tells whether it ended other than by its own
// _exit(0) once the grandchild was made. Where this program was given SIGCHLD
// ignored, the kernel reaps it and its status is gone; the pipe then speaks
// for both children.
bool firstChildFailed(pid_t child)
{
    int status = 0;
    pid_t reaped;
    while ((reaped = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (reaped < 0)
        return false;
    return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

} // namespace

// Forks twice so the program is adopted by init and never left a zombie. The
// status pipe closes itself at a successful exec, so "not found", "not
// executable", "not a program" and a child that died on the way all come back
// as errors. The program gets descriptors 0 to 2 only, every signal at its
// default and none blocked, and a session of its own, whatever this program
// was itself given.
std::error_code NativeProcessStarter::start(const std::string& utf8Path)
{
    if (!isWholePath(utf8Path))
        return std::make_error_code(std::errc::invalid_argument);
    const unsigned limit = descriptorLimit();
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return {errno, std::generic_category()};

    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        closeBoth(report);
        return {error, std::generic_category()};
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on: the copy holds the other
        // threads' locks as they were. Hence _Fork, not fork; posix_spawn is
        // not async-signal-safe, and glibc's counts a child killed before its
        // exec as a start.
        close(report[0]);
        const pid_t grandchild = _Fork();
        if (grandchild < 0) {
            tell(report[1], errno);
            _exit(1);
        }
        if (grandchild > 0)
            _exit(0);
        if (setsid() < 0) {
            tell(report[1], errno);
            _exit(127);
        }
        resetSignals();
        closeInheritedDescriptors(report[1], limit);
        char* const argv[] = {const_cast<char*>(utf8Path.c_str()), nullptr};
        tell(report[1], execReached);
        execv(utf8Path.c_str(), argv);
        tell(report[1], errno);
        _exit(127);
    }

    close(report[1]);
    int words[2] = {};
    const std::size_t bytes = readStatus(report[0], words);
    close(report[0]);
    // The first child is reaped whatever the pipe said, or it stays a zombie.
    const bool firstFailed = firstChildFailed(child);
    if (const std::error_code outcome = startOutcome(words, bytes))
        return outcome;
    return firstFailed ? std::make_error_code(std::errc::no_child_process) : std::error_code();
}

} // namespace pelmora::platform
