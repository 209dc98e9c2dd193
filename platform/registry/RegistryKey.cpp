#include "RegistryKey.h"

#include <utility>

namespace pelmora::platform {

RegistryKey RegistryKey::open(Registry& registry, RegistryRoot root, const std::string& ansiPath,
                              std::uint32_t access)
{
    const OpenedKey opened = registry.openKey(root, ansiPath, access);
    if (opened.code != registry_code::success)
        return RegistryKey(nullptr, 0, opened.code);
    return RegistryKey(&registry, opened.handle, opened.code);
}

RegistryKey::RegistryKey(Registry* registry, RegistryHandle handle, long openCode)
    : registry_(registry)
    , handle_(handle)
    , openCode_(openCode)
{
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : registry_(std::exchange(other.registry_, nullptr))
    , handle_(other.handle_)
    , openCode_(other.openCode_)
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
