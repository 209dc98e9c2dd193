#pragma once

#include <string>
#include <system_error>

namespace pelmora::platform {

// Starts programs by their full path.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;

    // Starts the program with no arguments, in a normal focused window where
    // the system has windows, and does not wait for it. An empty error code
    // means it started; a path that names no startable program is an error,
    // and so is a path that a NUL cuts short.
    virtual std::error_code start(const std::string& utf8Path) = 0;
};

// The operating system's own way, with no shell in between.
class NativeProcessStarter final : public ProcessStarter {
public:
    std::error_code start(const std::string& utf8Path) override;
};

} // namespace pelmora::platform
