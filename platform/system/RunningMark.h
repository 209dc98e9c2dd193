#pragma once

#include <string>

namespace pelmora::platform {

// A named mutex held for as long as the program runs, so that its installer and
// uninstaller can tell it is running and leave its files alone. The name is the
// one the installer's script asks for: "Global\<application id>.running", in the
// global namespace so that a run in another user's session counts too.
class RunningMark {
public:
    explicit RunningMark(const std::string& applicationId);
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
    ~RunningMark();

private:
    // Null when Windows gave no mutex: the program runs on without the mark.
    void* handle_;
};

} // namespace pelmora::platform
