/*
 * Turns the bytes of a registry value into text according to its type, settling the empty case
 * first so that back() has a byte to look at.
 */
#include "RegistryText.h"

#include "AnsiCodePage.h"
#include "Registry.h"

#include <algorithm>

namespace pelmora::sysinfo {

std::string registryText(std::uint32_t type, std::span<const unsigned char> stored,
                         const std::string& previous)
{
    if (stored.empty())
        return {};
    if (type == platform::regSz) {
        // Only the one zero that ends the string goes; any before it are data.
        if (stored.back() == 0)
            stored = stored.first(stored.size() - 1);
        return platform::ansiToUtf8(
            std::string_view(reinterpret_cast<const char*>(stored.data()), stored.size()));
    }
    if (type == platform::regDword) {
        std::uint32_t number = 0;
        // The lowest byte comes first: 10 01 00 00 in hex gives 272. A value shorter than four
        // bytes counts the missing high ones as zero.
        const std::size_t bytes = std::min<std::size_t>(stored.size(), 4);
        for (std::size_t i = 0; i < bytes; ++i)
            number |= std::uint32_t(stored[i]) << (8 * i);
        return std::to_string(number);
    }
    return previous;
}

} // namespace pelmora::sysinfo
