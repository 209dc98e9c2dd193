#include "AbsolutePath.h"

namespace pelmora::platform {

namespace {

bool isDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "\\server\share" and below; a missing server or share leaves a path that
// Windows would read against the current drive.
bool isUncPath(std::string_view path)
{
    if (!path.starts_with("\\\\"))
        return false;
    path.remove_prefix(2);
    const std::size_t serverEnd = path.find('\\');
    if (serverEnd == 0 || serverEnd == std::string_view::npos)
        return false;
    const std::string_view share = path.substr(serverEnd + 1);
    return !share.empty() && share.front() != '\\';
}

} // namespace

bool isAbsolutePath(std::string_view utf8Path, PathRule rule)
{
    if (rule == PathRule::posix)
        return utf8Path.starts_with('/');
    if (utf8Path.size() >= 3 && isDriveLetter(utf8Path[0]) && utf8Path[1] == ':' &&
        utf8Path[2] == '\\')
        return true;
    return isUncPath(utf8Path);
}

bool isWholePath(std::string_view utf8Path)
{
    return utf8Path.find('\0') == std::string_view::npos;
}

} // namespace pelmora::platform
