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

// A key as the open found it: whether it is there, and where its lines lie,
// so that a query reads those alone.
struct ExportKey {
    struct Lines {
        ExportReader::Mark from;
        std::uint64_t end = 0;
    };
    bool found = false;
    std::vector<Lines> lines;
};

// One pass through a registry editor export ("REGEDIT4", or "Windows Registry
// Editor Version 5.00", whose hex string data is UTF-16LE) for a key. The
// answer is what importing the lines in order would leave: "[key]" makes the
// key and its parents, "[-key]" deletes the key and those below it, and a
// later line wins. Lines it cannot read are passed over; anything that is no
// export holds no keys.
ExportKey lookUpKey(const ExportFile& file, RegistryRoot root, const KeyPath& key,
                    std::size_t readSize = ExportReader::defaultReadSize);

// One of the key's values, by its name folded, read from the key's lines
// alone, keeping at most `capacity` of its bytes; "name"=- deletes it, and a
// later line wins.
std::optional<ExportValue> lookUpValue(const ExportFile& file, RegistryRoot root,
                                       const KeyPath& key, const ExportKey& found,
                                       std::string_view foldedValueName, std::size_t capacity,
                                       std::size_t readSize = ExportReader::defaultReadSize);

} // namespace pelmora::platform
