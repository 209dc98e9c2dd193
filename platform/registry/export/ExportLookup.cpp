#include "ExportLookup.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

namespace pelmora::platform {

namespace {

constexpr std::size_t longestHeader = 64;

int hexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Of all bytes only "A" to "F" and "a" to "f" land on "a" to "f" so.
    c |= 0x20;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

enum class HexLine { unreadable, ended, continued };

// Hex data kept from a line, read as the export reader reads the line.
class KeptHexData {
public:
    explicit KeptHexData(std::string_view line)
        : at_(line.data())
        , end_(at_ + line.size())
    {
    }
    int peek() const { return at_ != end_ ? static_cast<unsigned char>(*at_) : '\n'; }
    int take() { return at_ != end_ ? static_cast<unsigned char>(*at_++) : '\n'; }
    int skipBlanks()
    {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\t'))
            ++at_;
        return peek();
    }

private:
    const char* at_;
    const char* end_;
};

// The export read line by line, for one key and perhaps one of its values;
// it reads the export and changes nothing.
class LookupPass {
public:
    LookupPass(const ExportFile& file, RegistryRoot root, const KeyPath& key,
               std::optional<std::string_view> valueName, std::size_t capacity,
               std::size_t readSize)
        : text_(file, readSize)
        , key_(key)
        , valueName_(valueName)
        , capacity_(capacity)
        , nearby_(readSize)
    {
        for (const RootName& known : rootNames) {
            if (known.root == root)
                rootName_ = known.name;
        }
    }

    // The whole export, for the key and its sections.
    ExportKey findKey()
    {
        if (!readHeader())
            return {};
        readLines();
        if (inKey_)
            endSection(std::numeric_limits<std::uint64_t>::max());
        return std::move(foundKey_);
    }

    // The key's sections alone, for the value.
    std::optional<ExportValue> findValue(const ExportKey& found)
    {
        for (const ExportKey::Lines& lines : found.lines) {
            text_.readFrom(lines.from, lines.end);
            inKey_ = true;
            deferred_ = false;
            readLines();
        }
        return std::move(foundValue_);
    }

private:
    void readLines()
    {
        for (int c = text_.nextLineWithData(); c != '\n'; c = text_.nextLineWithData()) {
            if (deferred_ && takenAsDeferredHex(c))
                continue;
            if (c == '[')
                keyLine();
            else if ((c == '"' || c == '@') && (inKey_ || mayContinue()))
                valueLine();
        }
    }

    bool readHeader()
    {
        while (text_.skipBlanks() == '\n') {
            if (!text_.nextLine())
                return false;
        }
        const auto line = text_.restOfLine(longestHeader);
        return line == "Windows Registry Editor Version 5.00" || line == "REGEDIT4";
    }

    // "[HKEY_...\a\b]" opens the section of a key, "[-HKEY_...\a\b]" deletes one;
    // the name ends at the last "]", and a line without one changes nothing.
    void keyLine()
    {
        const std::uint64_t lineStart = text_.position();
        const auto line = text_.restOfLine(longestKeyLine);
        const auto close = line ? line->rfind(']') : 0;
        if (close == std::string_view::npos)
            return;
        if (inKey_)
            endSection(lineStart);
        inKey_ = false;
        if (close < 1)
            return;
        const bool deletion = (*line)[1] == '-';
        const std::string_view path = line->substr(1 + deletion, close - 1 - deletion);
        const auto separator = path.find('\\');
        const auto names = separator == path.npos ? std::string_view() : path.substr(separator + 1);
        if (!foldedEqual(path.substr(0, separator), rootName_) || longerThanWindowsTakes(names) ||
            !alongKey(names) || !splitKeyNames(names, names_, true))
            return;
        if (!deletion) {
            if (names_.size() >= key_.size()) {
                foundKey_.found = true;
                inKey_ = names_.size() == key_.size();
                if (inKey_)
                    sectionStart_ = text_.mark();
            }
        } else if (!names_.empty() && names_.size() <= key_.size()) {
            // The key or one above it, but never a root key, which cannot be deleted.
            foundKey_ = {};
            foundValue_.reset();
        }
    }

    // Sections read as one where little lies between them.
    void endSection(std::uint64_t end)
    {
        auto& lines = foundKey_.lines;
        if (!lines.empty() && sectionStart_.position - lines.back().end < nearby_)
            lines.back().end = end;
        else
            lines.push_back({sectionStart_, end});
    }

