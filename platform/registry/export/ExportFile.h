#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>

namespace pelmora::platform {

// The export file, opened once and checked on that same handle: an ordinary
// file within the size cap, or else no file at all. A FIFO, a pipe, a terminal
// or another device, or a directory is never read, so it cannot block, and no
// file swapped in by name after the check is ever read.
class ExportFile {
public:
    // Larger files are not read.
    static constexpr std::uint64_t maxSize = 64 * 1024 * 1024;

    explicit ExportFile(const std::filesystem::path& path);
    ExportFile(ExportFile&& other) noexcept
        : handle_(std::exchange(other.handle_, -1))
        , size_(std::exchange(other.size_, 0))
    {
    }
    ExportFile& operator=(ExportFile&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        std::swap(size_, other.size_);
        return *this;
    }
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;
    ~ExportFile();

    // The bytes at offset, never past the size the file had when opened; an
    // empty span at the end, on an error, or when the file was not opened.
    std::span<const char> read(std::uint64_t offset, std::span<char> into) const;

private:
    // A descriptor, or on Windows a HANDLE; -1 when there is none.
    std::intptr_t handle_ = -1;
    std::uint64_t size_ = 0;
};

} // namespace pelmora::platform
