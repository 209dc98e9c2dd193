#include "RunningMark.h"

#include <windows.h>

namespace pelmora::platform {

namespace {

// Application ids are reverse-DNS names, ASCII only.
std::wstring mutexName(const std::string& applicationId)
{
    return L"Global\\" + std::wstring(applicationId.begin(), applicationId.end()) + L".running";
}

} // namespace

// Not owned: its existence is the mark. A second instance opens the same one.
RunningMark::RunningMark(const std::string& applicationId)
    : handle_(CreateMutexW(nullptr, FALSE, mutexName(applicationId).c_str()))
{
}

RunningMark::~RunningMark()
{
    if (handle_ != nullptr)
        CloseHandle(handle_);
}

} // namespace pelmora::platform