    // Whether a key line's names, folded, agree with the key asked for as far
    // as both go: it names that key, one above it or one below it.
    bool alongKey(std::string_view names) const
    {
        std::size_t at = 0;
        for (const std::string& name : key_) {
            while (at < names.size() && names[at] == '\\')
                ++at;
            if (at == names.size())
                return true;
            if (!foldedEqual(names.substr(at, name.size()), name))
                return false;
            at += name.size();
            if (at < names.size() && names[at] != '\\')
                return false;
        }
        return true;
    }

    // A quoted string's content after its opening quote, to `put`; false when it
    // is not closed on its line or holds "\0". "\n" and "\r" stand for line
    // breaks, and any other character after a backslash for itself.
    template <typename Put> bool quoted(Put&& put)
    {
        for (int c = text_.take(); c != '"'; c = text_.take()) {
            if (c == '\\') {
                c = text_.take();
                if (c == '\n' || c == '0')
                    return false;
                c = c == 'n' ? '\n' : c == 'r' ? '\r' : c;
            } else if (c == '\n') {
                return false;
            }
            put(static_cast<char>(c));
        }
        return true;
    }

    // Whatever may follow the data on a value line: blanks and a comment.
    bool onlyCommentLeft()
    {
        const int c = text_.skipBlanks();
        return c == ';' || c == '\n';
    }

    bool takeText(std::string_view text)
    {
        return std::all_of(text.begin(), text.end(), [&](char c) { return text_.take() == c; });
    }

    // Only a line with a backslash in it can carry hex data on to the next.
    bool mayContinue() { return text_.backslashInLine(); }

    // Hex digits after blanks, at most `mostDigits` of them, of a 32-bit number.
    std::optional<std::uint32_t> hexNumber(int mostDigits)
    {
        text_.skipBlanks();
        std::uint64_t number = 0;
        int digits = 0;
        for (int digit = hexDigit(text_.peek()); digit >= 0; digit = hexDigit(text_.peek())) {
            text_.take();
            number = number << 4 | static_cast<std::uint64_t>(digit);
            if (++digits > mostDigits || number > 0xFFFFFFFF)
                return std::nullopt;
        }
        return digits > 0 ? std::optional(static_cast<std::uint32_t>(number)) : std::nullopt;
    }

    void valueLine()
    {
        bool wanted = inKey_ && valueName_;
        std::size_t matched = 0;
        const auto compare = [&](char c) {
            wanted = wanted && matched < valueName_->size() && folded(c) == (*valueName_)[matched];
            ++matched;
        };
        if (text_.take() == '"' && !quoted(compare))
            return;
        wanted = wanted && matched == valueName_->size();
        if (text_.skipBlanks() != '=')
            return;
        text_.take();
        text_.skipBlanks();
        value_ = {};
        const int c = text_.take();
        // Hex data that may go on is read even when not wanted: only a
        // readable line runs on to the next one.
        if (c == 'h' && (wanted || mayContinue()))
            hexValue(wanted);
        else if (wanted && c == '"')
            stringValue();
        else if (wanted && c == 'd')
            dwordValue();
        else if (wanted && c == '-' && onlyCommentLeft())
            foundValue_.reset();
    }

    void stringValue()
    {
        if (!quoted([&](char c) { put(c); }) || !onlyCommentLeft())
            return;
        put('\0');
        keep(regSz);
    }

    void dwordValue()
    {
        const auto number = takeText("word:") ? hexNumber(8) : std::nullopt;
        if (!number || !onlyCommentLeft())
            return;
        for (int shift = 0; shift < 32; shift += 8)
            put(static_cast<char>(*number >> shift));
        keep(regDword);
    }

    void hexValue(bool wanted)
    {
        // "hex:" or "hex(type):".
        std::optional<std::uint32_t> type = regBinary;
        if (!takeText("ex"))
            return;
        if (const int c = text_.take(); c == '(') {
            type = hexNumber(std::numeric_limits<int>::max());
            if (!type || !takeText("):"))
                return;
        } else if (c != ':') {
            return;
        }
        if (const auto rest = text_.restAtHand(); rest && !wanted) {
            defer(*rest);
            return;
        }
        // A UTF-16 file holds string data as UTF-16LE, handed out in the ANSI
        // code page; string data without its final zero is given one.
        const bool isString = *type == regSz || *type == regExpandSz || *type == regMultiSz;
        const bool convert = isString && text_.utf16();
        Utf16Decoder decoder;
        std::array<char, 8> text{};
        const auto putByte = [&](unsigned char byte) {
            if (wanted && convert)
                put(text.data(), decoder.byte(byte, text.data()));
            else if (wanted)
                put(static_cast<char>(byte));
        };
        if (!hexBytes(putByte) || !wanted)
            return;
        put(text.data(), decoder.finish(text.data()));
        if (isString && value_.size > 0 && last_ != '\0')
            put('\0');
        keep(*type);
    }

