#include "ProcessStarter.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelmora::platform {

namespace {

void closeBoth(const int fds[2])
{
    close(fds[0]);
    close(fds[1]);
}

} // namespace

// Forks twice so the program is adopted by init and never left a zombie; the
// grandchild reports a failed exec through a close-on-exec pipe, so "not
// found", "not executable" and "not a program" all come back as errors.
std::error_code NativeProcessStarter::start(const std::string& utf8Path)
{
    int report[2];
    if (pipe(report) != 0)
        return {errno, std::generic_category()};
    fcntl(report[0], F_SETFD, FD_CLOEXEC);
    fcntl(report[1], F_SETFD, FD_CLOEXEC);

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
