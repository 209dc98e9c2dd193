#pragma once

// What a piece of work costs in resident memory, read from /proc/self/status.
#include <fstream>
#include <functional>
#include <string>

namespace pelmora::check {

// A line of /proc/self/status in kilobytes, such as "VmRSS" or "VmHWM".
inline long statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":"))
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// How far the resident memory rose above where it was while `work` ran.
inline long residentGrowthKilobytes(const std::function<void()>& work)
{
    // Writing 5 resets the peak to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKilobytes("VmRSS");
    work();
    return statusKilobytes("VmHWM") - before;
}

} // namespace pelmora::check
