#pragma once

// Whether a copy of the marker helper program (tests/portable/MarkerHelper.cpp)
// was started: at once, with no time given for it to show.

#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <tlhelp32.h>

#include <iterator>
#endif

namespace pelmora::check {

// The file the helper leaves beside itself when it runs.
inline std::filesystem::path ranMarker(const std::filesystem::path& program)
{
    return std::filesystem::path(program.native() + std::filesystem::path::string_type(
                                                        std::filesystem::path(".ran").native()));
}

// Whether a process runs the program now.
inline bool runs(const std::filesystem::path& program)
{
#ifdef _WIN32
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        const HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        wchar_t image[MAX_PATH * 4];
        DWORD length = static_cast<DWORD>(std::size(image));
        std::error_code error;
        found = QueryFullProcessImageNameW(process, 0, image, &length) &&
                std::filesystem::equivalent(std::filesystem::path(std::wstring(image, length)),
                                            program, error);
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
#else
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(program);
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code gone;
        if (std::filesystem::read_symlink(entry.path() / "exe", gone) == wanted)
            return true;
    }
    return false;
#endif
}

// Whether a copy of the helper was started, at once and without waiting: the
// starters return only once their program's exec (CreateProcess) is done, and
// from then on the copy runs until it has left its mark. The processes are
// read before the mark, so a copy that ends in between is seen by its mark.
inline bool wasStarted(const std::filesystem::path& program)
{
    return runs(program) || std::filesystem::exists(ranMarker(program));
}

} // namespace pelmora::check
