#pragma once

#include "Registry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::platform {

// Key paths as Windows takes them: backslash-separated names, each of 1 to 255
// characters, at most 512 deep, with one trailing backslash allowed (any
// number when a key is opened); names compare with ASCII letters folded to
// lower case, other characters exactly.

// A key path's names, folded; empty for the root itself.
using KeyPath = std::vector<std::string>;

inline int folded(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Every character compared, with no early way out, so that compilers compare
// many at once: an export's key lines are compared so, one after another.
inline bool foldedEqual(std::string_view text, std::string_view foldedText)
{
    if (text.size() != foldedText.size())
        return false;
    int differ = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        differ |= folded(static_cast<unsigned char>(text[at])) ^
                  static_cast<unsigned char>(foldedText[at]);
    return differ == 0;
}

std::string foldName(std::string_view name);

// False when the path breaks the rules above. A key line may hold empty names
// but for its first, which the registry editor passes over.
bool splitKeyNames(std::string_view path, std::vector<std::string_view>& names,
                   bool innerEmptyNamesPassed = false);
std::optional<KeyPath> keyPath(std::string_view path);

// Whether a key line's path below its root, as written, is longer than the
// 32 766 UTF-16 units Windows takes of it; it would make a key cut short.
bool longerThanWindowsTakes(std::string_view path);

struct RootName {
    std::string_view name;
    RegistryRoot root;
};

inline constexpr std::array rootNames{
    RootName{"hkey_classes_root", hkeyClassesRoot},
    RootName{"hkey_current_user", hkeyCurrentUser},
    RootName{"hkey_local_machine", hkeyLocalMachine},
    RootName{"hkey_users", hkeyUsers},
    RootName{"hkey_current_config", hkeyCurrentConfig},
};

// The root a name such as "HKEY_LOCAL_MACHINE", in any case, stands for.
inline std::optional<RegistryRoot> rootNamed(std::string_view name)
{
    for (const RootName& root : rootNames) {
        if (foldedEqual(name, root.name))
            return root.root;
    }
    return std::nullopt;
}

inline bool isPredefinedRoot(RegistryRoot root)
{
    return std::any_of(rootNames.begin(), rootNames.end(),
                       [&](const RootName& known) { return known.root == root; });
}

// "[-", the longest root name, the names each after a backslash, one more
// backslash and "]": no longer line names a key.
inline constexpr std::size_t longestKeyLine = 2 + 19 + 512 * (1 + 255) + 2;

} // namespace pelmora::platform
