#include "KeyPath.h"

#include "AnsiCodePage.h"

#include <algorithm>

namespace pelmora::platform {

namespace {

constexpr std::size_t maxKeyDepth = 512;
constexpr std::size_t maxKeyNameLength = 255;
// The most UTF-16 units a counted string of the system holds, but its zero.
constexpr std::size_t longestPathUnits = 32766;

} // namespace

std::string foldName(std::string_view name)
{
    std::string result(name);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return static_cast<char>(folded(c)); });
    return result;
}

bool splitKeyNames(std::string_view path, std::vector<std::string_view>& names,
                   bool innerEmptyNamesPassed)
{
    names.clear();
    if (path.ends_with('\\'))
        path.remove_suffix(1);
    if (path.empty())
        return true;
    // Key lines can hold hundreds of short names: a plain loop finds their ends.
    for (std::size_t start = 0, at = 0; at <= path.size(); ++at) {
        // The path's end closes the last name as a backslash would.
        if (at < path.size() && path[at] != '\\')
            continue;
        const std::size_t length = at - start;
        // An empty name is passed over once start has moved: "a\\b" gives a and b, while "\a"
        // fails.
        if (length == 0 && innerEmptyNamesPassed && start != 0) {
            start = at + 1;
            continue;
        }
        if (length == 0 || length > maxKeyNameLength || names.size() == maxKeyDepth)
            return false;
        names.push_back(path.substr(start, length));
        start = at + 1;
    }
    return true;
}

bool longerThanWindowsTakes(std::string_view path)
{
    if (path.size() <= longestPathUnits || !ansiIsUtf8)
        return path.size() > longestPathUnits;
    // UTF-8: a unit for each character, two for one beyond the first plane.
    std::size_t units = 0;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80 ? 1 + (byte >= 0xF0) : 0;
    }
    return units > longestPathUnits;
}

std::optional<KeyPath> keyPath(std::string_view path)
{
    // Windows opens a key named with any number of backslashes after it.
    while (path.ends_with("\\\\"))
        path.remove_suffix(1);
    std::vector<std::string_view> names;
    if (!splitKeyNames(path, names))
        return std::nullopt;
    KeyPath key;
    std::transform(names.begin(), names.end(), std::back_inserter(key), foldName);
    return key;
}

} // namespace pelmora::platform
