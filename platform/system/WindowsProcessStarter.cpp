#include "ProcessStarter.h"

#include "AbsolutePath.h"

#include <windows.h>

#include <string>

namespace pelmora::platform {

namespace {

std::error_code lastError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

} // namespace

// The full path goes in as the application name, so Windows never splits it
// at a blank and runs some other program ("C:\Program.exe").
std::error_code NativeProcessStarter::start(const std::string& utf8Path)
{
    if (utf8Path.empty())
        return {ERROR_FILE_NOT_FOUND, std::system_category()};
    // Windows would start the program named by the part before the NUL.
    if (!isWholePath(utf8Path))
        return {ERROR_INVALID_NAME, std::system_category()};
    const int length = static_cast<int>(utf8Path.size());
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(), length, nullptr, 0);
    if (wideLength <= 0)
        return lastError();
    std::wstring application(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.data(), length, application.data(),
                        wideLength);
    if (application.find(L'"') != std::wstring::npos)
        return {ERROR_INVALID_NAME, std::system_category()};
    std::wstring commandLine = L"\"" + application + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // No handle of this program is passed on to the tool.
    constexpr BOOL inheritHandles = FALSE;
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, inheritHandles,
                        0, nullptr, nullptr, &startup, &process))
        return lastError();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

} // namespace pelmora::platform
