// Stands in for the system information tool: leaves a file beside itself
// ("<its own path>.ran") to show that it was started, and which copy ran.
#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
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

} // namespace

int main()
{
    std::filesystem::path marker = ownPath();
    marker += ".ran";
    std::ofstream(marker) << "ran\n";
    return 0;
}
