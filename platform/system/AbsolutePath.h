#pragma once

#include <string_view>

namespace pelmora::platform {

// Whose notion of a full path applies.
enum class PathRule { posix, windows };

#ifdef _WIN32
inline constexpr PathRule nativePathRule = PathRule::windows;
#else
inline constexpr PathRule nativePathRule = PathRule::posix;
#endif

// True when the path names the same place whatever the current directory and
// drive: under the POSIX rule it begins with "/"; under the Windows rule it
// begins with a drive letter, a colon and a backslash ("C:\"), or it is a UNC
// path ("\\server\share", alone or followed by a backslash and more).
bool isAbsolutePath(std::string_view utf8Path, PathRule rule);

// True when no NUL cuts the text short. Every system call reads a path only
// up to its first NUL, so "/usr/bin/true\0x" would name /usr/bin/true.
bool isWholePath(std::string_view utf8Path);

} // namespace pelmora::platform
