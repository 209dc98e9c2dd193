#pragma once

#include "Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::platform {

class ExportFile;

// Reads the registry editor's text export ("REGEDIT4" in the ANSI code page or
// "Windows Registry Editor Version 5.00" in UTF-16LE with a byte-order mark)
// by streaming through it for one key or one value at a time: nothing of the
// file is kept but what that one answer needs. Lines it cannot read are
// skipped; anything that is no export holds no keys.

// A key path's names, folded; empty for the root itself.
using KeyPath = std::vector<std::string>;

// The names along a backslash-separated key path, folded to lower case; none
// when a name is empty or too long, or the path too deep. One trailing
// backslash is allowed, as Windows allows it.
std::optional<KeyPath> keyPath(std::string_view path);

bool isPredefinedRoot(std::uint32_t root);

// Folds ASCII letters to lower case; other characters compare exactly.
std::string foldName(std::string_view name);

// Where a value search may begin: the file's start, or the first line that
// named a key or one below it, with what was learnt of the file before it.
struct ExportPosition {
    std::uint64_t offset = 0;
    bool pastHeader = false;
    bool utf16 = false;   // the bytes are UTF-16LE
    bool unicode = false; // version 5: hex string data is UTF-16LE
};

// A value as RegQueryValueExA hands it out: string types in the ANSI code page.
struct ExportValue {
    std::uint32_t type = 0;
    std::vector<unsigned char> data; // the first bytes, as many as were asked for
    std::uint64_t size = 0;          // all its bytes
};

// How much of the file is read at a time: the lines of other keys are passed
// over a block at a time, and a block this size stays in the fast caches.
constexpr std::size_t exportChunkSize = 256 * 1024;

// Where the first line naming the key, or a key below it, starts; none when
// the file names neither.
std::optional<ExportPosition> findExportKey(const ExportFile& file, RegistryRoot root,
                                            const KeyPath& key,
                                            std::size_t chunkSize = exportChunkSize);

// The last readable line of the named value (folded) in any section of the
// key from the position on; at most `capacity` of its bytes are kept.
std::optional<ExportValue> findExportValue(const ExportFile& file, const ExportPosition& from,
                                           RegistryRoot root, const KeyPath& key,
                                           std::string_view foldedValueName, std::size_t capacity,
                                           std::size_t chunkSize = exportChunkSize);

} // namespace pelmora::platform
