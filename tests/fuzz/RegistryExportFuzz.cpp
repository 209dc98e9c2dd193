// Feeds any bytes to the hive registry as its file and checks that every
// answer keeps to the codes and sizes Windows gives; sanitizers catch the rest.
#include "HiveRegistry.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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

void checkValue(HiveRegistry& registry, RegistryHandle key, const std::string& name)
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int file = memfd_create("hive", MFD_CLOEXEC);
    require(file >= 0 && ftruncate(file, 0) == 0);
    require(pwrite(file, data, size, 0) == static_cast<ssize_t>(size));
    HiveRegistry registry("/proc/self/fd/" + std::to_string(file));

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& path :
         {std::string(), std::string("SOFTWARE\\Pelmora Cases"),
          std::string("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), firstKeyPath(text)}) {
        const OpenedKey key = registry.openKey(hkeyLocalMachine, path, keyRead);
        require(key.code == registry_code::success || key.code == registry_code::fileNotFound);
        if (key.code != registry_code::success)
            continue;
        for (const char* name : {"", "PATH", "Path", "Zero", "Continued", "Number", "Accented"})
            checkValue(registry, key.handle, name);
        require(registry.closeKey(key.handle) == registry_code::success);
    }
    return 0;
}
