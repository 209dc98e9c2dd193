#include "RegistryExport.h"

#include "ExportFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace pelmora::platform {

namespace {

// Windows refuses deeper or longer key paths; keeping to its limits also keeps
// the line of a key that could match within a small bound.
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

constexpr std::size_t longestRootName =
    std::max_element(rootNames.begin(), rootNames.end(), [](const RootName& a, const RootName& b) {
        return a.name.size() < b.name.size();
    })->name.size();

// "[" root, the names each after a backslash, one more backslash, "]": longer
// lines cannot name a key.
constexpr std::size_t longestKeyLine =
    1 + longestRootName + maxKeyDepth * (1 + maxKeyNameLength) + 1 + 1;
constexpr std::size_t longestHeader = 64;
// Enough for the few characters the line reader looks ahead.
constexpr std::size_t minimumChunkSize = 8;

constexpr std::string_view ansiHeader = "REGEDIT4";
constexpr std::string_view unicodeHeader = "Windows Registry Editor Version 5.00";

int folded(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

std::uint64_t rawWord(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Eight bytes with "A" to "Z" folded as folded() does, every other byte kept.
std::uint64_t foldedWord(const char* at)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    const std::uint64_t word = rawWord(at);
    // Each byte's low seven bits plus a bias sets its high bit, with no carry
    // into the next byte, exactly when the byte is at least "A", or above "Z".
    const std::uint64_t low = word & ~highBits;
    const std::uint64_t fromA = low + (0x80 - 'A') * ones;
    const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t upper = fromA & ~aboveZ & ~word & highBits;
    return word | upper >> 2;
}

bool foldedEqual(std::string_view text, std::string_view foldedText)
{
    return text.size() == foldedText.size() &&
           std::equal(text.begin(), text.end(), foldedText.begin(),
                      [](char a, char b) { return folded(a) == b; });
}

int hexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isStringType(std::uint32_t type)
{
    return type == regSz || type == regExpandSz || type == regMultiSz;
}

template <typename Put> void putUtf8(char32_t code, Put&& put)
{
    if (code < 0x80) {
        put(static_cast<char>(code));
    } else if (code < 0x800) {
        put(static_cast<char>(0xC0 | (code >> 6)));
        put(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        put(static_cast<char>(0xE0 | (code >> 12)));
        put(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        put(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        put(static_cast<char>(0xF0 | (code >> 18)));
        put(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        put(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        put(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// UTF-16LE to UTF-8 a unit or a byte at a time; an odd last byte is dropped and
// a lone surrogate becomes U+FFFD.
class Utf16Decoder {
public:
    template <typename Put> void unit(char16_t unit, Put&& put)
    {
        if (high_) {
            const char16_t high = std::exchange(high_, 0);
            if (isLow(unit)) {
                putUtf8(0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00), put);
                return;
            }
            putUtf8(U'\uFFFD', put);
        }
        if (unit >= 0xD800 && unit < 0xDC00)
            high_ = unit;
        else
            putUtf8(isLow(unit) ? U'\uFFFD' : char32_t(unit), put);
    }

    template <typename Put> void byte(unsigned char byte, Put&& put)
    {
        if (lowByte_ < 0) {
            lowByte_ = byte;
            return;
        }
        unit(static_cast<char16_t>(std::exchange(lowByte_, -1) | byte << 8), put);
    }

    template <typename Put> void finish(Put&& put)
    {
        if (std::exchange(high_, 0))
            putUtf8(U'\uFFFD', put);
        lowByte_ = -1;
    }

    bool midCharacter() const { return high_ != 0; }

private:
    static bool isLow(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

    char16_t high_ = 0;
    int lowByte_ = -1; // the first byte of a unit, or none
};

// The file's bytes in order, a block at a time.
class FileBytes {
public:
    FileBytes(const ExportFile& file, std::uint64_t offset, std::size_t chunkSize)
        : file_(file)
        , end_(offset)
        , capacity_(std::max(chunkSize, minimumChunkSize))
        // Left unset: only what is read is looked at, and untouched pages cost nothing.
        , buffer_(std::make_unique_for_overwrite<char[]>(capacity_))
    {
    }

    std::size_t capacity() const { return capacity_; }

    // At least `count` bytes from here on unless the file ends first; how many there are.
    std::size_t available(std::size_t count)
    {
        if (last_ - first_ < count)
            fill(count);
        return last_ - first_;
    }
    std::size_t left() const { return last_ - first_; }
    const char* data() const { return buffer_.get() + first_; }
    void advance(std::size_t count) { first_ += count; }
    std::uint64_t offset() const { return end_ - (last_ - first_); }

private:
    void fill(std::size_t count)
    {
        std::memmove(buffer_.get(), buffer_.get() + first_, last_ - first_);
        last_ -= first_;
        first_ = 0;
        while (last_ < count) {
            const auto got = file_.read(end_, std::span(buffer_.get() + last_, capacity_ - last_));
            if (got.empty())
                return;
            last_ += got.size();
            end_ += got.size();
        }
    }

    const ExportFile& file_;
    std::uint64_t end_; // the file offset just past the buffered bytes
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t first_ = 0;
    std::size_t last_ = 0;
};

// The export's text as UTF-8, a character at a time within a line, with "\r\n"
// and a carriage return at the very end read as a line's end. Skipping a line
// does not decode it.
class ExportText {
public:
    static constexpr int end = -1;

    ExportText(const ExportFile& file, const ExportPosition& from, std::size_t chunkSize)
        : bytes_(file, from.offset, chunkSize)
        , utf16_(from.utf16)
    {
        if (!from.pastHeader) {
            const std::size_t start = bytes_.available(3);
            if (start >= 2 && std::memcmp(bytes_.data(), "\xFF\xFE", 2) == 0) {
                utf16_ = true;
                bytes_.advance(2);
            } else if (start == 3 && std::memcmp(bytes_.data(), "\xEF\xBB\xBF", 3) == 0) {
                bytes_.advance(3);
            }
        }
        if (utf16_)
            next_ = last_ = decoded_.data();
        else
            showBytes();
    }

    bool utf16() const { return utf16_; }

    // The next character of the line, '\n' at its end, or `end` at the file's end.
    int peek()
    {
        if (next_ != last_ && *next_ != '\r')
            return static_cast<unsigned char>(*next_);
        return peekAtBufferEnd();
    }

    // Like peek, but moves past a character; never past the line's end.
    int take()
    {
        const int c = peek();
        if (c != '\n' && c != end)
            ++next_;
        return c;
    }

    void skipBlanks()
    {
        while (isBlank(peek()))
            ++next_;
    }

    // As many of the line's next characters as are at hand at once, none at its
    // end; skip() then moves past them.
    std::string_view lineChunk()
    {
        if (last_ - next_ < 2)
            refill(2);
        std::string_view line(next_, static_cast<std::size_t>(last_ - next_));
        line = line.substr(0, line.find('\n'));
        // A carriage return may end the line: take() decides.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }
    void skip(std::size_t count) { next_ += count; }

    // The rest of the line when all of it is at hand, without its line break.
    std::optional<std::string_view> lineAtHand() const
    {
        const void* lineEnd = std::memchr(next_, '\n', static_cast<std::size_t>(last_ - next_));
        if (!lineEnd)
            return std::nullopt;
        std::string_view line(next_,
                              static_cast<std::size_t>(static_cast<const char*>(lineEnd) - next_));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    // Moves to the start of the next line; false when there is none.
    bool nextLine()
    {
        const void* lineEnd = std::memchr(next_, '\n', static_cast<std::size_t>(last_ - next_));
        if (lineEnd) {
            next_ = static_cast<const char*>(lineEnd) + 1;
            return true;
        }
        const bool found = utf16_ ? nextUtf16Line() : nextAnsiLine();
        if (!utf16_)
            showBytes();
        return found;
    }

    // The file's bytes from the start of the line at hand, for a reader of
    // whole blocks; none when UTF-16 text of the line is decoded already.
    FileBytes* bytesAtLineStart()
    {
        if (!utf16_) {
            bytes_.advance(static_cast<std::size_t>(next_ - bytes_.data()));
            return &bytes_;
        }
        if (next_ != last_ || decoder_.midCharacter())
            return nullptr;
        return &bytes_;
    }

    // Reads on from wherever the bytes were left, at the start of a line.
    void resumeAtBytes()
    {
        decoder_ = Utf16Decoder();
        if (utf16_)
            next_ = last_ = decoded_.data();
        else
            showBytes();
    }

    // The file offset of the next character, when a search can resume there.
    std::optional<std::uint64_t> offset() const
    {
        if (!utf16_)
            return bytes_.offset() + static_cast<std::uint64_t>(next_ - bytes_.data());
        if (next_ != last_ || decoder_.midCharacter())
            return std::nullopt;
        return bytes_.offset();
    }

private:
    // A carriage return, or the end of the text at hand.
    int peekAtBufferEnd()
    {
        if (last_ - next_ < 2)
            refill(2);
        if (next_ == last_)
            return end;
        if (*next_ != '\r')
            return static_cast<unsigned char>(*next_);
        if (last_ - next_ < 2)
            return end;
        return next_[1] == '\n' ? '\n' : '\r';
    }

    // ANSI text is read where it lies in the file's buffer.
    void showBytes()
    {
        next_ = bytes_.data();
        last_ = next_ + bytes_.left();
    }

    void refill(std::size_t count)
    {
        if (!utf16_) {
            bytes_.advance(static_cast<std::size_t>(next_ - bytes_.data()));
            bytes_.available(count);
            showBytes();
            return;
        }
        const auto kept = static_cast<std::size_t>(last_ - next_);
        std::memmove(decoded_.data(), next_, kept);
        std::size_t size = kept;
        const auto put = [&](char c) { decoded_[size++] = c; };
        // Decoding stops after a line break, so that skipping a line starts
        // from the file's bytes; one unit gives at most six bytes.
        const auto wanted = [&] {
            return size < count || (size + 6 <= decoded_.size() && decoded_[size - 1] != '\n');
        };
        while (wanted()) {
            const std::size_t units = bytes_.available(2) / 2;
            if (units == 0) {
                decoder_.finish(put);
                break;
            }
            const auto* raw = reinterpret_cast<const unsigned char*>(bytes_.data());
            std::size_t used = 0;
            for (; used < units && wanted(); ++used) {
                const auto unit = static_cast<char16_t>(raw[2 * used] | raw[2 * used + 1] << 8);
                if (unit < 0x80 && !decoder_.midCharacter())
                    decoded_[size++] = static_cast<char>(unit);
                else
                    decoder_.unit(unit, put);
            }
            bytes_.advance(2 * used);
        }
        next_ = decoded_.data();
        last_ = next_ + size;
    }

    bool nextAnsiLine()
    {
        bytes_.advance(static_cast<std::size_t>(last_ - bytes_.data()));
        for (;;) {
            const std::size_t count = bytes_.available(1);
            if (count == 0)
                return false;
            const char* data = bytes_.data();
            const void* lineEnd = std::memchr(data, '\n', count);
            if (lineEnd) {
                bytes_.advance(static_cast<std::size_t>(static_cast<const char*>(lineEnd) - data) +
                               1);
                return true;
            }
            bytes_.advance(count);
        }
    }

    bool nextUtf16Line()
    {
        next_ = last_ = decoded_.data();
        // A surrogate left waiting belongs to the line skipped.
        decoder_ = Utf16Decoder();
        for (;;) {
            const std::size_t count = bytes_.available(2) & ~std::size_t{1};
            if (count == 0)
                return false;
            const char* data = bytes_.data();
            for (std::size_t from = 0; from < count;) {
                const void* hit = std::memchr(data + from, '\n', count - from);
                if (!hit)
                    break;
                const auto index = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
                if (index % 2 == 0 && data[index + 1] == 0) {
                    bytes_.advance(index + 2);
                    return true;
                }
                from = index + 1;
            }
            bytes_.advance(count);
        }
    }

    FileBytes bytes_;
    bool utf16_;
    Utf16Decoder decoder_;
    // Text decoded from UTF-16 and not yet read.
    std::array<char, 256> decoded_{};
    // The text at hand: in the file's buffer, or decoded.
    const char* next_ = nullptr;
    const char* last_ = nullptr;
};

// A whole line already at hand, read as ExportText reads one.
class LineAtHand {
public:
    explicit LineAtHand(std::string_view line)
        : line_(line)
    {
    }

    int peek() const
    {
        return next_ < line_.size() ? static_cast<unsigned char>(line_[next_]) : '\n';
    }
    int take()
    {
        const int c = peek();
        if (next_ < line_.size())
            ++next_;
        return c;
    }
    void skipBlanks()
    {
        while (next_ < line_.size() && isBlank(line_[next_]))
            ++next_;
    }
    std::size_t used() const { return next_; }

    // Most hex data is "aa,bb,...": two digits and a comma each, read three at a time.
    std::optional<int> plainHexByte()
    {
        if (line_.size() - next_ < 3 || line_[next_ + 2] != ',')
            return std::nullopt;
        const int high = hexDigit(line_[next_]);
        const int low = hexDigit(line_[next_ + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        next_ += 3;
        return high << 4 | low;
    }

private:
    std::string_view line_;
    std::size_t next_ = 0;
};

// A whole line of UTF-16LE units at hand, read as LineAtHand reads one; any
// unit beyond ASCII reads as one character that means nothing to the syntax,
// as its UTF-8 bytes would.
class Utf16LineAtHand {
public:
    Utf16LineAtHand(const char* units, std::size_t count)
        : units_(reinterpret_cast<const unsigned char*>(units))
        , count_(count)
    {
    }

    int peek() const
    {
        if (next_ == count_)
            return '\n';
        const int unit = units_[2 * next_] | units_[2 * next_ + 1] << 8;
        return unit < 0x80 ? unit : 0x80;
    }
    int take()
    {
        const int c = peek();
        if (next_ < count_)
            ++next_;
        return c;
    }
    void skipBlanks()
    {
        while (next_ < count_ && isBlank(peek()))
            ++next_;
    }

private:
    const unsigned char* units_;
    std::size_t count_;
    std::size_t next_ = 0;
};

// A value's first bytes, up to what the caller can take, and its whole size.
class ValueBytes {
public:
    explicit ValueBytes(std::size_t capacity)
        : capacity_(capacity)
    {
    }

    void put(char byte)
    {
        if (value_.data.size() < capacity_)
            value_.data.push_back(static_cast<unsigned char>(byte));
        ++value_.size;
    }

    ExportValue take(std::uint32_t type)
    {
        value_.type = type;
        return std::move(value_);
    }

private:
    std::size_t capacity_;
    ExportValue value_;
};

// The names along a key path; one trailing backslash is allowed, as Windows allows it.
bool splitKeyNames(std::string_view path, std::vector<std::string_view>& names)
{
    names.clear();
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    while (!path.empty()) {
        const auto end = path.find('\\');
        const std::string_view name = path.substr(0, end);
        if (name.empty() || name.size() > maxKeyNameLength || names.size() == maxKeyDepth)
            return false;
        names.push_back(name);
        if (end == std::string_view::npos)
            break;
        path = path.substr(end + 1);
        if (path.empty())
            return false;
    }
    return true;
}

// One pass through the export for one key: the first line naming it (or a key
// below it), or the last readable line of one of its values.
class ExportSearch {
public:
    ExportSearch(const ExportFile& file, const ExportPosition& from, RegistryRoot root,
                 const KeyPath& key, std::size_t chunkSize)
        : text_(file, from, chunkSize)
        , root_(root)
        , key_(key)
        , unicode_(from.unicode)
        , pastHeader_(from.pastHeader)
    {
        const auto known = std::find_if(rootNames.begin(), rootNames.end(),
                                        [&](const RootName& name) { return name.root == root; });
        if (known != rootNames.end()) {
            keyText_ = known->name;
            for (const std::string& name : key_)
                keyText_->append("\\").append(name);
            for (const char c : *keyText_) {
                if (static_cast<unsigned char>(c) >= 0x80)
                    break;
                wideKeyText_ += c;
                wideKeyText_ += '\0';
            }
        }
    }

    std::optional<ExportPosition> findKey()
    {
        scan();
        return keyStart_;
    }

    std::optional<ExportValue> findValue(std::string_view foldedName, std::size_t capacity)
    {
        valueName_ = foldedName;
        capacity_ = capacity;
        scan();
        return std::move(value_);
    }

private:
    enum class KeyLine { unreadable, other, below, exact };

    void scan()
    {
        if (!pastHeader_ && !readHeader())
            return;
        bool inSection = false;
        bool inKey = false;
        for (;;) {
            // Only the lines of the key asked for are read whole; the others
            // are passed over a block at a time.
            if (!(inKey && valueName_)) {
                const Skipped skipped = skipLines(inSection);
                if (skipped == Skipped::toFileEnd)
                    return;
                if (skipped == Skipped::toContinuation) {
                    hexBytes([](unsigned char) {});
                    if (!text_.nextLine())
                        return;
                    continue;
                }
            }
            const auto lineStart = text_.offset();
            text_.skipBlanks();
            const int c = text_.peek();
            if (c == ExportText::end)
                return;
            if (c == '[') {
                const KeyLine line = keyLine();
                inSection = line != KeyLine::unreadable;
                inKey = line == KeyLine::exact;
                if (!valueName_ && (line == KeyLine::below || line == KeyLine::exact)) {
                    // Without a place to resume, the value search starts over.
                    keyStart_ = lineStart
                                    ? ExportPosition{*lineStart, true, text_.utf16(), unicode_}
                                    : ExportPosition{};
                    return;
                }
            } else if (inSection && (c == '"' || c == '@')) {
                valueLine(inKey && valueName_);
            }
            if (!text_.nextLine())
                return;
        }
    }

    // Where passing over lines stopped: at the file's end; at the start of a
    // line that is no continuation, perhaps a key line that may name the key;
    // or at the start of a continuation line.
    enum class Skipped { toFileEnd, toLine, toContinuation };

    // Passes over lines that cannot name the key asked for, nor a key below
    // it. Such a line matters only when it opens a section (a line starting
    // with "[", unless hex data of the line before runs on over it), so only
    // a "[" at a line's start is looked at, and the lines before it only when
    // they could carry hex data on to it. Starts at a line that is no
    // continuation, in a section that is readable or not.
    Skipped skipLines(bool& inSection)
    {
        FileBytes* bytes = text_.bytesAtLineStart();
        if (!bytes)
            return Skipped::toLine;
        LineSkipper skipper(*this, *bytes, text_.utf16(), inSection);
        const Skipped skipped = skipper.run();
        inSection = skipper.inSection();
        text_.resumeAtBytes();
        return skipped;
    }

    // Passes over lines in the file's buffer, a block at a time.
    class LineSkipper {
    public:
        LineSkipper(ExportSearch& search, FileBytes& bytes, bool utf16, bool inSection)
            : search_(search)
            , bytes_(bytes)
            , unit_(utf16 ? 2 : 1)
            , readable_(inSection)
        {
            load();
        }

        bool inSection() const { return readable_; }

        Skipped run()
        {
            for (std::size_t from = 0;;) {
                const std::size_t hit = find(from, size_, '[');
                if (hit == npos) {
                    if (atFileEnd_)
                        return Skipped::toFileEnd;
                    const auto stop = moveOn();
                    if (stop)
                        return *stop;
                    from = 0;
                    continue;
                }
                from = hit + unit_;
                std::size_t start = hit;
                while (start > 0 && isBlank(unitAt(start - unit_)))
                    start -= unit_;
                if (start > 0 && unitAt(start - unit_) != '\n')
                    continue;
                // A line taken by the hex data before it opens no section,
                // and, being no hex data itself, carries nothing on.
                const bool continuation = start == 0 ? anchorContinued_ : continued(start);
                barrier_ = Barrier{start, continuation};
                if (continuation)
                    continue;
                if (mayNameKey(hit + unit_)) {
                    bytes_.advance(start);
                    return Skipped::toLine;
                }
                pendingSection_ = start;
            }
        }

    private:
        static constexpr std::size_t npos = std::string_view::npos;

        // A line that carries nothing on to the next: a key line, or a
        // continuation line that starts with "[".
        struct Barrier {
            std::size_t start;
            bool continuation;
        };

        void load()
        {
            const std::size_t got = bytes_.available(bytes_.capacity());
            atFileEnd_ = got < bytes_.capacity();
            data_ = bytes_.data();
            size_ = unit_ == 2 ? got & ~std::size_t{1} : got;
        }

        // The character of the unit at `at`; beyond ASCII, 0x80.
        int unitAt(std::size_t at) const
        {
            const auto low = static_cast<unsigned char>(data_[at]);
            if (unit_ == 1)
                return low;
            const int unit = low | static_cast<unsigned char>(data_[at + 1]) << 8;
            return unit < 0x80 ? unit : 0x80;
        }

        // The first unit `c` in [from, to), or npos.
        std::size_t find(std::size_t from, std::size_t to, char c) const
        {
            while (from < to) {
                const void* hit = std::memchr(data_ + from, c, to - from);
                if (!hit)
                    return npos;
                const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - data_);
                if (unit_ == 1 || (at % 2 == 0 && data_[at + 1] == 0))
                    return at;
                from = at + 1;
            }
            return npos;
        }

        // The last unit `c` in [from, to), or npos.
        std::size_t findLast(std::size_t from, std::size_t to, char c) const
        {
            while (from < to) {
                const void* hit = ::memrchr(data_ + from, c, to - from);
                if (!hit)
                    return npos;
                const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - data_);
                if (unit_ == 1 || (at % 2 == 0 && data_[at + 1] == 0))
                    return at;
                to = at;
            }
            return npos;
        }

        // Whether the key named after "[" at `at` may be the key asked for or
        // one below it; when it is not, whether the line is readable at all
        // only matters if hex data is later found to run on from its section.
        bool mayNameKey(std::size_t at) const
        {
            if (!search_.keyText_)
                return false;
            // Most key lines share a long start with the key asked for, so
            // that start is passed eight bytes at a time: a word equal once
            // folded is a run of characters the loop below would pass too.
            const std::string_view words = unit_ == 1 ? *search_.keyText_ : search_.wideKeyText_;
            std::size_t passed = 0;
            while (passed + sizeof(std::uint64_t) <= words.size() &&
                   at + sizeof(std::uint64_t) <= size_ &&
                   foldedWord(data_ + at) == rawWord(words.data() + passed)) {
                at += sizeof(std::uint64_t);
                passed += sizeof(std::uint64_t);
            }
            const std::string_view wanted =
                std::string_view(*search_.keyText_).substr(passed / unit_);
            for (const char expected : wanted) {
                if (at == size_)
                    return true;
                const int c = unitAt(at);
                if (c >= 0x80 || static_cast<unsigned char>(expected) >= 0x80) {
                    // Compared as UTF-8 bytes by the line reader.
                    if (unit_ == 2)
                        return c >= 0x80 && static_cast<unsigned char>(expected) >= 0x80;
                    if (c != static_cast<unsigned char>(expected))
                        return false;
                } else if (folded(c) != expected) {
                    return false;
                }
                at += unit_;
            }
            return at == size_ || unitAt(at) == '\\' || unitAt(at) == ']';
        }

        // The line in [start, end), end at its line break, without a carriage
        // return before that.
        std::size_t contentEnd(std::size_t start, std::size_t end) const
        {
            return end > start && unitAt(end - unit_) == '\r' ? end - unit_ : end;
        }

        template <typename Read> auto readLine(std::size_t start, std::size_t end, Read&& read)
        {
            end = contentEnd(start, end);
            if (unit_ == 1) {
                LineAtHand line(std::string_view(data_ + start, end - start));
                return read(line);
            }
            Utf16LineAtHand line(data_ + start, (end - start) / 2);
            return read(line);
        }

        // Whether the hex data of the lines before the line at `start` runs on
        // into it. Only a line with a backslash can carry data on, so the lines
        // are walked back while they have one, then read forward from there.
        bool continued(std::size_t start)
        {
            std::size_t chainStart = 0;
            bool chainContinued = anchorContinued_;
            const std::size_t floor = barrier_ ? barrier_->start : 0;
            for (std::size_t end = start - unit_;;) {
                const std::size_t lineBreak = findLast(floor, end, '\n');
                const std::size_t lineStart = lineBreak == npos ? floor : lineBreak + unit_;
                if ((lineStart == floor && barrier_) || find(lineStart, end, '\\') == npos) {
                    chainStart = end + unit_;
                    chainContinued = false;
                    break;
                }
                if (lineStart == floor)
                    break;
                end = lineStart - unit_;
            }
            bool continues = chainContinued;
            for (std::size_t line = chainStart; line < start;) {
                const std::size_t end = find(line, start, '\n');
                continues = readLine(line, end, [&](auto& text) {
                    if (continues)
                        return hexLine(text, [](unsigned char) {}) == HexLine::continued;
                    return sectionReadable() && startsHexData(text);
                });
                line = end + unit_;
            }
            return continues;
        }

        bool sectionReadable()
        {
            if (pendingSection_) {
                const std::size_t start = *std::exchange(pendingSection_, std::nullopt);
                const std::size_t end = find(start, size_, '\n');
                readable_ = search_.keyLineAt(data_ + start, (end == npos ? size_ : end) - start,
                                              unit_ == 2) != KeyLine::unreadable;
            }
            return readable_;
        }

        // Keeps the last line, whole or not, and reads on after it; or, when
        // the block holds no line break, stops for the line reader.
        std::optional<Skipped> moveOn()
        {
            const std::size_t lineBreak = findLast(0, size_, '\n');
            if (lineBreak == npos)
                return anchorContinued_ ? Skipped::toContinuation : Skipped::toLine;
            const std::size_t last = lineBreak + unit_;
            const bool lastIsBarrier = barrier_ && barrier_->start == last;
            const bool lastContinued = lastIsBarrier ? barrier_->continuation : continued(last);
            if (pendingSection_ && *pendingSection_ == last) {
                // Its line is not all at hand yet: it is read whole after the move.
                pendingSection_ = 0;
            } else {
                sectionReadable();
            }
            barrier_ = lastIsBarrier ? std::optional(Barrier{0, lastContinued}) : std::nullopt;
            anchorContinued_ = lastContinued;
            bytes_.advance(last);
            load();
            return std::nullopt;
        }

        ExportSearch& search_;
        FileBytes& bytes_;
        const std::size_t unit_;
        const char* data_ = nullptr;
        std::size_t size_ = 0;
        bool atFileEnd_ = false;
        // Whether the block's first line is taken by hex data before it.
        bool anchorContinued_ = false;
        std::optional<Barrier> barrier_;
        // Whether the section of the lines is readable; when a key line was
        // passed over, where it starts, as it is read only when needed.
        bool readable_;
        std::optional<std::size_t> pendingSection_;
    };

    // Whether a value line outside the key asked for starts hex data that
    // runs on to the next line.
    template <typename Text> static bool startsHexData(Text& text)
    {
        text.skipBlanks();
        const int first = text.take();
        if (first != '"' && first != '@')
            return false;
        if (first == '"' && !quoted(text, [](char) {}))
            return false;
        text.skipBlanks();
        if (text.take() != '=')
            return false;
        text.skipBlanks();
        const int c = text.peek();
        if ((c != 'h' && c != 'H') || !hexType(text))
            return false;
        return hexLine(text, [](unsigned char) {}) == HexLine::continued;
    }

    // The rest of the line without its blanks at the end; false when it is longer than `longest`.
    bool trimmedLine(std::string& line, std::size_t longest)
    {
        line.clear();
        for (std::string_view chunk = text_.lineChunk(); !chunk.empty();
             chunk = text_.lineChunk()) {
            const std::size_t room = longest - std::min(line.size(), longest);
            line.append(chunk.substr(0, room));
            if (chunk.size() > room &&
                chunk.find_first_not_of(" \t", room) != std::string_view::npos)
                return false;
            text_.skip(chunk.size());
        }
        for (int c = text_.take(); c != '\n' && c != ExportText::end; c = text_.take()) {
            if (line.size() < longest)
                line += static_cast<char>(c);
            else if (!isBlank(c))
                return false;
        }
        while (!line.empty() && isBlank(line.back()))
            line.pop_back();
        return true;
    }

    bool readHeader()
    {
        for (;;) {
            text_.skipBlanks();
            const int c = text_.peek();
            if (c == ExportText::end)
                return false;
            if (c != '\n') {
                if (!trimmedLine(line_, longestHeader) ||
                    (line_ != ansiHeader && line_ != unicodeHeader))
                    return false;
                unicode_ = line_ == unicodeHeader;
                text_.nextLine();
                return true;
            }
            text_.nextLine();
        }
    }

    // "[HKEY_...\a\b]", and how it stands to the key searched for.
    KeyLine keyLine()
    {
        if (!trimmedLine(line_, longestKeyLine))
            return KeyLine::unreadable;
        return keyLineKind(line_);
    }

    // The same for a whole line at hand in the file's bytes, without its line
    // break, read as the line reader reads it.
    KeyLine keyLineAt(const char* bytes, std::size_t size, bool utf16)
    {
        std::size_t start = 0;
        const std::size_t unit = utf16 ? 2 : 1;
        const auto blankAt = [&](std::size_t at) {
            return isBlank(bytes[at]) && (!utf16 || bytes[at + 1] == 0);
        };
        if (size >= unit && bytes[size - unit] == '\r' && (!utf16 || bytes[size - 1] == 0))
            size -= unit;
        while (size > start && blankAt(size - unit))
            size -= unit;
        while (start < size && blankAt(start))
            start += unit;
        if (!utf16) {
            if (size - start > longestKeyLine)
                return KeyLine::unreadable;
            return keyLineKind(std::string_view(bytes + start, size - start));
        }
        line_.clear();
        Utf16Decoder decoder;
        const auto put = [&](char c) { line_ += c; };
        for (std::size_t at = start; at < size && line_.size() <= longestKeyLine; at += 2)
            decoder.unit(static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                               static_cast<unsigned char>(bytes[at + 1]) << 8),
                         put);
        decoder.finish(put);
        if (line_.size() > longestKeyLine)
            return KeyLine::unreadable;
        return keyLineKind(line_);
    }

    KeyLine keyLineKind(std::string_view line)
    {
        if (line.size() < 2 || line.back() != ']' || line[1] == '-')
            return KeyLine::unreadable;
        const std::string_view path = line.substr(1, line.size() - 2);
        const auto separator = path.find('\\');
        const auto root =
            std::find_if(rootNames.begin(), rootNames.end(), [&](const RootName& known) {
                return foldedEqual(path.substr(0, separator), known.name);
            });
        if (root == rootNames.end() ||
            !splitKeyNames(separator == std::string_view::npos ? std::string_view()
                                                               : path.substr(separator + 1),
                           names_))
            return KeyLine::unreadable;
        if (root->root != root_ || names_.size() < key_.size() ||
            !std::equal(key_.begin(), key_.end(), names_.begin(),
                        [](const std::string& wanted, std::string_view name) {
                            return foldedEqual(name, wanted);
                        }))
            return KeyLine::other;
        return names_.size() == key_.size() ? KeyLine::exact : KeyLine::below;
    }

    // A quoted string's content after its opening quote, to `put`; false when it
    // is not closed on its line or holds an unknown escape.
    template <typename Text, typename Put> static bool quoted(Text& text, Put&& put)
    {
        for (;;) {
            int c = text.take();
            if (c == '\n' || c == ExportText::end)
                return false;
            if (c == '"')
                return true;
            if (c == '\\') {
                c = text.take();
                if (c != '\\' && c != '"')
                    return false;
            }
            put(static_cast<char>(c));
        }
    }

    // Whatever may follow the data on a value line: blanks and a comment.
    bool onlyCommentLeft()
    {
        text_.skipBlanks();
        const int c = text_.peek();
        return c == ';' || c == '\n' || c == ExportText::end;
    }

    void valueLine(bool inKey)
    {
        std::size_t matched = 0;
        bool same = inKey;
        if (text_.take() == '"') {
            const auto compare = [&](char c) {
                same = same && matched < valueName_->size() && folded(c) == (*valueName_)[matched];
                ++matched;
            };
            if (!quoted(text_, compare))
                return;
        }
        const bool wanted = same && matched == valueName_->size();
        text_.skipBlanks();
        if (text_.take() != '=')
            return;
        text_.skipBlanks();
        const int c = text_.peek();
        // Hex data is read even when not wanted: only a readable line runs on
        // to the next one.
        if (c == 'h' || c == 'H')
            hexValue(wanted);
        else if (wanted && c == '"')
            stringValue();
        else if (wanted && (c == 'd' || c == 'D'))
            dwordValue();
    }

    void stringValue()
    {
        text_.take();
        ValueBytes value(capacity_);
        if (!quoted(text_, [&](char c) { value.put(c); }) || !onlyCommentLeft())
            return;
        value.put('\0');
        value_ = value.take(regSz);
    }

    // Up to eight hex digits; none when there are none or more.
    template <typename Text> static std::optional<std::uint32_t> hexNumber(Text& text)
    {
        std::uint32_t number = 0;
        int digits = 0;
        for (int digit = hexDigit(text.peek()); digit >= 0; digit = hexDigit(text.peek())) {
            if (++digits > 8)
                return std::nullopt;
            text.take();
            number = number << 4 | static_cast<std::uint32_t>(digit);
        }
        if (digits == 0)
            return std::nullopt;
        return number;
    }

    template <typename Text> static bool takeFolded(Text& text, std::string_view foldedText)
    {
        return std::all_of(foldedText.begin(), foldedText.end(),
                           [&](char c) { return folded(text.take()) == c; });
    }

    void dwordValue()
    {
        if (!takeFolded(text_, "dword:"))
            return;
        const auto number = hexNumber(text_);
        if (!number || !onlyCommentLeft())
            return;
        ValueBytes value(capacity_);
        for (int shift = 0; shift < 32; shift += 8)
            value.put(static_cast<char>(*number >> shift));
        value_ = value.take(regDword);
    }

    // "hex:" or "hex(type):", and the type it gives.
    template <typename Text> static std::optional<std::uint32_t> hexType(Text& text)
    {
        if (!takeFolded(text, "hex"))
            return std::nullopt;
        const int c = text.take();
        if (c == ':')
            return regBinary;
        if (c != '(')
            return std::nullopt;
        const auto number = hexNumber(text);
        if (!number || !takeFolded(text, "):"))
            return std::nullopt;
        return number;
    }

    void hexValue(bool wanted)
    {
        const auto type = hexType(text_);
        if (!type)
            return;
        // Version 5 exports write string data as UTF-16LE; the ANSI view is UTF-8 here.
        const bool convert = unicode_ && isStringType(*type);
        ValueBytes value(capacity_);
        Utf16Decoder decoder;
        const auto putText = [&](char byte) { value.put(byte); };
        const auto put = [&](unsigned char byte) {
            if (!wanted)
                return;
            if (convert)
                decoder.byte(byte, putText);
            else
                value.put(static_cast<char>(byte));
        };
        if (!hexBytes(put) || !wanted)
            return;
        decoder.finish(putText);
        value_ = value.take(*type);
    }

    enum class HexLine { unreadable, last, continued };

    // One line of "aa,bb,...", perhaps ending in "\" to carry on to the next,
    // read from the export text or from a line already at hand.
    template <typename Text, typename Put> static HexLine hexLine(Text& text, Put&& put)
    {
        text.skipBlanks();
        bool afterByte = false;
        for (;;) {
            if constexpr (requires { text.plainHexByte(); }) {
                if (!afterByte) {
                    while (const auto byte = text.plainHexByte())
                        put(static_cast<unsigned char>(*byte));
                    text.skipBlanks();
                }
            }
            const int c = text.peek();
            if (c == ';' || c == '\n' || c == ExportText::end)
                return HexLine::last;
            if (c == '\\') {
                text.take();
                text.skipBlanks();
                const int after = text.peek();
                return after == ';' || after == '\n' || after == ExportText::end
                           ? HexLine::continued
                           : HexLine::unreadable;
            }
            if (c == ',') {
                if (!afterByte)
                    return HexLine::unreadable;
                text.take();
                text.skipBlanks();
                afterByte = false;
                continue;
            }
            const int high = hexDigit(c);
            if (afterByte || high < 0)
                return HexLine::unreadable;
            text.take();
            int byte = high;
            if (const int low = hexDigit(text.peek()); low >= 0) {
                text.take();
                byte = byte << 4 | low;
                if (hexDigit(text.peek()) >= 0)
                    return HexLine::unreadable;
            }
            put(static_cast<unsigned char>(byte));
            text.skipBlanks();
            afterByte = true;
        }
    }

    // "aa,bb,..." with "\" at the end of a line carrying on to the next.
    template <typename Put> bool hexBytes(Put&& put)
    {
        for (;;) {
            HexLine line = HexLine::unreadable;
            // Most lines are at hand whole, and read faster so.
            if (auto whole = text_.lineAtHand()) {
                LineAtHand text(*whole);
                line = hexLine(text, put);
                text_.skip(text.used());
            } else {
                line = hexLine(text_, put);
            }
            if (line != HexLine::continued)
                return line == HexLine::last;
            if (!text_.nextLine())
                return false;
        }
    }

    ExportText text_;
    RegistryRoot root_;
    const KeyPath& key_;
    bool unicode_;
    bool pastHeader_;
    std::optional<std::string_view> valueName_;
    std::size_t capacity_ = 0;
    std::string line_;
    std::vector<std::string_view> names_;
    // The key asked for as its key line names it, folded: "hkey_...\a\b".
    std::optional<std::string> keyText_;
    // Its ASCII start as UTF-16LE.
    std::string wideKeyText_;
    std::optional<ExportPosition> keyStart_;
    std::optional<ExportValue> value_;
};

} // namespace

std::optional<KeyPath> keyPath(std::string_view path)
{
    std::vector<std::string_view> names;
    if (!splitKeyNames(path, names))
        return std::nullopt;
    KeyPath key;
    key.reserve(names.size());
    for (const std::string_view name : names)
        key.push_back(foldName(name));
    return key;
}

bool isPredefinedRoot(std::uint32_t root)
{
    return std::any_of(rootNames.begin(), rootNames.end(),
                       [&](const RootName& known) { return known.root == root; });
}

std::string foldName(std::string_view name)
{
    std::string result(name);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return static_cast<char>(folded(c)); });
    return result;
}

std::optional<ExportPosition> findExportKey(const ExportFile& file, RegistryRoot root,
                                            const KeyPath& key, std::size_t chunkSize)
{
    return ExportSearch(file, ExportPosition{}, root, key, chunkSize).findKey();
}

std::optional<ExportValue> findExportValue(const ExportFile& file, const ExportPosition& from,
                                           RegistryRoot root, const KeyPath& key,
                                           std::string_view foldedValueName, std::size_t capacity,
                                           std::size_t chunkSize)
{
    return ExportSearch(file, from, root, key, chunkSize).findValue(foldedValueName, capacity);
}

} // namespace pelmora::platform
