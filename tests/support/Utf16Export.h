#pragma once

// Registry editor exports in UTF-16LE, the form version 5 is written in, made
// from the tests' own text.
#include <optional>
#include <string>
#include <string_view>

namespace pelmora::check {

// The units as little-endian bytes.
inline std::string utf16Bytes(std::u16string_view units)
{
    std::string bytes;
    bytes.reserve(2 * units.size());
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// UTF-8 as UTF-16 units; none when it is not well-formed UTF-8.
inline std::optional<std::u16string> utf16FromUtf8(std::string_view utf8)
{
    std::u16string units;
    units.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC0 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF8 ? 4
                                                 : 0;
        if (length == 0 || at + length > utf8.size())
            return std::nullopt;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[at + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = code << 6 | (next & 0x3F);
        }
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return std::nullopt;
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        at += length;
    }
    return units;
}

// The text with "\r\n" for every "\n", as the registry editor writes lines.
inline std::string crlfLines(std::string_view text)
{
    std::string lines;
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    return lines;
}

// Well-formed UTF-8 in UTF-16LE, without a byte-order mark.
inline std::string utf16Text(std::string_view utf8)
{
    return utf16Bytes(utf16FromUtf8(utf8).value());
}

// A version 5 export's bytes: the byte-order mark, then the units.
inline std::string utf16Export(std::u16string_view units)
{
    return "\xFF\xFE" + utf16Bytes(units);
}

inline std::string utf16Export(std::string_view utf8)
{
    return "\xFF\xFE" + utf16Text(utf8);
}

} // namespace pelmora::check
