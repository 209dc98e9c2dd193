// Imports registry editor exports with the registry editor itself and answers
// for the two values the launcher reads through advapi32, one line per file.
// Reads Windows paths of exports from its input, one a line; before each
// import it deletes the keys those values live in, under every root the
// exports may name, so that each answer is the file's alone. An import counts
// only when the registry editor ended with status 0 and went on to the
// sentinel export named after the file: a crash or a stop halfway gives no
// answer, only a line saying so.

#include "RegistryAnswer.h"
#include "SystemRegistry.h"

#include <windows.h>

#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char* resetKeys[] = {"SOFTWARE\\Microsoft\\Shared Tools",
                                     "SOFTWARE\\Microsoft\\Shared Tools Location"};
const HKEY resetRoots[] = {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};

constexpr const char* sentinelKey = "Software\\Pelmora Import Sentinel";

void reset()
{
    for (const HKEY root : resetRoots)
        for (const char* key : resetKeys)
            RegDeleteTreeA(root, key);
    RegDeleteTreeA(HKEY_CURRENT_USER, sentinelKey);
}

// The export imported after each file, whose key shows the import got to it.
std::string writeSentinel()
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string file = std::string(folder) + "pelmora-import-sentinel.reg";
    std::ofstream(file, std::ios::binary)
        << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" << sentinelKey << "]\r\n\"Seen\"=\"1\"\r\n";
    return file;
}

bool sentinelSeen()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sentinelKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Why the import does not count, or nothing when it does.
std::string importFailure(const std::string& file, const std::string& sentinel)
{
    std::string command = "regedit.exe /S \"" + file + "\" \"" + sentinel + "\"";
    // Its messages about the lines it rejects go nowhere, not into the answers.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const HANDLE nowhere = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, 0, &inheritable,
                                       OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(nowhere);
    if (!started)
        return "it did not start";
    constexpr DWORD longestImportMs = 60'000;
    const bool ended = WaitForSingleObject(process.hProcess, longestImportMs) == WAIT_OBJECT_0;
    DWORD status = 0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    else
        GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!ended)
        return "it did not end in time";
    if (status != 0)
        return "it ended with status " + std::to_string(status);
    if (!sentinelSeen())
        return "it did not reach the sentinel export";
    return {};
}

} // namespace

int main()
{
    const auto registry = pelmora::platform::systemRegistry();
    const std::string sentinel = writeSentinel();
    for (std::string file; std::getline(std::cin, file);) {
        if (!file.empty() && file.back() == '\r')
            file.pop_back();
        reset();
        if (const std::string failure = importFailure(file, sentinel); !failure.empty())
            std::cout << "no answer: the registry editor's import of " << file
                      << " failed: " << failure << std::endl;
        else
            std::cout << pelmora::check::launcherAnswer(*registry) << std::endl;
    }
    DeleteFileA(sentinel.c_str());
    reset();
    return 0;
}
