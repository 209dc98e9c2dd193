#pragma once

#include "ExportReader.h"
#include "KeyPath.h"
#include "Registry.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pelmora::platform {

class ExportFile;

// A value as RegQueryValueExA hands it out: string types in the ANSI code page.
struct ExportValue {
    std::uint32_t type = 0;
    std::vector<unsigned char> data; // the first bytes, as many as were asked for
    std::uint64_t size = 0;          // all its bytes
};

struct ExportLookup {
    bool keyFound = false;
    std::optional<ExportValue> value;
};

// One pass through a registry editor export ("REGEDIT4", or "Windows Registry
// Editor Version 5.00", whose hex string data is UTF-16LE) for a key and, when
// its name (folded) is given, one of its values, keeping at most `capacity` of
// the value's bytes. The answer is what importing the lines in order would
// leave: "[key]" makes the key and its parents, "[-key]" deletes the key and
// those below it, "name"=- deletes a value, and a later line wins. Lines it
// cannot read are passed over; anything that is no export holds no keys.
ExportLookup lookUpExport(const ExportFile& file, RegistryRoot root, const KeyPath& key,
                          std::optional<std::string_view> foldedValueName, std::size_t capacity,
                          std::size_t readSize = ExportReader::defaultReadSize);

} // namespace pelmora::platform
