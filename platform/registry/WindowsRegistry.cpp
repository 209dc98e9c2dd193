/*
 * Passes registry operations to advapi32 and returns its status codes unchanged, carrying handles
 * as integers outside and as HKEY inside.
 */
#include "WindowsRegistry.h"

#include <windows.h>

namespace pelmora::platform {

namespace {

HKEY toHkey(RegistryHandle handle)
{
    return reinterpret_cast<HKEY>(handle);
}

// Windows defines the predefined roots as sign-extended 32-bit values.
HKEY rootHkey(RegistryRoot root)
{
    // The cast through LONG extends the sign bit: 0x80000002 becomes 0xFFFFFFFF80000002 in a
    // 64-bit build.
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

} // namespace

OpenedKey WindowsRegistry::openKey(RegistryRoot root, const std::string& ansiPath,
                                   std::uint32_t access)
{
    HKEY key = nullptr;
    const LONG code = RegOpenKeyExA(rootHkey(root), ansiPath.c_str(), 0, access, &key);
    return {code, code == ERROR_SUCCESS ? reinterpret_cast<RegistryHandle>(key) : 0};
}

QueriedValue WindowsRegistry::queryValue(RegistryHandle key, const std::string& ansiName,
                                         std::span<unsigned char> data)
{
    DWORD type = 0;
    // Goes in as the buffer's capacity and comes out as the value's byte count, which exceeds that
    // capacity when the code is ERROR_MORE_DATA.
    DWORD size = static_cast<DWORD>(data.size());
    const LONG code =
        RegQueryValueExA(toHkey(key), ansiName.c_str(), nullptr, &type, data.data(), &size);
    return {code, type, size};
}

long WindowsRegistry::closeKey(RegistryHandle key)
{
    return RegCloseKey(toHkey(key));
}

} // namespace pelmora::platform
