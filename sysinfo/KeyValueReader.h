#pragma once

#include "Registry.h"

#include <string>

namespace pelmora::sysinfo {

// Reads one named registry value as text.
class KeyValueReader {
public:
    static constexpr std::size_t bufferSize = 1024;

    explicit KeyValueReader(platform::Registry& registry);

    // True when the key opened and the value was read; KeyVal then holds the
    // value as text (see registryText). False, with KeyVal empty, otherwise.
    bool GetKeyValue(platform::RegistryRoot KeyRoot, const std::string& KeyName,
                     const std::string& SubKeyRef, std::string& KeyVal) const;

private:
    platform::Registry& registry_;
};

} // namespace pelmora::sysinfo
