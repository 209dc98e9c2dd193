#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pelmora::platform {

// A predefined root key, as the 32-bit value Windows gives it.
using RegistryRoot = std::uint32_t;
inline constexpr RegistryRoot hkeyClassesRoot = 0x80000000;
inline constexpr RegistryRoot hkeyCurrentUser = 0x80000001;
inline constexpr RegistryRoot hkeyLocalMachine = 0x80000002;
inline constexpr RegistryRoot hkeyUsers = 0x80000003;
inline constexpr RegistryRoot hkeyCurrentConfig = 0x80000005;

// An open key; only the registry that gave it out knows what it means.
using RegistryHandle = std::uintptr_t;

// The Windows error codes the registry operations answer with.
namespace registry_code {
inline constexpr long success = 0;
inline constexpr long fileNotFound = 2;
inline constexpr long accessDenied = 5;
inline constexpr long invalidHandle = 6;
inline constexpr long moreData = 234;
} // namespace registry_code

// Access mask for opening a key to read it.
inline constexpr std::uint32_t keyRead = 0x20019;

// Value types.
inline constexpr std::uint32_t regSz = 1;
inline constexpr std::uint32_t regExpandSz = 2;
inline constexpr std::uint32_t regBinary = 3;
inline constexpr std::uint32_t regDword = 4;
inline constexpr std::uint32_t regMultiSz = 7;

struct OpenedKey {
    long code = registry_code::success;
    RegistryHandle handle = 0;
};

struct QueriedValue {
    long code = registry_code::success;
    std::uint32_t type = 0;
    // On success the bytes stored in the buffer; with moreData the bytes needed.
    std::uint32_t size = 0;
};

// The three registry operations the program uses, with the codes and sizes of
// RegOpenKeyExA, RegQueryValueExA and RegCloseKey. Key paths, value names and
// string data are in the system's ANSI code page.
class Registry {
public:
    virtual ~Registry() = default;

    virtual OpenedKey openKey(RegistryRoot root, const std::string& ansiPath,
                              std::uint32_t access) = 0;
    virtual QueriedValue queryValue(RegistryHandle key, const std::string& ansiName,
                                    std::span<unsigned char> data) = 0;
    virtual long closeKey(RegistryHandle key) = 0;
};

} // namespace pelmora::platform
