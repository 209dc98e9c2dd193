#include "SysInfoLauncher.h"

#include "FileLookup.h"
#include "KeyValueReader.h"
#include "MessageDialog.h"
#include "ProcessStarter.h"

#include <string>

namespace pelmora::sysinfo {

namespace {

// Only such a path names one place whatever the current directory, and names
// it to the system as the registry gave it.
bool isFullPath(const std::string& path, platform::PathRule rule)
{
    return platform::isAbsolutePath(path, rule) && platform::isWholePath(path);
}

} // namespace

SysInfoLauncher::SysInfoLauncher(const KeyValueReader& reader, const platform::FileLookup& files,
                                 platform::ProcessStarter& starter,
                                 platform::MessageDialog& messages, platform::PathRule pathRule)
    : reader_(reader)
    , files_(files)
    , starter_(starter)
    , messages_(messages)
    , pathRule_(pathRule)
{
}

void SysInfoLauncher::StartSysInfo()
{
    bool started = false;
    try {
        started = findAndStart();
    } catch (...) {
        // Whatever went wrong, the user gets the one message below.
    }
    if (!started)
        messages_.show(unavailableMessage);
}

bool SysInfoLauncher::findAndStart()
{
    std::string toolPath;
    if (!reader_.GetKeyValue(platform::hkeyLocalMachine,
                             "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", toolPath)) {
        if (!reader_.GetKeyValue(platform::hkeyLocalMachine,
                                 "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", toolPath))
            return false;
        // An empty or relative folder would put the tool in the current directory.
        if (!isFullPath(toolPath, pathRule_))
            return false;
        const std::string inFolder = toolPath + "\\MSINFO32.EXE";
        if (!files_.isRegularFile(inFolder))
            return false;
        toolPath = inFolder;
    }
    if (!isFullPath(toolPath, pathRule_))
        return false;
    return !starter_.start(toolPath);
}

} // namespace pelmora::sysinfo
