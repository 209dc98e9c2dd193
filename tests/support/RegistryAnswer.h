#pragma once

// What a registry answers for the two values the launcher reads, as one line
// of text, so that two registries can be compared by their lines.
#include "Registry.h"

#include <array>
#include <cstdio>
#include <string>

namespace pelmora::check {

struct AskedValue {
    const char* key;
    const char* name;
};

inline constexpr std::array<AskedValue, 2> launcherValues{
    AskedValue{"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"},
    AskedValue{"SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO"},
};

// "open CODE", "query CODE", or the type, size and bytes of the value.
inline std::string answer(platform::Registry& registry, const AskedValue& asked)
{
    const auto key = registry.openKey(platform::hkeyLocalMachine, asked.key, platform::keyRead);
    if (key.code != platform::registry_code::success)
        return "open " + std::to_string(key.code);
    std::array<unsigned char, 4096> data{};
    const auto value = registry.queryValue(key.handle, asked.name, data);
    registry.closeKey(key.handle);
    if (value.code != platform::registry_code::success)
        return "query " + std::to_string(value.code);
    std::string text = "type " + std::to_string(value.type) + " size " + std::to_string(value.size);
    if (value.size > 0)
        text += " data ";
    for (std::uint32_t at = 0; at < value.size; ++at) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", data[at]);
        text += hex;
    }
    return text;
}

inline std::string launcherAnswer(platform::Registry& registry)
{
    return answer(registry, launcherValues[0]) + " | " + answer(registry, launcherValues[1]);
}

} // namespace pelmora::check
