#include "ProcessStarter.h"

#include "AbsolutePath.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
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

} // namespace

// Forks twice so the program is adopted by init and never left a zombie; the
// grandchild reports a failed exec through a close-on-exec pipe, so "not
// found", "not executable" and "not a program" all come back as errors. The
// program gets descriptors 0 to 2 only, every signal at its default and none
// blocked, whatever this program was itself given.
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
        // Only async-signal-safe calls from here on.
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(1);
        }
        if (grandchild > 0)
            _exit(0);
        setsid();
        resetSignals();
        closeInheritedDescriptors(report[1], limit);
        char* const argv[] = {const_cast<char*>(utf8Path.c_str()), nullptr};
        execv(utf8Path.c_str(), argv);
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got == sizeof error)
        return {error, std::generic_category()};
    if (got != 0)
        return std::make_error_code(std::errc::io_error);
    return {};
}

} // namespace pelmora::platform
