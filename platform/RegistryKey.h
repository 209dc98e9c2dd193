/*
 * Ties an open registry handle to the lifetime of one object, which can be moved but not copied.
 */
#pragma once

#include "Registry.h"

#include <optional>

namespace pelmora::platform {

// An open registry key that closes itself.
class RegistryKey {
public:
    static std::optional<RegistryKey> open(Registry& registry, RegistryRoot root,
                                           const std::string& ansiPath, std::uint32_t access);

    RegistryKey(RegistryKey&& other) noexcept;
    // Assignment is ruled out, so a key that is already open cannot have its handle overwritten.
    RegistryKey& operator=(RegistryKey&&) = delete;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    QueriedValue query(const std::string& ansiName, std::span<unsigned char> data) const;

private:
    RegistryKey(Registry& registry, RegistryHandle handle);

    // Not owned: the registry must outlive the key.
    Registry* registry_;
    RegistryHandle handle_;
};

} // namespace pelmora::platform
