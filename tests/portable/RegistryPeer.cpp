// Imports registry editor exports with the registry editor itself and answers
// for the two values the launcher reads through advapi32, one line per file.
// Reads Windows paths of exports from its input, one a line; before each
// import it deletes the keys those values live in, under every root the
// exports may name, so that each answer is the file's alone.

#include "RegistryAnswer.h"
#include "SystemRegistry.h"

#include <windows.h>

#include <iostream>
#include <string>

namespace {

constexpr const char* resetKeys[] = {"SOFTWARE\\Microsoft\\Shared Tools",
                                     "SOFTWARE\\Microsoft\\Shared Tools Location"};
const HKEY resetRoots[] = {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};

void reset()
{
    for (const HKEY root : resetRoots)
        for (const char* key : resetKeys)
            RegDeleteTreeA(root, key);
}

// False when the registry editor could not be started or did not end in time.
bool import(const std::string& file)
{
    std::string command = "regedit.exe /S \"" + file + "\"";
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
        return false;
    constexpr DWORD longestImportMs = 60'000;
    const bool ended = WaitForSingleObject(process.hProcess, longestImportMs) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

} // namespace

int main()
{
    const auto registry = pelmora::platform::systemRegistry();
    for (std::string file; std::getline(std::cin, file);) {
        if (!file.empty() && file.back() == '\r')
            file.pop_back();
        reset();
        if (!import(file))
            std::cout << "the registry editor did not import " << file << std::endl;
        else
            std::cout << pelmora::check::launcherAnswer(*registry) << std::endl;
    }
    reset();
    return 0;
}
