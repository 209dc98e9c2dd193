#pragma once

#include "Registry.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace pelmora::check {

// Passes every call on to a real registry, notes which keys were asked for and
// keeps count of the keys opened and closed through it, so that a test can
// tell which keys a reader looked at and when a key stays open.
class CountingRegistry final : public platform::Registry {
public:
    explicit CountingRegistry(platform::Registry& registry)
        : registry_(registry)
    {
    }

    std::size_t opens() const { return opens_; }
    std::size_t closes() const { return closes_; }
    std::size_t stillOpen() const { return open_.size(); }
    // The paths of the keys asked for, in order, whether they opened or not.
    const std::vector<std::string>& keysAsked() const { return asked_; }

    platform::OpenedKey openKey(platform::RegistryRoot root, const std::string& ansiPath,
                                std::uint32_t access) override
    {
        asked_.push_back(ansiPath);
        const platform::OpenedKey opened = registry_.openKey(root, ansiPath, access);
        if (opened.code == platform::registry_code::success) {
            ++opens_;
            open_.insert(opened.handle);
        }
        return opened;
    }

    platform::QueriedValue queryValue(platform::RegistryHandle key, const std::string& ansiName,
                                      std::span<unsigned char> data) override
    {
        return registry_.queryValue(key, ansiName, data);
    }

    long closeKey(platform::RegistryHandle key) override
    {
        const long code = registry_.closeKey(key);
        if (code == platform::registry_code::success) {
            ++closes_;
            open_.erase(key);
        }
        return code;
    }

private:
    platform::Registry& registry_;
    std::size_t opens_ = 0;
    std::size_t closes_ = 0;
    std::set<platform::RegistryHandle> open_;
    std::vector<std::string> asked_;
};

} // namespace pelmora::check
