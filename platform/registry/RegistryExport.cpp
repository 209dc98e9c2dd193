#include "RegistryExport.h"

#include "Registry.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace pelmora::platform {

namespace {

// Windows refuses deeper or longer key paths; keeping to its limits also keeps
// a hostile file from building a pathologically deep tree.
constexpr std::size_t maxKeyDepth = 512;
constexpr std::size_t maxKeyNameLength = 255;

struct RootName {
    std::string_view name;
    std::uint32_t root;
};

constexpr std::array rootNames{
    RootName{"hkey_classes_root", hkeyClassesRoot},
    RootName{"hkey_current_user", hkeyCurrentUser},
    RootName{"hkey_local_machine", hkeyLocalMachine},
    RootName{"hkey_users", hkeyUsers},
    RootName{"hkey_current_config", hkeyCurrentConfig},
};

enum class Format { ansi, unicode };

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16LE to UTF-8; an odd last byte is dropped and a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t first = unit(i);
        if (first >= 0xD800 && first < 0xDC00 && i + 1 < units) {
            const char16_t second = unit(i + 1);
            if (second >= 0xDC00 && second < 0xE000) {
                appendUtf8(out, 0x10000 + ((char32_t(first) - 0xD800) << 10) + (second - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, first >= 0xD800 && first < 0xE000 ? U'\uFFFD' : char32_t(first));
    }
    return out;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool startsWithFolded(std::string_view text, std::string_view foldedPrefix)
{
    return text.size() >= foldedPrefix.size() &&
           foldName(text.substr(0, foldedPrefix.size())) == foldedPrefix;
}

// Whatever may follow the data on a value line: blanks and a comment.
bool onlyCommentLeft(std::string_view rest)
{
    rest = trimmed(rest);
    return rest.empty() || rest.front() == ';';
}

class Lines {
public:
    explicit Lines(std::string_view text)
        : text_(text)
    {
    }

    std::optional<std::string_view> next()
    {
        if (position_ > text_.size())
            return std::nullopt;
        auto end = text_.find('\n', position_);
        if (end == std::string_view::npos)
            end = text_.size();
        std::string_view line = text_.substr(position_, end - position_);
        position_ = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// A quoted string starting at text[0] == '"'; gives its content and what follows.
std::optional<std::pair<std::string, std::string_view>> quoted(std::string_view text)
{
    std::string content;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            return std::pair{std::move(content), text.substr(i + 1)};
        if (c == '\\') {
            if (++i == text.size() || (text[i] != '\\' && text[i] != '"'))
                return std::nullopt;
            content += text[i];
        } else {
            content += c;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> hexNumber(std::string_view digits)
{
    std::uint32_t number = 0;
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

// "aa,bb,..." with "\" at the end of a line carrying on to the next.
std::optional<std::vector<unsigned char>> hexBytes(std::string_view text, Lines& lines)
{
    std::vector<unsigned char> bytes;
    for (;;) {
        std::string_view rest = trimmed(text.substr(0, text.find(';')));
        const bool continues = !rest.empty() && rest.back() == '\\';
        if (continues)
            rest = trimmed(rest.substr(0, rest.size() - 1));
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            const std::string_view token = trimmed(rest.substr(0, comma));
            const auto byte = hexNumber(token);
            if (!byte || token.size() > 2)
                return std::nullopt;
            bytes.push_back(static_cast<unsigned char>(*byte));
            if (comma == std::string_view::npos)
                break;
            rest = trimmed(rest.substr(comma + 1));
        }
        if (!continues)
            return bytes;
        const auto following = lines.next();
        if (!following)
            return std::nullopt;
        text = *following;
    }
}

bool isStringType(std::uint32_t type)
{
    return type == regSz || type == regExpandSz || type == regMultiSz;
}

std::optional<HiveValue> valueData(std::string_view text, Format format, Lines& lines)
{
    if (!text.empty() && text.front() == '"') {
        auto string = quoted(text);
        if (!string || !onlyCommentLeft(string->second))
            return std::nullopt;
        HiveValue value{regSz, {string->first.begin(), string->first.end()}};
        value.data.push_back(0);
        return value;
    }
    if (startsWithFolded(text, "dword:")) {
        std::string_view digits = text.substr(6);
        const auto end = digits.find_first_of(" \t;");
        if (end != std::string_view::npos && !onlyCommentLeft(digits.substr(end)))
            return std::nullopt;
        const auto number = hexNumber(digits.substr(0, end));
        if (!number)
            return std::nullopt;
        return HiveValue{
            regDword,
            {static_cast<unsigned char>(*number), static_cast<unsigned char>(*number >> 8),
             static_cast<unsigned char>(*number >> 16), static_cast<unsigned char>(*number >> 24)}};
    }
    std::uint32_t type = regBinary;
    if (startsWithFolded(text, "hex(")) {
        const auto close = text.find("):");
        if (close == std::string_view::npos)
            return std::nullopt;
        const auto number = hexNumber(text.substr(4, close - 4));
        if (!number)
            return std::nullopt;
        type = *number;
        text = text.substr(close + 2);
    } else if (startsWithFolded(text, "hex:")) {
        text = text.substr(4);
    } else {
        return std::nullopt;
    }
    auto bytes = hexBytes(text, lines);
    if (!bytes)
        return std::nullopt;
    if (format == Format::unicode && isStringType(type)) {
        // Version 5 exports write string data as UTF-16LE; the ANSI view is UTF-8 here.
        const std::string utf8 = utf16ToUtf8(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        bytes->assign(utf8.begin(), utf8.end());
    }
    return HiveValue{type, std::move(*bytes)};
}

// The names along a key path; one trailing backslash is allowed, as Windows allows it.
std::optional<std::vector<std::string_view>> keyNames(std::string_view path)
{
    std::vector<std::string_view> names;
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    while (!path.empty()) {
        const auto end = path.find('\\');
        const std::string_view name = path.substr(0, end);
        if (name.empty() || name.size() > maxKeyNameLength || names.size() == maxKeyDepth)
            return std::nullopt;
        names.push_back(name);
        if (end == std::string_view::npos)
            break;
        path = path.substr(end + 1);
        if (path.empty())
            return std::nullopt;
    }
    return names;
}

// "[HKEY_...\a\b]": the key, made with every missing parent; null when unreadable.
HiveKey* keyFromLine(std::string_view line, Hive& hive)
{
    if (line.size() < 2 || line.back() != ']' || line[1] == '-')
        return nullptr;
    const std::string_view path = line.substr(1, line.size() - 2);
    const auto separator = path.find('\\');
    const std::string rootName = foldName(path.substr(0, separator));
    const auto root = std::find_if(rootNames.begin(), rootNames.end(),
                                   [&](const RootName& known) { return known.name == rootName; });
    if (root == rootNames.end())
        return nullptr;
    const auto names = keyNames(separator == std::string_view::npos ? std::string_view()
                                                                    : path.substr(separator + 1));
    if (!names)
        return nullptr;

    HiveKey* key = &hive.roots[root->root];
    for (const std::string_view name : *names) {
        auto& child = key->subkeys[foldName(name)];
        if (!child)
            child = std::make_unique<HiveKey>();
        key = child.get();
    }
    return key;
}

void addValueFromLine(std::string_view line, HiveKey& key, Format format, Lines& lines)
{
    std::string name;
    std::string_view rest;
    if (line.front() == '@') {
        rest = line.substr(1);
    } else {
        auto parsed = quoted(line);
        if (!parsed)
            return;
        name = std::move(parsed->first);
        rest = parsed->second;
    }
    rest = trimmed(rest);
    if (rest.empty() || rest.front() != '=')
        return;
    rest = trimmed(rest.substr(1));
    if (rest == "-")
        return;
    if (auto value = valueData(rest, format, lines))
        key.values[foldName(name)] = std::move(*value);
}

std::optional<Format> header(std::string_view line)
{
    line = trimmed(line);
    if (line == "REGEDIT4")
        return Format::ansi;
    if (line == "Windows Registry Editor Version 5.00")
        return Format::unicode;
    return std::nullopt;
}

} // namespace

bool isPredefinedRoot(std::uint32_t root)
{
    return std::any_of(rootNames.begin(), rootNames.end(),
                       [&](const RootName& known) { return known.root == root; });
}

std::string foldName(std::string_view name)
{
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return folded;
}

const HiveKey* HiveKey::find(std::string_view path) const
{
    const auto names = keyNames(path);
    if (!names)
        return nullptr;
    const HiveKey* key = this;
    for (const std::string_view name : *names) {
        const auto child = key->subkeys.find(foldName(name));
        if (child == key->subkeys.end())
            return nullptr;
        key = child->second.get();
    }
    return key;
}

Hive parseRegistryExport(std::string_view fileBytes)
{
    std::string decoded;
    std::string_view text = fileBytes;
    if (text.starts_with("\xFF\xFE")) {
        decoded = utf16ToUtf8(text.substr(2));
        text = decoded;
    } else if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }

    Hive hive;
    Lines lines(text);
    std::optional<Format> format;
    while (!format) {
        const auto line = lines.next();
        if (!line)
            return hive;
        if (trimmed(*line).empty())
            continue;
        format = header(*line);
        if (!format)
            return hive;
    }

    HiveKey* key = nullptr;
    while (const auto next = lines.next()) {
        const std::string_view line = trimmed(*next);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[')
            key = keyFromLine(line, hive);
        else if (key && (line.front() == '"' || line.front() == '@'))
            addValueFromLine(line, *key, *format, lines);
    }
    return hive;
}

} // namespace pelmora::platform
