#pragma once

#include "Registry.h"
#include "RegistryExport.h"

#include <filesystem>
#include <map>

namespace pelmora::platform {

// A read-only registry loaded from a registry editor export, for systems that
// have no Windows registry. It answers with the codes and sizes Windows gives.
class HiveRegistry final : public Registry {
public:
    // Files larger than this are not read: the registry is then empty.
    static constexpr std::uintmax_t maxFileSize = 64 * 1024 * 1024;

    explicit HiveRegistry(Hive hive);
    // A missing, unreadable or oversized file is an empty registry.
    static HiveRegistry fromFile(const std::filesystem::path& file);

    OpenedKey openKey(RegistryRoot root, const std::string& ansiPath,
                      std::uint32_t access) override;
    QueriedValue queryValue(RegistryHandle key, const std::string& ansiName,
                            std::span<unsigned char> data) override;
    long closeKey(RegistryHandle key) override;

private:
    Hive hive_;
    std::map<RegistryHandle, const HiveKey*> openKeys_;
    RegistryHandle nextHandle_ = 0x100;
};

} // namespace pelmora::platform
