#pragma once

#include "Registry.h"

namespace pelmora::platform {

// A registry key that closes itself. Opening may fail; the key then holds
// nothing to close.
class RegistryKey {
public:
    static RegistryKey open(Registry& registry, RegistryRoot root, const std::string& ansiPath,
                            std::uint32_t access);

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&&) = delete;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    bool isOpen() const { return registry_ != nullptr; }

    // Only for an open key.
    QueriedValue query(const std::string& ansiName, std::span<unsigned char> data) const;

private:
    RegistryKey(Registry* registry, RegistryHandle handle);

    Registry* registry_;
    RegistryHandle handle_;
};

} // namespace pelmora::platform
