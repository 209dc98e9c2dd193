#pragma once

#include "ExportFile.h"
#include "ExportLookup.h"
#include "Registry.h"

#include <filesystem>
#include <map>

namespace pelmora::platform {

// A read-only registry in a registry editor export, for systems that have no
// Windows registry, and for tests elsewhere. It answers with the codes and
// sizes Windows gives. Nothing is read before a key is opened and nothing is
// kept between calls: each open reads the file afresh, and the key keeps the
// file open until it is closed, so a value comes from the same file as its
// key, read from where the open found the key's lines.
class ExportRegistry final : public Registry {
public:
    // A missing, unreadable or oversized file, or one that is no ordinary file,
    // is an empty registry.
    explicit ExportRegistry(std::filesystem::path file);

    OpenedKey openKey(RegistryRoot root, const std::string& ansiPath,
                      std::uint32_t access) override;
    QueriedValue queryValue(RegistryHandle key, const std::string& ansiName,
                            std::span<unsigned char> data) override;
    long closeKey(RegistryHandle key) override;

private:
    struct OpenKey {
        ExportFile file;
        RegistryRoot root;
        KeyPath path;
        ExportKey found;
    };

    std::filesystem::path file_;
    std::map<RegistryHandle, OpenKey> openKeys_;
    RegistryHandle nextHandle_ = 0x100;
};

} // namespace pelmora::platform
