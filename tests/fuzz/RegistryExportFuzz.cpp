// Feeds any bytes to the export registry as its file and checks that every
// answer keeps to the codes and sizes Windows gives, and that reading the file
// in blocks too small for most lines (which leaves nearly every line to the
// line reader) finds what the block-wise pass over other keys finds;
// sanitizers catch the rest.
#include "ExportRegistry.h"
#include "RegistryExport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace pelmora::platform;

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

// The path of the first key line of the input, so that keys it names are searched too.
std::string firstKeyPath(std::string_view text)
{
    const auto open = text.find("[HKEY_LOCAL_MACHINE\\");
    if (open == std::string_view::npos)
        return "SOFTWARE";
    const std::string_view rest = text.substr(open + 20);
    return std::string(rest.substr(0, std::min(rest.find(']'), std::size_t{300})));
}

void checkValue(ExportRegistry& registry, RegistryHandle key, const std::string& name)
{
    std::array<unsigned char, 1024> buffer{};
    const QueriedValue whole = registry.queryValue(key, name, buffer);
    require(whole.code == registry_code::success || whole.code == registry_code::fileNotFound ||
            whole.code == registry_code::moreData);
    require((whole.code == registry_code::moreData) == (whole.size > buffer.size()));
    std::array<unsigned char, 4> small{};
    const QueriedValue part = registry.queryValue(key, name, small);
    require(whole.code == registry_code::fileNotFound
                ? part.code == registry_code::fileNotFound
                : part.size == whole.size && part.type == whole.type);
    if (part.code == registry_code::success)
        require(std::memcmp(small.data(), buffer.data(), part.size) == 0);
}

constexpr std::array valueNames{"", "PATH", "Path", "Zero", "Continued", "Number", "Accented"};

// Whether the key is there, and each value's type, size and first bytes.
std::vector<std::string> lookUpInBlocks(const ExportFile& file, const std::string& path,
                                        std::size_t chunkSize)
{
    const auto key = keyPath(path);
    if (!key)
        return {};
    auto start = std::optional<ExportPosition>(ExportPosition{});
    if (!key->empty())
        start = findExportKey(file, hkeyLocalMachine, *key, chunkSize);
    if (!start)
        return {};
    std::vector<std::string> found{"key"};
    for (const char* name : valueNames) {
        const auto value =
            findExportValue(file, *start, hkeyLocalMachine, *key, foldName(name), 64, chunkSize);
        found.push_back(value ? std::to_string(value->type) + " " + std::to_string(value->size) +
                                    " " + std::string(value->data.begin(), value->data.end())
                              : "-");
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int file = memfd_create("export", MFD_CLOEXEC);
    require(file >= 0 && ftruncate(file, 0) == 0);
    require(pwrite(file, data, size, 0) == static_cast<ssize_t>(size));
    ExportRegistry registry("/proc/self/fd/" + std::to_string(file));

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& path :
         {std::string(), std::string("SOFTWARE\\Pelmora Cases"),
          std::string("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), firstKeyPath(text)}) {
        const OpenedKey key = registry.openKey(hkeyLocalMachine, path, keyRead);
        require(key.code == registry_code::success || key.code == registry_code::fileNotFound);
        if (key.code != registry_code::success)
            continue;
        for (const char* name : valueNames)
            checkValue(registry, key.handle, name);
        require(registry.closeKey(key.handle) == registry_code::success);
    }
    const ExportFile exportFile("/proc/self/fd/" + std::to_string(file));
    for (const std::string& path : {std::string("SOFTWARE\\Pelmora Cases"), firstKeyPath(text)}) {
        const auto whole = lookUpInBlocks(exportFile, path, exportChunkSize);
        for (const std::size_t chunkSize : {std::size_t{8}, std::size_t{61}})
            require(lookUpInBlocks(exportFile, path, chunkSize) == whole);
    }
    return 0;
}
