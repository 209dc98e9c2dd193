// Feeds any bytes to the export registry as its file and checks that every
// answer keeps to the codes and sizes Windows gives; that reading the file a
// few bytes at a time finds the same; that the same text after a UTF-8
// byte-order mark, and in UTF-16LE after its own, gives the same answers; and
// that lines added at the end delete or set what they name, unless a zero
// ended the text before them. Sanitizers catch the rest.
#include "ExportLookup.h"
#include "ExportRegistry.h"
#include "Utf16Export.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace pelmora::platform;
namespace code = registry_code;

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

// The export, in one memory file that each variant of the input overwrites.
class MemoryFile {
public:
    MemoryFile()
        : descriptor_(memfd_create("export", MFD_CLOEXEC))
    {
        require(descriptor_ >= 0);
    }

    std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

    void write(std::string_view bytes) const
    {
        require(ftruncate(descriptor_, 0) == 0);
        require(pwrite(descriptor_, bytes.data(), bytes.size(), 0) ==
                static_cast<ssize_t>(bytes.size()));
    }

private:
    int descriptor_;
};

// The path of the first key line of the input, so that keys it names are searched too.
std::string firstKeyPath(std::string_view text)
{
    const auto open = text.find("[HKEY_LOCAL_MACHINE\\");
    if (open == std::string_view::npos)
        return "SOFTWARE";
    const std::string_view rest = text.substr(open + 20);
    return std::string(rest.substr(0, std::min(rest.find(']'), std::size_t{300})));
}

constexpr std::array valueNames{"", "PATH", "Path", "Zero", "Continued", "Number", "Accented"};

// The value's type, size and bytes, checked against what a small buffer gets.
std::string checkedValue(ExportRegistry& registry, RegistryHandle key, const std::string& name)
{
    std::array<unsigned char, 1024> buffer{};
    const QueriedValue whole = registry.queryValue(key, name, buffer);
    require(whole.code == code::success || whole.code == code::fileNotFound ||
            whole.code == code::moreData);
    require((whole.code == code::moreData) == (whole.size > buffer.size()));
    std::array<unsigned char, 4> small{};
    const QueriedValue part = registry.queryValue(key, name, small);
    require(whole.code == code::fileNotFound ? part.code == code::fileNotFound
                                             : part.size == whole.size && part.type == whole.type);
    if (part.code == code::success)
        require(std::memcmp(small.data(), buffer.data(), part.size) == 0);
    if (whole.code == code::fileNotFound)
        return "-";
    const auto stored = whole.code == code::success ? whole.size : 0;
    return std::to_string(whole.type) + " " + std::to_string(whole.size) + " " +
           std::string(reinterpret_cast<const char*>(buffer.data()), stored);
}

// Whether the key opens, and each value as checkedValue gives it.
std::vector<std::string> answers(ExportRegistry& registry, const std::string& path)
{
    const OpenedKey key = registry.openKey(hkeyLocalMachine, path, keyRead);
    require(key.code == code::success || key.code == code::fileNotFound);
    if (key.code != code::success)
        return {"no key"};
    std::vector<std::string> found{"key"};
    for (const char* name : valueNames)
        found.push_back(checkedValue(registry, key.handle, name));
    require(registry.closeKey(key.handle) == code::success);
    return found;
}

// The same read `readSize` bytes at a time.
std::vector<std::string> lookUpInBlocks(const ExportFile& file, const std::string& path,
                                        std::size_t readSize)
{
    const auto key = keyPath(path);
    if (!key)
        return {};
    const auto lines = lookUpKey(file, hkeyLocalMachine, *key, readSize);
    std::vector<std::string> found{std::to_string(lines.found)};
    for (const char* name : valueNames) {
        if (const auto value =
                lookUpValue(file, hkeyLocalMachine, *key, lines, foldName(name), 64, readSize))
            found.push_back(std::to_string(value->type) + " " + std::to_string(value->size) + " " +
                            std::string(value->data.begin(), value->data.end()));
    }
    return found;
}

// The import ends at a zero byte, or at a zero unit in UTF-16, so no line after it counts.
bool endsAtZero(std::string_view bytes, bool utf16)
{
    if (!utf16)
        return bytes.find('\0') != std::string_view::npos;
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        if (bytes[at] == '\0' && bytes[at + 1] == '\0')
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFile file;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string keyInText = firstKeyPath(text);
    const std::vector<std::string> paths{"", "SOFTWARE\\Pelmora Cases",
                                         "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", keyInText};
    const auto allAnswers = [&](std::string_view bytes) {
        file.write(bytes);
        ExportRegistry registry(file.path());
        std::vector<std::vector<std::string>> all;
        for (const std::string& path : paths)
            all.push_back(answers(registry, path));
        return all;
    };
    const auto plain = allAnswers(text);

    file.write(text);
    {
        const ExportFile exportFile(file.path());
        for (const std::string& path : {paths[1], keyInText}) {
            const auto whole = lookUpInBlocks(exportFile, path, ExportReader::defaultReadSize);
            for (const std::size_t readSize : {std::size_t{7}, std::size_t{61}})
                require(lookUpInBlocks(exportFile, path, readSize) == whole);
        }
    }

    // The encoding changes no answer, but for hex string data, which is read
    // in the file's encoding.
    if (!text.starts_with("\xEF\xBB\xBF")) {
        if (const auto units = pelmora::check::utf16FromUtf8(text)) {
            require(allAnswers("\xEF\xBB\xBF" + text) == plain);
            if (text.find("hex(") == std::string::npos)
                require(allAnswers(pelmora::check::utf16Export(*units)) == plain);
        }
    }

    // Lines added at the end, in the input's encoding, carry the last word:
    // after a line that is no hex data, which ends any hex data the input ends with.
    const auto key = keyPath(keyInText);
    if (!key || key->empty() || keyInText.find_first_of("\r\n") != std::string::npos)
        return 0;
    const bool utf16 = text.starts_with("\xFF\xFE");
    const auto withLines = [&](const std::string& lines) -> std::optional<std::string> {
        if (!utf16)
            return text + "\nx\n" + lines;
        const auto units = pelmora::check::utf16FromUtf8("\nx\n" + lines);
        if (!units)
            return std::nullopt;
        return text + std::string(text.size() % 2, '\0') + pelmora::check::utf16Bytes(*units);
    };
    const std::string section = "[HKEY_LOCAL_MACHINE\\" + keyInText + "]\n";
    const auto deleted = withLines("[-HKEY_LOCAL_MACHINE\\" + keyInText + "]\n");
    if (!deleted || endsAtZero(*deleted, utf16))
        return 0;
    file.write(*deleted);
    {
        ExportRegistry registry(file.path());
        require(registry.openKey(hkeyLocalMachine, keyInText, keyRead).code == code::fileNotFound);
    }
    for (const bool valueDeleted : {true, false}) {
        file.write(*withLines(section + (valueDeleted ? "\"PATH\"=-\n" : "\"PATH\"=\"set\"\n")));
        ExportRegistry registry(file.path());
        const OpenedKey opened = registry.openKey(hkeyLocalMachine, keyInText, keyRead);
        if (opened.code != code::success)
            continue;
        std::array<unsigned char, 8> buffer{};
        const QueriedValue value = registry.queryValue(opened.handle, "PATH", buffer);
        require(valueDeleted ? value.code == code::fileNotFound
                             : value.code == code::success && value.type == regSz &&
                                   value.size == 4 && std::memcmp(buffer.data(), "set", 4) == 0);
        registry.closeKey(opened.handle);
    }
    return 0;
}
