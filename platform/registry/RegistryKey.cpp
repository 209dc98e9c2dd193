/*
 * Ties an opened registry handle to an object's lifetime, with registry_ doubling as the open
 * flag: null means there is nothing to close or query.
 */
#include "RegistryKey.h"

#include <utility>

namespace pelmora::platform {

RegistryKey RegistryKey::open(Registry& registry, RegistryRoot root, const std::string& ansiPath,
                              std::uint32_t access)
{
    const OpenedKey opened = registry.openKey(root, ansiPath, access);
    if (opened.code != registry_code::success)
        return RegistryKey(nullptr, 0);
    // The key keeps a bare pointer, so the registry must outlive it.
    return RegistryKey(&registry, opened.handle);
}

RegistryKey::RegistryKey(Registry* registry, RegistryHandle handle)
    : registry_(registry)
    , handle_(handle)
{
}

// Nulling the source's registry_ makes its destructor skip closeKey, so the handle is closed once.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : registry_(std::exchange(other.registry_, nullptr))
    , handle_(other.handle_)
{
}

RegistryKey::~RegistryKey()
{
    if (registry_)
        registry_->closeKey(handle_);
}

QueriedValue RegistryKey::query(const std::string& ansiName, std::span<unsigned char> data) const
{
    return registry_->queryValue(handle_, ansiName, data);
}

} // namespace pelmora::platform
