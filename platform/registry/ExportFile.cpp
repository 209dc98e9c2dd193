/*
 * Opens a regular file of limited size and reads pieces of it by offset. The size measured at
 * opening bounds every later read.
 */
#include "ExportFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pelmora::platform {

ExportFile::ExportFile(const std::filesystem::path& path)
{
    // Non-blocking, so that opening a FIFO returns at once instead of waiting
    // for a writer; fstat below then turns it away.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uint64_t>(status.st_size) > maxSize) {
        ::close(descriptor);
        return;
    }
    // Taken over only after all checks, so a descriptor closed above is never stored.
    descriptor_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
}

ExportFile::ExportFile(ExportFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
    , size_(std::exchange(other.size_, 0))
{
}

ExportFile& ExportFile::operator=(ExportFile&& other) noexcept
{
    // The old descriptor passes to the other object, whose destructor closes it.
    std::swap(descriptor_, other.descriptor_);
    std::swap(size_, other.size_);
    return *this;
}

ExportFile::~ExportFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::span<const char> ExportFile::read(std::uint64_t offset, std::span<char> into) const
{
    if (descriptor_ < 0 || offset >= size_)
        return {};
    // With 100 bytes in the file, offset 90 and room for 64, this asks for 10.
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset));
    for (;;) {
        // Leaves the file position alone, so reads do not depend on their order. It may deliver
        // less than wanted, and the returned span is cut to match.
        const ssize_t got = ::pread(descriptor_, into.data(), wanted, static_cast<off_t>(offset));
        if (got >= 0)
            return into.first(static_cast<std::size_t>(got));
        if (errno != EINTR)
            return {};
    }
}

} // namespace pelmora::platform
