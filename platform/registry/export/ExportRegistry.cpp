#include "ExportRegistry.h"

#include <algorithm>

namespace pelmora::platform {

namespace {

// Everything that would change the registry: the export is read-only.
constexpr std::uint32_t writeAccess = 0x0002 /* KEY_SET_VALUE */ | 0x0004 /* KEY_CREATE_SUB_KEY */
                                      | 0x0020 /* KEY_CREATE_LINK */ | 0x00010000 /* DELETE */
                                      | 0x00040000 /* WRITE_DAC */ | 0x00080000   /* WRITE_OWNER */
                                      | 0x40000000 /* GENERIC_WRITE */ |
                                      0x10000000 /* GENERIC_ALL */;

} // namespace

ExportRegistry::ExportRegistry(std::filesystem::path file)
    : file_(std::move(file))
{
}

OpenedKey ExportRegistry::openKey(RegistryRoot root, const std::string& ansiPath,
                                  std::uint32_t access)
{
    if (!isPredefinedRoot(root))
        return {registry_code::invalidHandle, 0};
    if (access & writeAccess)
        return {registry_code::accessDenied, 0};
    auto path = keyPath(ansiPath);
    if (!path)
        return {registry_code::fileNotFound, 0};
    ExportFile file(file_);
    auto found = lookUpKey(file, root, *path);
    // A root key is always there, even in an empty registry.
    if (!path->empty() && !found.found)
        return {registry_code::fileNotFound, 0};
    const RegistryHandle handle = nextHandle_;
    nextHandle_ += 4;
    openKeys_.emplace(handle, OpenKey{std::move(file), root, std::move(*path), std::move(found)});
    return {registry_code::success, handle};
}

QueriedValue ExportRegistry::queryValue(RegistryHandle key, const std::string& ansiName,
                                        std::span<unsigned char> data)
{
    const auto open = openKeys_.find(key);
    if (open == openKeys_.end())
        return {registry_code::invalidHandle, 0, 0};
    const OpenKey& opened = open->second;
    const auto value = lookUpValue(opened.file, opened.root, opened.path, opened.found,
                                   foldName(ansiName), data.size());
    if (!value)
        return {registry_code::fileNotFound, 0, 0};
    const auto size = static_cast<std::uint32_t>(value->size);
    if (value->size > data.size())
        return {registry_code::moreData, value->type, size};
    std::copy(value->data.begin(), value->data.end(), data.begin());
    return {registry_code::success, value->type, size};
}

long ExportRegistry::closeKey(RegistryHandle key)
{
    // Erasing the entry also closes its file; a second close finds nothing and gives
    // invalidHandle.
    return openKeys_.erase(key) == 1 ? registry_code::success : registry_code::invalidHandle;
}

} // namespace pelmora::platform
