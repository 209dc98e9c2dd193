#pragma once

#include "AbsolutePath.h"

namespace pelmora::platform {
class FileLookup;
class MessageDialog;
class ProcessStarter;
} // namespace pelmora::platform

namespace pelmora::sysinfo {

class KeyValueReader;

inline constexpr char unavailableMessage[] = "System Information Is Unavailable At This Time";

// Finds the system information tool through the registry and starts it, or
// tells the user it is unavailable. Only absolute paths are started or looked
// in, by the path rule given, so nothing is ever taken from the current
// directory, and only paths that no NUL cuts short.
class SysInfoLauncher {
public:
    SysInfoLauncher(const KeyValueReader& reader, const platform::FileLookup& files,
                    platform::ProcessStarter& starter, platform::MessageDialog& messages,
                    platform::PathRule pathRule = platform::nativePathRule);

    void StartSysInfo();

private:
    bool findAndStart();

    const KeyValueReader& reader_;
    const platform::FileLookup& files_;
    platform::ProcessStarter& starter_;
    platform::MessageDialog& messages_;
    platform::PathRule pathRule_;
};

} // namespace pelmora::sysinfo
