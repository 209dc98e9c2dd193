/*
 * Reads one registry value into the caller's string: the UTF-8 names become ANSI, the key is
 * opened and queried, and registryText() turns the stored bytes into text. A failure at any of
 * these steps clears the string and returns false.
 */
#include "KeyValueReader.h"

#include "AnsiCodePage.h"
#include "RegistryKey.h"
#include "RegistryText.h"

#include <algorithm>
#include <array>

namespace pelmora::sysinfo {

KeyValueReader::KeyValueReader(platform::Registry& registry)
    : registry_(registry)
{
}

bool KeyValueReader::GetKeyValue(platform::RegistryRoot KeyRoot, const std::string& KeyName,
                                 const std::string& SubKeyRef, std::string& KeyVal) const
{
    const auto ansiKeyName = platform::utf8ToAnsi(KeyName);
    const auto ansiValueName = platform::utf8ToAnsi(SubKeyRef);
    // Reading needs no more than read access; asking for write rights would be
    // refused to every user but an administrator.
    if (!ansiKeyName || !ansiValueName) {
        KeyVal.clear();
        return false;
    }
    const auto key =
        platform::RegistryKey::open(registry_, KeyRoot, *ansiKeyName, platform::keyRead);
    if (!key.isOpen()) {
        KeyVal.clear();
        return false;
    }
    std::array<unsigned char, bufferSize> buffer{};
    const platform::QueriedValue value = key.query(*ansiValueName, buffer);
    if (value.code != platform::registry_code::success) {
        KeyVal.clear();
        return false;
    }
    // The span must not run past the buffer, whatever size is reported: 1500 would still give 1024
    // bytes.
    const std::size_t stored = std::min<std::size_t>(value.size, buffer.size());
    // KeyVal goes in as the previous text, so a type that registryText() does not convert leaves
    // it unchanged, and the result is still true.
    KeyVal = registryText(value.type, std::span(buffer).first(stored), KeyVal);
    return true;
}

} // namespace pelmora::sysinfo
