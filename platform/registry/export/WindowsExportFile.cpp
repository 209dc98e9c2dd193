#include "ExportFile.h"

#include <algorithm>
#include <windows.h>

namespace pelmora::platform {

namespace {

HANDLE toHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

ExportFile::ExportFile(const std::filesystem::path& path)
{
    // Shared for writing and deleting, so that the export can be rewritten or
    // removed while a key is open, as on other systems. A directory does not
    // open without FILE_FLAG_BACKUP_SEMANTICS; the handle is not inherited.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    // Pipes, consoles and other devices are no disk files.
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(file);
        return;
    }
    const std::uint64_t size =
        std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
    if (size > maxSize) {
        CloseHandle(file);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    size_ = size;
}

ExportFile::~ExportFile()
{
    if (handle_ != -1)
        CloseHandle(toHandle(handle_));
}

std::span<const char> ExportFile::read(std::uint64_t offset, std::span<char> into) const
{
    if (handle_ == -1 || offset >= size_)
        return {};
    const auto wanted = static_cast<DWORD>(
        std::min<std::uint64_t>({into.size(), size_ - offset, std::uint64_t{MAXDWORD}}));
    // The offset goes with the call, so reads never depend on a file position.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!ReadFile(toHandle(handle_), into.data(), wanted, &got, &at))
        return {};
    return into.first(got);
}

} // namespace pelmora::platform
