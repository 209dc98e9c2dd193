#include "FileLookup.h"

#include "AbsolutePath.h"

#include <filesystem>

namespace pelmora::platform {

bool NativeFileLookup::isRegularFile(const std::string& utf8Path) const
{
    // The system would look at the part before a NUL, some other file.
    if (utf8Path.empty() || !isWholePath(utf8Path))
        return false;
    const std::filesystem::path path(std::u8string(utf8Path.begin(), utf8Path.end()));
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace pelmora::platform
