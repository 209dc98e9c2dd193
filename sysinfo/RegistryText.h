#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pelmora::sysinfo {

// What KeyVal holds after a value was read: the stored bytes of a string
// (REG_SZ) less one terminating zero, as UTF-8; the decimal text of a REG_DWORD;
// for any other type the text it held before. A value of no bytes reads as empty.
std::string registryText(std::uint32_t type, std::span<const unsigned char> stored,
                         const std::string& previous);

} // namespace pelmora::sysinfo
