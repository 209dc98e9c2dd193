/*
 * Serves registry calls from an export parsed into memory. Opening a key stores a pointer into the
 * hive under a new handle; queries look that handle up and closing removes it. The hive must
 * therefore stay unchanged while keys are open.
 */
#include "HiveRegistry.h"

#include <algorithm>
#include <fstream>

namespace pelmora::platform {

namespace {

// Everything that would change the registry: the hive is read-only.
constexpr std::uint32_t writeAccess = 0x0002 /* KEY_SET_VALUE */ | 0x0004 /* KEY_CREATE_SUB_KEY */
                                      | 0x0020 /* KEY_CREATE_LINK */ | 0x00010000 /* DELETE */
                                      | 0x00040000 /* WRITE_DAC */ | 0x00080000   /* WRITE_OWNER */
                                      | 0x40000000 /* GENERIC_WRITE */ |
                                      0x10000000 /* GENERIC_ALL */;

} // namespace

HiveRegistry::HiveRegistry(Hive hive)
    : hive_(std::move(hive))
{
}

HiveRegistry HiveRegistry::fromFile(const std::filesystem::path& file)
{
    // Only ordinary files: a pipe or a device could block or never end.
    std::error_code error;
    // A file that is absent, unsuitable or too large gives an empty hive, not an error.
    if (!std::filesystem::is_regular_file(file, error))
        return HiveRegistry(Hive{});
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > maxFileSize)
        return HiveRegistry(Hive{});
    // Reads no more than was measured, even if the file grows meanwhile.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream stream(file, std::ios::binary);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cuts the buffer to what really arrived, should the file have shrunk or failed to open.
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    return HiveRegistry(parseRegistryExport(bytes));
}

OpenedKey HiveRegistry::openKey(RegistryRoot root, const std::string& ansiPath,
                                std::uint32_t access)
{
    if (!isPredefinedRoot(root))
        return {registry_code::invalidHandle, 0};
    // Tested before the lookup, so a request to write is denied even where the key does not exist.
    if (access & writeAccess)
        return {registry_code::accessDenied, 0};
    const auto rootKey = hive_.roots.find(root);
    // Stands in for a root the export does not mention. It is static because a pointer into it may
    // be kept in openKeys_ after this call.
    static const HiveKey emptyRoot;
    const HiveKey& start = rootKey == hive_.roots.end() ? emptyRoot : rootKey->second;
    const HiveKey* key = start.find(ansiPath);
    if (!key)
        return {registry_code::fileNotFound, 0};
    // Each opening gets its own handle, even for a key already open, and each needs its own close.
    const RegistryHandle handle = nextHandle_;
    nextHandle_ += 4;
    openKeys_.emplace(handle, key);
    return {registry_code::success, handle};
}

QueriedValue HiveRegistry::queryValue(RegistryHandle key, const std::string& ansiName,
                                      std::span<unsigned char> data)
{
    const auto open = openKeys_.find(key);
    if (open == openKeys_.end())
        return {registry_code::invalidHandle, 0, 0};
    const auto value = open->second->values.find(foldName(ansiName));
    if (value == open->second->values.end())
        return {registry_code::fileNotFound, 0, 0};
    const auto& bytes = value->second.data;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    // Nothing is copied when the buffer is too small: 6 bytes into room for 4 gives moreData with
    // size 6, so the caller can retry with enough room.
    if (bytes.size() > data.size())
        return {registry_code::moreData, value->second.type, size};
    std::copy(bytes.begin(), bytes.end(), data.begin());
    return {registry_code::success, value->second.type, size};
}

long HiveRegistry::closeKey(RegistryHandle key)
{
    // Closing the same handle a second time finds nothing to erase and reports invalidHandle.
    return openKeys_.erase(key) == 1 ? registry_code::success : registry_code::invalidHandle;
}

} // namespace pelmora::platform
