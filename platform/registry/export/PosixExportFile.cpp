#include "ExportFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::platform {

ExportFile::ExportFile(const std::filesystem::path& path)
{
    // Non-blocking, so that opening a FIFO returns at once instead of waiting
    // for a writer, and no controlling terminal, so that a terminal given as
    // the file never becomes ours; fstat below then turns both away.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uint64_t>(status.st_size) > maxSize) {
        ::close(descriptor);
        return;
    }
    handle_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
}

ExportFile::~ExportFile()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

std::span<const char> ExportFile::read(std::uint64_t offset, std::span<char> into) const
{
    if (handle_ < 0 || offset >= size_)
        return {};
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset));
    for (;;) {
        const ssize_t got =
            ::pread(static_cast<int>(handle_), into.data(), wanted, static_cast<off_t>(offset));
        if (got >= 0)
            return into.first(static_cast<std::size_t>(got));
        if (errno != EINTR)
            return {};
    }
}

} // namespace pelmora::platform