    // Hex data nobody asked for is read only when the line after it would be
    // taken as more of it, and the line matters: a key or value line, or a
    // line that may carry the data on again. True when the line was taken.
    bool takenAsDeferredHex(int c)
    {
        deferred_ = false;
        KeptHexData deferred(deferredHex_);
        const auto rest = text_.restAtHand();
        const bool matters = c == '[' || c == '"' || c == '@' || text_.backslashInLine();
        if (matters && hexLine(deferred, [](unsigned char) {}) != HexLine::continued)
            return false;
        if (hexDigit(c) < 0)
            return true;
        if (matters && !rest)
            hexBytes([](unsigned char) {});
        else if (matters)
            defer(*rest);
        return true;
    }

    void defer(std::string_view hexData)
    {
        deferredHex_.assign(hexData);
        deferred_ = true;
        text_.pass(hexData.size());
    }

    // "aa,bb,...", a "\" after a comma (or none) at the end of a line carrying
    // on to the next line that is neither blank nor a comment, which must
    // start with a byte (a lone "\" there is no hex data); false when
    // unreadable.
    template <typename Put> bool hexBytes(Put&& put)
    {
        for (;;) {
            if (const HexLine end = hexLine(text_, put); end != HexLine::continued)
                return end == HexLine::ended;
            do {
                if (!text_.nextLine())
                    return true;
            } while (onlyCommentLeft());
            if (hexDigit(text_.peek()) < 0)
                return false;
        }
    }

    template <typename Line, typename Put> static HexLine hexLine(Line& line, Put&& put)
    {
        for (bool afterByte = false;;) {
            line.skipBlanks();
            const int c = line.take();
            // A byte is hex digits of a value up to ff, however many.
            if (int byte = hexDigit(c); byte >= 0) {
                for (int next = hexDigit(line.peek()); next >= 0 && byte <= 0xFF;
                     next = hexDigit(line.peek())) {
                    line.take();
                    byte = byte << 4 | next;
                }
                if (afterByte || byte > 0xFF)
                    return HexLine::unreadable;
                put(static_cast<unsigned char>(byte));
                afterByte = true;
            } else if (c == ',' && afterByte) {
                afterByte = false;
            } else if (c == '\\' && !afterByte) {
                const int after = line.skipBlanks();
                return after == ';' || after == '\n' ? HexLine::continued : HexLine::unreadable;
            } else {
                return c == ';' || c == '\n' ? HexLine::ended : HexLine::unreadable;
            }
        }
    }

    // The value's first bytes, up to what the caller can take, and its size.
    void put(char byte)
    {
        if (value_.data.size() < capacity_)
            value_.data.push_back(static_cast<unsigned char>(byte));
        ++value_.size;
        last_ = byte;
    }
    void put(const char* from, const char* to)
    {
        std::for_each(from, to, [&](char c) { put(c); });
    }
    void keep(std::uint32_t type)
    {
        value_.type = type;
        foundValue_ = std::move(value_);
    }

    ExportReader text_;
    // Never a root's text, which ends before the first backslash, unless a
    // predefined root was asked for.
    std::string_view rootName_ = "\\";
    const KeyPath& key_;
    std::optional<std::string_view> valueName_;
    std::size_t capacity_;
    // Sections nearer than this are read as one.
    std::size_t nearby_;
    // The lines belong to the key asked for, since the mark.
    bool inKey_ = false;
    ExportReader::Mark sectionStart_;
    std::vector<std::string_view> names_;
    ExportValue value_;
    char last_ = 0;
    // Hex data of a value nobody asked for, up to the end of its line, not yet read.
    bool deferred_ = false;
    std::string deferredHex_;
    ExportKey foundKey_;
    std::optional<ExportValue> foundValue_;
};

} // namespace

ExportKey lookUpKey(const ExportFile& file, RegistryRoot root, const KeyPath& key,
                    std::size_t readSize)
{
    return LookupPass(file, root, key, std::nullopt, 0, readSize).findKey();
}

std::optional<ExportValue> lookUpValue(const ExportFile& file, RegistryRoot root,
                                       const KeyPath& key, const ExportKey& found,
                                       std::string_view foldedValueName, std::size_t capacity,
                                       std::size_t readSize)
{
    return LookupPass(file, root, key, foldedValueName, capacity, readSize).findValue(found);
}

} // namespace pelmora::platform
