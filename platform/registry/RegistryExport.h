#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::platform {

// A value as RegQueryValueExA hands it out: string types in the ANSI code page.
struct HiveValue {
    std::uint32_t type = 0;
    std::vector<unsigned char> data;
};

// One key of a loaded hive. Names are stored folded to lower case, since the
// registry compares key and value names without regard to case.
struct HiveKey {
    std::map<std::string, std::unique_ptr<HiveKey>> subkeys;
    std::map<std::string, HiveValue> values;

    // The key at a backslash-separated path below this one, matched without
    // regard to case; null when there is none.
    const HiveKey* find(std::string_view path) const;
};

// The five predefined roots a registry export may name.
struct Hive {
    std::map<std::uint32_t, HiveKey> roots;
};

bool isPredefinedRoot(std::uint32_t root);

// Folds ASCII letters to lower case; other characters compare exactly.
std::string foldName(std::string_view name);

// Reads the registry editor's text export ("REGEDIT4" in the ANSI code page or
// "Windows Registry Editor Version 5.00" in UTF-16LE with a byte-order mark).
// Lines it cannot read are skipped; anything that is no export is an empty hive.
Hive parseRegistryExport(std::string_view fileBytes);

} // namespace pelmora::platform
