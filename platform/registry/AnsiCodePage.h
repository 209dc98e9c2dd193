#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora::platform {

// Text inside the program is UTF-8; the registry's ANSI interface speaks the
// system's ANSI code page, which is UTF-8 itself everywhere but on Windows.
#ifdef _WIN32
inline constexpr bool ansiIsUtf8 = false;
#else
inline constexpr bool ansiIsUtf8 = true;
#endif

std::string ansiToUtf8(std::string_view ansi);

// Empty when the text holds a character the code page cannot represent, so a
// best-fit substitute never names another key or value.
std::optional<std::string> utf8ToAnsi(std::string_view utf8);

} // namespace pelmora::platform
