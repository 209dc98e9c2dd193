// Stands in for the system information tool: leaves a file beside itself
// ("<its own path>.ran") to show that it was started, and which copy ran. On
// Linux the file also tells what the program was given: its open descriptors
// and its ignored and blocked signals, as the kernel shows them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <vector>
#endif

namespace {

std::filesystem::path ownPath()
{
#ifdef _WIN32
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    return std::filesystem::path(std::wstring(path, length));
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

#ifndef _WIN32
// Read before anything else is opened, and without the listing's own descriptor.
std::string openDescriptors()
{
    DIR* listing = opendir("/proc/self/fd");
    if (!listing)
        return "unknown";
    std::vector<int> open;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && std::atoi(name.c_str()) != dirfd(listing))
            open.push_back(std::atoi(name.c_str()));
    }
    closedir(listing);
    std::sort(open.begin(), open.end());
    std::string shown;
    for (const int fd : open)
        shown += (shown.empty() ? "" : " ") + std::to_string(fd);
    return shown;
}

std::string signalLines()
{
    std::ifstream status("/proc/self/status");
    std::string lines;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigIgn:") || line.starts_with("SigBlk:"))
            lines += line + "\n";
    }
    return lines;
}
#endif

} // namespace

int main()
{
    std::ostringstream report;
    report << "ran\n";
#ifndef _WIN32
    report << "descriptors: " << openDescriptors() << "\n";
    report << signalLines();
#endif
    // Written aside and renamed, so a reader never sees half of it.
    std::filesystem::path marker = ownPath();
    marker += ".ran";
    std::filesystem::path partial = marker;
    partial += ".part";
    std::ofstream(partial) << report.str();
    std::error_code ignored;
    std::filesystem::rename(partial, marker, ignored);
    return 0;
}
