#pragma once

#include "Registry.h"

#include <cstddef>
#include <set>

namespace pelmora::check {

// Passes every call on to a real registry and keeps count of the keys opened
// and closed through it, so that a test can tell when a key stays open.
class CountingRegistry final : public platform::Registry {
public:
    explicit CountingRegistry(platform::Registry& registry)
        : registry_(registry)
    {
    }

    std::size_t opens() const { return opens_; }
    std::size_t closes() const { return closes_; }
    std::size_t stillOpen() const { return open_.size(); }

    platform::OpenedKey openKey(platform::RegistryRoot root, const std::string& ansiPath,
                                std::uint32_t access) override
    {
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
};

} // namespace pelmora::check
