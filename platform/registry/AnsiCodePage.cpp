/*
 * Converts between the ANSI code page and UTF-8. On Windows both directions pass through UTF-16,
 * as the system offers no direct conversion; elsewhere the text is copied unchanged.
 */
#include "AnsiCodePage.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace pelmora::platform {

#ifdef _WIN32

namespace {

std::wstring toWide(UINT codePage, DWORD flags, std::string_view text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    // The first call only measures and the second fills. The explicit length means no terminator
    // is needed or counted.
    const int wideLength = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
    if (wideLength <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), wideLength);
    return wide;
}

std::optional<std::string> fromWide(UINT codePage, std::wstring_view wide)
{
    // The system call treats a length of zero as an error, so empty text is answered here as a
    // success.
    if (wide.empty())
        return std::string();
    const int length = static_cast<int>(wide.size());
    const bool utf8 = codePage == CP_UTF8;
    // For CP_UTF8 Windows rejects both this flag and the used-default pointer, hence the zero and
    // the null.
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = utf8 ? nullptr : &usedDefault;
    const int narrowLength = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0,
                                                 nullptr, usedDefaultOut);
    if (narrowLength <= 0 || usedDefault)
        return std::nullopt;
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), length, narrow.data(), narrowLength, nullptr,
                        nullptr);
    return narrow;
}

} // namespace

std::string ansiToUtf8(std::string_view ansi)
{
    return fromWide(CP_UTF8, toWide(CP_ACP, 0, ansi)).value_or(std::string());
}

std::optional<std::string> utf8ToAnsi(std::string_view utf8)
{
    const std::wstring wide = toWide(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
    // Empty output from text that was not empty means invalid UTF-8, not an empty name.
    if (wide.empty() && !utf8.empty())
        return std::nullopt;
    return fromWide(CP_ACP, wide);
}

#else

std::string ansiToUtf8(std::string_view ansi)
{
    return std::string(ansi);
}

std::optional<std::string> utf8ToAnsi(std::string_view utf8)
{
    return std::string(utf8);
}

#endif

} // namespace pelmora::platform
