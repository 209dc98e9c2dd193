#pragma once

#include "Registry.h"

namespace pelmora::platform {

// The registry operations as straight calls of advapi32's ANSI functions.
class WindowsRegistry final : public Registry {
public:
    OpenedKey openKey(RegistryRoot root, const std::string& ansiPath,
                      std::uint32_t access) override;
    QueriedValue queryValue(RegistryHandle key, const std::string& ansiName,
                            std::span<unsigned char> data) override;
    long closeKey(RegistryHandle key) override;
};

} // namespace pelmora::platform
